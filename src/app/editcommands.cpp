#include "app/editcommands.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Removes the selected text of an editable field; a viewer's text stays.
void deleteSelection(QWidget *focus)
{
    if (auto *field = qobject_cast<QLineEdit *>(focus)) {
        if (!field->isReadOnly() && field->hasSelectedText())
            field->del();
    } else if (auto *area = qobject_cast<QTextEdit *>(focus)) {
        if (!area->isReadOnly())
            area->textCursor().removeSelectedText();
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(focus)) {
        if (!plain->isReadOnly())
            plain->textCursor().removeSelectedText();
    }
}

void invokeIfPresent(QWidget *focus, const char *signature, const char *method)
{
    if (focus->metaObject()->indexOfMethod(signature) >= 0)
        QMetaObject::invokeMethod(focus, method);
}

} // namespace

namespace EditCommands {

bool apply(const QString &name)
{
    static const QHash<QString, std::pair<const char *, const char *>> forwarded{
        {QStringLiteral("editcut"), {"cut()", "cut"}},
        {QStringLiteral("editcopy"), {"copy()", "copy"}},
        {QStringLiteral("editpaste"), {"paste()", "paste"}},
        {QStringLiteral("editselectall"), {"selectAll()", "selectAll"}}};
    const QString key = name.toLower();
    const bool isClear = key == QStringLiteral("editclear");
    const auto slot = forwarded.constFind(key);
    if (!isClear && slot == forwarded.constEnd())
        return false;
    if (QWidget *focus = QApplication::focusWidget()) {
        if (isClear)
            deleteSelection(focus);
        else
            invokeIfPresent(focus, slot->first, slot->second);
    }
    return true;
}

} // namespace EditCommands
