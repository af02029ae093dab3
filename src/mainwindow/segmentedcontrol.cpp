/*
 * Segments are checkable tool buttons laid side by side without gaps in an exclusive QButtonGroup,
 * whose ids are the segments' indices in the order added. The group's idClicked is passed on as
 * segmentClicked; Qt raises it for clicks, not for setChecked.
 */
#include "mainwindow/segmentedcontrol.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

SegmentedControl::SegmentedControl(QWidget *parent)
    : QWidget(parent), m_group(new QButtonGroup(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idClicked, this, &SegmentedControl::segmentClicked);
}

void SegmentedControl::addSegment(const QString &title, const QIcon &icon, int width, bool selected)
{
    auto *segment = new QToolButton(this);
    segment->setCheckable(true);
    segment->setText(title);
    segment->setIcon(icon);
    // An icon hides the title; the title is shown only when there is no icon.
    segment->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    segment->setFixedWidth(width);
    segment->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    segment->setChecked(selected);
    // The id is the count before adding, so the first segment gets 0 and the second 1.
    m_group->addButton(segment, int(m_group->buttons().size()));
    layout()->addWidget(segment);
}

bool SegmentedControl::isSelected(int segment) const
{
    const QAbstractButton *button = m_group->button(segment);
    return button && button->isChecked();
}

void SegmentedControl::setSelected(int segment, bool selected)
{
    // An index with no segment is ignored.
    if (QAbstractButton *button = m_group->button(segment))
        button->setChecked(selected);
}

int SegmentedControl::selectedSegment() const
{
    return m_group->checkedId();
}
