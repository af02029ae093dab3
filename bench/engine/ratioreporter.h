#pragma once

#include "figurereporter.h"

#include <string>
#include <utility>

// The console report, followed by one line that sets each figure beside its reference
// measured in the same run.
class RatioReporter : public FigureReporter
{
public:
    // The labels the cold searches were registered under, and the bytes of the FW files of the
    // dictionaries whose memory is reported.
    RatioReporter(std::string headWords, double forwardListBytes, std::string largeHeadWords,
                  double largeForwardListBytes)
        : m_headWords(std::move(headWords)), m_forwardListBytes(forwardListBytes),
          m_largeHeadWords(std::move(largeHeadWords)),
          m_largeForwardListBytes(largeForwardListBytes)
    {
    }
    void Finalize() override;

private:
    // Each pattern's time beside plain line-by-line matching in the same run.
    void printCostlyPatterns() const;
    // Each pattern an automaton answers beside RE2 alone and grep -E in the same run.
    void printRegularPatterns() const;
    // The search as a process less the process on the twin, beside grep.
    double coldRatio(const std::string &mode, const std::string &label) const;
    // The growth of the peak memory from the twin to the dictionary, beside its FW bytes.
    double memoryRatio(const std::string &label, double forwardBytes) const;

    std::string m_headWords;
    double m_forwardListBytes;
    std::string m_largeHeadWords;
    double m_largeForwardListBytes;
};
