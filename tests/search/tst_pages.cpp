/*
 * Checks how DicItem turns a page location such as "03.pdf#0045" into a picture file under mImg
 * and a page number, and how it maps the current page back to book-page labels, PDF labels, errata
 * notes and index keys. Qt Test calls init before each row, so each row gets a fresh DicItem whose
 * mImg is the mImg folder of a DictionaryFixture in the shared temporary folder. A typical row
 * sets PageNumFormat and an index map, calls SetPDFandPage or Search_page, and then reads the
 * fields or Return* results. Each _data method's columns must match the QFETCH names and types of
 * its test.
 */
#include "common/testregistry.h"
#include "dictionary/dicitem.h"
#include "fixtures/dictionaryfixture.h"
#include "platform/messagesink.h"

#include <QTemporaryDir>
#include <QTest>

class TestPages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void setPdfAndPage_data();
    void setPdfAndPage();
    void searchPage_data();
    void searchPage();
    void pageKey_data();
    void pageKey();
    void bookPageLabels_data();
    void bookPageLabels();
    void pdfPageLabel();
    void errataNote();
    void noCurrentPageGivesEmptyLabels();

private:
    // Made once with the test object and shared by every row; init only checks that it exists.
    QTemporaryDir m_tmp;
    // Rebuilt by init before each row, so maps filled by one row, such as PageIndex_pagename or
    // PimgDic, never reach the next.
    std::unique_ptr<DicItem> m_dic;
};

void TestPages::init()
{
    QVERIFY(m_tmp.isValid());
    m_dic = std::make_unique<DicItem>();
    // Every expected PictureFi must sit directly under this folder, which the parent check in
    // setPdfAndPage relies on.
    m_dic->mImg = DictionaryFixture(m_tmp.filePath("Dic")).folder().child("mImg");
}

void TestPages::setPdfAndPage_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("file");
    QTest::addColumn<qint64>("page");
    QTest::addColumn<bool>("html");
    // htmlimage starts true, so that "unchanged" and "false" differ.
    QTest::newRow("empty clears the page") << ""
                                           << "" << qint64(0) << true;
    // An .HTM location keeps the whole text as the file name, sets the page to 0 and leaves
    // htmlimage true.
    QTest::newRow("html page") << "12.HTM"
                               << "12.HTM" << qint64(0) << true;
    // The number after # is read as a number, so "0045" gives 45, and htmlimage turns false.
    QTest::newRow("file and page") << "03.pdf#0045"
                                   << "03.pdf" << qint64(45) << false;
    // An unreadable number after # gives page 0, not the default 1 that a location without # gets.
    QTest::newRow("page not a number") << "03.pdf#x"
                                       << "03.pdf" << qint64(0) << false;
    // A .html name carrying a # yields no file name and page 0, with htmlimage still true.
    QTest::newRow("html name with a place in it") << "a.html#2"
                                                  << "" << qint64(0) << true;
    // Only the text between the first and second # is read, so "7#9" gives page 7.
    QTest::newRow("number read up to the next #") << "03.pdf#7#9"
                                                  << "03.pdf" << qint64(7) << false;
    QTest::newRow("no page number shows page 1") << "02.pdf"
                                                 << "02.pdf" << qint64(1) << false;
    // A location that climbs out of mImg yields no file name, while the page still becomes 1 and
    // htmlimage false.
    QTest::newRow("path outside mImg") << "../../etc/passwd#1"
                                       << "" << qint64(1) << false;
}

void TestPages::setPdfAndPage()
{
    QFETCH(QString, location);
    QFETCH(QString, file);
    QFETCH(qint64, page);
    QFETCH(bool, html);
    // Seeds a different file, page and flag first, so each row shows which fields SetPDFandPage
    // overwrites.
    m_dic->PictureFi = m_dic->mImg.child("99.pdf");
    m_dic->PdfPageNum = 99;
    m_dic->htmlimage = true;
    m_dic->SetPDFandPage(location);
    // A null PictureFi maps to a null QString, which QCOMPARE treats as equal to the row's empty
    // name.
    QCOMPARE(m_dic->PictureFi.isNull() ? QString() : m_dic->PictureFi.name(), file);
    if (!file.isEmpty())
        QCOMPARE(m_dic->PictureFi.parent(), m_dic->mImg);
    QCOMPARE(m_dic->PdfPageNum, page);
    QCOMPARE(m_dic->htmlimage, html);
}

void TestPages::searchPage_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("index"); // book page, "=", location
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<QString>("wordAfter");
    QTest::addColumn<QString>("file");
    QTest::addColumn<qint64>("page");
    QTest::addColumn<QString>("message");

    const QString noPage = "99.pdf"; // the page shown before the request
    // A word that does not start with a digit is no page request: Search_page returns false and
    // leaves word, file and page alone.
    QTest::newRow("no page request") << "000" << QStringList{"012|01.pdf#012"} << "abc" << false
                                     << "abc" << noPage << qint64(99) << "";
    QTest::newRow("found") << "000" << QStringList{"012|01.pdf#0012"} << "012" << true << "012"
                           << "01.pdf" << qint64(12) << "";
    // With an empty format, "0xii" still finds the key "0XII", so the lookup ignores case, while
    // SearchWord keeps the typed spelling.
    QTest::newRow("key ignores case")
        << "" << QStringList{"0XII|02.pdf#5"} << "0xii" << true << "0xii"
        << "02.pdf" << qint64(5) << "";
    // When the exact page is missing the page before is tried, and SearchWord is rewritten to the
    // page found, 012 becoming 011.
    QTest::newRow("one page before")
        << "000" << QStringList{"011|01.pdf#011"} << "012" << true << "011"
        << "01.pdf" << qint64(11) << "";
    // With 011 missing, 010 is taken before 008, so the nearest earlier page wins.
    QTest::newRow("two pages before")
        << "000" << QStringList{"010|01.pdf#010", "008|01.pdf#8"} << "012" << true << "010"
        << "01.pdf" << qint64(10) << "";
    // A page four steps back is not reached, so the seeded 99.pdf at 99 stays and one message
    // names the word as typed.
    QTest::newRow("four pages before is too far")
        << "000" << QStringList{"008|01.pdf#008"} << "012" << true << "012" << noPage << qint64(99)
        << "The page 012 does not exist in this book.";
    // "0" is handled as a page request but has no earlier page to fall back to.
    QTest::newRow("zero is a page request")
        << "000" << QStringList{} << "0" << true << "0" << noPage << qint64(99)
        << "The page 0 does not exist in this book.";
    // A leading digit is enough to make a page request, even when letters follow.
    QTest::newRow("leading number is a page request")
        << "000" << QStringList{} << "12abc" << true << "12abc" << noPage << qint64(99)
        << "The page 12abc does not exist in this book.";
    // With format 00=000 the first field is kept and only the last is counted back: 21=012 becomes
    // 21=011.
    QTest::newRow("two fields") << "00=000" << QStringList{"21=011|21.pdf#011"} << "21=012" << true
                                << "21=011"
                                << "21.pdf" << qint64(11) << "";
    // An entry whose first field differs, 20 against 21, is not taken as the earlier page.
    QTest::newRow("two fields keep the first")
        << "00=000" << QStringList{"20=011|20.pdf#011"} << "21=012" << true << "21=012" << noPage
        << qint64(99) << "The page 21=012 does not exist in this book.";
    QTest::newRow("three fields") << "0=0=000" << QStringList{"1=2=003|01.pdf#3"} << "1=2=005"
                                  << true << "1=2=003"
                                  << "01.pdf" << qint64(3) << "";
    // With four fields not even one page back is tried.
    QTest::newRow("four fields have no earlier page")
        << "0=0=0=000" << QStringList{"1=2=3=004|01.pdf#4"} << "1=2=3=005" << true << "1=2=3=005"
        << noPage << qint64(99) << "The page 1=2=3=005 does not exist in this book.";
    // This is the smallest qint64, so no lower number exists to step back to; only the not-found
    // message is expected.
    QTest::newRow("lowest number has no earlier page")
        << "000" << QStringList{} << "-9223372036854775808" << true << "-9223372036854775808"
        << noPage << qint64(99) << "The page -9223372036854775808 does not exist in this book.";
    // A location without # gives the file 01.pdf and the page 12 from the word, not the 17 written
    // in the location.
    QTest::newRow("location without # is a page of 01.pdf")
        << "000" << QStringList{"012|17"} << "012" << true << "012"
        << "01.pdf" << qint64(12) << "";
}

void TestPages::searchPage()
{
    QFETCH(QString, format);
    QFETCH(QStringList, index);
    QFETCH(QString, word);
    QFETCH(bool, handled);
    QFETCH(QString, wordAfter);
    QFETCH(QString, file);
    QFETCH(qint64, page);
    QFETCH(QString, message);
    m_dic->PageNumFormat = format;
    // Each entry splits at its first |: the book page is the key and the rest the location.
    for (const QString &entry : index)
        m_dic->PageIndex_pagename.insert(entry.section('|', 0, 0), entry.section('|', 1));
    m_dic->PictureFi = m_dic->mImg.child("99.pdf");
    m_dic->PdfPageNum = 99;
    m_dic->SearchWord = word;

    // Collects the messages raised during Search_page, so the check below can demand exactly one
    // or none.
    MessageCapture messages;
    QCOMPARE(m_dic->Search_page(), handled);
    QCOMPARE(m_dic->SearchWord, wordAfter);
    QCOMPARE(m_dic->PictureFi.name(), file);
    QCOMPARE(m_dic->PdfPageNum, page);
    QCOMPARE(messages.messages(), message.isEmpty() ? QStringList() : QStringList{message});
}

void TestPages::pageKey_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<qint64>("page");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("key");
    // With format 00=000 the key is the file name, # and the page padded to three digits, 12
    // giving 012.
    QTest::newRow("00=000") << "01.pdf" << qint64(12) << "00=000"
                            << "01.pdf#012";
    // Format "000" adds no #, giving "01.pdf012".
    QTest::newRow("000") << "01.pdf" << qint64(12) << "000"
                         << "01.pdf012";
    // With a one-digit first field the file number 01 shows as 1, giving "1.pdf#012".
    QTest::newRow("0=000") << "01.pdf" << qint64(12) << "0=000"
                           << "1.pdf#012";
    // A .zip picture file still yields a key with .pdf# before the page.
    QTest::newRow("zip keeps .pdf#") << "07.zip" << qint64(3) << "00=000"
                                     << "07.pdf#003";
    QTest::newRow("no format") << "01.pdf" << qint64(12) << ""
                               << "01.pdf12";
}

void TestPages::pageKey()
{
    QFETCH(QString, file);
    QFETCH(qint64, page);
    QFETCH(QString, format);
    QFETCH(QString, key);
    m_dic->PictureFi = m_dic->mImg.child(file);
    m_dic->PdfPageNum = page;
    m_dic->PageNumFormat = format;
    QCOMPARE(m_dic->currentPageKey(), key);
}

void TestPages::bookPageLabels_data()
{
    QTest::addColumn<QString>("bookPage");
    QTest::addColumn<QString>("label");
    // Each field loses its leading zeros and the fields are joined by /, so 01=012 gives "1/12".
    QTest::newRow("two fields") << "01=012"
                                << "1/12";
    QTest::newRow("wide page") << "03=0120"
                               << "3/120";
    // Only the first two fields are read; "fasc2" is no number and shows as 0.
    QTest::newRow("third field ignored, text is 0") << "5=fasc2=045"
                                                    << "5/0";
    QTest::newRow("one field drops zeros") << "012"
                                           << "12";
    QTest::newRow("one field not a number") << "xii"
                                            << "xii";
    // Without an index entry the label is "Ex-" followed by the page number.
    QTest::newRow("not in the index") << ""
                                      << "Ex-12";
}

void TestPages::bookPageLabels()
{
    QFETCH(QString, bookPage);
    QFETCH(QString, label);
    m_dic->PageNumFormat = "00=000";
    if (!bookPage.isEmpty())
        m_dic->PageIndex_filename.insert("01.PDF#012", bookPage);
    m_dic->SetPDFandPage("01.pdf#12");
    QCOMPARE(m_dic->ReturnBookPage(), label);
}

void TestPages::pdfPageLabel()
{
    m_dic->SetPDFandPage("01.pdf#0012");
    // Leading zeros of 0012 are dropped and file and page are joined with /.
    QCOMPARE(m_dic->ReturnPDFpage(), "01.pdf/12");
}

void TestPages::errataNote()
{
    m_dic->PageNumFormat = "00=000";
    // The note file is never written; only the stored path is compared.
    const QString note = m_tmp.filePath("Dic/mPimg/p12/Note.html");
    m_dic->PimgDic.insert("01.pdf#012", note);
    m_dic->SetPDFandPage("01.pdf#12");
    QCOMPARE(m_dic->ReturnErrata(), FsItem(note));
    // A page without an entry gives a null FsItem.
    m_dic->SetPDFandPage("01.pdf#13");
    QVERIFY(m_dic->ReturnErrata().isNull());
}

void TestPages::noCurrentPageGivesEmptyLabels()
{
    m_dic->PageNumFormat = "00=000";
    // These entries sit under ".pdf#000", the key an empty file name and page 0 would form under
    // this format, yet all three results must still be empty.
    m_dic->PimgDic.insert(".pdf#000", "/x");
    m_dic->PageIndex_filename.insert(".pdf#000", "01=001");
    QCOMPARE(m_dic->ReturnBookPage(), QString());
    QCOMPARE(m_dic->ReturnPDFpage(), QString());
    QVERIFY(m_dic->ReturnErrata().isNull());
}

// Q_OBJECT is declared in this .cpp, so the moc output must be included after the class.
LEXVANE_REGISTER_TEST(TestPages)
#include "tst_pages.moc"
