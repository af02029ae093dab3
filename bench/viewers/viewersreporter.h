#pragma once

#include "figurereporter.h"

// The console report, then one line with each viewer figure beside pdftocairo alone rendering
// the same page, timed in the same iterations; then the HTML viewer's figures beside the text
// browser it replaced and its targets.
class ViewersReporter : public FigureReporter
{
public:
    void Finalize() override;

private:
    void reportHtml();
};
