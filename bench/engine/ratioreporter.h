#pragma once

#include "figurereporter.h"

// The console report, followed by one line that sets each figure beside its reference
// measured in the same run.
class RatioReporter : public FigureReporter
{
public:
    void Finalize() override;
};
