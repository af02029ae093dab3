#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

// Runs each pattern as a Grep search through two builds of the query tool over the same
// dictionary folder, on several threads, and writes one row per pattern: what each printed
// (its row count, a give-up, or a failure), whether their outputs are the same, and both times.
namespace ProgramDiff {

struct Totals
{
    int patterns = 0;
    int different = 0;
    int referenceGaveUp = 0;
    int gaveUp = 0;
};

struct Programs
{
    QString reference;
    QString ours;
    QString folder;
};

Totals run(const Programs &programs, const QStringList &patterns, int threads, QTextStream &out);

} // namespace ProgramDiff
