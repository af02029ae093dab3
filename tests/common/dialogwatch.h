#pragma once

#include <QObject>

// Fails the running test at once, with the box's text, when a message box or a file dialog
// shows that the test does not expect, and closes it so that the test goes on: offscreen nobody
// answers it, and the test would wait for the time-out of its whole function instead. Scripted
// prompts show no dialog at all.
class DialogWatch : public QObject
{
    Q_OBJECT

public:
    // Watches every window of the application for the rest of the run.
    static void install();

    // While one lives, the test answers the dialogs that show itself.
    class Expected
    {
    public:
        Expected();
        ~Expected();
        Expected(const Expected &) = delete;
        Expected &operator=(const Expected &) = delete;
    };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
