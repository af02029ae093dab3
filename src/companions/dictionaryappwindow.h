#pragma once

#include "companions/dictlookup.h"
#include "companions/dictserver.h"
#include "platform/asynctoolrun.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

// The floating window that looks one word up in the dictionary service (a DICT server)
// or, with "LatinWord" ticked, in the outside Latin word analyser. It collapses to a strip
// and keeps its geometry in the preferences folder.
class DictionaryAppWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int collapsedHeight = 50;

    // The open look-up window; when none is open, a new one is built, opened and shown.
    static DictionaryAppWindow *instance();
    // A main window's look-up of a text (its PDF selection): through instance(), the text
    // goes into TF and is looked up, and TF takes the focus with the caret at the end.
    static void lookUpWord(const QString &text);
    // The server that searches ask; 127.0.0.1 port 2628 until set.
    static void setDictServer(const DictServer &server);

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
    void showAnalysis(const AsyncToolRun::Result &result);
    void appendAnalysis(const QString &output);
    void stopEarlierSearch();
    void endSearch();
    void scrollTAToLineOf(int position);
    void setHeight(int height);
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
    QPointer<AsyncToolRun> m_analysis;
};
