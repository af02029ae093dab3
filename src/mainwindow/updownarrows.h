#pragma once

#include <QWidget>

// Two small arrow buttons stacked, repeating while held.
class UpDownArrows : public QWidget
{
    Q_OBJECT

public:
    explicit UpDownArrows(QWidget *parent = nullptr);

signals:
    void up();
    void down();
};
