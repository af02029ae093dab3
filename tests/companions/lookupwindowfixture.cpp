/*
 * Pairs an optional dictd with a preferences folder made fresh for each test: beginTest points the
 * shell at a new folder and writes the DICT server setting into it, and endTest closes the window.
 * startServer must come before beginTest for searches to reach the server.
 */
#include "lookupwindowfixture.h"

#include "common/testfiles.h"
#include "companions/companionshell.h"
#include "companions/dictionaryappwindow.h"
#include "companions/dictserversetting.h"
#include "lookupwindowtesting.h"

using TestFiles::makeFile;

QString LookupWindowFixture::startServer(const TestDictServer::Entries &entries)
{
    m_server = std::make_unique<TestDictServer>(entries);
    return m_server->error();
}

void LookupWindowFixture::beginTest()
{
    m_preferences = std::make_unique<QTemporaryDir>();
    CompanionShell::setPreferencesFolder(m_preferences->path());
    // Without a server, a free port where nothing listens, so searches find no server at all;
    // answers are awaited 5000 ms.
    useServer(m_server ? m_server->port() : TestDictServer::freePort(), 5000);
}

void LookupWindowFixture::useServer(quint16 port, int timeoutMs)
{
    makeFile(preferencesFile(DictServerSetting::fileName()),
             QByteArray("127.0.0.1\n") + QByteArray::number(port) + '\n');
    DictionaryAppWindow::setDictTimeout(timeoutMs);
}

void LookupWindowFixture::endTest()
{
    LookupWindowTesting::closeLookupWindow();
}
