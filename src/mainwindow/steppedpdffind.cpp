/*
 * Each call of step checks a 30 ms budget before each page; once the budget is spent, it
 * reschedules itself with a zero-interval single-shot timer, so events run between slices.
 * QPointers let a slice notice that the view or its document is gone or swapped, and give up
 * without calling back.
 */
#include "mainwindow/steppedpdffind.h"

#include "viewers/mypdfview.h"

#include <QElapsedTimer>
#include <QPdfDocument>

namespace {

// Short enough that typing and painting go on while a long document is searched.
constexpr qint64 stepBudgetMs = 30;

} // namespace

SteppedPdfFind::SteppedPdfFind(QObject *parent) : QObject(parent)
{
    m_nextStep.setSingleShot(true);
    m_nextStep.setInterval(0);
    connect(&m_nextStep, &QTimer::timeout, this, &SteppedPdfFind::step);
}

void SteppedPdfFind::start(MyPDFView &view, const QString &text, Qt::CaseSensitivity sensitivity,
                           const std::optional<PdfTextSelection> &after, Finished finished)
{
    cancel();
    m_view = &view;
    m_document = view.document();
    m_text = text;
    m_sensitivity = sensitivity;
    // Resuming after a hit starts in the hit's page at the index where it ended, so the same hit
    // is not found again. A negative page is taken as 0.
    m_page = after ? std::max(after->page, 0) : 0;
    m_from = after ? after->endIndex() : 0;
    m_finished = std::move(finished);
    step();
    if (isRunning())
        view.setCursor(Qt::BusyCursor);
}

void SteppedPdfFind::cancel()
{
    m_nextStep.stop();
    m_finished = nullptr;
    if (m_view)
        m_view->unsetCursor();
}

void SteppedPdfFind::step()
{
    if (!m_view || m_view->document() != m_document || !m_document) {
        cancel();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    // Every page after the first is searched from index 0.
    for (; m_page < m_view->pageCount(); ++m_page, m_from = 0) {
        if (clock.elapsed() > stepBudgetMs) {
            m_nextStep.start();
            return;
        }
        if (auto hit = m_view->findStringOnPage(m_text, m_page, m_from, m_sensitivity)) {
            finish(hit);
            return;
        }
    }
    finish(std::nullopt);
}

void SteppedPdfFind::finish(const std::optional<PdfTextSelection> &hit)
{
    // The callback is taken before cancel clears it, so it runs once, after the cursor is
    // restored.
    const Finished finished = std::exchange(m_finished, nullptr);
    cancel();
    if (finished)
        finished(hit);
}
