#pragma once

#include "dictionary/dicitem.h"
#include "dictionary/headwordsearch.h"
#include "mainwindow/browsingstatus.h"
#include "mainwindow/windowbusycursor.h"
#include "platform/fsitem.h"

#include <array>
#include <memory>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

class MainWindowHost;
class MenuToolButton;
class MyPDFView;
class NewSmartCanvas;
class PictureCanvas;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QPainter;
class QPdfDocument;
class QPushButton;
class QShortcut;
class QThreadPool;
class BackgroundWork;
class QTimer;
class QToolButton;
class SegmentedControl;
class SteppedPdfFind;
class EdgeLocks;
class GroupPopup;
class HtmlViewer;
class UpDownArrows;
class WordListModel;

// The window in which a user browses one dictionary group: groups and dictionaries, the
// search field, the word list and text pane, and one of three page viewers. Fields and
// handlers keep the names the rest of the program knows them by. Other windows read the
// browsing state and change it only through methods that say what they want.
//
// The class is split by concern over the files mainwindow*.cpp, one concern each; the
// private section below names the file of each group of helpers.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    enum class PrefsMode { Load = 0, Save = 1 };

    explicit MainWindow(MainWindowHost &host, QWidget *parent = nullptr);
    ~MainWindow() override;

    MainWindowHost &host() const { return m_host; }

    // ---- Browsing state -------------------------------------------------------------
    const std::vector<std::shared_ptr<DicItem>> &DicItems() const { return m_dicItems; }
    qint64 CurrentDicItemNum() const { return m_currentDicItemNum; }
    const std::shared_ptr<QPdfDocument> &PDFdoc() const { return m_pdfDoc; }
    MyPDFView *PDFView() const;
    qint64 MyMainWinIDNum() const { return m_myMainWinIDNum; }
    const QStringList &DictionaryGroupPref() const { return m_dictionaryGroupPref; }
    const FsItem &DictionaryGroupPrefFi() const { return m_dictionaryGroupPrefFi; }
    const FsItem &ErrataFi() const { return m_status.errataFi(); }
    qint64 ViewerIndex() const { return m_viewerIndex; }
    SearchMode SearchType() const { return m_searchType; }
    const QString &CurrentSearchInfo() const { return m_status.searchInfo(); }
    qint64 ViewerPDFMode() const { return m_viewerPDFMode; }

    // The open dictionary, or null when none is.
    std::shared_ptr<DicItem> currentDicItem() const;
    // The shell's registry gives the window its slot, which its Window-menu entry carries.
    void takeSlot(qint64 slot);
    // The group's dictionaries in a new order, each with its group line: every dictionary is
    // closed, the first opened again, and the group preference file rewritten.
    void reorderDictionaries(const QList<FsItem> &folders, const QStringList &prefLines);
    // The erratum note of the page in view, or the null item; the errata button is enabled
    // only with a note.
    void setErrataFi(const FsItem &note);
    // Puts the open dictionary's group line as given, unpadded: no listing or opening leaves
    // a line so, which is why the size selector must still cope with one.
    void replaceCurrentGroupLine(const QString &line);

    // ---- Controls --------------------------------------------------------------------
    QWidget *viewer() const { return m_viewer; }
    QFrame *BrowsePL() const { return m_browsePL; }
    QToolButton *PageBT(qint64 index) const;
    QLineEdit *PageTF() const { return m_pageTF; }
    QToolButton *ErrataBV() const { return m_errataBV; }
    MenuToolButton *ContentsBV() const { return m_contentsBV; }
    MenuToolButton *SearchOptionBV() const { return m_searchOptionBV; }
    QLineEdit *SearchPDF() const { return m_searchPDF; }
    SegmentedControl *PDFPageSizeSelection() const { return m_pdfPageSizeSelection; }
    QPushButton *SearchBT() const { return m_searchBT; }
    QLineEdit *SearchTF() const { return m_searchTF; }
    QComboBox *DicPU() const { return m_dicPU; }
    GroupPopup *DicGrPU() const { return m_dicGrPU; }
    QLineEdit *informationST() const { return m_informationST; }
    MenuToolButton *WebBV() const { return m_webBV; }
    MenuToolButton *LaunchBV() const { return m_launchBV; }
    PictureCanvas *Canvas1() const { return m_canvas1; }
    QLabel *VersionST() const { return m_versionST; }
    UpDownArrows *ScrollUpDownArrows() const { return m_scrollUpDownArrows; }
    QLineEdit *ScrollTF() const { return m_scrollTF; }
    QTimer *Timer1() const { return m_timer1; }
    QToolButton *FiveKSel() const { return m_fiveKSel; }
    QListView *WordLB() const { return m_wordLB; }
    WordListModel *wordListModel() const { return m_wordList; }
    SegmentedControl *SearchTypeSC() const { return m_searchTypeSC; }
    QComboBox *KeyWordPU() const { return m_keyWordPU; }
    QLabel *ST(qint64 index) const;
    QLineEdit *CounterST() const { return m_counterST; }
    PictureCanvas *GrabberR() const { return m_grabberR; }
    PictureCanvas *GrabberH() const { return m_grabberH; }
    HtmlViewer *TextHV() const { return m_textHV; }
    HtmlViewer *Viewer_html() const { return m_viewerHtml; }
    NewSmartCanvas *ViewerCanvas() const { return m_viewerCanvas; }
    QCheckBox *HTMLmodeCB() const { return m_htmlModeCB; }
    QCheckBox *CanvasCB() const { return m_canvasCB; }
    QLabel *ThanksST() const { return m_thanksST; }

    // ---- Control event handlers ------------------------------------------------------
    void PageBT_Action(qint64 index);
    void ErrataBV_Action();
    void ContentsBV_Action(qint64 row);
    void SearchOptionBV_Open();
    bool SearchPDF_KeyDown(int key);
    void PDFPageSizeSelection_Action(qint64 segment);
    void SearchBT_Action();
    void SearchTF_TextChange();
    void DicPU_Change();
    void DicGrPU_Change();
    bool DicGrPU_MouseDown();
    void WebBV_Open();
    void WebBV_Action(qint64 row);
    void LaunchBV_Action(qint64 row);
    void LaunchBV_Open();
    void Canvas1_DoubleClick(int x, int y);
    bool Canvas1_MouseDown(int x, int y);
    void Canvas1_MouseUp(int x, int y);
    void Canvas1_MouseEnter();
    void Canvas1_MouseExit();
    void VersionST_Open();
    void ScrollUpDownArrows_Up();
    void ScrollUpDownArrows_Down();
    void ScrollTF_TextChange();
    void Timer1_Action();
    void FiveKSel_Action();
    void WordLB_Change();
    bool WordLB_KeyDown(int key);
    void SearchTypeSC_Action(qint64 segment);
    void KeyWordPU_Change();
    bool GrabberR_MouseDown(int x, int y);
    void GrabberR_MouseDrag(int x, int y);
    bool GrabberH_MouseDown(int x, int y);
    void GrabberH_MouseDrag(int x, int y);
    void HTMLmodeCB_Action();
    void CanvasCB_Action();

    // ---- Window events -----------------------------------------------------------------
    void Event_Open();
    void Event_EnableMenuItems();
    void Event_Close();
    void Event_Activate();
    void Event_MouseMove(int x, int y);

    // ---- Menu handlers (true: handled) -------------------------------------------------
    // The window's own handlers are asked first; the application's run only when this
    // returns false.
    bool handleMenuCommand(const QString &name, qint64 index);
    bool _PageManipulation_Action(qint64 index);
    bool _DictionarySetdictionarygroup_Action();
    bool _ChangeDic_Action(qint64 index);
    bool _EditSearchPDF_Action();
    bool _DicAppWinfromPDF_Action();
    bool _SpecialAdvanced_Action();

    // ---- Methods -------------------------------------------------------------------------
    void MakeDicPU(const FsItem &groupFolder);
    void StartBrowseMode(qint64 row, const FsItem &dictionaryFolder);
    // Starts the search of the word in the search field; the list is filled when it ends.
    void Search();
    // A search or an opening runs beside the window, not yet ended.
    bool isBusy() const;
    // The window's own workers, which its searches and openings run on; closing the window
    // stops them and waits for them, within a bound.
    QThreadPool &workers() const;
    void ShowPagePicture(const std::shared_ptr<DicItem> &dic);
    void PDFPage(qint64 command);
    void PDFPageUpDown(qint64 where);
    void WriteDictionaryGroupPref();
    // Replaces the dictionary list: one row per folder, named after it, with its line of the
    // group preference file; every dictionary is closed. Selecting the first row, when there
    // is one, opens it.
    void fillDicPU(const QList<FsItem> &folders, const QStringList &prefLines);
    void MainWindowPrefs(PrefsMode mode);
    // Empties the search field when the word is taken as a book page.
    QString Search_MakeSearchWord(const QString &word, const DicItem &dic);
    void SwitchViewer();
    void ShowDEAFabb();
    void SwitchPDFViewer();

signals:
    // Another dictionary opened or a group was listed: nothing of the last dictionary is
    // shown or told any longer, its errata note neither.
    void lastDictionaryForgotten();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Layout (mainwindow_layout.cpp).
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void viewer_GetView();
    void connectHandlers();
    // The size of the content area, which the layout's coordinates and limits are about.
    QSize contentSize() const;
    void setContentSize(QSize size);

    MainWindowHost &m_host;
    EdgeLocks *m_edgeLocks = nullptr;

    qint64 m_myMainWinIDNum = 0;
    std::vector<std::shared_ptr<DicItem>> m_dicItems;
    qint64 m_currentDicItemNum = -1;
    FsItem m_dictionaryGroupPrefFi;
    SearchMode m_searchType = SearchMode::Forward;
    BrowsingStatus m_status;
    QStringList m_dictionaryGroupPref;
    std::shared_ptr<QPdfDocument> m_pdfDoc;
    QPointer<MyPDFView> m_pdfView;
    qint64 m_viewerIndex = 0;
    qint64 m_viewerPDFMode = 0;

    QWidget *m_central = nullptr;
    QWidget *m_viewer = nullptr;
    QFrame *m_browsePL = nullptr;
    std::array<QToolButton *, 4> m_pageBT{};
    QLineEdit *m_pageTF = nullptr;
    QToolButton *m_errataBV = nullptr;
    MenuToolButton *m_contentsBV = nullptr;
    MenuToolButton *m_searchOptionBV = nullptr;
    QLineEdit *m_searchPDF = nullptr;
    SegmentedControl *m_pdfPageSizeSelection = nullptr;
    QPushButton *m_searchBT = nullptr;
    QLineEdit *m_searchTF = nullptr;
    QComboBox *m_dicPU = nullptr;
    GroupPopup *m_dicGrPU = nullptr;
    QLineEdit *m_informationST = nullptr;
    MenuToolButton *m_webBV = nullptr;
    MenuToolButton *m_launchBV = nullptr;
    PictureCanvas *m_canvas1 = nullptr;
    QLabel *m_versionST = nullptr;
    UpDownArrows *m_scrollUpDownArrows = nullptr;
    QLineEdit *m_scrollTF = nullptr;
    QTimer *m_timer1 = nullptr;
    // Placed on the screen once more when its frame is known, at the first activation.
    bool m_framedOnScreen = false;
    QToolButton *m_fiveKSel = nullptr;
    QListView *m_wordLB = nullptr;
    WordListModel *m_wordList = nullptr;
    SegmentedControl *m_searchTypeSC = nullptr;
    QComboBox *m_keyWordPU = nullptr;
    QLabel *m_st2 = nullptr;
    QLineEdit *m_counterST = nullptr;
    PictureCanvas *m_grabberR = nullptr;
    PictureCanvas *m_grabberH = nullptr;
    HtmlViewer *m_textHV = nullptr;
    HtmlViewer *m_viewerHtml = nullptr;
    NewSmartCanvas *m_viewerCanvas = nullptr;
    QCheckBox *m_htmlModeCB = nullptr;
    QCheckBox *m_canvasCB = nullptr;
    QLabel *m_thanksST = nullptr;

    // Window preferences (mainwindow_prefs.cpp).
    void savePrefs(const FsItem &file) const;
    void loadPrefs(const FsItem &file);

    // Groups and the dictionary list (mainwindow_groups.cpp).
    void listFromGroupPref(const FsItem &groupFolder, const QList<FsItem> &entries,
                           QList<FsItem> &folders, QStringList &lines,
                           QSet<QString> &listedNames) const;
    void dropPDFdoc();

    // Opening, search and word list (mainwindow_open.cpp, mainwindow_search.cpp).
    void forgetLastDictionary();
    // A new dictionary for the group line: its display size, shown by the size selector.
    std::shared_ptr<DicItem> newDicItem();
    void showDictionaryControls(const DicItem &dic);
    void markOpenedInGroupPref();
    QString groupPrefLine() const;
    void startSearch(const std::shared_ptr<DicItem> &dic, HeadWordSearch search);
    void searchEnded(const std::shared_ptr<DicItem> &dic, HeadWordSearch::Outcome &outcome,
                     const std::exception_ptr &failure);
    // What follows a search: its status, the count, the first row and its page, the focus.
    void showSearched(const std::shared_ptr<DicItem> &dic, const QString &status);
    void searchUnfinished(const std::shared_ptr<DicItem> &dic);
    void stopWork();
    void showBusy(bool busy);
    void startOpening(const std::shared_ptr<DicItem> &dic, const FsItem &dictionaryFolder);
    void openingEnded(const std::shared_ptr<DicItem> &dic, const QStringList &messages);
    void showOpeningProgress(const QString &name, int thousandths);
    // What follows the making of the dictionary: its controls, its line, the search.
    void showOpened(DicItem &dic);
    BackgroundWork *m_work = nullptr;
    QShortcut *m_stopWorkKey = nullptr;
    WindowBusyCursor m_busyCursor{*this};

    // Page display and viewer switching (mainwindow_pages.cpp).
    QWidget *activeViewer() const;
    bool viewerShowsAPage() const;
    void followPageKind(const DicItem &dic);
    void backToPageSide();
    QString showInPdfView(DicItem &dic);
    void showInCanvas(const DicItem &dic);
    QString showInHtmlViewer(const DicItem &dic);
    QString showLinkedPageFile(const QUrl &file);
    // The canvas serves the page side only because a page of a zip of pictures is shown.
    bool m_canvasStandsInForZip = false;
    void reportMissingPageFile(const DicItem &dic);
    // The page file last found missing, so that it is reported once.
    QString m_missingPageFile;

    // Menus, find and web (mainwindow_menus.cpp, mainwindow_find.cpp, mainwindow_web.cpp).
    void watchMenuState();
    void letPageKeysWin();
    QKeySequence shortcutOf(const QString &name, qint64 index) const;
    void scheduleMenuStateUpdate();
    void setMenuItemEnabled(const QString &name, qint64 index, bool enabled) const;
    void launchPageFile();
    QTimer *m_menuStateUpdate = nullptr;
    // Keys that come together rebuild the Greek preview once (mainwindow_search.cpp).
    void showGreekPreview();
    QTimer *m_greekPreview = nullptr;
    SteppedPdfFind *m_pdfFind = nullptr;

    // Splitters (mainwindow_splitters.cpp).
    void GrabberR_Paint(QPainter &painter);
    void GrabberH_Paint(QPainter &painter);
};
