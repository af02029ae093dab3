#pragma once

#include "figurereporter.h"

// The console report, then one line with each figure of the main road beside its reference
// measured in the same run, and the target of the ratio.
class SummaryReporter : public FigureReporter
{
public:
    void Finalize() override;
};
