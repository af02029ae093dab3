#pragma once

#include <QCursor>
#include <QList>
#include <QPointer>
#include <QWidget>

// The busy cursor over a whole window while its work runs beside it, also over the controls
// that show a cursor of their own (the text fields, the viewers), where the pointer most often
// is. The window still answers; only its cursors change, and come back as they were.
class WindowBusyCursor
{
public:
    explicit WindowBusyCursor(QWidget &window);

    void show(bool busy);

private:
    struct OwnCursor
    {
        QPointer<QWidget> widget;
        QCursor cursor;
    };

    QWidget &m_window;
    QList<OwnCursor> m_ownCursors;
};
