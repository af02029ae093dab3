/*
 * Sets or removes an environment variable for as long as the object lives, keeping any earlier
 * value, an empty one included, and restoring it on destruction.
 */
#include "common/environmentoverride.h"

#include <QFile>

// The delegating constructor first saves and removes the variable; only then is the new value set.
EnvironmentOverride::EnvironmentOverride(const char *name, const QString &path)
    : EnvironmentOverride(name)
{
    qputenv(name, QFile::encodeName(path));
}

EnvironmentOverride::EnvironmentOverride(const char *name) : m_name(name)
{
    if (qEnvironmentVariableIsSet(name))
        m_previous = qgetenv(name);
    qunsetenv(name);
}

EnvironmentOverride::~EnvironmentOverride()
{
    if (m_previous)
        qputenv(m_name, *m_previous);
    else
        qunsetenv(m_name);
}
