#include "app/lexvane.h"
#include "text/filetypes1.h"

#include <QTimer>

int main(int argc, char **argv)
{
    FileTypes1::Initialize();
    Lexvane app(argc, argv);
    // Opening runs inside the event loop, where the failure guard of every event holds. A
    // program that could not open has said why; it stops.
    QTimer::singleShot(0, &app, [&app] {
        if (!app.Event_Open())
            Lexvane::exit(1);
    });
    return app.exec();
}
