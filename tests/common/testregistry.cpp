#include "common/testregistry.h"

#include "common/dialogwatch.h"

#include <QTest>
#include <vector>

namespace TestRegistry {

namespace {

struct Registered
{
    QString className;
    Factory factory;
    bool onRequest = false;
};

std::vector<Registered> &registered()
{
    static std::vector<Registered> all;
    return all;
}

} // namespace

bool add(const char *className, Factory factory)
{
    registered().push_back({QString::fromLatin1(className), std::move(factory), false});
    return true;
}

bool addOnRequest(const char *className, Factory factory)
{
    registered().push_back({QString::fromLatin1(className), std::move(factory), true});
    return true;
}

QString classVariable()
{
    return QStringLiteral("LEXVANE_TEST_CLASS");
}

int runAll(int argc, char **argv)
{
    const QString requested = qEnvironmentVariable(qPrintable(classVariable()));
    DialogWatch::install();
    int failures = 0;
    for (const Registered &each : registered()) {
        if (requested.isEmpty() ? each.onRequest : requested != each.className)
            continue;
        const std::unique_ptr<QObject> test = each.factory();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}

} // namespace TestRegistry
