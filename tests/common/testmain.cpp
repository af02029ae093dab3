#include "common/testregistry.h"

#include <QApplication>

// Every area runs under one application object that can host widgets, pictures and PDFs.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return TestRegistry::runAll(argc, argv);
}
