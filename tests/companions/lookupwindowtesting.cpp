/*
 * Drives DictionaryAppWindow as a user would. closeLookupWindow closes every such top-level
 * window, flushes deferred deletions, and fails the test unless each window is gone. searchAndWait
 * types into TF one key at a time and waits for searchFinished.
 */
#include "lookupwindowtesting.h"

#include "companions/dictionaryappwindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace LookupWindowTesting {

// The windows are found first: a closed window takes its menus, top-level widgets too, with it.
void closeLookupWindow()
{
    QList<QPointer<DictionaryAppWindow>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<DictionaryAppWindow *>(widget))
            windows << window;
    }
    for (const QPointer<DictionaryAppWindow> &window : windows) {
        window->close();
        // Runs pending deferred deletions now; the QPointer turns null only if closing scheduled
        // the window's deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
    }
}

bool searchAndWait(DictionaryAppWindow *window, const QString &word)
{
    // The spy is made before typing, so a search that finishes during the key events is still
    // caught. The isEmpty check covers that case, since wait sees only later signals.
    QSignalSpy finished(window, &DictionaryAppWindow::searchFinished);
    window->TF()->clear();
    window->TF()->setFocus();
    for (QChar character : word)
        QTest::sendKeyEvent(QTest::Click, window->TF(), Qt::Key_unknown, character, Qt::NoModifier);
    QTest::keyClick(window->TF(), Qt::Key_Return);
    return !finished.isEmpty() || finished.wait(10000);
}

} // namespace LookupWindowTesting
