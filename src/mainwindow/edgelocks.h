#pragma once

#include <QFlags>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSize>

class QWidget;

// Keeps a control's locked edges at their distance from the same edges of its container
// when the container is resized. Works on the size change, not on the first geometry, so
// controls that were moved at run time (splitters, viewer switches) follow too. The change
// is measured from the size last seen, because a container resized before it is first shown
// gets its resize event with no old size.
class EdgeLocks : public QObject
{
    Q_OBJECT

public:
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };
    Q_DECLARE_FLAGS(Edges, Edge)

    explicit EdgeLocks(QWidget *container);

    void lock(QWidget *control, Edges edges);
    Edges edges(QWidget *control) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(QSize oldSize, QSize newSize);

    QWidget *m_container;
    QSize m_lastSize;
    QHash<QWidget *, Edges> m_locks;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(EdgeLocks::Edges)
