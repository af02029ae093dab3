#pragma once

#include <QRect>
#include <QString>

// Names a control as the rest of the program finds it and puts it at its bounds in the
// window's content area.
template <typename Control>
Control *placeControl(Control *control, const QString &name, const QRect &bounds)
{
    control->setObjectName(name);
    control->setGeometry(bounds);
    return control;
}
