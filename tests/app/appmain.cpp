#include "app/lexvane.h"
#include "common/testregistry.h"

// The shell is tested under the program's own application object, so that its failure
// guard and its message boxes are the ones at work. This main takes the place of the shared
// test main.
int main(int argc, char **argv)
{
    Lexvane app(argc, argv);
    return TestRegistry::runAll(argc, argv);
}
