#include "common/environmentoverride.h"
#include "common/hostileinputs.h"
#include "common/processprobe.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "platform/messagesink.h"
#include "platform/urlopener.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Stands in for xdg-open: notes its process id and arguments, waits until the test lets it
// go, then ends with the exit code given.
QByteArray standIn(int exitCode)
{
    return "#!/bin/sh\n"
           "echo $$ > \"$0.pid\"\n"
           "printf '%s\\n' \"$@\" > \"$0.args\"\n"
           "while [ ! -e \"$0.go\" ]; do sleep 0.05; done\n"
           "exit " +
           QByteArray::number(exitCode) + "\n";
}

} // namespace

class TestUrlOpener : public QObject
{
    Q_OBJECT

private slots:
    void xdgOpenTellsWhetherTheAddressOpened_data();
    void xdgOpenTellsWhetherTheAddressOpened();
};

void TestUrlOpener::xdgOpenTellsWhetherTheAddressOpened_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("told");
    QTest::newRow("no method available") << 3 << true;
    QTest::newRow("opened") << 0 << false;
}

// The address goes to xdg-open as one argument, the caller goes on while xdg-open runs, and
// only a failing xdg-open is told to the user, once it has ended.
void TestUrlOpener::xdgOpenTellsWhetherTheAddressOpened()
{
    QFETCH(int, exitCode);
    QFETCH(bool, told);
    const QTemporaryDir bin;
    const QString xdgOpen = bin.filePath(QStringLiteral("xdg-open"));
    TestFiles::makeProgram(xdgOpen, standIn(exitCode));
    const EnvironmentOverride path("PATH", bin.path() + u':' + qEnvironmentVariable("PATH"));
    const QUrl url(QStringLiteral("https://example.org/a b?q=\u00e9&r='$(x)'"));
    const MessageCapture messages;
    {
        const HangWatchdog watchdog("opening an address while xdg-open waits", 30);
        UrlOpener::open(url);
    }

    QTRY_COMPARE(TestFiles::fileBytes(xdgOpen + QStringLiteral(".args")),
                 url.toString(QUrl::FullyEncoded).toUtf8() + '\n');
    QCOMPARE(messages.messages(), QStringList());
    TestFiles::makeFile(xdgOpen + QStringLiteral(".go"), {});
    if (told) {
        QTRY_COMPARE(messages.messages().size(), 1);
        QVERIFY2(messages.messages().first().startsWith(QStringLiteral("Could not open \"") +
                                                        url.toDisplayString() + u'"'),
                 qPrintable(messages.messages().first()));
    } else {
        const qint64 standInId =
            TestFiles::fileBytes(xdgOpen + QStringLiteral(".pid")).trimmed().toLongLong();
        QTRY_VERIFY(ProcessProbe::processGone(standInId));
        QTest::qWait(200);
        QCOMPARE(messages.messages(), QStringList());
    }
}

LEXVANE_REGISTER_TEST(TestUrlOpener)
#include "tst_urlopener.moc"
