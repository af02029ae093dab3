#pragma once

#include "figurereporter.h"

// The console report, then one line with each viewer figure beside pdftocairo alone rendering
// the same page, timed in the same iterations, and one with the HTML viewer's slowest layout
// beside its target.
class ViewersReporter : public FigureReporter
{
public:
    void Finalize() override;
};
