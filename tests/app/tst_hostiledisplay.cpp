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
#include "platform/messagesink.h"
#include "shellfixture.h"
#include "spelling/spellinghighlighter.h"

#include <memory>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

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

private:
    // Hands the input to a window and returns the text the window shows for it, laid out.
    using Driver = QString (TestHostileDisplay::*)(const QByteArray &input);
    static Driver driver(const QString &name);

    QString showDictAnswer(const QByteArray &answer);
    QString showAnalysis(const QByteArray &script);
    QString showSpelledText(const QByteArray &text);
    QString lookUpText(const QByteArray &text);
    QString pasteText(const QByteArray &text);
    DictionaryAppWindow &openLookupWindow();
    QString lookUpAndShow(bool latin, const QString &text = QStringLiteral("amo"));
    void useDictServer(const ScriptedDictServer &server);

    std::unique_ptr<ShellFixture> m_shell;
    // It carries the shell's menus: it closes before the shell goes.
    QPointer<DictionaryAppWindow> m_lookupWindow;
    // The stand-in analyser and the temporary files of the windows lie here.
    std::unique_ptr<QTemporaryDir> m_scratch;
    std::unique_ptr<EnvironmentOverride> m_tempFolder;
};

namespace {

// Lays out the whole document, as showing its end would.
QString laidOutText(QTextEdit &viewer)
{
    viewer.document()->size();
    viewer.grab();
    return viewer.toPlainText();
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
        {QStringLiteral("DICT answer"), &TestHostileDisplay::showDictAnswer},
        {QStringLiteral("analysis"), &TestHostileDisplay::showAnalysis},
        {QStringLiteral("spelled text"), &TestHostileDisplay::showSpelledText},
        {QStringLiteral("DICT look-up text"), &TestHostileDisplay::lookUpText},
        {QStringLiteral("pasted text"), &TestHostileDisplay::pasteText},
    };
    return drivers.value(name);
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

LEXVANE_REGISTER_TEST(TestHostileDisplay)
#include "tst_hostiledisplay.moc"
