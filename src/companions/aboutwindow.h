#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QUrl>

class QTextBrowser;
class MainWindowHost;
class PictureCanvas;
class QLabel;
class QPushButton;

// The about box: the maker's logo, the program's icon and version, a credits page, and
// buttons to copy or open the contact address, open the web page and close the box. At most
// one is open; it keeps the other windows from input while it is.
class AboutWindow : public QDialog
{
    Q_OBJECT

public:
    // The author's mail address (without "mailto:") and web page; a button whose address
    // is empty cannot be pressed.
    struct Addresses
    {
        QString mail;
        QString webSite;
    };

    // The addresses that boxes opened from now on give; until set, the build's.
    static void setAddresses(const Addresses &addresses);
    // The open about box, or a new one, shown, with its version text and credits page; the
    // host gives the version and the pictures. Showing it again brings it to the front.
    static AboutWindow *instance(const MainWindowHost &host);

    PictureCanvas *Canvas1() const { return m_canvas1; }
    QPushButton *BevelButton1() const { return m_bevelButton1; }
    QPushButton *BevelButton2() const { return m_bevelButton2; }
    QPushButton *PushButton1() const { return m_pushButton1; }
    QPushButton *BevelButton3() const { return m_bevelButton3; }
    QLabel *Label2() const { return m_label2; }
    QTextBrowser *HTMLViewer1() const { return m_htmlViewer1; }
    PictureCanvas *Canvas2() const { return m_canvas2; }

    void BevelButton1_Action();
    void BevelButton2_Action();
    void BevelButton3_Action();
    void PushButton1_Action();
    void Label2_Open(qint64 majorVersion, qint64 minorVersion);
    void HTMLViewer1_Open();

protected:
    void done(int result) override;

private:
    static QPointer<AboutWindow> s_instance;

    explicit AboutWindow(const MainWindowHost &host);

    void Layout();
    void CreateControls(const MainWindowHost &host);
    void fitToScreen();
    void connectHandlers();
    void enableContactButtons();

    PictureCanvas *m_canvas1 = nullptr;
    QPushButton *m_bevelButton1 = nullptr;
    QPushButton *m_bevelButton2 = nullptr;
    QPushButton *m_pushButton1 = nullptr;
    QPushButton *m_bevelButton3 = nullptr;
    QLabel *m_label2 = nullptr;
    QTextBrowser *m_htmlViewer1 = nullptr;
    PictureCanvas *m_canvas2 = nullptr;
    QUrl m_contactURL;
    QUrl m_webURL;
};
