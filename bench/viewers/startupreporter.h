#pragma once

#include "figurereporter.h"

// The console report, then the sessions' figures beside the reference program's, measured in
// the same iterations, and beside their targets.
class StartupReporter : public FigureReporter
{
public:
    void Finalize() override;
};
