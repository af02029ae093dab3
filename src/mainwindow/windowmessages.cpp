#include "mainwindow/windowmessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QWindow>

namespace {

QPointer<QWidget> &currentScope()
{
    static QPointer<QWidget> window;
    return window;
}

bool showsAlready(const QWidget &window, const QString &text)
{
    for (const QMessageBox *box : window.findChildren<QMessageBox *>()) {
        if (box->isVisible() && box->text() == text)
            return true;
    }
    return false;
}

// A modal box is activated as it is mapped (Qt's X11 platform does so whatever the box asks for):
// a waiting box becomes modal only once the user is in its window, shown anew as such.
void holdTheWindow(QMessageBox &box)
{
    if (box.windowModality() != Qt::WindowModal) {
        // Shown anew, it would move by its frame.
        const QRect place = box.geometry();
        box.hide();
        box.setAttribute(Qt::WA_ShowWithoutActivating, false);
        box.setWindowModality(Qt::WindowModal);
        box.setGeometry(place);
        box.show();
    }
    box.activateWindow();
}

} // namespace

namespace WindowMessages {

Scope::Scope(QWidget &window) : m_previous(std::exchange(currentScope(), &window)) {}

Scope::~Scope()
{
    currentScope() = m_previous;
}

QWidget *scopeWindow()
{
    return currentScope();
}

void showIn(QWidget &window, const QString &text)
{
    if (showsAlready(window, text))
        return;
    auto *box = new QMessageBox(QMessageBox::NoIcon, QApplication::applicationName(), text,
                                QMessageBox::Ok, &window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QWidget *owner = window.window();
    // Whenever the user comes to the window, the box takes the keys, not the window it holds.
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, box,
                     [box, owner = QPointer<QWidget>(owner)](const QWindow *focus) {
                         if (owner && focus && focus == owner->windowHandle() && box->isVisible())
                             holdTheWindow(*box);
                     });
    if (owner->isActiveWindow()) {
        box->open();
        return;
    }
    // The user is elsewhere: the keys typed there stay there, and the window asks for them.
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setWindowModality(Qt::NonModal);
    box->show();
    QApplication::alert(owner);
}

} // namespace WindowMessages
