#pragma once

#include <QComboBox>

// A pop-up menu that a mouse wheel passing over it does not change unless it has the focus:
// an accidental wheel over the group or dictionary pop-up would switch what the window shows.
class PopupMenu : public QComboBox
{
    Q_OBJECT

public:
    explicit PopupMenu(QWidget *parent = nullptr);

protected:
    void wheelEvent(QWheelEvent *event) override;
};
