#include "common/environmentoverride.h"
#include "common/testregistry.h"
#include "companions/companionshell.h"
#include "companions/dictionaryappwindow.h"
#include "maintenance/advancedwindow.h"
#include "spelling/spellchecker.h"
#include "spelling/spellingarea.h"
#include "spelling/spellinghighlighter.h"

#include <optional>
#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The words of the document that the spell checker marked, in text order.
QStringList markedWords(const QTextDocument &document)
{
    QStringList words;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
            if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                words << block.text().mid(range.start, range.length);
        }
    }
    return words;
}

// What the area's context menu over the first occurrence of the word offers, in menu order;
// when `choose` names one of its entries, that entry is chosen, else the menu is closed.
template <typename Area>
QStringList contextMenuOver(Area *area, const QString &word, const QString &choose = {})
{
    QTextCursor cursor(area->document());
    cursor.setPosition(int(area->toPlainText().indexOf(word)) + 1);
    const QPoint position = area->cursorRect(cursor).center();
    QStringList entries;
    // Dies with entries: when no menu shows, the timer would fire after they are gone.
    const QObject menuWatch;
    QTimer::singleShot(0, &menuWatch, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (!choose.isEmpty() && action->text() == choose)
                chosen = action;
        }
        menu->close();
        if (chosen)
            chosen->trigger();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, position,
                            area->viewport()->mapToGlobal(position));
    QApplication::sendEvent(area->viewport(), &event);
    return entries;
}

const QString addEntry = QStringLiteral("Add to dictionary");

// The entries above the area's own editing commands, which follow a separator.
QStringList spellingEntries(const QStringList &entries)
{
    if (!entries.contains(addEntry))
        return {};
    return entries.first(entries.indexOf(QStringLiteral("-")));
}

} // namespace

class TestSpelling : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void languageFollowsTheLocale_data();
    void languageFollowsTheLocale();
    void typedWordsAreCheckedInBothWindows_data();
    void typedWordsAreCheckedInBothWindows();
    void addedWordIsNoLongerMarked();
    void withoutWordListNothingIsMarked();
    void longTextIsCheckedWhereShown();
    void longFirstParagraphIsChecked();
    void longParagraphIsCheckedInSlices();

private:
    QTemporaryDir m_preferences;
};

void TestSpelling::initTestCase()
{
    // The words below are English ones, whatever the machine's language.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    CompanionShell::setPreferencesFolder(m_preferences.path());
    QVERIFY2(!SpellChecker::shared().language().isEmpty(),
             "no English word list for Enchant: scripts/install-deps.sh installs one");
}

void TestSpelling::cleanup()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestSpelling::languageFollowsTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("language");
    const QStringList several{"de_DE", "en_GB", "en_US", "fr"};
    QTest::newRow("language and country") << "de_DE" << several << "de_DE";
    QTest::newRow("language alone") << "fr_CA" << several << "fr";
    QTest::newRow("same language, other country") << "de_AT" << several << "de_DE";
    QTest::newRow("no list of that language") << "it_IT" << several << "en_US";
    QTest::newRow("C locale") << "C" << several << "en_US";
    QTest::newRow("British English only") << "it_IT" << QStringList{"en_GB", "es"} << "en_GB";
    QTest::newRow("tags written with a dash") << "pt_BR" << QStringList{"pt-BR"} << "pt_BR";
    QTest::newRow("nothing of use") << "it_IT" << QStringList{"es"} << "";
    QTest::newRow("nothing installed") << "en_US" << QStringList() << "";
}

void TestSpelling::languageFollowsTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, installed);
    QFETCH(QString, language);
    QCOMPARE(SpellChecker::languageFor(locale, installed), language);
}

void TestSpelling::typedWordsAreCheckedInBothWindows_data()
{
    QTest::addColumn<bool>("advanced");
    QTest::newRow("look-up window, TA") << false;
    QTest::newRow("Advanced window, TocTA") << true;
}

// A misspelled and a correct word typed: only the first is marked, its menu offers the
// spelling it lacks, and choosing that puts it in place.
void TestSpelling::typedWordsAreCheckedInBothWindows()
{
    QFETCH(bool, advanced);
    QAbstractScrollArea *area = nullptr;
    if (advanced) {
        AdvancedWindow *window = AdvancedWindow::instance();
        // A row to edit: without one the contents field keeps nothing.
        auto *row = new QTreeWidgetItem(window->LB(0), {"1", "1", ""});
        window->LB(0)->setCurrentItem(row);
        area = window->TocTA();
    } else {
        DictionaryAppWindow *window = DictionaryAppWindow::instance();
        window->TA()->clear();
        area = window->TA();
    }
    area->setFocus();
    QTest::keyClicks(area, QStringLiteral("speling house"));

    const auto check = [&](auto *textArea) {
        QCOMPARE(markedWords(*textArea->document()), QStringList{"speling"});
        const QStringList offered = spellingEntries(contextMenuOver(textArea, "speling"));
        QVERIFY2(offered.contains("spelling"), qPrintable(offered.join(", ")));
        QCOMPARE(offered.last(), addEntry);
        const QStringList overCorrectWord = contextMenuOver(textArea, "house");
        QVERIFY(!overCorrectWord.isEmpty());
        QVERIFY(!overCorrectWord.contains(addEntry));
        contextMenuOver(textArea, "speling", "spelling");
        QCOMPARE(textArea->toPlainText(), QStringLiteral("spelling house"));
        QCOMPARE(markedWords(*textArea->document()), QStringList());
    };
    if (advanced) {
        check(static_cast<QPlainTextEdit *>(area));
        QCOMPARE(AdvancedWindow::instance()->LB(0)->currentItem()->text(2),
                 QStringLiteral("spelling house"));
    } else {
        check(static_cast<QTextEdit *>(area));
    }
}

// The word goes into the user's own word list (here one in a folder of the test's own).
void TestSpelling::addedWordIsNoLongerMarked()
{
    QTemporaryDir wordLists;
    std::optional<EnvironmentOverride> wordListFolder(std::in_place, "ENCHANT_CONFIG_DIR",
                                                      wordLists.path());
    SpellChecker checker(QStringLiteral("en_US"));
    wordListFolder.reset();
    QPlainTextEdit first;
    QTextEdit second;
    SpellingArea::attach(&first, checker);
    SpellingArea::attach(&second, checker);
    first.setPlainText(QStringLiteral("Lexvanish words"));
    second.setPlainText(QStringLiteral("more Lexvanish"));
    QCOMPARE(markedWords(*first.document()), QStringList{"Lexvanish"});

    contextMenuOver(&first, "Lexvanish", addEntry);

    QCOMPARE(markedWords(*first.document()), QStringList());
    QCOMPARE(markedWords(*second.document()), QStringList());
    QFile personal(wordLists.filePath("en_US.dic"));
    QVERIFY(personal.open(QIODevice::ReadOnly));
    QVERIFY(personal.readAll().contains("Lexvanish"));
}

void TestSpelling::withoutWordListNothingIsMarked()
{
    SpellChecker checker(QStringLiteral("xx_NOWHERE"));
    QCOMPARE(checker.language(), QString());
    QPlainTextEdit area;
    SpellingArea::attach(&area, checker);
    QTest::keyClicks(&area, QStringLiteral("speling house"));
    QCOMPARE(area.toPlainText(), QStringLiteral("speling house"));
    QCOMPARE(markedWords(*area.document()), QStringList());
    const QStringList entries = contextMenuOver(&area, "speling");
    QVERIFY(!entries.isEmpty());
    QVERIFY(!entries.contains(addEntry));
}

// Checking every word of a long text at once would hold the window up for seconds.
void TestSpelling::longTextIsCheckedWhereShown()
{
    const QString line = QStringLiteral("speling house\n");
    const int lines = 20000;
    QTextEdit area;
    area.resize(300, 200);
    SpellingArea::attach(&area);
    area.show();
    area.setPlainText(line.repeated(lines) + QStringLiteral("lastwurd"));
    const qsizetype markedAtOnce = markedWords(*area.document()).size();
    QVERIFY(markedAtOnce > 0);
    QVERIFY2(markedAtOnce < lines / 10, qPrintable(QString::number(markedAtOnce)));

    area.moveCursor(QTextCursor::End);
    QTRY_COMPARE(markedWords(*area.document()).constLast(), QStringLiteral("lastwurd"));
    QVERIFY(markedWords(*area.document()).size() < lines / 5);
}

// The shown part is found inside the document's margins: at the viewport's top corner, with
// the lines below not yet laid out, the text edit answers with a paragraph far below, and the
// first one, too long for the checks that come with a change, would never be checked.
void TestSpelling::longFirstParagraphIsChecked()
{
    QTextEdit area;
    area.resize(300, 200);
    SpellingArea::attach(&area);
    area.show();
    const QString longParagraph = QStringLiteral("speling house ").repeated(400);
    QVERIFY(longParagraph.size() > 4096);
    area.setPlainText(longParagraph + QStringLiteral("\nhouse").repeated(2000));
    QTRY_VERIFY(!markedWords(*area.document()).isEmpty());
    QCOMPARE(markedWords(*area.document()).constFirst(), QStringLiteral("speling"));
}

// A paragraph longer than a screenful is checked a screenful at a time, from its start: a turn
// checks 4,096 characters and the rest of the word it ends in. The pair of words is 14
// characters long, so turns end inside a word.
void TestSpelling::longParagraphIsCheckedInSlices()
{
    QTextDocument document;
    SpellingHighlighter highlighter(&document, SpellChecker::shared());
    const QString pair = QStringLiteral("house speling ");
    document.setPlainText(pair.repeated(1200));
    highlighter.rehighlight(); // as the event loop would: too long for the turn, left unchecked
    QCOMPARE(markedWords(document), QStringList());
    // The first turn's 4,096th character is in the 293rd "speling", which it checks whole; the
    // next turn goes on from the blank after it.
    for (const qsizetype markedAfterTurn : {293, 586, 879, 1172, 1200}) {
        QVERIFY(!SpellingHighlighter::isChecked(document.begin()));
        highlighter.check(document.begin(), document.begin());
        QCOMPARE(markedWords(document), QStringList(markedAfterTurn, QStringLiteral("speling")));
    }
    QVERIFY(SpellingHighlighter::isChecked(document.begin()));
}

LEXVANE_REGISTER_TEST(TestSpelling)
#include "tst_spelling.moc"
