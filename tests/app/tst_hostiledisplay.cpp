#include "common/childrow.h"
#include "common/environmentoverride.h"
#include "common/hostileinputs.h"
#include "common/processprobe.h"
#include "common/scripteddictserver.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "companions/companionshell.h"
#include "companions/dictionaryappwindow.h"
#include "companions/dictserversetting.h"
#include "companions/erratawindow.h"
#include "companions/notebrowser.h"
#include "fixtures/dictionaryfixture.h"
#include "fixtures/pagefiles.h"
#include "mainwindow/grouppopup.h"
#include "mainwindow/mainwindow.h"
#include "platform/messagesink.h"
#include "shellfixture.h"
#include "spelling/spellinghighlighter.h"
#include "viewers/htmlviewer.h"

#include <memory>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QImageWriter>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

// What a window shows comes from outside: a dictionary's pages and texts, a tool's output, a
// server's answer. No such input may freeze the window or let its memory grow without end.
class TestHostileDisplay : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowAnswersWhateverItShows_data();
    void windowAnswersWhateverItShows();
    void ordinaryPagesAreShownWhole_data();
    void ordinaryPagesAreShownWhole();

private:
    // Hands the input to a window and returns the text the window shows for it, laid out.
    using Driver = QString (TestHostileDisplay::*)(const QByteArray &input);
    static Driver driver(const QString &name);

    QString showHtmlPage(const QByteArray &body);
    QString showTextEntry(const QByteArray &text);
    QString showErrataNote(const QByteArray &note);
    QString showDictAnswer(const QByteArray &answer);
    QString showAnalysis(const QByteArray &script);
    QString showSpelledText(const QByteArray &text);
    QString lookUpText(const QByteArray &text);
    QString pasteText(const QByteArray &text);
    DictionaryAppWindow &openLookupWindow();
    QString lookUpAndShow(bool latin, const QString &text = QStringLiteral("amo"));
    void useDictServer(const ScriptedDictServer &server);
    MainWindow &searchInMainWindow(DictionaryFixture &dictionary);
    QByteArray withScratchPaths(QByteArray input) const;
    void makeScratchFiles(const QByteArray &input) const;

    std::unique_ptr<ShellFixture> m_shell;
    // It carries the shell's menus: it closes before the shell goes.
    QPointer<DictionaryAppWindow> m_lookupWindow;
    // Pipes and links the inputs point at; relative references in a text entry resolve here.
    std::unique_ptr<QTemporaryDir> m_scratch;
    std::unique_ptr<EnvironmentOverride> m_tempFolder;
    // The window the last page or text entry was shown in.
    QPointer<MainWindow> m_shownIn;
};

namespace {

const QByteArray pictureBetweenLines = "<p>Before</p><img src=\"%1\"><p>After</p>";

QByteArray pictureRow(const char *source)
{
    return QByteArray(pictureBetweenLines).replace("%1", source);
}

// Lays out the whole document, as showing its end would.
QString laidOutText(QTextEdit &viewer)
{
    viewer.document()->size();
    viewer.grab();
    return viewer.toPlainText();
}

void makeFifo(const QString &path)
{
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

QByteArray nested(const QByteArray &open, const QByteArray &close, int depth)
{
    return open.repeated(depth) + "deep" + close.repeated(depth) + "<p>After</p>";
}

// Few bytes, 16 Mpixels.
QByteArray bigPng()
{
    QImage picture(4096, 4096, QImage::Format_Mono);
    picture.fill(1);
    return PageFiles::encodedPicture(picture);
}

// A progressive JPEG whose last scan comes again and again: each one costs its decoder a pass
// over every pixel.
QByteArray jpegOfManyScans()
{
    QImage white(4096, 4096, QImage::Format_Grayscale8);
    white.fill(255);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(white);
    const QByteArray jpeg = buffer.data();
    const qsizetype end = jpeg.size() - 2;
    const qsizetype lastScan = jpeg.lastIndexOf("\xFF\xDA");
    return jpeg.left(end) + jpeg.mid(lastScan, end - lastScan).repeated(20000) + "\xFF\xD9";
}

QByteArray svgOfFifo(const QByteArray &fifo)
{
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
           "width='100' height='100'><image xlink:href='" +
           fifo + "' width='100' height='100'/></svg>";
}

// A line of an OCR page as OCR programs export it: every word in a styled span with its box.
QByteArray ocrLine(int line)
{
    QByteArray words;
    for (int word = 0; word < 10; ++word) {
        const QByteArray n = QByteArray::number(line * 10 + word);
        words += "<span class='ocrx_word' id='word_" + n + "' title='bbox " + n + " 120 " + n +
                 " 160; x_wconf 93' style='font-size:10pt'>word" + n + "</span> ";
    }
    return "<span class='ocr_line' title='bbox 100 " + QByteArray::number(line) + " 2400 160'>" +
           words + "</span><br>";
}

QByteArray styleRules(int count)
{
    QByteArray rules;
    for (int rule = 0; rule < count; ++rule)
        rules += ".rule" + QByteArray::number(rule) +
                 " { margin-left: 2px; margin-right: 3px; color: #102030; background: #ffffee; }\n";
    return rules + ".last { color: #ff0000; }\n";
}

// A photograph-like picture: its PNG is about as large as its pixels.
QByteArray noisyPng()
{
    QImage picture(200, 150, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, random.generate() | 0xFF000000);
    }
    return PageFiles::encodedPicture(picture);
}

// An input the look-up window shows at once and in little memory; none for a window made for
// the row alone.
QByteArray ordinaryInput(const QString &driver)
{
    if (driver == u"DICT answer")
        return "NoMatch";
    if (driver == u"analysis")
        return "echo amo";
    if (driver == u"spelled text" || driver == u"DICT look-up text" || driver == u"pasted text")
        return "amo";
    return {};
}

// What a row's process takes besides the row itself: its start and the shell's set-up, and
// the memory it holds before the row.
constexpr int childSetUpSeconds = 60;
constexpr qint64 childBaseMemoryMB = 1024;

} // namespace

void TestHostileDisplay::init()
{
    m_shell = std::make_unique<ShellFixture>();
    m_scratch = std::make_unique<QTemporaryDir>();
    makeFifo(m_scratch->filePath(QStringLiteral("fifo.png")));
    m_tempFolder = std::make_unique<EnvironmentOverride>("TMPDIR", m_scratch->path());
}

void TestHostileDisplay::cleanup()
{
    if (ErrataWindow *errata = ErrataWindow::instance())
        errata->close();
    if (m_lookupWindow) {
        m_lookupWindow->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    m_tempFolder.reset();
    m_shell.reset();
    m_scratch.reset();
}

TestHostileDisplay::Driver TestHostileDisplay::driver(const QString &name)
{
    static const QMap<QString, Driver> drivers{
        {QStringLiteral("HTML page"), &TestHostileDisplay::showHtmlPage},
        {QStringLiteral("text entry"), &TestHostileDisplay::showTextEntry},
        {QStringLiteral("errata note"), &TestHostileDisplay::showErrataNote},
        {QStringLiteral("DICT answer"), &TestHostileDisplay::showDictAnswer},
        {QStringLiteral("analysis"), &TestHostileDisplay::showAnalysis},
        {QStringLiteral("spelled text"), &TestHostileDisplay::showSpelledText},
        {QStringLiteral("DICT look-up text"), &TestHostileDisplay::lookUpText},
        {QStringLiteral("pasted text"), &TestHostileDisplay::pasteText},
    };
    return drivers.value(name);
}

// "@SCRATCH@" in an input stands for the scratch folder.
QByteArray TestHostileDisplay::withScratchPaths(QByteArray input) const
{
    makeScratchFiles(input);
    return input.replace("@SCRATCH@", QFile::encodeName(m_scratch->path()));
}

// Files an input names in the scratch folder, made when it names them.
void TestHostileDisplay::makeScratchFiles(const QByteArray &input) const
{
    const QByteArray scratch = QFile::encodeName(m_scratch->path());
    const auto make = [&](const char *name, const std::function<QByteArray()> &bytes) {
        if (input.contains(QByteArray("@SCRATCH@/") + name))
            TestFiles::makeFile(m_scratch->filePath(QString::fromLatin1(name)), bytes());
    };
    make("big.png", bigPng);
    make("scans.jpg", jpegOfManyScans);
    make("fifo.svg", [&] { return svgOfFifo(scratch + "/fifo.png"); });
    // Short enough for the old bound on one style sheet, 64 KB.
    make("i.css", [&] {
        QByteArray imports;
        for (int n = 1; n <= 1000; ++n)
            imports += "@import \"" + scratch + "/i.css?" + QByteArray::number(n) + "\";\n";
        return imports;
    });
    make("long.css", [] { return styleRules(800); });
}

// Opens a main window on the dictionary's group and searches its one headword.
MainWindow &TestHostileDisplay::searchInMainWindow(DictionaryFixture &dictionary)
{
    dictionary.headWords(QStringLiteral("a"), {QStringLiteral("amo\tamo\t0002.html\t0")})
        .pageIndex({});
    MainWindow *window = m_shell->makeWindow();
    ShellFixture::activate(*window);
    GroupPopup *groups = window->DicGrPU();
    groups->showPopup();
    groups->hidePopup();
    groups->setCurrentIndex(groups->findText(QStringLiteral("Group")));
    window->SearchTF()->setText(QStringLiteral("amo"));
    QTest::keyClick(window->SearchTF(), Qt::Key_Return);
    m_shownIn = window;
    return *window;
}

QString TestHostileDisplay::showHtmlPage(const QByteArray &body)
{
    DictionaryFixture dictionary(m_shell->module.DicGroupeFolder.path() +
                                 QStringLiteral("/Group/Dic"));
    dictionary.bytes(QStringLiteral("mImg/0002.html"), withScratchPaths(body));
    makeFifo(dictionary.filePath(QStringLiteral("mImg/fifo.png")));
    return laidOutText(*searchInMainWindow(dictionary).Viewer_html());
}

QString TestHostileDisplay::showTextEntry(const QByteArray &text)
{
    DictionaryFixture dictionary(m_shell->module.DicGroupeFolder.path() +
                                 QStringLiteral("/Group/Dic"));
    dictionary.htmlPage(QStringLiteral("0002.html"), QStringLiteral("<p>page two</p>"))
        .bytes(QStringLiteral("Text"), withScratchPaths(text) + '\n');
    return laidOutText(*searchInMainWindow(dictionary).TextHV());
}

QString TestHostileDisplay::showErrataNote(const QByteArray &note)
{
    const QString path = m_scratch->filePath(QStringLiteral("Note.html"));
    TestFiles::makeFile(path, withScratchPaths(note));
    MainWindow *window = m_shell->makeWindow();
    window->setErrataFi(FsItem(path));
    return laidOutText(*ErrataWindow::openFor(*window, 840)->Viewer());
}

DictionaryAppWindow &TestHostileDisplay::openLookupWindow()
{
    CompanionShell::setPreferencesFolder(m_shell->module.MyPreferencesFolder.path());
    m_shell->module.showDictionaryAppWindow();
    m_lookupWindow = DictionaryAppWindow::instance();
    return *m_lookupWindow;
}

// The search waits for its result as long as the watchdog lets it.
QString TestHostileDisplay::lookUpAndShow(bool latin, const QString &text)
{
    DictionaryAppWindow &window = openLookupWindow();
    window.LatinWordCB()->setChecked(latin);
    QSignalSpy finished(&window, &DictionaryAppWindow::searchFinished);
    window.TF()->setText(text);
    window.Search();
    return finished.wait(std::numeric_limits<int>::max()) ? laidOutText(*window.TA()) : QString();
}

// The input names the way the scripted DICT server answers.
QString TestHostileDisplay::showDictAnswer(const QByteArray &answer)
{
    bool known = false;
    const int value =
        QMetaEnum::fromType<ScriptedDictServer::Answer>().keyToValue(answer.constData(), &known);
    if (!known)
        return QStringLiteral("no such answer");
    const ScriptedDictServer server((ScriptedDictServer::Answer(value)));
    useDictServer(server);
    return lookUpAndShow(false);
}

void TestHostileDisplay::useDictServer(const ScriptedDictServer &server)
{
    TestFiles::makeFile(m_shell->module.MyPreferencesFolder.path() + u'/' +
                            DictServerSetting::fileName(),
                        "127.0.0.1\n" + QByteArray::number(server.port()) + '\n');
}

// The input is looked up in a DICT server that knows no word.
QString TestHostileDisplay::lookUpText(const QByteArray &text)
{
    const ScriptedDictServer server(ScriptedDictServer::Answer::NoMatch);
    useDictServer(server);
    return lookUpAndShow(false, QString::fromUtf8(text));
}

// The input is pasted into the look-up window's text area, spelling on.
QString TestHostileDisplay::pasteText(const QByteArray &text)
{
    QTextEdit &area = *openLookupWindow().TA();
    area.clear();
    area.setFocus();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
    QTest::keyClick(&area, Qt::Key_V, Qt::ControlModifier);
    // Spelling checks what is shown in the turns that follow.
    const bool checked = QTest::qWaitFor(
        [&area] { return SpellingHighlighter::isChecked(area.document()->begin()); },
        std::numeric_limits<int>::max());
    return checked ? laidOutText(area) : QString();
}

// The input is the shell script of an analyser found before the real one.
QString TestHostileDisplay::showAnalysis(const QByteArray &script)
{
    const QString folder = m_scratch->filePath(QStringLiteral("bin"));
    TestFiles::makeProgram(folder + QStringLiteral("/whitakers-words"), "#!/bin/sh\n" + script);
    const EnvironmentOverride path("PATH", folder + u':' + qEnvironmentVariable("PATH"));
    return lookUpAndShow(true);
}

// Spelling is on in the look-up window's text area.
QString TestHostileDisplay::showSpelledText(const QByteArray &text)
{
    QTextEdit &area = *openLookupWindow().TA();
    area.setPlainText(QString::fromUtf8(text));
    return laidOutText(area);
}

void TestHostileDisplay::windowAnswersWhateverItShows_data()
{
    // The window that takes the input and how it gets it: a name that driver() knows.
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QByteArray>("input");
    // A line the window shows for the input, once laid out.
    QTest::addColumn<QString>("shown");
    // How far the process's peak memory may rise while the window takes the input.
    QTest::addColumn<qint64>("peakGrowthMB");
    // How long the window may take it.
    QTest::addColumn<int>("hangSeconds");

    QTest::newRow("page: picture from a pipe")
        << "HTML page" << pictureRow("fifo.png") << "After" << qint64(200) << 60;
    QTest::newRow("page: picture from /dev/zero")
        << "HTML page" << pictureRow("/dev/zero") << "After" << qint64(200) << 60;
    QTest::newRow("text entry: picture from a pipe")
        << "text entry" << pictureRow("fifo.png") << "After" << qint64(200) << 60;
    QTest::newRow("text entry: picture from a pipe by its full path")
        << "text entry" << pictureRow("@SCRATCH@/fifo.png") << "After" << qint64(200) << 60;
    QTest::newRow("text entry: picture from /dev/zero")
        << "text entry" << QByteArray("<p><img src=\"/dev/zero\"></p><p>After</p>") << "After"
        << qint64(200) << 60;
    QTest::newRow("text entry of 5 MB")
        << "text entry" << QByteArray("x<br>").repeated(1000000)
        << "x\nThe text goes on past 10,000 lines; the rest of it is left out." << qint64(400)
        << 60;
    QTest::newRow("look-up window: analyser printing one 100 MB line")
        << "analysis" << QByteArray("head -c 100000000 /dev/zero | tr '\\0' x") << "left out"
        << qint64(200) << 60;
    QTest::newRow("look-up window: analyser printing 4 MB of short lines")
        << "analysis" << QByteArray("yes | head -c 4000000") << "left out" << qint64(200) << 60;
    QTest::newRow("look-up window: DICT server sending endless short lines")
        << "DICT answer" << QByteArray("EndlessLetters")
        << "The dictionary service's answer is too long" << qint64(200) << 60;
    QTest::newRow("look-up window: 5 MB of text with spelling on")
        << "spelled text"
        << QByteArray("love, like; fall in love with; be fond of; teh quick brwn fox\n")
               .repeated(80000)
        << "brwn fox" << qint64(600) << 60;
    QTest::newRow("look-up window: look-up text of 32,766 characters, no match at any length")
        << "DICT look-up text" << QByteArray(32766, 'a')
        << "The text to look up is too long; only its first 256 characters are looked up."
        << qint64(200) << 60;
    QTest::newRow("look-up window: one 3 MB paragraph pasted, spelling on")
        << "pasted text"
        << QByteArray("love, like; fall in love with; be fond of; teh quick brwn fox ")
               .repeated(50000)
        << "The pasted text is too long for this area; the rest of it is left out." << qint64(200)
        << 60;
    QTest::newRow("look-up window: 70,000 short lines pasted, spelling on")
        << "pasted text" << QByteArray("teh fox\n").repeated(70000)
        << "The pasted text is too long for this area; the rest of it is left out." << qint64(200)
        << 60;
    // The last letter shown keeps all its accents.
    const QString lastLetter = QString::fromUtf8(ScriptedDictServer::accentedLetter());
    QTest::newRow("look-up window: DICT answer of letters with 998 accents each")
        << "DICT answer" << QByteArray("CombiningMarks")
        << lastLetter +
               "\n\nThe dictionary service's answer is too long; the rest of it is left out."
        << qint64(200) << 60;
    QTest::newRow("look-up window: analysis of letters with 998 accents each")
        << "analysis"
        << "yes '" + ScriptedDictServer::accentedLetter() + "' | head -n 1000"
        << lastLetter + "\n\nThe analyser's output is too long; the rest of it is left out."
        << qint64(200) << 60;

    // HTML pages, text entries and notes: what costs their parse and layout is bounded, and
    // what they draw in has one budget a page. Nesting costs the parse of each level more than
    // the one before; tables double the layout with each level.
    const QByteArray tables = "<table><tr><td>";
    const QByteArray tablesEnd = "</td></tr></table>";
    const QString tooDeepTables =
        "Tables are nested more than 8 deep here; the rest of the text is left out.";
    const QString tooDeep =
        "The text is nested more than 100 deep here; the rest of it is left out.";
    QTest::newRow("page: tables nested 24 deep")
        << "HTML page" << nested(tables, tablesEnd, 24) << tooDeepTables << qint64(200) << 60;
    QTest::newRow("text entry: tables nested 24 deep")
        << "text entry" << nested(tables, tablesEnd, 24) << tooDeepTables << qint64(200) << 60;
    QTest::newRow("errata note: tables nested 24 deep")
        << "errata note" << nested(tables, tablesEnd, 24) << tooDeepTables << qint64(200) << 60;
    QTest::newRow("page: 8,000 nested lists")
        << "HTML page" << nested("<ul><li>", "</li></ul>", 8000) << tooDeep << qint64(200) << 5;
    QTest::newRow("page: 13,000 nested blocks")
        << "HTML page" << nested("<div>", "</div>", 13000) << tooDeep << qint64(200) << 5;
    QTest::newRow("page: a style sheet importing itself 1,000 times")
        << "HTML page"
        << QByteArray("<html><head><link type=\"text/css\" href=\"@SCRATCH@/i.css\"></head>"
                      "<body><p>After</p></body></html>")
        << "After" << qint64(200) << 60;
    QTest::newRow("page: a 16 Mpixel picture shown 50 times") << "HTML page" << [] {
        QByteArray pictures;
        for (int n = 1; n <= 50; ++n)
            pictures += "<img src=\"@SCRATCH@/big.png?" + QByteArray::number(n) + "\">";
        return pictures + "<p>After</p>";
    }() << "After" << qint64(400) << 60;
    QTest::newRow("page: an SVG picture drawing a pipe in")
        << "HTML page" << pictureRow("@SCRATCH@/fifo.svg") << "After" << qint64(200) << 60;
    QTest::newRow("text entry: an SVG data address drawing a pipe in")
        << "text entry"
        << "<p>Before</p><img src=\"data:image/svg+xml;utf8," + svgOfFifo("@SCRATCH@/fifo.png") +
               "\"><p>After</p>"
        << "After" << qint64(200) << 60;
    QTest::newRow("page: a progressive JPEG of 20,000 scans")
        << "HTML page" << pictureRow("@SCRATCH@/scans.jpg") << "After" << qint64(200) << 60;
}

void TestHostileDisplay::windowAnswersWhateverItShows()
{
    QFETCH(QString, driver);
    QFETCH(QByteArray, input);
    QFETCH(QString, shown);
    QFETCH(qint64, peakGrowthMB);
    QFETCH(int, hangSeconds);
    // Alone in a process of its own: a row that hangs or runs out of memory fails by itself.
    if (!ChildRow::inChild())
        return ChildRow::verifyPassed(
            *this, {hangSeconds + childSetUpSeconds, peakGrowthMB + childBaseMemoryMB});
    const Driver show = TestHostileDisplay::driver(driver);
    QVERIFY2(show, qPrintable(driver));
    const MessageCapture messages;
    // What the look-up window takes once, whatever it shows (its fonts, the spelling
    // dictionary), it takes before the row's input comes: the row measures what the input costs.
    if (const QByteArray ordinary = ordinaryInput(driver); !ordinary.isEmpty())
        (this->*show)(ordinary);
    QVERIFY(ProcessProbe::resetPeakMemory());
    const qint64 before = ProcessProbe::peakMemoryKB();
    QString shownText;
    {
        const HangWatchdog watchdog(QTest::currentDataTag(), hangSeconds);
        shownText = (this->*show)(input);
    }
    const qint64 growthMB = (ProcessProbe::peakMemoryKB() - before) >> 10;
    QVERIFY2(shownText.contains(shown), qPrintable(shownText.left(200)));
    QVERIFY2(growthMB <= peakGrowthMB, qPrintable(QString::number(growthMB) + " MB"));
}

// Markup, style sheets and pictures cost the layout little: pages of a few hundred KB of them
// are shown to their last word, with their style.
void TestHostileDisplay::ordinaryPagesAreShownWhole_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QByteArray>("input");
    const QByteArray lastRed = "<style>.last { color: #ff0000; }</style>";
    QByteArray ocrPage = "<html><head><meta name='ocr-system' content='tesseract'>" + lastRed +
                         "</head><body>"
                         "<div class='ocr_page' title='bbox 0 0 2480 3508'><p class='ocr_par'>";
    for (int line = 0; line < 200; ++line)
        ocrPage += ocrLine(line);
    ocrPage += "</p></div>";
    const QByteArray end = "<p>closing words of the <span class='last'>omega</span></p>";
    QTest::newRow("page: an OCR page of 2,000 styled words")
        << "HTML page" << ocrPage + end + "</body></html>";
    QTest::newRow("page: 1,100 style rules in its head")
        << "HTML page"
        << "<html><head><style>" + styleRules(1100) + "</style></head><body>" +
               QByteArray("<p class='rule7'>a line of the page</p>").repeated(200) + end +
               "</body></html>";
    QTest::newRow("page: a picture as a data address")
        << "HTML page"
        << lastRed + "<p>Before</p><img src=\"data:image/png;base64," + noisyPng().toBase64() +
               "\">" + end;
    QTest::newRow("page: a linked style sheet over 64 KB")
        << "HTML page"
        << "<html><head><link type=\"text/css\" href=\"@SCRATCH@/long.css\"></head><body>"
           "<p>Before</p>" +
               end + "</body></html>";
    QTest::newRow("text entry: 40 KB of text")
        << "text entry"
        << lastRed + QByteArray("love, like; fall in love with; be fond of. ").repeated(1000) + end;
    QTest::newRow("text entry: an OCR page") << "text entry" << ocrPage + end;
}

void TestHostileDisplay::ordinaryPagesAreShownWhole()
{
    QFETCH(QString, driver);
    QFETCH(QByteArray, input);
    const MessageCapture messages;
    const QString shown = (this->*TestHostileDisplay::driver(driver))(input);
    QVERIFY2(shown.endsWith(QStringLiteral("closing words of the omega")),
             qPrintable(shown.right(200)));
    QTextBrowser *viewer = driver == u"HTML page" ? m_shownIn->Viewer_html() : m_shownIn->TextHV();
    QTextCursor word = viewer->document()->find(QStringLiteral("omega"));
    word.setPosition(word.selectionEnd() - 1);
    word.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    QCOMPARE(word.charFormat().foreground().color(), QColor(0xff, 0, 0));
}

LEXVANE_REGISTER_TEST(TestHostileDisplay)
#include "tst_hostiledisplay.moc"
