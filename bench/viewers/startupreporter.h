#pragma once

#include "figurereporter.h"

// The console report, then the start-up figures beside the reference program's, measured in
// the same iterations, and beside their target.
class StartupReporter : public FigureReporter
{
public:
    void Finalize() override;
};
