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
    QMimeData plain;
    plain.setText(ShownText::cutPlain(source->text(), pasteTooLongText, true, pasteBounds));
    QTextEdit::insertFromMimeData(&plain);
}
