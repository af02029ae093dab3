#pragma once

#include "figurereporter.h"

#include <string>

// The console report, followed by one line that sets each figure beside its reference
// measured in the same run.
class RatioReporter : public FigureReporter
{
public:
    // The bytes of the FW files of the dictionaries whose memory is reported.
    RatioReporter(double forwardListBytes, double largeForwardListBytes)
        : m_forwardListBytes(forwardListBytes), m_largeForwardListBytes(largeForwardListBytes)
    {
    }
    void Finalize() override;

private:
    // The search as a process less the process on the twin, beside grep.
    double coldRatio(const std::string &mode, const std::string &label) const;
    // The growth of the peak memory from the twin to the dictionary, beside its FW bytes.
    double memoryRatio(const std::string &label, double forwardBytes) const;

    double m_forwardListBytes;
    double m_largeForwardListBytes;
};
