#pragma once

#include <functional>
#include <memory>
#include <QObject>

// Test classes of one area register themselves, and one shared main runs them all, so
// that each area builds to a single executable without a hand-written main.
namespace TestRegistry {

using Factory = std::function<std::unique_ptr<QObject>()>;

bool add(Factory factory);
// Runs every registered test class; 0 when all passed.
int runAll(int argc, char **argv);

} // namespace TestRegistry

#define LEXVANE_REGISTER_TEST(TestClass)                                                           \
    namespace {                                                                                    \
    const bool registered##TestClass =                                                             \
        TestRegistry::add([] { return std::make_unique<TestClass>(); });                           \
    }
