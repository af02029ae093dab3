#include "mainwindow/windowmessages.h"

#include <QApplication>
#include <QMessageBox>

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
    box->setWindowModality(Qt::WindowModal);
    box->open();
}

} // namespace WindowMessages
