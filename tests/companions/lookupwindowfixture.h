#pragma once

#include "testdictserver.h"

#include <memory>
#include <QTemporaryDir>

// What every look-up window test class sets up: a real dictd when the class needs one,
// and a fresh preferences folder for every test function.
class LookupWindowFixture
{
public:
    // Empty when the server answers; otherwise what went wrong.
    QString startServer(const TestDictServer::Entries &entries);
    void stopServer() { m_server.reset(); }
    // Searches ask the server, or a port where nothing listens when there is none.
    void beginTest();
    // The DICT server setting names this port on the local host; the answers are awaited
    // that long.
    void useServer(quint16 port, int timeoutMs);
    // Closes the look-up window that the test left open.
    void endTest();
    QString preferencesFile(const QString &name) const { return m_preferences->filePath(name); }

private:
    std::unique_ptr<TestDictServer> m_server;
    std::unique_ptr<QTemporaryDir> m_preferences;
};
