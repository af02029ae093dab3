#pragma once

#include <QString>
#include <stdexcept>

// The search word is a sound pattern that would cost more to match than a search may spend.
// The user is told so in these words, not as a failure the program did not expect.
class SearchTooCostly : public std::runtime_error
{
public:
    SearchTooCostly() : std::runtime_error(message().toStdString()) {}

    static QString message()
    {
        return QStringLiteral("The search word is a pattern too costly to match.");
    }
};
