/*
 * Builds a temporary tree with a dictionary folder Dic, a folder outside it, links pointing in and
 * out, links to device and process files and a named pipe, then checks the verdict
 * RequestPolicy::check gives for each address and that allows agrees with it. A last table feeds
 * very long and very deep names, checking that they are judged quickly and that names just within
 * the system's path and name bounds still pass.
 */
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "platform/requestpolicy.h"

#include <climits>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

// A page from a dictionary reads the dictionary's own files and nothing else, decided before
// anything is opened.
class TestRequestPolicy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void check_data();
    void check();
    void withoutARootOnlyDataAddressesPass();
    void longNamesAreCheckedAtOnce_data();
    void longNamesAreCheckedAtOnce();

private:
    QTemporaryDir m_folder;
};

// Lets QTest columns and QFETCH hold the Verdict enum.
Q_DECLARE_METATYPE(RequestPolicy::Verdict)

namespace {

// A name below the folder that makes a path of exactly that many bytes, in parts of at most
// 200 letters.
QString nameForPathOf(const QString &folder, qsizetype bytes)
{
    QString path = folder;
    // Adds parts of a slash and 200 letters, 201 bytes each, while the path is more than 202 bytes
    // short of the target, then fills the rest with p's; with a 30-byte folder and a 100-byte
    // target no part is added, the slash makes 31 bytes and 69 p's reach 100.
    while (QFile::encodeName(path).size() + 202 < bytes)
        path += u'/' + QString(200, u'd');
    path += u'/';
    path += QString(bytes - QFile::encodeName(path).size(), u'p');
    // Returns only what follows the folder and its slash, since callers put the folder back in
    // front.
    return path.mid(folder.size() + 1);
}

} // namespace

void TestRequestPolicy::initTestCase()
{
    const QString root = m_folder.filePath(QStringLiteral("Dic"));
    const QString outside = m_folder.filePath(QStringLiteral("outside"));
    TestFiles::makeFile(root + QStringLiteral("/mImg/0001.html"));
    TestFiles::makeFile(root + QStringLiteral("/mImg/a.png"));
    TestFiles::makeFolder(root + QStringLiteral("/sub"));
    TestFiles::makeFile(outside + QStringLiteral("/secret.html"));
    TestFiles::makeFile(outside + QStringLiteral("/text.html"));
    TestFiles::makeFile(m_folder.filePath(QStringLiteral("Dic2/page.html")));
    TestFiles::makeLink(root + QStringLiteral("/mImg/0001.html"),
                        root + QStringLiteral("/mImg/inside-link.html"));
    TestFiles::makeLink(outside + QStringLiteral("/secret.html"),
                        root + QStringLiteral("/mImg/outside-link.html"));
    // Links to an endless device and to a process file, both named like pictures inside the
    // dictionary.
    TestFiles::makeLink(QStringLiteral("/dev/zero"), root + QStringLiteral("/mImg/zero.png"));
    TestFiles::makeLink(QStringLiteral("/proc/self/status"),
                        root + QStringLiteral("/mImg/status.png"));
    // A named pipe shaped like a picture: reading it would wait for a writer, so it must be
    // refused.
    QCOMPARE(::mkfifo(QFile::encodeName(root + QStringLiteral("/mImg/fifo.png")).constData(), 0600),
             0);
}

void TestRequestPolicy::check_data()
{
    // "@" stands for the folder that holds the dictionary "Dic" and the folder "outside".
    QTest::addColumn<QString>("url");
    QTest::addColumn<RequestPolicy::Verdict>("verdict");
    using V = RequestPolicy::Verdict;
    QTest::newRow("a page") << "file://@/Dic/mImg/0001.html" << V::Allowed;
    QTest::newRow("a picture") << "file://@/Dic/mImg/a.png" << V::Allowed;
    QTest::newRow("a link to a page inside") << "file://@/Dic/mImg/inside-link.html" << V::Allowed;
    QTest::newRow("a link to a file outside")
        << "file://@/Dic/mImg/outside-link.html" << V::Refused;
    // A path whose .. parts leave the root is refused, whether the dots are written out or
    // percent-encoded.
    QTest::newRow("climbing out") << "file://@/Dic/mImg/../../outside/secret.html" << V::Refused;
    QTest::newRow("climbing out, encoded")
        << "file://@/Dic/mImg/%2E%2E/%2E%2E/outside/secret.html" << V::Refused;
    // Dic2 begins with the same letters as Dic, so only a comparison by whole path parts refuses
    // it.
    QTest::newRow("a folder beginning with the root's name")
        << "file://@/Dic2/page.html" << V::Refused;
    QTest::newRow("a pipe") << "file://@/Dic/mImg/fifo.png" << V::Refused;
    QTest::newRow("a link to /dev/zero") << "file://@/Dic/mImg/zero.png" << V::Refused;
    QTest::newRow("a link into /proc") << "file://@/Dic/mImg/status.png" << V::Refused;
    QTest::newRow("/dev/zero") << "file:///dev/zero" << V::Refused;
    QTest::newRow("/proc/self/status") << "file:///proc/self/status" << V::Refused;
    // Folders are refused, the root itself included.
    QTest::newRow("a folder inside") << "file://@/Dic/sub" << V::Refused;
    QTest::newRow("the root folder") << "file://@/Dic" << V::Refused;
    // A missing file under the root gives Missing, even below missing folders, while a missing
    // file outside stays Refused.
    QTest::newRow("a missing page inside") << "file://@/Dic/mImg/0009.html" << V::Missing;
    QTest::newRow("a missing page in a missing folder inside")
        << "file://@/Dic/mImg/library/a/0009.html" << V::Missing;
    QTest::newRow("a missing page outside") << "file://@/outside/0009.html" << V::Refused;
    QTest::newRow("a file on another host") << "file://server@/Dic/mImg/a.png" << V::Refused;
    QTest::newRow("a web address") << "http://example.com/a.png" << V::Refused;
    QTest::newRow("a secure web address") << "https://example.com/a.css" << V::Refused;
    QTest::newRow("a data address") << "data:image/png;base64,AAAA" << V::Allowed;
    // allowFile admits that one file; its neighbour in the same folder stays refused.
    QTest::newRow("the file allowed besides") << "file://@/outside/text.html" << V::Allowed;
    QTest::newRow("beside the file allowed besides")
        << "file://@/outside/secret.html" << V::Refused;
}

void TestRequestPolicy::check()
{
    QFETCH(QString, url);
    QFETCH(RequestPolicy::Verdict, verdict);
    RequestPolicy policy(m_folder.filePath(QStringLiteral("Dic")));
    policy.allowFile(m_folder.filePath(QStringLiteral("outside/text.html")));
    // Each @ in the row's address becomes the temporary folder's path.
    const QUrl address(url.replace(u'@', m_folder.path()));
    QCOMPARE(policy.check(address), verdict);
    // allows is true for Allowed alone, so Missing and TooLong count as not allowed.
    QCOMPARE(policy.allows(address), verdict == RequestPolicy::Verdict::Allowed);
}

void TestRequestPolicy::withoutARootOnlyDataAddressesPass()
{
    // With no root, file addresses are refused and only data addresses pass.
    const RequestPolicy policy;
    QCOMPARE(policy.check(QUrl::fromLocalFile(m_folder.filePath(QStringLiteral("Dic/mImg/a.png")))),
             RequestPolicy::Verdict::Refused);
    QCOMPARE(policy.check(QUrl(QStringLiteral("data:text/html,<p>x</p>"))),
             RequestPolicy::Verdict::Allowed);
}

void TestRequestPolicy::longNamesAreCheckedAtOnce_data()
{
    // Relative to the dictionary's folder; made as a file when it is to be there.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("made");
    QTest::addColumn<RequestPolicy::Verdict>("verdict");
    using V = RequestPolicy::Verdict;
    // NAME_MAX - 4 letters plus .png makes a name exactly NAME_MAX bytes long, the longest one
    // part may be; adding x makes it one byte too long.
    const QString longest = QString(NAME_MAX - 4, u'n') + QStringLiteral(".png");
    // Folders of 200 letters down to just under the system's bound on a whole path.
    const qsizetype room = PATH_MAX - 1 - QFile::encodeName(m_folder.path()).size() - 20;
    QString deep = QStringLiteral("deep");
    // Adds parts of 201 bytes while one more part and the closing /p.png of six bytes still fit
    // under room.
    while (deep.size() + 201 + 6 < room)
        deep += u'/' + QString(200, u'd');
    deep += QStringLiteral("/p.png");
    const QString root = m_folder.filePath(QStringLiteral("Dic"));
    QTest::newRow("33,000 letters")
        << "mImg/" + QString(33'000, u'a') + "/p.png" << false << V::TooLong;
    QTest::newRow("10,000 short folders")
        << "mImg/" + QStringLiteral("a/").repeated(10'000) + "p.png" << false << V::TooLong;
    QTest::newRow("a name one letter past the system's")
        << "mImg/" + longest + u'x' << false << V::TooLong;
    // A path of exactly PATH_MAX bytes leaves no room for the terminating null and is TooLong; one
    // byte less is judged normally.
    QTest::newRow("a path as long as the system's bound")
        << nameForPathOf(root, PATH_MAX) << false << V::TooLong;
    QTest::newRow("a missing picture one byte within the system's bound")
        << nameForPathOf(root, PATH_MAX - 1) << false << V::Missing;
    QTest::newRow("a picture one byte within the system's bound")
        << nameForPathOf(root, PATH_MAX - 1) << true << V::Allowed;
    // 3,800 bytes of a/ parts: very deep, yet still within the bound.
    QTest::newRow("1,900 short folders, just inside the system's bound")
        << "mImg/" + QStringLiteral("a/").repeated(1'900) + "p.png" << false << V::Missing;
    QTest::newRow("a picture with the longest name") << "mImg/" + longest << true << V::Allowed;
    QTest::newRow("a picture at the end of the longest path") << deep << true << V::Allowed;
    // Drops p.png and names q.png instead, which is never made.
    QTest::newRow("a missing picture at the end of the longest path")
        << deep.chopped(5) + "q.png" << false << V::Missing;
}

// However long the name, a check takes no longer than a glance at it; ordinary names up to
// the system's bounds pass whole.
void TestRequestPolicy::longNamesAreCheckedAtOnce()
{
    QFETCH(QString, name);
    QFETCH(bool, made);
    QFETCH(RequestPolicy::Verdict, verdict);
    const QString root = m_folder.filePath(QStringLiteral("Dic"));
    // The file is made before the policy is built so that rows expecting Allowed find it.
    if (made)
        TestFiles::makeFile(root + u'/' + name);
    const RequestPolicy policy(root);
    const QUrl address = QUrl::fromLocalFile(root + u'/' + name);
    // The verdict is checked twenty times and the time averaged, so one slow call does not decide
    // alone.
    constexpr int checks = 20;
    QElapsedTimer clock;
    clock.start();
    for (int n = 0; n < checks; ++n)
        QCOMPARE(policy.check(address), verdict);
    const double msPerCheck = double(clock.nsecsElapsed()) / 1e6 / checks;
    qInfo("%s: %.3f ms a check", QTest::currentDataTag(), msPerCheck);
    // An average of half a second or more per check fails the row.
    QVERIFY2(msPerCheck < 500, qPrintable(QString::number(msPerCheck)));
}

LEXVANE_REGISTER_TEST(TestRequestPolicy)
#include "tst_requestpolicy.moc"
