#include "common/testregistry.h"
#include "common/viewertext.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/segmentedcontrol.h"
#include "mainwindow/wordlistmodel.h"
#include "platform/messagesink.h"
#include "samplegroup/samplegroup.h"
#include "testhost.h"
#include "viewers/htmlviewer.h"
#include "viewers/mypdfview.h"
#include "viewers/newsmartcanvas.h"
#include "windowdriving.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPdfDocument>
#include <QtTest>

// The road from a typed word to the page shown, over the sample group, driven by keys.
class TestMainRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void choosingTheGroupOpensItsFirstDictionary();
    void typedWordShowsItsPageInThePdfView();
    void typedBookPageGoesToItsPage();
    void aPageTheBookLacksLeavesNoCount();
    void searchTypeTakesEffectAtTheNextSearch();
    void otherDictionariesShowNoGreekPreview();
    void openingADictionaryGivesTheFocusToTheSearchField();
    void failedSearchLeavesNoCount();
    void patternTooCostlyIsToldInItsOwnWords();
    void greekDictionaryTurnsLatinLettersIntoGreek();
    void keysThatComeTogetherRebuildThePreviewOnce();
    void zipDictionaryShowsItsPictureInTheCanvas();
    void htmlDictionaryShowsItsPageInTheHtmlViewer();
    void textEntryIsShownBesideItsPage();
    void keywordScopesTheNextSearch();
    void cleanupTestCase();

private:
    void chooseDictionary(int row);
    void typeAndReturn(const QString &word);
    QStringList listedWords() const;
    QString shownPdfPageText() const;

    TestHost m_host;
    std::unique_ptr<MainWindow> m_window;
};

void TestMainRoad::initTestCase()
{
    QVERIFY(SampleGroup::write(m_host.dictionaryGroupFolder().path()));
    m_window = std::make_unique<MainWindow>(m_host);
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestMainRoad::cleanupTestCase()
{
    m_window.reset();
}

void TestMainRoad::chooseDictionary(int row)
{
    m_window->SearchTF()->clear();
    m_window->DicPU()->setCurrentIndex(row);
    QCOMPARE(m_window->CurrentDicItemNum(), row);
}

// Letters beyond ASCII come as the text of a key event, as an input method gives them.
void TestMainRoad::typeAndReturn(const QString &word)
{
    QLineEdit *field = m_window->SearchTF();
    field->clear();
    for (const QChar letter : word) {
        if (letter.unicode() < 0x80) {
            QTest::keyClick(field, char(letter.unicode()));
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QApplication::sendEvent(field, &press);
        }
    }
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(WindowDriving::workEnds(*m_window));
}

QStringList TestMainRoad::listedWords() const
{
    QStringList words;
    const WordListModel &list = *m_window->wordListModel();
    for (qsizetype row = 0; row < list.rowCount(); ++row)
        words.append(list.text(row));
    return words;
}

QString TestMainRoad::shownPdfPageText() const
{
    const MyPDFView &view = *m_window->PDFView();
    return view.document()->getAllText(view.currentPage()).text();
}

void TestMainRoad::choosingTheGroupOpensItsFirstDictionary()
{
    const FsItem group = m_host.dictionaryGroupFolder().child(SampleGroup::groupName());
    WindowDriving::chooseGroup(*m_window, SampleGroup::groupName());
    QCOMPARE(m_window->CurrentDicItemNum(), 0);
    QVERIFY(m_window->currentDicItem());
    // The page index was made at this first opening: one PDF of seven pages.
    QVERIFY(
        group.child(QStringLiteral("01 Latin (PDF)")).child(QStringLiteral("PageIndex")).exists());
    QCOMPARE(m_window->PageTF()->text(), QStringLiteral("P. form:00=0"));
    QCOMPARE(m_window->DictionaryGroupPref().first(), QStringLiteral("01 Latin (PDF)\t1\t0"));
    QVERIFY(!m_window->KeyWordPU()->isEnabled());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

void TestMainRoad::typedWordShowsItsPageInThePdfView()
{
    // The title the page display gives, before the status timer's next tick rewrites it.
    m_window->Timer1()->stop();
    typeAndReturn(QStringLiteral("ma"));
    QCOMPARE(listedWords(), QStringList({"magnus", "mare", "mater"}));
    QCOMPARE(m_window->CounterST()->text(), QStringLiteral("3"));
    QCOMPARE(m_window->WordLB()->currentIndex().row(), 0);
    QVERIFY(m_window->WordLB()->hasFocus());
    QCOMPARE(m_window->PDFView()->currentPage(), 4);
    QVERIFY(shownPdfPageText().contains(QStringLiteral("magnus")));
    // Seen at once, with no mouse move over the window.
    QVERIFY(!m_window->viewer()->isHidden());
    QVERIFY(m_window->windowTitle().endsWith(QStringLiteral("01.pdf")));
    m_window->Timer1()->start();
    QVERIFY(m_window->CurrentSearchInfo().startsWith(
        QStringLiteral("【CURRENT SEARCH】successful: MA")));

    // The arrow keys go through the hits, each showing its page.
    typeAndReturn(QStringLiteral("d"));
    QCOMPARE(listedWords(), QStringList({"dies", "dominus", "domus"}));
    QTest::keyClick(m_window->WordLB(), Qt::Key_Down);
    QCOMPARE(m_window->WordLB()->currentIndex().row(), 1);
    QCOMPARE(m_window->PDFView()->currentPage(), 1);
    // Tab goes back to the search field and leaves the selection.
    QTest::keyClick(m_window->WordLB(), Qt::Key_Tab);
    QVERIFY(m_window->SearchTF()->hasFocus());
    QCOMPARE(m_window->WordLB()->currentIndex().row(), 1);
}

void TestMainRoad::typedBookPageGoesToItsPage()
{
    typeAndReturn(QStringLiteral("1 6"));
    QCOMPARE(m_window->SearchTF()->text(), QString());
    QCOMPARE(m_window->CounterST()->text(), QStringLiteral("0"));
    QCOMPARE(m_window->PDFView()->currentPage(), 5);
    // Typed before the search began: the focus goes on to the list.
    QCOMPARE(QApplication::focusWidget(), m_window->WordLB());
    QVERIFY(shownPdfPageText().contains(QStringLiteral("puella")));

    MessageCapture messages;
    typeAndReturn(QStringLiteral("1 12"));
    QCOMPARE(messages.messages(),
             QStringList(QStringLiteral("The page 01=12 does not exist in this book.")));
    QCOMPARE(m_window->PDFView()->currentPage(), 5);
}

// The book's message comes while the search runs, in front of the window: the list and the
// counter already agree.
void TestMainRoad::aPageTheBookLacksLeavesNoCount()
{
    chooseDictionary(0);
    typeAndReturn(QStringLiteral("ma"));
    QCOMPARE(m_window->CounterST()->text(), QStringLiteral("3"));
    QStringList seenWithTheMessage;
    const MessageSink::Handler previous = MessageSink::setHandler([&](const QString &text) {
        // A message box lets the window repaint behind it.
        QCoreApplication::processEvents();
        seenWithTheMessage << text << m_window->CounterST()->text()
                           << QString::number(m_window->WordLB()->model()->rowCount());
    });
    typeAndReturn(QStringLiteral("1 12"));
    MessageSink::setHandler(previous);
    QCOMPARE(seenWithTheMessage,
             QStringList({"The page 01=12 does not exist in this book.", "0", "0"}));
    QCOMPARE(m_window->CounterST()->text(), QStringLiteral("0"));
}

void TestMainRoad::keysThatComeTogetherRebuildThePreviewOnce()
{
    chooseDictionary(3);
    QSignalSpy previews(m_window->informationST(), &QLineEdit::textChanged);
    // Keys queued faster than the window takes them, as from a fast typist or a paste.
    for (QChar character : QStringLiteral("logos kai"))
        QCoreApplication::postEvent(
            m_window->SearchTF(),
            new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character)));
    QTRY_COMPARE(m_window->informationST()->text(), QStringLiteral("λογοϛ και"));
    QCOMPARE(previews.size(), 1);
}

void TestMainRoad::searchTypeTakesEffectAtTheNextSearch()
{
    typeAndReturn(QStringLiteral("ma"));
    QCOMPARE(listedWords(), QStringList({"magnus", "mare", "mater"}));
    WindowDriving::clickSegment(*m_window->SearchTypeSC(), int(SearchMode::Exact));
    QCOMPARE(listedWords(), QStringList({"magnus", "mare", "mater"}));
    typeAndReturn(QStringLiteral("ma"));
    QCOMPARE(listedWords(), QStringList());
    typeAndReturn(QStringLiteral("mare"));
    QCOMPARE(listedWords(), QStringList(QStringLiteral("mare")));
    WindowDriving::clickSegment(*m_window->SearchTypeSC(), int(SearchMode::Forward));
    typeAndReturn(QStringLiteral("ma"));
    QCOMPARE(listedWords(), QStringList({"magnus", "mare", "mater"}));
}

void TestMainRoad::otherDictionariesShowNoGreekPreview()
{
    chooseDictionary(1);
    const QString language = m_window->informationST()->text();
    QTest::keyClicks(m_window->SearchTF(), QStringLiteral("log"));
    QCoreApplication::processEvents(); // the preview is built after the keys' event-loop pass
    QCOMPARE(m_window->informationST()->text(), language);
    chooseDictionary(0);
}

// Also after the search that the opening runs, which gives the list the focus.
void TestMainRoad::openingADictionaryGivesTheFocusToTheSearchField()
{
    typeAndReturn(QStringLiteral("ma"));
    QVERIFY(m_window->WordLB()->hasFocus());
    m_window->DicPU()->setFocus();
    QTest::keyClick(m_window->DicPU(), Qt::Key_Down);
    QCOMPARE(m_window->CurrentDicItemNum(), 1);
    QVERIFY(m_window->SearchTF()->hasFocus());
    QCOMPARE(m_window->SearchTF()->text(), QStringLiteral("ma"));
}

// A search pattern that is no regular expression fails the search.
void TestMainRoad::failedSearchLeavesNoCount()
{
    chooseDictionary(0);
    typeAndReturn(QStringLiteral("ma"));
    QCOMPARE(m_window->CounterST()->text(), QStringLiteral("3"));
    WindowDriving::clickSegment(*m_window->SearchTypeSC(), int(SearchMode::Grep));
    QCOMPARE(m_window->SearchType(), SearchMode::Grep);
    MessageCapture messages;
    typeAndReturn(QStringLiteral("ma("));
    WindowDriving::clickSegment(*m_window->SearchTypeSC(), int(SearchMode::Forward));
    QCOMPARE(messages.messages(), QStringList(QStringLiteral("Something wrong.")));
    QCOMPARE(listedWords(), QStringList());
    QCOMPARE(m_window->CounterST()->text(), QStringLiteral("0"));
}

// A sound pattern that would cost more than a search may spend is the user's to change.
void TestMainRoad::patternTooCostlyIsToldInItsOwnWords()
{
    chooseDictionary(0);
    WindowDriving::clickSegment(*m_window->SearchTypeSC(), int(SearchMode::Grep));
    MessageCapture messages;
    // The look-ahead keeps the pattern from the automaton, which answers it at once.
    typeAndReturn(QStringLiteral("(?=.)(.*)*#$"));
    WindowDriving::clickSegment(*m_window->SearchTypeSC(), int(SearchMode::Forward));
    QCOMPARE(messages.messages(),
             QStringList(QStringLiteral("The search word is a pattern too costly to match.")));
    QCOMPARE(listedWords(), QStringList());
    QCOMPARE(m_window->CounterST()->text(), QStringLiteral("0"));
}

void TestMainRoad::greekDictionaryTurnsLatinLettersIntoGreek()
{
    chooseDictionary(3);
    QCOMPARE(m_window->informationST()->text(), QStringLiteral("Greek"));
    QTest::keyClicks(m_window->SearchTF(), QStringLiteral("log"));
    QTRY_COMPARE(m_window->informationST()->text(), QStringLiteral("λογ"));
    QTest::keyClicks(m_window->SearchTF(), QStringLiteral("os"));
    QTRY_COMPARE(m_window->informationST()->text(), QStringLiteral("λογοϛ"));
    QTest::keyClick(m_window->SearchTF(), Qt::Key_Return);
    QVERIFY(WindowDriving::workEnds(*m_window));
    QCOMPARE(m_window->currentDicItem()->SearchWord, QStringLiteral("ΛΟΓΟϛ"));
    QCOMPARE(listedWords(), QStringList(QStringLiteral("λόγος  (logos)")));
    QCOMPARE(m_window->PDFView()->currentPage(), 1);
    QVERIFY(shownPdfPageText().contains(QStringLiteral("λόγος")));
}

void TestMainRoad::zipDictionaryShowsItsPictureInTheCanvas()
{
    chooseDictionary(1);
    typeAndReturn(QStringLiteral("espée"));
    QCOMPARE(listedWords(), QStringList(QStringLiteral("espée")));
    QCOMPARE(m_window->ViewerPDFMode(), 1);
    NewSmartCanvas &canvas = *m_window->ViewerCanvas();
    QVERIFY(!canvas.isHidden());
    QVERIFY(m_window->viewer()->isHidden());
    QCOMPARE(canvas.ReturnPictureFi().name(), QStringLiteral("01.zip"));
    QVERIFY(!canvas.picture().isNull());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);

    // A typed book page of the zip goes to its picture too.
    typeAndReturn(QStringLiteral("1 4"));
    QCOMPARE(m_window->currentDicItem()->PdfPageNum, 4);

    // A PDF dictionary brings the PDF view back.
    chooseDictionary(0);
    typeAndReturn(QStringLiteral("vox"));
    QCOMPARE(m_window->ViewerPDFMode(), 0);
    QVERIFY(canvas.isHidden());
    QVERIFY(!m_window->viewer()->isHidden());
    QCOMPARE(m_window->PDFView()->currentPage(), 6);
}

void TestMainRoad::htmlDictionaryShowsItsPageInTheHtmlViewer()
{
    chooseDictionary(2);
    // The title the page display writes, not the one of the status timer, which may tick while
    // the engine starts.
    m_window->Timer1()->stop();
    typeAndReturn(QStringLiteral("knyght"));
    QCOMPARE(m_window->ViewerIndex(), 1);
    HtmlViewer &html = *m_window->Viewer_html();
    QVERIFY(html.url().path().endsWith(QStringLiteral("/0003.html")));
    QCOMPARE(m_window->windowTitle(), html.url().toString());
    QVERIFY(ViewerText::settled(html).contains(QStringLiteral("knyght")));

    chooseDictionary(0);
    typeAndReturn(QStringLiteral("amo"));
    QCOMPARE(m_window->ViewerIndex(), 0);
    QVERIFY(html.isHidden());
    QCOMPARE(m_window->PDFView()->currentPage(), 0);
}

void TestMainRoad::textEntryIsShownBesideItsPage()
{
    chooseDictionary(4);
    QCOMPARE(m_window->PageTF()->text(), QStringLiteral("P. form:00=000"));
    typeAndReturn(QStringLiteral("dicere"));
    QVERIFY(ViewerText::settled(*m_window->TextHV()).contains(QStringLiteral("dicere: to say")));
    QCOMPARE(m_window->PDFView()->currentPage(), 1);
    QVERIFY(shownPdfPageText().contains(QStringLiteral("dicere")));
}

void TestMainRoad::keywordScopesTheNextSearch()
{
    QComboBox &keywords = *m_window->KeyWordPU();
    QCOMPARE(keywords.currentIndex(), -1);
    typeAndReturn(QStringLiteral("c"));
    QCOMPARE(listedWords(), QStringList({"capere", "consul"}));
    keywords.setCurrentIndex(1); // "Verbs"
    QCOMPARE(listedWords(), QStringList({"capere", "consul"}));
    typeAndReturn(QStringLiteral("c"));
    QCOMPARE(listedWords(), QStringList(QStringLiteral("capere")));
    keywords.setCurrentIndex(keywords.count() - 1); // "No selection"
    QCOMPARE(keywords.currentIndex(), -1);
    typeAndReturn(QStringLiteral("c"));
    QCOMPARE(listedWords(), QStringList({"capere", "consul"}));
}

LEXVANE_REGISTER_TEST(TestMainRoad)
#include "tst_mainroad.moc"
