#pragma once

#include <optional>
#include <QByteArray>
#include <QString>

// Changes an environment variable while it lives, then puts back what was there before.
class EnvironmentOverride
{
public:
    // Sets the variable to the path, as the file system spells it ("" gives an empty value).
    EnvironmentOverride(const char *name, const QString &path);
    // Removes the variable.
    explicit EnvironmentOverride(const char *name);
    ~EnvironmentOverride();
    EnvironmentOverride(const EnvironmentOverride &) = delete;
    EnvironmentOverride &operator=(const EnvironmentOverride &) = delete;

private:
    const char *m_name;
    std::optional<QByteArray> m_previous;
};
