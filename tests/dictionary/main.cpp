/*
 * Runs three test objects in turn under one QGuiApplication and exits with 1 when any reports a
 * failure.
 */
#include <memory>
#include <QGuiApplication>
#include <QObject>
#include <QTest>
#include <vector>

std::unique_ptr<QObject> makeOpeningTest();
std::unique_ptr<QObject> makeBackwardListsTest();
std::unique_ptr<QObject> makePageIndexTest();

// The fixtures draw text into PDFs and pictures, which needs a QGuiApplication.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    std::vector<std::unique_ptr<QObject>> tests;
    tests.push_back(makeOpeningTest());
    tests.push_back(makeBackwardListsTest());
    tests.push_back(makePageIndexTest());
    int failures = 0;
    for (const auto &test : tests)
        failures += QTest::qExec(test.get(), argc, argv);
    return failures == 0 ? 0 : 1;
}
