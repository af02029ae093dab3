/*
 * Creates three test objects with their factories, runs each through QTest::qExec with the same
 * arguments, and exits with 1 if any reported failures, else 0.
 */
#include <memory>
#include <QCoreApplication>
#include <QObject>
#include <QTest>
#include <vector>

std::unique_ptr<QObject> makeTransformsTest();
std::unique_ptr<QObject> makeFiModuleTest();
std::unique_ptr<QObject> makeModuleSetUpTest();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::vector<std::unique_ptr<QObject>> tests;
    tests.push_back(makeTransformsTest());
    tests.push_back(makeFiModuleTest());
    tests.push_back(makeModuleSetUpTest());
    int failures = 0;
    for (const auto &test : tests)
        failures += QTest::qExec(test.get(), argc, argv);
    return failures == 0 ? 0 : 1;
}
