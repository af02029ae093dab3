#include "common/testregistry.h"

#include <QTest>
#include <vector>

namespace TestRegistry {

namespace {

std::vector<Factory> &factories()
{
    static std::vector<Factory> registered;
    return registered;
}

} // namespace

bool add(Factory factory)
{
    factories().push_back(std::move(factory));
    return true;
}

int runAll(int argc, char **argv)
{
    int failures = 0;
    for (const Factory &factory : factories()) {
        const std::unique_ptr<QObject> test = factory();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}

} // namespace TestRegistry
