#include "dictionary/searchtoocostly.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/searchwordbuilder.h"
#include "mainwindow/segmentedcontrol.h"
#include "mainwindow/wordlistmodel.h"
#include "platform/messagesink.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QTimer>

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

void MainWindow::Search()
{
    if (m_searchTF->text().isEmpty() || m_dicPU->currentIndex() == -1 || m_currentDicItemNum == -1)
        return;
    const std::shared_ptr<DicItem> dic = currentDicItem();
    if (!dic)
        return;
    const QString typed = m_searchTF->text();
    dic->SearchWord = SearchWordBuilder::isGreek(dic->language)
                          ? SearchWordBuilder::greekKey(typed)
                          : Search_MakeSearchWord(typed, *dic);
    QString status;
    // A pattern too costly to match is the user's to change: it is told as such, not as a
    // failure the program did not expect.
    try {
        status = searchIntoWordList(*dic);
    } catch (const SearchTooCostly &) {
        MessageSink::show(SearchTooCostly::message());
        return;
    }
    m_status.searched(dic, status, m_wordList->rowCount() > 0);
    m_counterST->setText(QString::number(m_wordList->rowCount()));
    m_wordLB->viewport()->update();
    m_wordLB->setCurrentIndex(m_wordList->rowCount() > 0 ? m_wordList->index(0) : QModelIndex());
    ShowPagePicture(dic);
    m_wordLB->setFocus();
}

// The list shows the rows once the search is over; a search that fails leaves it empty, and
// its count with it.
QString MainWindow::searchIntoWordList(DicItem &dic)
{
    m_wordList->beginFilling();
    try {
        QString status = dic.Search(m_searchType, m_keyWordPU->currentIndex(), *m_wordList);
        m_wordList->endFilling();
        return status;
    } catch (...) {
        m_wordList->clear();
        m_wordList->endFilling();
        m_counterST->setText(QStringLiteral("0"));
        throw;
    }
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
