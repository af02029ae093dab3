#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <QObject>
#include <QString>

// Test classes of one area register themselves, and one shared main runs them all, so
// that each area builds to a single executable without a hand-written main.
namespace TestRegistry {

using Factory = std::function<std::unique_ptr<QObject>()>;

bool add(const char *className, Factory factory);
// A class that runs only when the environment variable classVariable() names it.
bool addOnRequest(const char *className, Factory factory);
// With goOnAfterCrashVariable() set, as CTest sets it, a whole run (no arguments) runs in a child
// process, so that a test function that ends the process, by a crash or Qt Test's time limit,
// fails by itself: the next child runs the functions after it. nullopt in the process that is to
// run the tests itself. The copies of the test program that tests start run unsupervised.
std::optional<int> superviseWholeRun(int argc, char **argv);
QString goOnAfterCrashVariable();
// Runs every registered test class, or only the one that classVariable() names, under the
// watch for unexpected dialogs; 0 when all passed.
int runAll(int argc, char **argv);
QString classVariable();

} // namespace TestRegistry

#define LEXVANE_REGISTER_TEST(TestClass)                                                           \
    namespace {                                                                                    \
    const bool registered##TestClass =                                                             \
        TestRegistry::add(#TestClass, [] { return std::make_unique<TestClass>(); });               \
    }

#define LEXVANE_REGISTER_TEST_ON_REQUEST(TestClass)                                                \
    namespace {                                                                                    \
    const bool registered##TestClass =                                                             \
        TestRegistry::addOnRequest(#TestClass, [] { return std::make_unique<TestClass>(); });      \
    }
