#pragma once

#include <functional>
#include <QKeySequence>
#include <QList>
#include <QObject>

class QKeyEvent;
class QWidget;

// Lets some menu shortcuts win over the text fields and viewers of one window, which would
// otherwise keep the keys for themselves (a line edit moves its caret by words on
// Ctrl+arrows). Only the keys `keys` gives, and only inside the window, are taken.
class MenuKeysFirst : public QObject
{
public:
    using Keys = std::function<QList<QKeySequence>()>;

    MenuKeysFirst(QWidget &window, Keys keys);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isMenuKey(const QKeyEvent &event) const;

    QWidget &m_window;
    Keys m_keys;
};
