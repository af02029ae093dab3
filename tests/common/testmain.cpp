#include "common/testregistry.h"
#include "common/testtemporaryfolder.h"

#include <QApplication>

// Every area runs under one application object that can host widgets, pictures, PDFs and the
// web engine of the build.
int main(int argc, char **argv)
{
    const TestTemporaryFolder temporaryFolder;
    QCoreApplication::addLibraryPath(QStringLiteral(LEXVANE_PLUGIN_BUILD_DIR));
    QApplication app(argc, argv);
    return TestRegistry::runAll(argc, argv);
}
