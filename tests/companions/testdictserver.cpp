/*
 * Runs a real dictd on a free loopback port. The constructor builds a database from headword and
 * definition pairs with dictfmt in a temporary folder, writes a configuration naming it, starts
 * dictd in the foreground and waits for its 220 greeting. Each step records why it failed in
 * m_error and stops the chain, so error() stays empty only when all of them succeeded. The
 * destructor terminates dictd and kills it if it has not ended after 5 s.
 */
#include "testdictserver.h"

#include <csignal>
#include <grp.h>
#include <pwd.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

QString findProgram(const QString &name)
{
    const QString onPath = QStandardPaths::findExecutable(name);
    // Falls back to the sbin folders, where dictd usually lives and which may be missing from a
    // non-root user's PATH.
    return onPath.isEmpty() ? QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/local/sbin"})
                            : onPath;
}

// Dies with the tests, even when they crash. dictd started as root would change to a user
// of its own, which cancels that, so as root it runs as "nobody" from the start.
void tieToParent(const passwd *nobody)
{
    // Drops supplementary groups, then the group, then the user last: after setuid the process
    // could no longer change its groups. Any failure ends the child with 127 before dictd runs.
    if (nobody && (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
                   ::setuid(nobody->pw_uid) != 0))
        ::_exit(127);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
}

} // namespace

TestDictServer::TestDictServer(const Entries &entries)
{
    // dictd reads the database as an unprivileged user.
    QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ReadOther |
                                            QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    // answers() is only tried once all three steps succeeded; dictd's merged output then becomes
    // the error.
    if (makeDatabase(entries) && writeConfig() && start() && !answers())
        m_error = "dictd does not answer: " + QString::fromLocal8Bit(m_dictd.readAll());
}

TestDictServer::~TestDictServer()
{
    stop();
}

void TestDictServer::stop()
{
    // Returns at once when dictd never started or has already ended, so the destructor can follow
    // an explicit stop.
    if (m_dictd.state() == QProcess::NotRunning)
        return;
    m_dictd.terminate();
    if (!m_dictd.waitForFinished(5000)) {
        m_dictd.kill();
        m_dictd.waitForFinished();
    }
}

quint16 TestDictServer::freePort()
{
    QTcpServer probe;
    // Port 0 lets the system pick any free port; the probe closes when it goes out of scope,
    // leaving the port free for dictd.
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool TestDictServer::makeDatabase(const Entries &entries)
{
    const QString dictfmt = findProgram("dictfmt");
    if (dictfmt.isEmpty()) {
        m_error = "dictfmt is not installed (scripts/install-deps.sh installs it)";
        return false;
    }
    QByteArray source;
    for (const auto &[headword, definition] : entries)
        source += ':' + headword.toUtf8() + ':' + definition.toUtf8() + '\n';
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    // Run in m_dir, so the base name "test" makes test.dict and test.index there, the files the
    // configuration names.
    process.start(dictfmt, {"-j", "--utf8", "--allchars", "--quiet", "-s", "Test words", "-u",
                            "tests", "test"});
    process.write(source);
    process.closeWriteChannel();
    // A timeout and a nonzero exit are both failures, and both record dictfmt's error output.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        m_error = "dictfmt failed: " + QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    return true;
}

bool TestDictServer::writeConfig()
{
    QFile config(path("dictd.conf"));
    const QByteArray text = QStringLiteral("database test { data \"%1\" index \"%2\" }\n")
                                .arg(path("test.dict"), path("test.index"))
                                .toUtf8();
    if (!config.open(QIODevice::WriteOnly) || config.write(text) != text.size()) {
        m_error = "cannot write the dictd configuration";
        return false;
    }
    return true;
}

bool TestDictServer::start()
{
    const QString dictd = findProgram("dictd");
    if (dictd.isEmpty()) {
        m_error = "dictd is not installed (scripts/install-deps.sh installs it)";
        return false;
    }
    const passwd *nobody = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    if (::geteuid() == 0 && !nobody) {
        m_error = "no user \"nobody\" to run dictd as";
        return false;
    }
    const QString runFolder = path("run");
    // As root, dictd runs as nobody and must write its process id file, so the folder is given to
    // that user.
    if (!QDir().mkpath(runFolder) ||
        (nobody && ::chown(QFile::encodeName(runFolder), nobody->pw_uid, nobody->pw_gid) != 0)) {
        m_error = "cannot make the folder for dictd's process id";
        return false;
    }
    m_port = freePort();
    // Merged, so the error from a failed answers() includes whatever dictd wrote on either
    // channel.
    m_dictd.setProcessChannelMode(QProcess::MergedChannels);
    m_dictd.setStandardInputFile(QProcess::nullDevice());
    // Runs in the forked child before exec, so dictd starts already as nobody and with the death
    // signal armed.
    m_dictd.setChildProcessModifier([nobody] { tieToParent(nobody); });
    // "-d nodetach" keeps dictd in the foreground, so QProcess tracks the real server process and
    // terminate reaches it.
    m_dictd.start(dictd, {"-c", path("dictd.conf"), "--listen-to", "127.0.0.1", "-p",
                          QString::number(m_port), "--pid-file", runFolder + "/dictd.pid", "-d",
                          "nodetach"});
    if (!m_dictd.waitForStarted(10000)) {
        m_error = "dictd does not start: " + m_dictd.errorString();
        return false;
    }
    return true;
}

bool TestDictServer::answers()
{
    const QDeadlineTimer deadline(10000);
    // Tries again until dictd replies, dies or 10 s pass, since it may not be listening yet right
    // after it starts.
    while (!deadline.hasExpired() && m_dictd.state() == QProcess::Running) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        if (socket.waitForConnected(500) && socket.waitForReadyRead(2000))
            return socket.readLine().startsWith("220");
        QThread::msleep(50);
    }
    return false;
}
