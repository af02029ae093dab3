#include "testdictserver.h"

#include <csignal>
#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <sys/prctl.h>

namespace {

QString findProgram(const QString &name)
{
    const QString onPath = QStandardPaths::findExecutable(name);
    return onPath.isEmpty() ? QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/local/sbin"})
                            : onPath;
}

} // namespace

TestDictServer::TestDictServer(const Entries &entries)
{
    // dictd started as root reads the database as its own unprivileged user.
    QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ReadOther |
                                            QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    if (makeDatabase(entries) && writeConfig() && start() && !answers())
        m_error = "dictd does not answer: " + QString::fromLocal8Bit(m_dictd.readAll());
}

TestDictServer::~TestDictServer()
{
    stop();
}

void TestDictServer::stop()
{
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
    process.start(dictfmt, {"-j", "--utf8", "--allchars", "--quiet", "-s", "Test words", "-u",
                            "tests", "test"});
    process.write(source);
    process.closeWriteChannel();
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
    m_port = freePort();
    m_dictd.setProcessChannelMode(QProcess::MergedChannels);
    m_dictd.setStandardInputFile(QProcess::nullDevice());
    // Should the tests die, the server goes with them (while it runs as the tests' user).
    m_dictd.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_dictd.start(dictd,
                  {"-c", path("dictd.conf"), "--listen-to", "127.0.0.1", "-p",
                   QString::number(m_port), "--pid-file", path("dictd.pid"), "-d", "nodetach"});
    if (!m_dictd.waitForStarted(10000)) {
        m_error = "dictd does not start: " + m_dictd.errorString();
        return false;
    }
    return true;
}

bool TestDictServer::answers()
{
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && m_dictd.state() == QProcess::Running) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        if (socket.waitForConnected(500) && socket.waitForReadyRead(2000))
            return socket.readLine().startsWith("220");
        QThread::msleep(50);
    }
    return false;
}
