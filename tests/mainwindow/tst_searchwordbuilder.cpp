#include "common/testregistry.h"
#include "mainwindow/searchwordbuilder.h"

#include <QtTest>

class TestSearchWordBuilder : public QObject
{
    Q_OBJECT

private slots:
    void typedWordsBecomeSearchKeys_data();
    void typedWordsBecomeSearchKeys();
    void greekLettersAreTypedAsLatin_data();
    void greekLettersAreTypedAsLatin();
};

void TestSearchWordBuilder::typedWordsBecomeSearchKeys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("isBookPage");

    // Book pages, in the page-number format's masks.
    QTest::newRow("3 12") << "3 12" << "000=000" << "" << "003=012" << true;
    QTest::newRow("3-12") << "3-12" << "000=000" << "" << "003=012" << true;
    QTest::newRow("3.12") << "3.12" << "00=000" << "" << "03=012" << true;
    QTest::newRow("12") << "12" << "000" << "" << "012" << true;
    QTest::newRow("longer than the mask") << "1234" << "000" << "" << "1234" << true;
    QTest::newRow("three masks") << "1 2 3" << "0=00=000" << "" << "1=02=003" << true;
    QTest::newRow("a part without a number") << "0 a" << "000=000" << "" << "000=000" << true;
    QTest::newRow("number before letters") << "12abc" << "000" << "" << "012" << true;
    QTest::newRow("zero") << "0" << "000" << "" << "000" << true;
    QTest::newRow("zero before letters") << "0abc" << "000" << "" << "000" << true;
    // Numbers that fit no format are searched as words.
    QTest::newRow("two blanks") << "3  12" << "000=000" << "" << "3  12" << false;
    QTest::newRow("too few parts") << "12" << "00=000" << "" << "12" << false;
    QTest::newRow("trailing blank") << "12 " << "000" << "" << "12 " << false;
    QTest::newRow("no format") << "12" << "" << "" << "12" << false;
    QTest::newRow("zero without a format") << "0a" << "" << "" << "0A" << false;
    // Words.
    QTest::newRow("__NUM__ cut") << "dolor__NUM__2" << "" << "" << "DOLOR" << false;
    QTest::newRow("only __NUM__") << "__NUM__x" << "" << "" << "" << false;
    QTest::newRow("full-width") << "Ｃｈｅｖａｌ" << "" << "" << "CHEVAL" << false;
    QTest::newRow("accents") << "été" << "" << "" << "ETE" << false;
    QTest::newRow("katakana") << "カナ" << "" << "" << "かな" << false;
    QTest::newRow("small Greek letters kept apart") << "ιμςϛ" << "" << "" << "ΙΜΣΣ" << false;
    QTest::newRow("MHG leading f") << "Fuoz" << "" << "Mittelhochdeutsch" << "VUOZ" << false;
    QTest::newRow("MHG ligature, leading c")
        << "Cæsar" << "" << "Mittelhochdeutsch" << "ZASAR" << false;
    QTest::newRow("MHG inner f") << "offen" << "" << "Mittelhochdeutsch" << "OFFEN" << false;
    QTest::newRow("MHG œ") << "Sœne" << "" << "Mittelhochdeutsch" << "SONE" << false;
    QTest::newRow("IJUV") << "Juvenis" << "" << "IJUV" << "IUUENIS" << false;
    QTest::newRow("Spanish ch") << "chico" << "" << "Spanish" << QString("cʃico").toUpper() << false;
    QTest::newRow("Spanish ll") << "calle" << "" << "Spanish" << QString("calʎe").toUpper() << false;
    QTest::newRow("marker case") << "chico" << "" << "spanish" << QString("cʃico").toUpper()
                                 << false;
    QTest::newRow("no marker rules elsewhere") << "chico" << "" << "IJUV" << "CHICO" << false;
}

void TestSearchWordBuilder::typedWordsBecomeSearchKeys()
{
    QFETCH(QString, typed);
    QFETCH(QString, format);
    QFETCH(QString, language);
    QFETCH(QString, key);
    QFETCH(bool, isBookPage);
    const SearchWordBuilder::SearchKey made = SearchWordBuilder::make(typed, format, language);
    QCOMPARE(made.key, key);
    QCOMPARE(made.isBookPage, isBookPage);
}

void TestSearchWordBuilder::greekLettersAreTypedAsLatin_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("preview");
    QTest::addColumn<QString>("key");
    QTest::newRow("logos") << "logos" << "λογοϛ" << "ΛΟΓΟϛ";
    QTest::newRow("digraphs") << "psukhê" << "ψυχη" << "ΨΥΧΗ";
    // A Greek word takes no book-page road.
    QTest::newRow("digits") << "12" << "12" << "12";
}

void TestSearchWordBuilder::greekLettersAreTypedAsLatin()
{
    QFETCH(QString, typed);
    QFETCH(QString, preview);
    QFETCH(QString, key);
    QCOMPARE(SearchWordBuilder::greekPreview(typed), preview);
    QCOMPARE(SearchWordBuilder::greekKey(typed), key);
}

LEXVANE_REGISTER_TEST(TestSearchWordBuilder)
#include "tst_searchwordbuilder.moc"
