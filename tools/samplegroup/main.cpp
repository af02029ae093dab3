// samplegroup <DictionaryGroupFolder>: writes the sample dictionary group into the folder.
#include "samplegroup/samplegroup.h"

#include <cstdio>
#include <QGuiApplication>

int main(int argc, char **argv)
{
    // Pages are drawn with fonts, which need a GUI application but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: samplegroup <DictionaryGroupFolder>\n");
        return 2;
    }
    if (!SampleGroup::write(arguments.at(1))) {
        std::fprintf(stderr, "samplegroup: cannot write the sample group into %s\n",
                     qPrintable(arguments.at(1)));
        return 1;
    }
    return 0;
}
