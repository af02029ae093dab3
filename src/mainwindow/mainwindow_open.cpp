#include "dictionary/openingprogress.h"
#include "mainwindow/backgroundwork.h"
#include "mainwindow/busycursor.h"
#include "mainwindow/groupprefline.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/menutoolbutton.h"
#include "mainwindow/segmentedcontrol.h"
#include "mainwindow/windowmessages.h"
#include "mainwindow/wordlistmodel.h"
#include "platform/fields.h"
#include "platform/handlerguard.h"
#include "platform/messagesink.h"
#include "platform/numbertext.h"
#include "viewers/htmlviewer.h"
#include "viewers/mypdfview.h"
#include "viewers/newsmartcanvas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>
#include <stdexcept>

namespace {

const QString tab = QStringLiteral("\t");

// What a first opening on the worker shares with the window.
struct OpeningRun
{
    OpeningProgress progress;
    QStringList messages;
    std::exception_ptr failure;
};

} // namespace

void MainWindow::DicPU_Change()
{
    const int row = m_dicPU->currentIndex();
    if (row == -1)
        return;
    const FsItem folder(m_dicPU->itemData(row, Qt::UserRole).toString());
    if (folder.isNull() || !folder.exists())
        return;
    if (!DicItem::isDictionaryFolder(folder)) {
        MessageSink::show(QStringLiteral("Error !"));
        return;
    }
    StartBrowseMode(row, folder);
}

// A dictionary is made at its first opening after its group was listed, then kept. A first
// opening that has much to build runs beside the window; the rest of the opening, and the
// search, follow its end.
void MainWindow::StartBrowseMode(qint64, const FsItem &dictionaryFolder)
{
    m_currentDicItemNum = m_dicPU->currentIndex();
    forgetLastDictionary();
    std::shared_ptr<DicItem> &slot = m_dicItems.at(size_t(m_currentDicItemNum));
    if (!slot) {
        std::shared_ptr<DicItem> dic = newDicItem();
        if (DicItem::buildsMuch(dictionaryFolder)) {
            startOpening(dic, dictionaryFolder);
            return;
        }
        const BusyCursor busy;
        dic->Make(dictionaryFolder);
        slot = dic;
    }
    showOpened(*slot);
}

void MainWindow::showOpened(DicItem &dic)
{
    showDictionaryControls(dic);
    markOpenedInGroupPref();
    m_informationST->setText(dic.language);
    Search();
    m_searchTF->setFocus();
}

// Every viewer is emptied, the one not in use too, and the list with them: a row of the last
// dictionary's list, or a step through the page file it showed, would be taken for the new
// dictionary's. Its search, running or done, and its errata note are no longer told; an
// opening not yet ended stops.
void MainWindow::forgetLastDictionary()
{
    m_work->stop();
    m_status.forgetDictionary();
    setErrataFi(FsItem());
    setWindowTitle(QString());
    backToPageSide();
    dropPDFdoc();
    m_viewerCanvas->clear();
    m_viewerHtml->clear();
    m_textHV->clear();
    m_wordList->clear();
    m_counterST->setText(QStringLiteral("0"));
    emit lastDictionaryForgotten();
}

// Stored only once made: a dictionary whose making failed is made again at the next opening.
std::shared_ptr<DicItem> MainWindow::newDicItem()
{
    const qint64 displaySize =
        NumberText::leadingInteger(GroupPrefLine::fields(groupPrefLine()).at(2));
    m_pdfPageSizeSelection->setSelected(displaySize == 0 ? 0 : 1, true);
    auto dic = std::make_shared<DicItem>();
    dic->PDFdisplaysize = displaySize;
    return dic;
}

// What the dictionary builds is told in the title, which has nothing else to tell until the
// dictionary is open.
void MainWindow::startOpening(const std::shared_ptr<DicItem> &dic, const FsItem &dictionaryFolder)
{
    auto run = std::make_shared<OpeningRun>();
    const QString name = dictionaryFolder.name();
    BackgroundWork::Job job;
    job.work = [run, dic, dictionaryFolder] {
        try {
            run->messages = dic->Make(dictionaryFolder, run->progress);
        } catch (...) {
            run->failure = std::current_exception();
        }
    };
    job.ended = [this, run, dic] {
        const WindowMessages::Scope about(*this);
        runGuarded([&] {
            // The progress of an opening that failed is told no longer; Return opens anew.
            if (run->failure) {
                setWindowTitle(QString());
                std::rethrow_exception(run->failure);
            }
            openingEnded(dic, run->messages);
        });
    };
    job.requestStop = [run] { run->progress.requestStop(); };
    job.tick = [this, run, name] { showOpeningProgress(name, run->progress.done()); };
    m_work->start(std::move(job));
    showOpeningProgress(name, 0);
}

void MainWindow::showOpeningProgress(const QString &name, int thousandths)
{
    setWindowTitle(QStringLiteral("Opening %1: building its lists, %2%")
                       .arg(name)
                       .arg(thousandths * 100 / OpeningProgress::whole));
}

// Only the opening of the dictionary still chosen ends: any other choice stops it.
void MainWindow::openingEnded(const std::shared_ptr<DicItem> &dic, const QStringList &messages)
{
    setWindowTitle(QString());
    m_dicItems.at(size_t(m_currentDicItemNum)) = dic;
    for (const QString &message : messages)
        MessageSink::show(message);
    showOpened(*dic);
}

void MainWindow::showDictionaryControls(const DicItem &dic)
{
    m_pageTF->setText(QStringLiteral("P. form:") + dic.PageNumFormat);

    m_contentsBV->deleteAllRows();
    for (const QString &line : dic.TOC)
        m_contentsBV->addRow(Fields::nth(line, tab, 2));
    m_contentsBV->setEnabled(!dic.TOC.isEmpty());

    // Filled quietly: no keyword is chosen until the user chooses one.
    const QSignalBlocker quiet(m_keyWordPU);
    m_keyWordPU->clear();
    m_keyWordPU->addItems(dic.KWTB);
    if (!dic.KWTB.isEmpty()) {
        m_keyWordPU->insertSeparator(m_keyWordPU->count());
        m_keyWordPU->addItem(QStringLiteral("No selection"));
    }
    m_keyWordPU->setEnabled(!dic.KWTB.isEmpty());
    m_keyWordPU->setCurrentIndex(-1);
}

void MainWindow::markOpenedInGroupPref()
{
    QStringList fields = GroupPrefLine::fields(groupPrefLine());
    fields[1] = QStringLiteral("1");
    m_dictionaryGroupPref[m_currentDicItemNum] = fields.join(tab);
}

QString MainWindow::groupPrefLine() const
{
    if (m_currentDicItemNum < 0 || m_currentDicItemNum >= m_dictionaryGroupPref.size())
        throw std::out_of_range("no group preference line for the dictionary");
    return m_dictionaryGroupPref.at(m_currentDicItemNum);
}
