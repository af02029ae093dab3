#include "lookupwindowfixture.h"

#include "companions/companionshell.h"
#include "companions/dictionaryappwindow.h"
#include "lookupwindowtesting.h"

QString LookupWindowFixture::startServer(const TestDictServer::Entries &entries)
{
    m_server = std::make_unique<TestDictServer>(entries);
    return m_server->error();
}

void LookupWindowFixture::beginTest()
{
    m_preferences = std::make_unique<QTemporaryDir>();
    CompanionShell::setPreferencesFolder(m_preferences->path());
    const quint16 port = m_server ? m_server->port() : TestDictServer::freePort();
    DictionaryAppWindow::setDictServer({"127.0.0.1", port, 5000});
}

void LookupWindowFixture::endTest()
{
    LookupWindowTesting::closeLookupWindow();
}
