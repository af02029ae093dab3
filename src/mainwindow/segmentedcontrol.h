#pragma once

#include <QIcon>
#include <QWidget>

class QButtonGroup;

// A row of segments of which at most one is selected. A user's click raises segmentClicked;
// selecting from code raises nothing.
class SegmentedControl : public QWidget
{
    Q_OBJECT

public:
    explicit SegmentedControl(QWidget *parent = nullptr);

    void addSegment(const QString &title, const QIcon &icon, int width, bool selected);
    bool isSelected(int segment) const;
    void setSelected(int segment, bool selected);
    // -1 when no segment is selected.
    int selectedSegment() const;

signals:
    void segmentClicked(int segment);

private:
    QButtonGroup *m_group;
};
