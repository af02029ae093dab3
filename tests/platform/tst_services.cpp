/*
 * Checks the platform services used to run external programs, count PDF pages, show messages,
 * survive thrown failures and find the preferences folder. ToolRunner results carry ok, exitCode,
 * output and errorOutput. The tests require that a program is never run through a shell, that it
 * gets no standard input, and that a time limit stops it. MessageCapture objects nest, and
 * MessageSink::show delivers to the innermost one alive. The XDG_CONFIG_HOME test sets the
 * variable through EnvironmentOverride and restores it when the override goes out of scope.
 */
#include "common/environmentoverride.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "fixtures/pagefiles.h"
#include "platform/handlerguard.h"
#include "platform/ioerror.h"
#include "platform/messagesink.h"
#include "platform/pdfpagecounter.h"
#include "platform/standardfolders.h"
#include "platform/toolrunner.h"

#include <memory>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace TestFiles;

class TestServices : public QObject
{
    Q_OBJECT

private slots:
    void missingProgramFails();
    void failingProgramFails();
    void argumentsReachNoShell_data();
    void argumentsReachNoShell();
    void standardInputIsClosed();
    void slowProgramIsStopped();
    void pdfPageCount();
    void messagesReachTheInnermostCapture();
    void failureTextReachesTheLog();
    void preferencesFolderIsXdgConfig();
};

void TestServices::missingProgramFails()
{
    // A name that is not on the search path must give a failed result rather than throw. find
    // gives an empty path for it, and an empty program name fails as well.
    const ToolRunner::Result result = ToolRunner::run("lexvane-no-such-program", {"-v"});
    QVERIFY(!result.ok);
    QVERIFY(ToolRunner::find("lexvane-no-such-program").isEmpty());
    QVERIFY(!ToolRunner::run(QString(), {}).ok);
}

void TestServices::failingProgramFails()
{
    // false starts normally but exits with status 1, so ok must follow the exit status and not
    // just a successful start.
    const ToolRunner::Result result = ToolRunner::run("false", {});
    QVERIFY(!result.ok);
    QCOMPARE(result.exitCode, 1);

    // ls writes its complaint about the missing folder to standard error, which must land in
    // errorOutput.
    const ToolRunner::Result ls = ToolRunner::run("ls", {"/lexvane-no-such-folder"});
    QVERIFY(!ls.ok);
    QVERIFY(!ls.errorOutput.isEmpty());
}

void TestServices::argumentsReachNoShell_data()
{
    // In each pattern, %1 becomes a marker path. If any shell read the argument, touch would
    // create the marker.
    QTest::addColumn<QString>("argumentPattern");
    QTest::newRow("command substitution") << "$(touch %1)";
    QTest::newRow("backquotes") << "`touch %1`";
    QTest::newRow("separator") << "a; touch %1";
    QTest::newRow("pipe") << "a | touch %1";
}

void TestServices::argumentsReachNoShell()
{
    QFETCH(QString, argumentPattern);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString marker = dir.filePath("x");
    const QString argument = argumentPattern.arg(marker);

    const ToolRunner::Result result = ToolRunner::run("echo", {argument});
    QVERIFY(result.ok);
    // echo must print the argument unchanged plus one newline, so it arrived as a single argument.
    QCOMPARE(QString::fromUtf8(result.output), argument + u'\n');
    QVERIFY(!QFileInfo::exists(marker));
}

void TestServices::standardInputIsClosed()
{
    // cat would wait for input until the time limit if standard input were left open.
    const ToolRunner::Result result = ToolRunner::run("cat", {}, 20000);
    QVERIFY(result.ok);
    QVERIFY(result.output.isEmpty());
}

void TestServices::slowProgramIsStopped()
{
    // The 200 ms limit is far below the 30 s sleep, so the run must stop the program and fail
    // instead of waiting it out.
    const ToolRunner::Result result = ToolRunner::run("sleep", {"30"}, 200);
    QVERIFY(!result.ok);
}

void TestServices::pdfPageCount()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath("01.pdf");
    PageFiles::writePdf(pdf, 3);
    makeFile(dir.filePath("page.pdf"), "This is not a PDF.\n");
    makeFile(dir.filePath("empty.pdf"), "");
    // Opening a named pipe for reading blocks until a writer appears, so the counter must give 0
    // for it without hanging.
    QCOMPARE(mkfifo(QFile::encodeName(dir.filePath("pipe.pdf")).constData(), 0600), 0);
    // One page whose page tree claims 1,048,574.
    makeFile(dir.filePath("claims.pdf"),
             "%PDF-1.4\n"
             "1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
             "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1048574>>endobj\n"
             "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 9 9]>>endobj\n"
             "trailer<</Root 1 0 R>>\n%%EOF\n");

    // One page object listed 20,000 times, and the same list claiming more.
    PageFiles::writeRepeatedPagePdf(dir.filePath("repeated.pdf"), 20000, 20000);
    // This list holds 20,000 entries, but its count claims 90,000. The expected count is the
    // number of entries actually listed.
    PageFiles::writeRepeatedPagePdf(dir.filePath("overclaims.pdf"), 20000, 90000);

    const QtPdfPageCounter counter;
    QCOMPARE(counter.pageCount(pdf), 3);
    // The page tree claims 1,048,574 pages but lists one kid, so the counter must count listed
    // pages and not trust the claim.
    QCOMPARE(counter.pageCount(dir.filePath("claims.pdf")), 1);
    QCOMPARE(counter.pageCount(dir.filePath("repeated.pdf")), 20000);
    QCOMPARE(counter.pageCount(dir.filePath("overclaims.pdf")), 20000);
    // Text that is not a PDF, an empty file, a missing path, a folder and the pipe all count as 0
    // pages.
    QCOMPARE(counter.pageCount(dir.filePath("page.pdf")), 0);
    QCOMPARE(counter.pageCount(dir.filePath("empty.pdf")), 0);
    QCOMPARE(counter.pageCount(dir.filePath("missing.pdf")), 0);
    QCOMPARE(counter.pageCount(dir.path()), 0);
    QCOMPARE(counter.pageCount(dir.filePath("pipe.pdf")), 0);
}

void TestServices::messagesReachTheInnermostCapture()
{
    MessageCapture outer;
    {
        MessageCapture inner;
        // While inner exists it takes the message, so outer receives nothing from this call.
        MessageSink::show("Something wrong.");
        QCOMPARE(inner.messages(), QStringList{"Something wrong."});
    }
    MessageSink::show("Error: mFiMod_OpenThisModule ");
    // Once inner is gone, outer is innermost again and holds only this second message.
    QCOMPARE(outer.messages(), QStringList{"Error: mFiMod_OpenThisModule "});
}

void TestServices::failureTextReachesTheLog()
{
    MessageCapture capture;
    // ignoreMessage also makes the test fail if this warning is never logged. The failure's own
    // text goes to the log.
    QTest::ignoreMessage(QtWarningMsg, "Unhandled failure: cannot write /data/Pref.txt");
    runGuarded([] { throw IoError("cannot write /data/Pref.txt"); });
    QTest::ignoreMessage(QtWarningMsg, "Unhandled failure of an unknown kind");
    // A thrown value of no known kind still gets logged, and run gives back the fallback passed
    // first, here -1.
    QCOMPARE(HandlerGuard::run(-1, []() -> int { throw 42; }), -1);
    // Both failures show the user the same generic line, whatever their detail was.
    QCOMPARE(capture.messages(), QStringList({"Something wrong.", "Something wrong."}));
}

void TestServices::preferencesFolderIsXdgConfig()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    {
        const EnvironmentOverride home("XDG_CONFIG_HOME", dir.path());
        // With XDG_CONFIG_HOME set, the preferences folder is that folder itself, with nothing
        // appended.
        QCOMPARE(StandardFolders::preferences(), FsItem(dir.path()));
    }
    const EnvironmentOverride noHome("XDG_CONFIG_HOME");
    // Without the variable, the folder falls back to .config under the home folder.
    QCOMPARE(StandardFolders::preferences(), FsItem(QDir::homePath() + "/.config"));
}

LEXVANE_REGISTER_TEST(TestServices)

#include "tst_services.moc"
