#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>

class EdgeLocks;
class MainWindow;
class HtmlViewer;
class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;
class QUrl;

// The errata note of the page a main window shows, followed from page to page: every two
// seconds the window looks at the followed window's errata file and shows its note, or a
// label when the page has none. One window serves every main window; it follows the one
// whose Errata button was pressed last.
class ErrataWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The open errata window, or a new hidden one whose timer already runs.
    static ErrataWindow *instance();
    // The Errata button's steps: place the single window at that left edge, show it, follow
    // the main window and load its note at once.
    static ErrataWindow *openFor(MainWindow &parent, int left);

    // The main window followed; set only by the opener. When it is gone the window behaves
    // as for a page without a note.
    QPointer<MainWindow> MyParentWindow;
    // The URL last loaded into the viewer.
    QString CurrentURLPath() const { return m_currentURLPath; }

    HtmlViewer *Viewer() const { return m_viewer; }
    QPushButton *CloseBT() const { return m_closeBT; }
    QTimer *Timer1() const { return m_timer1; }
    QCheckBox *CheckBox1() const { return m_checkBox1; }
    QLabel *NoErrataST() const { return m_noErrataST; }

    void CloseBT_Action();
    void Timer1_Action();
    void CheckBox1_Action();
    // Loads the followed window's note even when it is the one shown; changes no visibility.
    void load();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    static QPointer<ErrataWindow> s_instance;

    ErrataWindow();

    void Layout();
    void CreateControls();
    void connectHandlers();
    void installMenuBarOnce(MainWindow &parent);
    void showNote(const QUrl &note);
    void follow(MainWindow &parent);

    QString m_currentURLPath;
    QMetaObject::Connection m_dictionaryChange;
    bool m_menuBarInstalled = false;
    EdgeLocks *m_edgeLocks = nullptr;
    HtmlViewer *m_viewer = nullptr;
    QPushButton *m_closeBT = nullptr;
    QTimer *m_timer1 = nullptr;
    QCheckBox *m_checkBox1 = nullptr;
    QLabel *m_noErrataST = nullptr;
};
