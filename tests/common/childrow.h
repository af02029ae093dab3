#pragma once

#include <QString>
#include <QtGlobal>

class QObject;

// Runs the current row of a test function again, alone, in a child process of the same test
// program: a row that hangs, crashes or takes memory without end then fails by itself, and the
// rows after it still run and report. In the test function:
//
//     if (!ChildRow::inChild())
//         return ChildRow::verifyPassed(*this, limits);
//     ... the row's own work, done in the child ...
namespace ChildRow {

struct Limits
{
    // From the child's start, its set-up included.
    int seconds = 120;
    // The child's resident memory, whatever it holds before the row.
    qint64 memoryMB = 4096;
    // Milliseconds of every hundred that the child may run: below 100 it is stopped and
    // continued by its process id, as a machine busy with other work would share it out.
    int runsMsOfHundred = 100;
};

struct Outcome
{
    enum class End { Passed, Failed, Signalled, Hung, TooMuchMemory };
    End end = End::Failed;
    // The signal that ended the child, for Signalled.
    int signal = 0;
    // What the child wrote, its errors included.
    QString output;
};

// True in the child process that runs one row.
bool inChild();

// Runs the current row of the test object in a child process and waits for its end, stopping
// the child and everything in its process group once a limit is passed.
Outcome run(const QObject &test, const Limits &limits);

// Runs the current row in a child process and fails the row, with the child's last words,
// unless the child passed it.
void verifyPassed(const QObject &test, const Limits &limits);

// The text of the outcome for a failure message.
QString describe(const Outcome &outcome);

} // namespace ChildRow
