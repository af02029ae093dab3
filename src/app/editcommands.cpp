/*
 * Carries out the Edit menu's clipboard and selection commands on the control that has the
 * keyboard focus. apply matches the command name, without regard to case, against a table of four
 * forwarded commands and against Clear. Clear deletes the selection itself. For the other four,
 * the command goes to the focus, or to an HTML viewer that encloses it, and the slot of that name
 * is called only when that target's meta-object declares it.
 */
#include "app/editcommands.h"

#include "mainwindow/menucommands.h"
#include "viewers/htmlviewer.h"

#include <algorithm>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Removes the selected text of an editable field; a viewer's text stays.
void deleteSelection(QWidget *focus)
{
    // A line edit deletes only when it has a selection, because del() with no selection would
    // remove the character after the cursor.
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

// The focus of an HTML viewer lies in a part of the engine's view inside it.
QWidget *commandTarget(QWidget *focus)
{
    // The first ancestor that is an HTML viewer takes the command, not the inner widget holding
    // the focus; with no such ancestor, the focus itself is the target.
    for (QWidget *widget = focus; widget; widget = widget->parentWidget()) {
        if (qobject_cast<HtmlViewer *>(widget))
            return widget;
    }
    return focus;
}

void invokeIfPresent(QWidget *focus, const char *signature, const char *method)
{
    // A target that declares no slot with this signature is left untouched.
    if (focus->metaObject()->indexOfMethod(signature) >= 0)
        QMetaObject::invokeMethod(focus, method);
}

} // namespace

namespace EditCommands {

bool apply(const QString &name)
{
    struct Forwarded
    {
        QLatin1StringView name;
        const char *signature;
        const char *method;
    };
    static constexpr Forwarded forwarded[] = {
        {MenuCommand::EditCut, "cut()", "cut"},
        {MenuCommand::EditCopy, "copy()", "copy"},
        {MenuCommand::EditPaste, "paste()", "paste"},
        {MenuCommand::EditSelectAll, "selectAll()", "selectAll"}};
    const auto named = [&name](QLatin1StringView command) {
        return name.compare(command, Qt::CaseInsensitive) == 0;
    };
    const bool isClear = named(MenuCommand::EditClear);
    const auto slot = std::find_if(std::begin(forwarded), std::end(forwarded),
                                   [&named](const Forwarded &each) { return named(each.name); });
    // Any other name is left to the caller. A known command counts as applied even when nothing
    // has the focus or the target lacks the slot.
    if (!isClear && slot == std::end(forwarded))
        return false;
    if (QWidget *focus = QApplication::focusWidget()) {
        if (isClear)
            deleteSelection(focus);
        else
            invokeIfPresent(commandTarget(focus), slot->signature, slot->method);
    }
    return true;
}

} // namespace EditCommands
