/*
 * Tests that each search mode reads the typed word as a regular expression. The dictionary is
 * built once in a temporary folder for the whole case, with forward head-word files a, b, i, s and
 * w and one backward file g. Each data row makes its own host and window, opens the dictionary,
 * picks the mode on the segmented control, types the word and presses Return. It expects no
 * message, the shown words of the rows found, and the status in CurrentSearchInfo and at the start
 * of the title.
 */
#include "common/testregistry.h"
#include "dictionary/searchmode.h"
#include "fixtures/dictionaryfixture.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/segmentedcontrol.h"
#include "mainwindow/wordlistmodel.h"
#include "platform/messagesink.h"
#include "shownpage.h"
#include "testhost.h"
#include "windowdriving.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

// A typed word is a regular expression: the window searches for what its escapes and groups
// say, in every mode, and its status tells the word as it was searched.
class TestPatternWords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void aPatternFindsWhatItsSyntaxSays_data();
    void aPatternFindsWhatItsSyntaxSays();

private:
    QTemporaryDir m_tmp;
    FsItem m_folder;
};

namespace {

QString line(const QString &key, const QString &shown)
{
    // Key, shown text, and page 1 of 01.pdf.
    return key + u'\t' + shown + QStringLiteral("\t01.pdf#1");
}

QStringList listedWords(const MainWindow &window)
{
    QStringList words;
    for (qsizetype row = 0; row < window.wordListModel()->rowCount(); ++row)
        words.append(window.wordListModel()->text(row));
    return words;
}

} // namespace

void TestPatternWords::initTestCase()
{
    // m_tmp lives as long as the test object, so the folder serves every data row.
    QVERIFY(m_tmp.isValid());
    m_folder =
        DictionaryFixture(m_tmp.filePath(QStringLiteral("Dic")))
            .headWords(QStringLiteral("a"), {line(QStringLiteral("aac"), QStringLiteral("aac"))})
            .headWords(QStringLiteral("b"), {line(QStringLiteral("b52"), QStringLiteral("B-52"))})
            .headWords(QStringLiteral("i"),
                       {line(QStringLiteral("ingot"), QStringLiteral("ingot"))})
            .headWords(QStringLiteral("s"),
                       {line(QStringLiteral("singer"), QStringLiteral("singer"))})
            .headWords(QStringLiteral("w"),
                       {line(QStringLiteral("walking"), QStringLiteral("walking"))})
            .backwardHeadWords(QStringLiteral("g"),
                               {line(QStringLiteral("gniklaw"), QStringLiteral("walking"))})
            .pdf(QStringLiteral("01.pdf"), 1)
            .folder();
}

void TestPatternWords::aPatternFindsWhatItsSyntaxSays_data()
{
    // In the status the typed word is upper-cased except for the letters of its escapes: "ing\t"
    // becomes "ING\t", and "(a+)\1+c" becomes "(A+)\1+C". The Normal row's word "^\w+\d" has only
    // escape letters and stays as typed.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("status");
    const QString dic = QStringLiteral(" in Dic");
    const QString found = QStringLiteral("【CURRENT SEARCH】successful: ");
    QTest::newRow("grep: a key that ends with ing")
        << int(SearchMode::Grep) << "ing\\t" << QStringList{"walking"} << found + "ING\\t" + dic;
    QTest::newRow("grep: a back-reference")
        << int(SearchMode::Grep) << "(a+)\\1+c" << QStringList{"aac"} << found + "(A+)\\1+C" + dic;
    QTest::newRow("normal: word characters, then a digit")
        << int(SearchMode::Normal) << "^\\w+\\d" << QStringList{"B-52"} << found + "^\\w+\\d" + dic;
    QTest::newRow("exact: an escape inside the key")
        << int(SearchMode::Exact) << "walk\\w+" << QStringList{"walking"}
        << found + "WALK\\w+" + dic;
    QTest::newRow("forward: an escape at the end")
        << int(SearchMode::Forward) << "sing\\w" << QStringList{"singer"}
        << found + "SING\\w" + dic;
    // Found through the backward file g, whose key "gniklaw" is "walking" reversed, with shown
    // text "walking".
    QTest::newRow("backward: no backslash")
        << int(SearchMode::Backward) << "ing" << QStringList{"walking"} << found + "ING" + dic;
}

void TestPatternWords::aPatternFindsWhatItsSyntaxSays()
{
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(QStringList, rows);
    QFETCH(QString, status);
    TestHost host;
    MainWindow window(host);
    ShownPage::openDictionary(window, m_folder);
    WindowDriving::showAndWait(window);
    QVERIFY(WindowDriving::workEnds(window));
    WindowDriving::clickSegment(*window.SearchTypeSC(), mode);
    // Made after the window has opened, so only messages from the search are counted.
    const MessageCapture messages;
    window.SearchTF()->setText(typed);
    QTest::keyClick(window.SearchTF(), Qt::Key_Return);
    QVERIFY(WindowDriving::workEnds(window));
    QCOMPARE(messages.messages(), QStringList());
    QCOMPARE(listedWords(window), rows);
    QCOMPARE(window.CurrentSearchInfo(), status);
    // Polled rather than checked once.
    QTRY_VERIFY(window.windowTitle().startsWith(status));
}

LEXVANE_REGISTER_TEST(TestPatternWords)
#include "tst_patternwords.moc"
