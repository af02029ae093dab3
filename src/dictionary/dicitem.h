#pragma once

#include "dictionary/headwordlist.h"
#include "dictionary/searchmode.h"
#include "platform/cimap.h"
#include "platform/fsitem.h"
#include "platform/pdfpagecounter.h"

#include <memory>
#include <optional>
#include <QString>
#include <QStringList>

class OpeningProgress;
class WordListSink;
namespace BackwardList {
class Lines;
}

// One dictionary folder in memory: the handles of its items, the small index files read
// whole, its language and page-number format, the state of a search and the page shown.
// Properties keep the names the rest of the program knows them by.
class DicItem
{
public:
    DicItem();
    explicit DicItem(std::shared_ptr<const PdfPageCounter> pageCounter);
    DicItem(const DicItem &) = delete;
    DicItem &operator=(const DicItem &) = delete;

    // A visible folder holding "FW", "ImageIndex" and "mImg".
    static bool isDictionaryFolder(const FsItem &folder);

    // Opening. Throws IoError when a file that must be read or written cannot be. What the
    // user is to be told goes to the message sink.
    void Make(const FsItem &folder);
    // The same on another thread: what the user is to be told is returned, for the window to
    // show, and the opening tells its progress and stops when asked (OpeningStopped).
    QStringList Make(const FsItem &folder, OpeningProgress &progress);
    // Whether the first opening of the folder has much to build (backward lists of a large
    // dictionary, the page index of many page files), which takes seconds.
    static bool buildsMuch(const FsItem &folder);
    // True once Make has located "FW", "mImg" and "ImageIndex" and loaded the index files.
    bool isOpen() const { return m_open; }

    // Headword search, whole: HeadWordSearch runs its headword part on its own.
    QString Search(SearchMode mode, qint64 keywordIndex, WordListSink &wordList);
    // The search word taken as a page name when it is one (Search_page): the status of that
    // search, or nothing when the word is to be searched as a headword.
    std::optional<QString> pageSearch();
    void Search_MakeHeadWordsAll();
    QString ReturnText(qint64 index) const;

    // Page addressing.
    void SetPDFandPage(const QString &location);
    // PictureFi becomes the page file of that name in mImg; a name that is no single path
    // component names no file there, and only pageFileName() keeps it, for telling.
    void setPageFile(const QString &name);
    QString pageFileName() const { return m_pageFileName; }
    bool Search_page();
    QString ReturnBookPage() const;
    QString ReturnPDFpage() const;
    FsItem ReturnErrata() const;
    // The key of the current page in "PageIndex" and "Pimg", e.g. "01.pdf#012" with "00=000".
    QString currentPageKey() const;

    QString PageNumFormat;
    FsItem mImg;
    FsItem mPimg;
    QString language;
    HeadWordList HeadWords;
    QString SearchWord;
    qint64 PdfPageNum = 0;
    FsItem PictureFi;
    qint64 PDFdisplaysize = 0;
    FsItem DictionaryFi;
    FsItem TOCFi;
    QStringList TOC;
    CiMap<QString> PimgDic;
    FsItem FWFi;
    CiMap<FsItem> FWdic;
    FsItem BWFi;
    CiMap<FsItem> BWdic;
    CiMap<FsItem> KWBWdic;
    FsItem KWBWFi;
    CiMap<FsItem> KWFWdic;
    FsItem KWFWFi;
    FsItem KWTBFi;
    CiMap<QString> PageIndex_filename;
    FsItem ImageIndexFi;
    FsItem PimgFi;
    FsItem PageIndexFi;
    QStringList KWTB;
    HeadWordList HeadWords_All;
    FsItem TextFi;
    QStringList TextArray;
    bool htmlimage = false;
    CiMap<QString> PageIndex_pagename;
    QStringList TextStyle{QString(), QString()};

private:
    QString m_pageFileName;

    // The opening steps, in the order Make runs them.
    bool Make_GetFiles(const FsItem &folder);
    bool Make_GetFilesDic(const FsItem &folder, CiMap<FsItem> &map);
    void Make_CheckSmallFiles();
    void Make_PageIndex();
    void CreateBW();
    // Appends the backward lines of one list file; false, reading nothing, when it is not
    // one. The text buffer is handed from file to file.
    static bool CreateBW_GetData(const FsItem &listFile, BackwardList::Lines &lines,
                                 QByteArray &text);

    void open(const FsItem &folder);
    // Throws IoError when the file cannot be read.
    static QStringList readLines(const FsItem &file);
    // For the contents and the page texts, which the window shows: nothing when the file is
    // missing, or too large to show, which the user is to be told in one line. Throws IoError
    // when the file cannot be read.
    std::optional<QStringList> readShownLines(const FsItem &file);
    // The next part of the building goes up to `to` thousandths of the whole.
    void beginBuilding(int to) const;
    void reportBuilt(int thousandths) const;
    void throwIfStopped() const;
    FsItem lonePageFileToRename() const;
    static void removeLeftoverLock(const FsItem &folder);
    void loadErrataMap();
    void loadTexts();
    void loadPageIndex();

    std::shared_ptr<const PdfPageCounter> m_pageCounter;
    bool m_open = false;
    // Only while an opening runs.
    OpeningProgress *m_progress = nullptr;
    QStringList m_messages;
};
