#include "common/testregistry.h"
#include "common/testtemporaryfolder.h"

#include <QApplication>

// Every area runs under one application object that can host widgets, pictures, PDFs and the
// web engine of the build.
int main(int argc, char **argv)
{
    // On a crash, Qt Test would print the stack through a debugger, which may never end; the
    // sanitizers' report prints it at once.
    if (!qEnvironmentVariableIsSet("QTEST_DISABLE_STACK_DUMP"))
        qputenv("QTEST_DISABLE_STACK_DUMP", "1");
    const TestTemporaryFolder temporaryFolder;
    if (const std::optional<int> status = TestRegistry::superviseWholeRun(argc, argv))
        return *status;
    QCoreApplication::addLibraryPath(QStringLiteral(LEXVANE_PLUGIN_BUILD_DIR));
    QApplication app(argc, argv);
    return TestRegistry::runAll(argc, argv);
}
