#include "dictionary/headwordsearch.h"
#include "dictionary/searchtoocostly.h"
#include "mainwindow/backgroundwork.h"
#include "mainwindow/freedmemory.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/searchwordbuilder.h"
#include "mainwindow/segmentedcontrol.h"
#include "mainwindow/windowmessages.h"
#include "mainwindow/wordlistmodel.h"
#include "platform/handlerguard.h"
#include "platform/messagesink.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QShortcut>
#include <QTimer>

namespace {

// In the counter's place while the rows are being counted.
const QString searchingCount = QStringLiteral("…");

// What a search on the worker shares with the window.
struct SearchRun
{
    std::atomic_bool stop{false};
    HeadWordSearch::Outcome outcome;
    std::exception_ptr failure;
};

} // namespace

void MainWindow::SearchBT_Action()
{
    Search();
}

void MainWindow::SearchTF_TextChange()
{
    m_greekPreview->start();
}

// A Greek dictionary shows what will be searched while the word is typed. The whole text is
// rebuilt, so it is done once for all the keys that one pass of the event loop brings.
void MainWindow::showGreekPreview()
{
    const std::shared_ptr<DicItem> dic = currentDicItem();
    if (m_searchTF->text().isEmpty() || !dic)
        return;
    if (SearchWordBuilder::isGreek(dic->language))
        m_informationST->setText(SearchWordBuilder::greekPreview(m_searchTF->text()));
}

// The headword search runs beside the window; what follows it waits for its end
// (searchEnded). The list is emptied as it begins, so that no row of the last search is taken
// for one of this. A dictionary whose first opening was stopped is opened again, and searched
// once open.
void MainWindow::Search()
{
    if (m_searchTF->text().isEmpty() || m_dicPU->currentIndex() == -1 || m_currentDicItemNum == -1)
        return;
    const std::shared_ptr<DicItem> dic = currentDicItem();
    if (!dic) {
        DicPU_Change();
        return;
    }
    m_work->stop();
    const QString typed = m_searchTF->text();
    dic->SearchWord = SearchWordBuilder::isGreek(dic->language)
                          ? SearchWordBuilder::greekKey(typed)
                          : Search_MakeSearchWord(typed, *dic);
    m_wordList->clear();
    // What is typed from now on is the next search's: the focus stays in the field for it.
    m_searchTF->setModified(false);
    if (const std::optional<QString> status = dic->pageSearch()) {
        showSearched(dic, *status);
        return;
    }
    startSearch(dic, HeadWordSearch(*dic, m_searchType, m_keyWordPU->currentIndex()));
}

void MainWindow::startSearch(const std::shared_ptr<DicItem> &dic, HeadWordSearch search)
{
    auto run = std::make_shared<SearchRun>();
    BackgroundWork::Job job;
    job.work = [run, search = std::move(search)] {
        try {
            run->outcome = search.run(&run->stop);
            // Rows overtaken at the last moment are let go here, not on the window's thread.
            if (run->stop) {
                run->outcome = {};
                FreedMemory::giveBack();
            }
        } catch (...) {
            run->failure = std::current_exception();
        }
    };
    job.ended = [this, run, dic] {
        const WindowMessages::Scope about(*this);
        runGuarded([&] { searchEnded(dic, run->outcome, run->failure); });
    };
    job.requestStop = [run] { run->stop = true; };
    m_work->start(std::move(job));
    m_counterST->setText(searchingCount);
}

bool MainWindow::isBusy() const
{
    return m_work->isRunning();
}

QThreadPool &MainWindow::workers() const
{
    return m_work->pool();
}

// The rows go to the list whole; a search that fails leaves it empty, and its count with it.
void MainWindow::searchEnded(const std::shared_ptr<DicItem> &dic, HeadWordSearch::Outcome &outcome,
                             const std::exception_ptr &failure)
{
    // A pattern too costly to match is the user's to change: it is told as such, not as a
    // failure the program did not expect.
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const SearchTooCostly &) {
        searchUnfinished(dic);
        MessageSink::show(SearchTooCostly::message());
        return;
    } catch (...) {
        searchUnfinished(dic);
        throw;
    }
    outcome.keepListsIn(*dic);
    m_wordList->setRows(outcome.rows.takeRows());
    // A single hit is selected as the search fills the list, before its status is kept.
    if (outcome.rows.selectedRow() >= 0)
        m_wordLB->setCurrentIndex(m_wordList->index(int(outcome.rows.selectedRow())));
    showSearched(dic, outcome.status);
}

void MainWindow::showSearched(const std::shared_ptr<DicItem> &dic, const QString &status)
{
    m_status.searched(dic, status, m_wordList->rowCount() > 0);
    m_counterST->setText(QString::number(m_wordList->rowCount()));
    m_wordLB->viewport()->update();
    m_wordLB->setCurrentIndex(m_wordList->rowCount() > 0 ? m_wordList->index(0) : QModelIndex());
    ShowPagePicture(dic);
    if (!m_searchTF->isModified())
        m_wordLB->setFocus();
}

// The list stays empty, and the title tells of no earlier search, as if it had found nothing.
void MainWindow::searchUnfinished(const std::shared_ptr<DicItem> &dic)
{
    m_counterST->setText(QString::number(m_wordList->rowCount()));
    m_status.searchUnfinished(dic);
    Timer1_Action();
}

// Esc: the list stays empty, as after a search that failed, and a dictionary whose opening
// stops is not opened: Return opens it again.
void MainWindow::stopWork()
{
    if (!m_work->isRunning())
        return;
    m_work->stop();
    if (const std::shared_ptr<DicItem> dic = currentDicItem())
        searchUnfinished(dic);
    else
        setWindowTitle(QString());
}

// The cursor tells over the whole window that a search or an opening runs; the window still
// answers, and Esc stops it.
void MainWindow::showBusy(bool busy)
{
    m_busyCursor.show(busy);
    m_stopWorkKey->setEnabled(busy);
}

QString MainWindow::Search_MakeSearchWord(const QString &word, const DicItem &dic)
{
    const SearchWordBuilder::SearchKey made =
        SearchWordBuilder::make(word, dic.PageNumFormat, dic.language);
    if (made.isBookPage)
        m_searchTF->clear();
    return made.key;
}

// Takes effect at the next search.
void MainWindow::SearchTypeSC_Action(qint64 segment)
{
    if (m_searchTypeSC->isSelected(int(segment)))
        m_searchType = SearchMode(segment);
}

// The last row, "No selection", takes the keyword away again.
void MainWindow::KeyWordPU_Change()
{
    const int row = m_keyWordPU->currentIndex();
    if (row != -1 && row == m_keyWordPU->count() - 1)
        m_keyWordPU->setCurrentIndex(-1);
}

bool MainWindow::WordLB_KeyDown(int key)
{
    if (key != Qt::Key_Tab)
        return false;
    m_searchTF->setFocus();
    return true;
}
