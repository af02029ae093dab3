#include "common/testtemporaryfolder.h"

#include <QDir>
#include <QFile>

TestTemporaryFolder::TestTemporaryFolder()
    : m_folder(QDir::tempPath() + QStringLiteral("/lexvane-tests-XXXXXX"))
{
    if (!m_folder.isValid())
        return;
    // Helpers that run as another user (dictd, as "nobody") reach the folders inside that they
    // are given, but cannot list this one.
    QFile::setPermissions(m_folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ExeGroup | QFile::ExeOther);
    m_variable = std::make_unique<EnvironmentOverride>("TMPDIR", m_folder.path());
}
