/*
 * Checks MainWindow's web and launch menus and the links in its HTML viewer against one dictionary
 * folder, written in initTestCase and shared by every test. UrlCapture collects the addresses sent
 * through UrlOpener, MessageCapture collects what the user is told, and PageFileLaunch::address
 * decides which files under the page folder may be launched. Menu rows are picked by triggering
 * their actions, while links are clicked in the rendered page. Each test makes its own TestHost
 * and MainWindow, so only the folder is shared, and one test writes links.html into it for each of
 * its rows.
 */
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "common/viewerpicture.h"
#include "common/viewertext.h"
#include "fixtures/dictionaryfixture.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/menutoolbutton.h"
#include "mainwindow/pagefilelaunch.h"
#include "platform/messagesink.h"
#include "platform/urlopener.h"
#include "shownpage.h"
#include "testhost.h"
#include "viewers/htmlviewer.h"
#include "viewers/mypdfview.h"
#include "windowdriving.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Spaces, accents and the characters that would start a path, a query or a fragment.
const QString awkwardWord = QStringLiteral("été chevalier & co #1/2?x=%");
// Every reserved character, '%' included, is percent-encoded, and the non-ASCII letters are
// encoded as UTF-8 bytes, so no part of the word can start a path, query or fragment.
const QString awkwardWordEncoded =
    QStringLiteral("%C3%A9t%C3%A9%20chevalier%20%26%20co%20%231%2F2%3Fx%3D%25");

// Triggers the row's action without opening the menu; a row out of range makes at() assert.
void choose(MenuToolButton *button, int row)
{
    button->rowMenu()->actions().at(row)->trigger();
}

QStringList opened(const UrlCapture &capture)
{
    // FullyEncoded yields the percent-encoded form, so the expected addresses are written encoded.
    QStringList urls;
    for (const QUrl &url : capture.urls())
        urls << url.toString(QUrl::FullyEncoded);
    return urls;
}

} // namespace

class TestWeb : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    FsItem m_folder;

private slots:
    void initTestCase();
    void menuRowsAreTheSameInEveryWindow();
    void webRowsOpenTheirAddress_data();
    void webRowsOpenTheirAddress();
    void deafAbbreviation_data();
    void deafAbbreviation();
    void launchablePageFiles_data();
    void launchablePageFiles();
    void launchThePicture();
    void launchNeedsASelectedDictionaryAndAPage();
    void anAddressNothingOpensIsNamed_data();
    void anAddressNothingOpensIsNamed();
    void aLinkToAPageFileShowsItsPage_data();
    void aLinkToAPageFileShowsItsPage();
};

void TestWeb::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    DictionaryFixture dic(m_tmp.filePath(QStringLiteral("Dic")));
    // Besides the page files, this writes a script, a desktop file, a folder named like a PDF, a
    // PDF in a subfolder and a PDF beside mImg, which the launch rows expect to be refused.
    dic.pdf(QStringLiteral("01.pdf"), 2)
        .zipOfPictures(QStringLiteral("02.zip"), 1)
        .htmlPage(QStringLiteral("intro.html"), QStringLiteral("<p>Intro</p>"))
        .bytes(QStringLiteral("mImg/run.sh"), "#!/bin/sh\n")
        .bytes(QStringLiteral("mImg/open.desktop"), "[Desktop Entry]\n")
        .folderItem(QStringLiteral("mImg/folder.pdf"))
        .pdf(QStringLiteral("sub/02.pdf"), 2)
        .bytes(QStringLiteral("outside.pdf"), "%PDF-1.4\n");
    // link.pdf inside mImg points at outside.pdf, which lies beside the page folder.
    TestFiles::makeLink(dic.filePath(QStringLiteral("outside.pdf")),
                        dic.filePath(QStringLiteral("mImg/link.pdf")));
    m_folder = dic.folder();
}

void TestWeb::menuRowsAreTheSameInEveryWindow()
{
    // Compared character for character, padding included, so any change to a row's text must be
    // made here too.
    const QStringList webRows{
        QStringLiteral("AND:          Anglo-normand ditctionary"),
        QStringLiteral("DMF:          Dictionnaire du Moyen Français"),
        QStringLiteral("DEAF:        Dictionniare étymologique de l'ancien français"),
        QStringLiteral("FEW:          Französisches Etymologisches Wörterbuch"),
        QStringLiteral("DOM:         Dictionnaire de l'Occitan Médiéval"),
        QStringLiteral("CNRTL:      Centre national de ressources textuelles et lexicales"),
        QStringLiteral("DECT:        Dictionnaire Électronique de Ormandel"),
        QStringLiteral("Vermold: Glossarium mediæ et infimæ latinitatis")};
    const QStringList functionRows{QStringLiteral("Launch the picture."),
                                   QStringLiteral("Show DEAF abbreviation.")};
    TestHost host;
    MainWindow first(host);
    // Two windows on one host check that each window builds its own rows.
    MainWindow second(host);
    for (MainWindow *window : {&first, &second}) {
        QStringList web;
        for (int row = 0; row < window->WebBV()->rowCount(); ++row)
            web << window->WebBV()->rowText(row);
        QCOMPARE(web, webRows);
        QStringList functions;
        for (int row = 0; row < window->LaunchBV()->rowCount(); ++row)
            functions << window->LaunchBV()->rowText(row);
        QCOMPARE(functions, functionRows);
    }
}

void TestWeb::webRowsOpenTheirAddress_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("url");
    QTest::newRow("AND, a word") << 0 << awkwardWord
                                 << "https://www.anglo-norman.net/D/" + awkwardWordEncoded;
    // Blanks around the word are encoded, not trimmed.
    QTest::newRow("AND, a word with blanks around") << 0 << " amor "
                                                    << "https://www.anglo-norman.net/D/%20amor%20";
    // With no word, the first row opens its index, ending in '?'.
    QTest::newRow("AND, no word") << 0 << ""
                                  << "https://www.anglo-norman.net/gate/index.shtml?";
    const QStringList fixed{"https://www.atilf.fr/dmf/",
                            "https://deaf-server.adw.uni-heidelberg.de",
                            "https://apps.atilf.fr/lecteurFEW/index.php/",
                            "https://www.dom-en-ligne.de/dom.php",
                            "https://www.cnrtl.fr/definition/",
                            "https://www.atilf.fr/dect/",
                            "https://ducange.enc.sorbonne.fr"};
    // Rows 1 to 7 open a fixed address with or without a word, and fixed.at(row - 1) maps each row
    // to its address.
    for (int row = 1; row <= 7; ++row) {
        const QString url = fixed.at(row - 1);
        QTest::addRow("row %d, a word", row) << row << awkwardWord << url;
        QTest::addRow("row %d, no word", row) << row << "" << url;
    }
}

// The search field's text as typed, encoded; the other rows never use it.
void TestWeb::webRowsOpenTheirAddress()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, url);
    TestHost host;
    MainWindow window(host);
    // Only the field's text is set, since the menu reads it directly and no Return is pressed.
    window.SearchTF()->setText(typed);
    UrlCapture capture;
    choose(window.WebBV(), row);
    QCOMPARE(opened(capture), QStringList{url});
}

void TestWeb::deafAbbreviation_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("url");
    // Without a usable selection the index page opens.
    const QString index = QStringLiteral("https://www.deaf-page.de/fr/bibl_neu.php");
    const QString page = QStringLiteral("https://www.deaf-page.de/fr/bibl/bib99");
    QTest::newRow("nothing selected") << false << "" << index;
    QTest::newRow("a selection without text") << true << "" << index;
    // Spaces and hyphens are dropped from the selection, and when nothing is left the index is
    // used.
    QTest::newRow("spaces and hyphens only") << true << " - -" << index;
    // The page name comes from the first character lower-cased, and the anchor from the whole text
    // without spaces or hyphens: 'Aalma R' gives a.php#AalmaR.
    QTest::newRow("a space inside") << true << "Aalma R" << page + "a.php#AalmaR";
    QTest::newRow("a hyphen inside") << true << "Gdf-C" << page + "g.php#GdfC";
    // É is lower-cased and encoded in the page name, but kept upper-case in the anchor.
    QTest::newRow("an accented first letter") << true << "ÉtRom" << page + "%C3%A9.php#%C3%89tRom";
    QTest::newRow("characters of addresses") << true << "A#b/c?d" << page + "a.php#A%23b%2Fc%3Fd";
    // A first character that is no letter still names the page, encoded.
    QTest::newRow("a first character that is no letter") << true << "/x" << page + "%2F.php#%2Fx";
}

void TestWeb::deafAbbreviation()
{
    QFETCH(bool, selected);
    QFETCH(QString, text);
    QFETCH(QString, url);
    TestHost host;
    MainWindow window(host);
    if (selected) {
        PdfTextSelection selection;
        // The selection is on the first page, and its text drives the address.
        selection.page = 0;
        selection.text = text;
        window.PDFView()->setCurrentSelection(selection);
    }
    UrlCapture capture;
    // Row 1 of the launch button is the abbreviation row; row 0 launches the picture.
    choose(window.LaunchBV(), 1);
    QCOMPARE(opened(capture), QStringList{url});
}

void TestWeb::launchablePageFiles_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<bool>("opened");
    QTest::newRow("a PDF page file") << "mImg/01.pdf" << true;
    QTest::newRow("a zip of pictures") << "mImg/02.zip" << true;
    QTest::newRow("an HTML page") << "mImg/intro.html" << true;
    QTest::newRow("a script") << "mImg/run.sh" << false;
    QTest::newRow("a desktop launcher") << "mImg/open.desktop" << false;
    QTest::newRow("a folder") << "mImg/folder.pdf" << false;
    QTest::newRow("a link out of the page folder") << "mImg/link.pdf" << false;
    QTest::newRow("a file beside the page folder") << "outside.pdf" << false;
    QTest::newRow("a missing file") << "mImg/99.pdf" << false;
}

void TestWeb::launchablePageFiles()
{
    QFETCH(QString, relativePath);
    QFETCH(bool, opened);
    const FsItem file(m_folder.path() + u'/' + relativePath);
    // Among these rows, only the PDF, the zip and the HTML file that are regular files inside mImg
    // give an address; every other row gives an empty QUrl.
    const QUrl url = PageFileLaunch::address(file, m_folder.child("mImg"));
    QCOMPARE(url,
             opened ? QUrl::fromLocalFile(QFileInfo(file.path()).canonicalFilePath()) : QUrl());
}

// The whole page file, whatever page of it is shown.
void TestWeb::launchThePicture()
{
    TestHost host;
    MainWindow window(host);
    auto dic = ShownPage::openDictionary(window, m_folder);
    // 01.pdf#2 names page 2, but the launch opens the whole file.
    dic->SetPDFandPage(QStringLiteral("01.pdf#2"));
    UrlCapture capture;
    choose(window.LaunchBV(), 0);
    QCOMPARE(capture.urls(), QList<QUrl>{QUrl::fromLocalFile(
                                 QFileInfo(dic->PictureFi.path()).canonicalFilePath())});
    // run.sh is refused, so the capture still holds only the first address.
    dic->SetPDFandPage(QStringLiteral("run.sh#1"));
    choose(window.LaunchBV(), 0);
    QCOMPARE(capture.urls().size(), 1);
}

void TestWeb::launchNeedsASelectedDictionaryAndAPage()
{
    TestHost host;
    MainWindow window(host);
    UrlCapture capture;
    // Refused three times: with no dictionary, with a dictionary but no page, and with a page
    // while the dictionary combo shows no selection.
    choose(window.LaunchBV(), 0);
    auto dic = ShownPage::openDictionary(window, m_folder);
    choose(window.LaunchBV(), 0);
    dic->SetPDFandPage(QStringLiteral("01.pdf#1"));
    {
        // Blocks the combo's signals so that only its index changes, with no handlers run.
        const QSignalBlocker quiet(window.DicPU());
        window.DicPU()->setCurrentIndex(-1);
    }
    choose(window.LaunchBV(), 0);
    QCOMPARE(capture.urls(), QList<QUrl>());
}

void TestWeb::anAddressNothingOpensIsNamed_data()
{
    QTest::addColumn<int>("functionRow");
    QTest::addColumn<int>("webRow");
    QTest::addColumn<QString>("named");
    // A row of -1 means that button is not used.
    QTest::newRow("a web dictionary") << -1 << 1 << "https://www.atilf.fr/dmf/";
    QTest::newRow("the page file") << 0 << -1 << "/mImg/01.pdf";
}

// No browser or file manager: the user learns that nothing opened, and what.
void TestWeb::anAddressNothingOpensIsNamed()
{
    QFETCH(int, functionRow);
    QFETCH(int, webRow);
    QFETCH(QString, named);
    TestHost host;
    MainWindow window(host);
    auto dic = ShownPage::openDictionary(window, m_folder);
    dic->SetPDFandPage(QStringLiteral("01.pdf#2"));
    // A handler returning false makes every open fail; the previous handler is restored before the
    // checks, because a failing check returns early and would leave the handler installed for
    // later tests.
    const UrlOpener::Handler previous = UrlOpener::setHandler([](const QUrl &) { return false; });
    MessageCapture messages;
    if (webRow >= 0)
        choose(window.WebBV(), webRow);
    else
        choose(window.LaunchBV(), functionRow);
    UrlOpener::setHandler(previous);
    // Exactly one message is expected for the one failed open.
    QCOMPARE(messages.messages().size(), 1);
    QVERIFY2(messages.messages().first().startsWith(QStringLiteral("Could not open \"")),
             qPrintable(messages.messages().first()));
    // The name is matched as a substring, so the path's ending is enough.
    QVERIFY(messages.messages().first().contains(named));
}

void TestWeb::aLinkToAPageFileShowsItsPage_data()
{
    QTest::addColumn<QString>("link");
    // The page file and page shown after the click, or what the HTML viewer tells instead.
    QTest::addColumn<QString>("pageFile");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("told");
    // #page=2 and the dictionary's own #2 both pick page 2, and with no page named the first page
    // is shown.
    QTest::newRow("a page of a PDF") << "01.pdf#page=2"
                                     << "01.pdf" << 2 << "";
    QTest::newRow("a page as the dictionary writes it") << "01.pdf#2"
                                                        << "01.pdf" << 2 << "";
    QTest::newRow("a PDF, no page named") << "01.pdf"
                                          << "01.pdf" << 1 << "";
    // A PDF in a subfolder of the pages is no page file, so links.html stays shown at page 0 and
    // the HTML viewer tells why.
    QTest::newRow("a PDF in a folder of the pages")
        << "sub/02.pdf#page=2"
        << "links.html" << 0 << "The file \"02.pdf\" is not shown: it is not a page file";
}

// A link in an HTML page to a page of one of the dictionary's PDFs shows that page in the
// PDF view; a PDF that is no page file is told in the HTML viewer, never a blank one.
void TestWeb::aLinkToAPageFileShowsItsPage()
{
    QFETCH(QString, link);
    QFETCH(QString, pageFile);
    QFETCH(int, page);
    QFETCH(QString, told);
    // Rewritten for each row; the block display and 300-point height make the link cover the point
    // clicked at (40, 40).
    TestFiles::makeFile(m_folder.path() + QStringLiteral("/mImg/links.html"),
                        "<a href='" + link.toUtf8() +
                            "' style='display: block; height: 300px'>a page</a><p>Links</p>");
    TestHost host;
    MainWindow window(host);
    auto dic = ShownPage::openDictionary(window, m_folder);
    WindowDriving::showAndWait(window);
    dic->SetPDFandPage(QStringLiteral("links.html"));
    window.ShowPagePicture(dic);
    HtmlViewer &viewer = *window.Viewer_html();
    // Waits for the page's text so that the link is laid out before the click.
    QVERIFY(ViewerText::waitFor(viewer, QStringLiteral("Links")));
    ViewerPicture::click(viewer, QPoint(40, 40));
    if (told.isEmpty()) {
        // Polls for up to 30 seconds until the link has switched the shown page file.
        QTRY_COMPARE_WITH_TIMEOUT(dic->PictureFi.name(), pageFile, 30'000);
        QCOMPARE(dic->PdfPageNum, page);
        QVERIFY(window.PDFView()->isVisible());
        // currentPage counts from zero, while PdfPageNum counts from one.
        QCOMPARE(window.PDFView()->currentPage(), page - 1);
    } else {
        QVERIFY(ViewerText::waitFor(viewer, told));
        QCOMPARE(dic->PictureFi.name(), pageFile);
        QVERIFY(viewer.isVisible());
    }
}

LEXVANE_REGISTER_TEST(TestWeb)
#include "tst_web.moc"
