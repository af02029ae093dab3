#include "common/testtemporaryfolder.h"

#include <QDir>

TestTemporaryFolder::TestTemporaryFolder()
    : m_folder(QDir::tempPath() + QStringLiteral("/lexvane-tests-XXXXXX"))
{
    if (m_folder.isValid())
        m_variable = std::make_unique<EnvironmentOverride>("TMPDIR", m_folder.path());
}
