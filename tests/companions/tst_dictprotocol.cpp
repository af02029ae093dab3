/*
 * Tests three pure functions through data rows alone: DictProtocol::defineCommand, which builds
 * the DEFINE line sent for a word, and DictLookup's shorterAndShorter and lookedUpLength, which
 * cut the text being looked up. Each test fetches a row and compares the function's result with
 * the expected value; no network or window is involved.
 */
#include "common/testregistry.h"
#include "companions/dictlookup.h"
#include "companions/dictprotocol.h"

#include <QTest>

class TestDictProtocol : public QObject
{
    Q_OBJECT

private slots:
    void defineCommand_data();
    void defineCommand();
    void shorterAndShorter_data();
    void shorterAndShorter();
    void lookedUpLength_data();
    void lookedUpLength();
};

void TestDictProtocol::defineCommand_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QByteArray>("command");
    // Every command asks all databases with "!" and ends in CR LF; an empty QByteArray means that
    // no command is to be sent.
    QTest::newRow("plain") << "house" << QByteArray("DEFINE ! \"house\"\r\n");
    QTest::newRow("blanks kept inside, trimmed at the ends")
        << "  two words " << QByteArray("DEFINE ! \"two words\"\r\n");
    // Line breaks are removed rather than turned into blanks, so the pieces join: "x", "QUIT" and
    // "SHOW DB" become one quoted word.
    QTest::newRow("line breaks cannot start a second command")
        << "x\r\nQUIT\nSHOW DB" << QByteArray("DEFINE ! \"xQUITSHOW DB\"\r\n");
    QTest::newRow("tab and paragraph separator removed")
        << QString("a\tb") + QChar(0x2029) << QByteArray("DEFINE ! \"ab\"\r\n");
    QTest::newRow("apostrophe inside double quotes")
        << "it's" << QByteArray("DEFINE ! \"it's\"\r\n");
    // A word holding a double quote is sent unquoted, with backslash escapes for the quote and for
    // the blank, instead of inside double quotes.
    QTest::newRow("double quote escaped")
        << "o\"neill x" << QByteArray("DEFINE ! o\\\"neill\\ x\r\n");
    // A backslash also makes the word go unquoted, and the apostrophe is then escaped as well.
    QTest::newRow("backslash escaped") << "a\\b'" << QByteArray("DEFINE ! a\\\\b\\'\r\n");
    QTest::newRow("UTF-8") << "café" << QByteArray("DEFINE ! \"caf\xc3\xa9\"\r\n");
    QTest::newRow("empty") << "" << QByteArray();
    QTest::newRow("only blanks and breaks") << " \r\n " << QByteArray();
    // Ten bytes come before the word and three after it, so 1024 - 13 letters give a command of
    // exactly 1024 bytes; one letter more, in the next row, gives no command.
    QTest::newRow("longest that fits")
        << QString(1024 - 13, 'a') << "DEFINE ! \"" + QByteArray(1024 - 13, 'a') + "\"\r\n";
    QTest::newRow("longer than a command may be") << QString(1024 - 12, 'a') << QByteArray();
}

void TestDictProtocol::defineCommand()
{
    QFETCH(QString, word);
    QFETCH(QByteArray, command);
    QCOMPARE(DictProtocol::defineCommand(word), command);
}

void TestDictProtocol::shorterAndShorter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("ranges");
    QTest::newRow("whole text first, down to nothing")
        << "abcd" << QStringList{"abcd", "abc", "ab", "a", ""};
    QTest::newRow("never inside a character")
        << QString("a") + QString::fromUcs4(U"\U0001F600") + "b"
        << QStringList{QString("a") + QString::fromUcs4(U"\U0001F600") + "b",
                       QString("a") + QString::fromUcs4(U"\U0001F600"), "a", ""};
}

void TestDictProtocol::shorterAndShorter()
{
    QFETCH(QString, text);
    QFETCH(QStringList, ranges);
    // Starting from the whole range, each entry drops one character from the end, with a surrogate
    // pair counting as one character, down to the empty string.
    QCOMPARE(DictLookup::shorterAndShorter(text, 0, text.size()), ranges);
}

void TestDictProtocol::lookedUpLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("length");
    const QString face = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("a word") << "house" << qsizetype(5);
    QTest::newRow("as long as may be") << QString(256, 'a') << qsizetype(256);
    QTest::newRow("longer") << QString(300, 'a') << qsizetype(256);
    // With 255 letters before it, the emoji's two UTF-16 units would be the 256th and 257th, so
    // the length stops at 255. With 254 letters, in the next row, the emoji ends at unit 256 and
    // is kept whole.
    QTest::newRow("character of two units at the bound")
        << QString(255, 'a') + face + "b" << qsizetype(255);
    QTest::newRow("character of two units ending at the bound")
        << QString(254, 'a') + face + "b" << qsizetype(256);
}

void TestDictProtocol::lookedUpLength()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, length);
    QCOMPARE(DictLookup::lookedUpLength(text), length);
}

LEXVANE_REGISTER_TEST(TestDictProtocol)
#include "tst_dictprotocol.moc"
