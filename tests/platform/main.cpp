/*
 * Builds the four tests from their factory functions and runs each with Qt Test under one
 * QGuiApplication. It ends with 1 if any test reported a failure, else 0.
 */
#include <memory>
#include <QGuiApplication>
#include <QObject>
#include <QTest>
#include <vector>

std::unique_ptr<QObject> makeTextLinesTest();
std::unique_ptr<QObject> makeFsItemTest();
std::unique_ptr<QObject> makeNumbersAndTextTest();
std::unique_ptr<QObject> makeServicesTest();

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    std::vector<std::unique_ptr<QObject>> tests;
    tests.push_back(makeTextLinesTest());
    tests.push_back(makeFsItemTest());
    tests.push_back(makeNumbersAndTextTest());
    tests.push_back(makeServicesTest());
    // qExec returns non-zero for a test with failures, so any failing test makes the sum non-zero.
    int failures = 0;
    for (const auto &test : tests)
        failures += QTest::qExec(test.get(), argc, argv);
    return failures == 0 ? 0 : 1;
}
