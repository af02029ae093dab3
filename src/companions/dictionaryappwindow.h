#pragma once

#include "companions/dictlookup.h"
#include "companions/dictserver.h"
#include "platform/asynctoolrun.h"

#include <optional>
#include <QMainWindow>
#include <QPointer>

class MainWindowHost;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

// The floating window that looks one word up in the dictionary service (a DICT server)
// or, with "LatinWord" ticked, in the outside Latin word analyser. It collapses to a strip
// and keeps its geometry in the preferences folder. Its heights, stored ones included, are
// those of the area below its menu bar.
class DictionaryAppWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int collapsedHeight = 50;

    // The open look-up window; when none is open, a new one is built, given the host's shared
    // menu bar (the program's window always has one), opened and shown.
    static DictionaryAppWindow *instance(MainWindowHost *host = nullptr);
    // A main window's look-up of a text (its PDF selection): through instance(), the text
    // goes into TF and is looked up, and TF takes the focus with the caret at the end.
    static void lookUpWord(const QString &text, MainWindowHost *host = nullptr);
    // How long a search waits for the server to connect and for each answer; 5 s until set.
    static void setDictTimeout(int milliseconds);

    QTextEdit *TA() const { return m_TA; }
    QLineEdit *TF() const { return m_TF; }
    QPushButton *MinimizeBV() const { return m_MinimizeBV; }
    QPushButton *OKBV() const { return m_OKBV; }
    QCheckBox *LatinWordCB() const { return m_LatinWordCB; }

    // Looks the text of TF up, longest range first; the result shows in TA when
    // searchFinished() is emitted, and the window has its expanded height again.
    void Search();
    // Collapses the window to a strip and hands the focus to the active main window.
    void Minimize();
    // The height that the next search gives the window.
    qint64 MyHeight() const { return m_myHeight; }
    // The height below the menu bar.
    int contentHeight() const { return height() - menuBarHeight(); }

signals:
    void searchFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    DictionaryAppWindow();

    void CreateControls();
    bool TF_KeyDown(int key);
    void MinimizeBV_Action();
    void OKBV_Action();
    void LatinWordCB_Action();
    void Event_Open();
    void Event_Close();
    void Pref(int mode);
    void mLatinWORDS(const QString &word);

    void startLookup();
    void showLookupResult(DictLookup::Outcome outcome, const QString &definition);
    QString lookupResultText(DictLookup::Outcome outcome, const QString &definition) const;
    void showAnalysis(const AsyncToolRun::Result &result);
    int appendAnalysis(const QString &output);
    void stopEarlierSearch();
    void endSearch(std::optional<int> newResultAt);
    void scrollTAToLineOf(int position);
    void setHeight(int height);
    int menuBarHeight() const;
    QRect storedGeometry() const;
    void applyStoredGeometry(const QRect &stored);
    QString preferenceFile(const QString &name) const;

    QTextEdit *m_TA = nullptr;
    QLineEdit *m_TF = nullptr;
    QPushButton *m_MinimizeBV = nullptr;
    QPushButton *m_OKBV = nullptr;
    QCheckBox *m_LatinWordCB = nullptr;
    qint64 m_myHeight = 600;
    QString m_preFi;
    QPointer<DictLookup> m_lookup;
    // The server of the running or last search, as the setting named it then.
    DictServer m_server;
    // The search looks up only the start of TF's text.
    bool m_lookupTextCut = false;
    QPointer<AsyncToolRun> m_analysis;
};
