#pragma once

#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A real dictd serving a small database made with dictfmt, on a free loopback port, for
// as long as the object lives: it is stopped whatever the outcome of the tests.
class TestDictServer
{
public:
    using Entries = QList<QPair<QString, QString>>; // headword, definition

    explicit TestDictServer(const Entries &entries);
    ~TestDictServer();
    TestDictServer(const TestDictServer &) = delete;
    TestDictServer &operator=(const TestDictServer &) = delete;

    // Empty when the server answers; otherwise what went wrong.
    QString error() const { return m_error; }
    quint16 port() const { return m_port; }
    void stop();

    // A loopback port on which nothing listens at the time of the call.
    static quint16 freePort();

private:
    bool makeDatabase(const Entries &entries);
    bool writeConfig();
    bool start();
    bool answers();
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QProcess m_dictd;
    quint16 m_port = 0;
    QString m_error;
};
