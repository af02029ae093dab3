#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// Messages about one window's work (its search, its opening) belong to that window alone: while
// a Scope lives, what goes to the message sink is about its window, and the program shows it in
// a box modal to that window, so that the other windows keep taking input and keys.
namespace WindowMessages {

class Scope
{
public:
    explicit Scope(QWidget &window);
    ~Scope();
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

private:
    QPointer<QWidget> m_previous;
};

// The window the messages shown now are about; null outside every scope.
QWidget *scopeWindow();

// A box modal to the window alone, which returns at once: nothing waits for its answer. A text
// the window already shows in a box is not shown twice. A box about a window the user is not in
// takes no keys: it waits beside its window, which asks for attention, and holds the window and
// takes the focus once the user activates it.
void showIn(QWidget &window, const QString &text);

} // namespace WindowMessages
