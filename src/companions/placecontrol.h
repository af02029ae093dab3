#pragma once

#include <QRect>
#include <QString>

// Names a control as the rest of the program finds it and puts it at its bounds in the
// window's content area.
template <typename Control>
Control *placeControl(Control *control, const char *name, const QRect &bounds)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(bounds);
    return control;
}
