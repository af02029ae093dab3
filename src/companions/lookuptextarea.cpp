#include "companions/lookuptextarea.h"

#include <QMimeData>

namespace {

const QString pasteTooLongText =
    QStringLiteral("The pasted text is too long for this area; the rest of it is left out.");

} // namespace

LookupTextArea::LookupTextArea(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
}

void LookupTextArea::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText())
        return;
    // The text area ends a line at a carriage return too: so do the bounds.
    QString text = source->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QMimeData plain;
    plain.setText(ShownText::cutPlain(text, pasteTooLongText, true, pasteBounds));
    QTextEdit::insertFromMimeData(&plain);
}
