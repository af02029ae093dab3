/*
 * Prints summary lines once the benchmarks have finished. It looks up their times and counters by
 * name and turns them into engine-over-reference ratios. Each ratio is set beside a target with a
 * verdict. The first line joins the warm and cold figures; the costly-pattern and
 * automaton-pattern lines follow it.
 */
#include "ratioreporter.h"

#include "costlypatterns.h"
#include "regularpatterns.h"

#include <algorithm>
#include <cstdio>

void RatioReporter::Finalize()
{
    // The base reporter finishes first, so the summary follows its output.
    ConsoleReporter::Finalize();
    const double exact = ratio("BM_ExactSearch", "BM_GrepExact");
    const double forward = ratio("BM_ForwardSearch", "BM_GrepForward");
    const double backward = ratio("BM_BackwardSearch", "BM_GrepBackward");
    // The worst of the three modes decides the anchored verdict.
    const double anchored = std::max({exact, forward, backward});
    const double normalFirst = ratio("BM_NormalSearchFirst", "BM_GrepAllFW");
    const double normal = ratio("BM_NormalSearchRepeated", "BM_GrepAllFW");
    const double opening = ratio("BM_FirstOpening", "BM_SortAllLines");
    const double memory = counter("BM_HeadWordsAllMemory", "ratio");
    const double catastrophic = worstTime("BM_CatastrophicPattern");
    // The names carry the Arg values, giving 10,000 list files over 5,000.
    const double files = ratio("BM_FirstOpeningFiles/10000", "BM_FirstOpeningFiles/5000");
    // There is no newline here; the cold figures below continue this same line.
    std::printf("SUMMARY anchored/grep %.2fx (exact %.2f, forward %.2f, backward %.2f; target 1.5: "
                "%s) | normal repeated/grep %.2fx (first %.2fx; target 1.5: %s) | first "
                "opening/sort %.2fx (target 2: %s) | HeadWords_All/FW bytes %.2fx (target 2.5: "
                "%s) | worst catastrophic pattern %.0f ms (every mode; target 2000: %s) | first "
                "opening 10,000/5,000 list files %.2fx (target 2: %s)",
                anchored, exact, forward, backward, verdict(anchored, 1.5), normal, normalFirst,
                verdict(normal, 1.5), opening, verdict(opening, 2.0), memory, verdict(memory, 2.5),
                catastrophic, verdict(catastrophic, 2000.0), files, verdict(files, 2.0));

    // With the label "500000", this reads counter "ratio" of "BM_ColdExact/500000".
    const double coldExact = coldRatio("Exact", m_headWords);
    const double coldForward = coldRatio("Forward", m_headWords);
    const double coldBackward = coldRatio("Backward", m_headWords);
    const double coldAnchored = std::max({coldExact, coldForward, coldBackward});
    const double coldNormal = coldRatio("Normal", m_headWords);
    // The verdict below takes the larger of the two sizes.
    const double listMemory = memoryRatio(m_headWords, m_forwardListBytes);
    const double largeListMemory = memoryRatio(m_largeHeadWords, m_largeForwardListBytes);
    std::printf(" | cold anchored process - twin / grep %.2fx (exact %.2f, forward %.2f, backward "
                "%.2f; target 1.5: %s) | cold normal process - twin / grep %.2fx (target 2: %s) | "
                "list memory (peak RSS - twin) / FW bytes %.2fx at 500,000, %.2fx at 1,000,000 "
                "(target 1.3: %s)\n",
                coldAnchored, coldExact, coldForward, coldBackward, verdict(coldAnchored, 1.5),
                coldNormal, verdict(coldNormal, 2.0), listMemory, largeListMemory,
                verdict(std::max(listMemory, largeListMemory), 1.3));
    // Costly patterns first, then automaton patterns, each on its own line.
    printCostlyPatterns();
    printRegularPatterns();
}

void RatioReporter::printRegularPatterns() const
{
    const std::vector<RegularPatterns::Row> &rows = RegularPatterns::rows();
    std::printf("SUMMARY patterns an automaton answers, 500,000 headwords, program beside RE2 "
                "alone and grep -E -i as a process");
    for (size_t row = 0; row < rows.size(); ++row) {
        // The suffixes "/0", "/1", … match the DenseRange argument of BM_RegularPattern; the RE2
        // and grep rows are read under the same index.
        const std::string index = '/' + std::to_string(row);
        const std::string program = "BM_RegularPattern" + index;
        const std::string re2 = "BM_Re2Alone" + index;
        const std::string grep = "BM_GrepExtended" + index;
        std::printf(" | %s: %.1f ms (%.0f rows), RE2 %.1f ms (%.0f), grep -E %.1f ms (%.0f)",
                    rows[row].pattern.toUtf8().constData(), realTime(program),
                    counter(program, "hits"), realTime(re2), counter(re2, "hits"), realTime(grep),
                    counter(grep, "hits"));
    }
    std::printf("\n");
}

void RatioReporter::printCostlyPatterns() const
{
    const std::vector<CostlyPatterns::Row> &rows = CostlyPatterns::rows();
    const auto name = [](const char *benchmark, size_t row) {
        return std::string(benchmark) + '/' + std::to_string(row);
    };
    // Only rows not marked ordinary feed the worst figure, so an ordinary row never sways this
    // verdict.
    double worstCostly = 0;
    for (size_t row = 0; row < rows.size(); ++row) {
        if (!rows[row].ordinary)
            worstCostly = std::max(worstCostly, realTime(name("BM_CostlyPattern", row)));
    }
    std::printf("SUMMARY patterns beside plain PCRE2 line by line, worst costly %.0f ms (target "
                "2000: %s)",
                worstCostly, verdict(worstCostly, 2000.0));
    // This second pass prints every row, the ordinary ones included.
    for (size_t row = 0; row < rows.size(); ++row) {
        const std::string engine = name("BM_CostlyPattern", row);
        const std::string plain = name("BM_PlainPcre2", row);
        // It flags ", gave up" when the engine row's gave_up counter is set, and ", stopped" when
        // the plain row's capped counter is.
        std::printf(" | %s, %s %s: %.2f ms%s, plain %.2f ms%s (9b7239b: %s)",
                    rows[row].ordinary ? "ordinary" : "costly",
                    CostlyPatterns::listName(rows[row].list),
                    rows[row].pattern.toUtf8().constData(), realTime(engine),
                    counter(engine, "gave_up") > 0 ? ", gave up" : "", realTime(plain),
                    counter(plain, "capped") > 0 ? ", stopped" : "", rows[row].decodedEngineThen);
    }
    std::printf("\n");
}

double RatioReporter::coldRatio(const std::string &mode, const std::string &label) const
{
    return counter("BM_Cold" + mode + '/' + label, "ratio");
}

double RatioReporter::memoryRatio(const std::string &label, double forwardBytes) const
{
    // grown_MiB is turned back into bytes and divided by the forward-list bytes. For example, 30
    // MiB grown beside 25,000,000 FW bytes gives 31,457,280 / 25,000,000 ≈ 1.26.
    return counter("BM_ColdNormal/" + label, "grown_MiB") * 1024 * 1024 / forwardBytes;
}
