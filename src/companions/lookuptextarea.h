#pragma once

#include "platform/showntext.h"

#include <QTextEdit>

// The look-up window's text area. What is pasted or dropped into it comes in as plain text, so
// that no page from outside brings its pictures or its layout along, and within bounds that keep
// laying it out quick: the rest of a longer text is left out, and a line says so.
class LookupTextArea : public QTextEdit
{
    Q_OBJECT

public:
    // Several pages, even as one paragraph; laid out in about a tenth of a second at any bound
    // (bench/companions).
    static constexpr ShownText::Bounds pasteBounds{qsizetype{64} * 1024, 5000, 8192};

    explicit LookupTextArea(QWidget *parent = nullptr);

protected:
    void insertFromMimeData(const QMimeData *source) override;
};
