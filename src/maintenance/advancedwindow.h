#pragma once

#include "maintenance/pagelisting.h"
#include "platform/fsitem.h"

#include <memory>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>

class DicItem;
class EdgeLocks;
class MainWindow;
class MainWindowHost;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The editor of one dictionary's page index and table of contents: a tab per PDF page file,
// each listing the file's pages with their book page and contents label, a field that edits
// the selected page's label, a tool that renumbers book pages, and Save. There is at most one;
// it keeps working on the dictionary and main window it was given, also after that main
// window has closed. Fields and handlers keep the names the rest of the program knows them by.
class AdvancedWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The open editor, or a new one (built, empty and visible).
    static AdvancedWindow *instance();
    // What "Advanced ..." does in a main window: the editor, made for the window's open
    // dictionary (rebuilt when it was open already) and brought to the front. Nothing
    // happens when the window has no open dictionary.
    static void openFor(MainWindow &window);

    FsItem DictionaryFi;
    FsItem mImg;
    // The PDF page files in tab order: element k belongs to tab k and to LB(k).
    QList<FsItem> PdfFi;
    FsItem PageIndexFi;
    std::shared_ptr<DicItem> ObjDicItem;
    QPointer<MainWindow> MainWin;
    // True while the window itself writes into TocTA, so that the text is not stored back.
    bool ProtectTOCTA = false;

    // Controls; the sets ST (0 to 4), LB (one per tab) and sep (0 and 1) by index.
    QLabel *ST(qint64 index) const;
    QPushButton *CloseBV() const { return m_closeBV; }
    QTabWidget *TP() const { return m_tp; }
    QTreeWidget *LB(qint64 index) const;
    QPushButton *RecountBV() const { return m_recountBV; }
    QLineEdit *RecountTF() const { return m_recountTF; }
    QComboBox *ColumnsPU() const { return m_columnsPU; }
    QFrame *sep(qint64 index) const;
    QPlainTextEdit *TocTA() const { return m_tocTA; }
    QPushButton *Save() const { return m_save; }
    QScrollArea *scrollArea() const { return m_scroll; }

    // Handlers.
    void CloseBV_Action();
    void TP_Change();
    void LB_Change(QTreeWidget *list);
    void RecountBV_Action();
    void TocTA_TextChange();
    // key: the text of the key pressed; true when the key was handled here.
    bool TocTA_KeyDown(const QString &key);
    void Save_Action();

    // A "0" for every character of the text, a character outside the Basic Multilingual
    // Plane counting once.
    static QString GetFormat(const QString &text);
    // Fills the tabs and lists for ObjDicItem, starting from an empty window. Throws IoError
    // when an existing "PageIndex" or "TOC" cannot be read; the window is then left empty.
    void MakeList();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    AdvancedWindow();
    static AdvancedWindow *create(MainWindowHost *host);

    void Layout();
    void CreateControls();
    void fitToScreen();
    QTreeWidget *makePageList();
    QTreeWidget *addPageListTab(const QString &caption);
    void resetLists();
    void fillList(QTreeWidget *list, const QList<PageRow> &rows);
    QTreeWidget *currentList() const;
    QList<PageRow> rowsOfAllLists() const;
    bool saveIsRefused() const;
    void setTocText(const QString &text);
    void storeCleanTocText(QTreeWidgetItem *row);

    QWidget *m_content = nullptr;
    QWidget *m_buttonStrip = nullptr;
    QScrollArea *m_scroll = nullptr;
    EdgeLocks *m_edgeLocks = nullptr;
    QList<QLabel *> m_st;
    QList<QTreeWidget *> m_lists;
    QList<QFrame *> m_sep;
    QPushButton *m_closeBV = nullptr;
    QTabWidget *m_tp = nullptr;
    QPushButton *m_recountBV = nullptr;
    QLineEdit *m_recountTF = nullptr;
    QComboBox *m_columnsPU = nullptr;
    QPlainTextEdit *m_tocTA = nullptr;
    QPushButton *m_save = nullptr;
    PageListing m_listing;
};
