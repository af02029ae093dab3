#pragma once

#include "viewers/pdftextselection.h"

#include <functional>
#include <optional>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class MyPDFView;
class QPdfDocument;

// Finds the next occurrence of a text in the document of a PDF view a few pages at a time,
// between events: reading the text of a page can take tens of milliseconds, so a text that
// is not in a long document would otherwise hold the window up for minutes.
class SteppedPdfFind : public QObject
{
    Q_OBJECT

public:
    using Finished = std::function<void(const std::optional<PdfTextSelection> &hit)>;

    explicit SteppedPdfFind(QObject *parent = nullptr);

    // Looks for the text after `after`, from the first page when there is none. A find still
    // running is dropped. The first pages are searched before this returns; `finished` runs
    // once with the hit or none, unless the find is dropped first or the view's document
    // changes. The view shows a busy cursor while the find runs on.
    void start(MyPDFView &view, const QString &text, Qt::CaseSensitivity sensitivity,
               const std::optional<PdfTextSelection> &after, Finished finished);
    void cancel();
    bool isRunning() const { return m_nextStep.isActive(); }

private:
    void step();
    void finish(const std::optional<PdfTextSelection> &hit);

    QPointer<MyPDFView> m_view;
    QPointer<QPdfDocument> m_document;
    QString m_text;
    Qt::CaseSensitivity m_sensitivity = Qt::CaseInsensitive;
    int m_page = 0;
    int m_from = 0;
    Finished m_finished;
    QTimer m_nextStep;
};
