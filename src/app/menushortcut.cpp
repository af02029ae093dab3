/*
 * Reads shortcut notation: the last "+"-separated word is the key and the earlier words are
 * modifiers. Their codes are OR-ed into one key combination.
 */
#include "app/menushortcut.h"

#include <QHash>
#include <QStringList>

namespace {

int keyOf(const QString &word)
{
    static const QHash<QString, int> arrows{{QStringLiteral("LEFTARROW"), Qt::Key_Left},
                                            {QStringLiteral("RIGHTARROW"), Qt::Key_Right},
                                            {QStringLiteral("UPARROW"), Qt::Key_Up},
                                            {QStringLiteral("DOWNARROW"), Qt::Key_Down}};
    if (const auto arrow = arrows.constFind(word); arrow != arrows.constEnd())
        return arrow.value();
    // Any key other than the arrows is parsed as portable key text, and its first key is taken.
    return QKeySequence::fromString(word, QKeySequence::PortableText)[0].toCombined();
}

int modifierOf(const QString &word)
{
    static const QHash<QString, int> modifiers{{QStringLiteral("Cmd"), Qt::CTRL},
                                               {QStringLiteral("Option"), Qt::ALT},
                                               {QStringLiteral("Shift"), Qt::SHIFT}};
    // An unknown modifier word adds nothing.
    return modifiers.value(word, 0);
}

} // namespace

QKeySequence menuShortcut(const QString &notation)
{
    if (notation.isEmpty())
        return {};
    QStringList words = notation.split(u'+');
    // For example, "Cmd+Option+LEFTARROW" gives Left, drops Cmd and adds Alt, giving Alt+Left;
    // "Cmd+Shift+D" gives Ctrl+Shift+D.
    int combined = keyOf(words.takeLast());
    // Desktops take Ctrl+Alt+arrows for switching workspaces: Command with Option is Alt alone.
    if (words.contains(QStringLiteral("Option")))
        words.removeAll(QStringLiteral("Cmd"));
    for (const QString &word : words)
        combined |= modifierOf(word);
    return QKeySequence(combined);
}
