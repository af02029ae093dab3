#pragma once

#include <functional>
#include <QString>

// Where the companion windows' Yes/No questions go: a modal message box unless a test
// (or the shell) puts its own answerer in place.
class YesNoQuestion
{
public:
    using Handler = std::function<bool(const QString &text, const QString &title)>;

    // True when the answer is Yes.
    static bool ask(const QString &text, const QString &title);
    // Returns the handler that was in place.
    static Handler setHandler(Handler handler);
};
