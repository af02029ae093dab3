#include "app/lexvane.h"
#include "common/testregistry.h"
#include "common/testtemporaryfolder.h"

#include <vector>

// The shell is tested under the program's own application object, so that its failure
// guard, its message boxes and its signal handling are the ones at work. This main takes the
// place of the shared test main. The test library's crash handler stays out: it would take
// the place of the program's own handlers of SIGINT and SIGTERM (the sanitizers still report
// a crash with its stack).
int main(int argc, char **argv)
{
    const TestTemporaryFolder temporaryFolder;
    QCoreApplication::addLibraryPath(QStringLiteral(LEXVANE_PLUGIN_BUILD_DIR));
    Lexvane app(argc, argv);
    std::vector<char *> arguments(argv, argv + argc);
    char noCrashHandler[] = "-nocrashhandler";
    arguments.push_back(noCrashHandler);
    arguments.push_back(nullptr);
    return TestRegistry::runAll(argc + 1, arguments.data());
}
