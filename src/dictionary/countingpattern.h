#pragma once

#include <optional>
#include <QList>
#include <QString>

// A pattern with call backs put in where the engine's work could grow without passing one:
// after every repeated item (a repeat may pass over the whole line in one step, and each
// character it gives back is a step), before every reference back (a failing compare passes
// over as much as the group holds) and every call of a group, before a repeat that must take
// many characters, and at the end of every way through a repeated group (where backtracking
// multiplies). Between two call backs the engine does no more than the pattern's fixed items,
// so a charge at each one for the step and for the distance the engine moved since the last
// one, with the run's bytes passed over, bounds the work of the whole run within a small
// factor, whatever the line's length. The pattern's start is left as it is, so that the
// engine keeps its shortcuts past attempts that cannot match; where the call backs cost it
// its cut past a repeat entered again where it was tried before, they mark the repeat to be cut
// short by the call backs instead (coveredRepeats()).
//
// Where the call backs cannot be put in with the same meaning, the engine is asked to call back
// before every item instead (isWhole() is false).
class CountingPattern
{
public:
    // The number a call back carries says what it charges beyond its step and its distance.
    static constexpr unsigned step = 1;
    // 2 … 127: a reference back, tried that many times less one: as many times the longest
    // group caught.
    static constexpr unsigned firstReference = 2;
    static constexpr unsigned lastReference = 127;
    // 128 … 199: a repeat that must take that many times less 127 of four characters.
    static constexpr unsigned firstLongRepeat = 128;
    static constexpr unsigned lastLongRepeat = 199;
    // 200 … 254: after a repeat that opens an alternative of the pattern past its first: the
    // first time in an attempt, the repeat started where the attempt did.
    static constexpr unsigned firstOpening = 200;
    static constexpr unsigned lastOpening = 254;
    // What the engine numbers the call backs it puts before every item.
    static constexpr unsigned everyItem = 255;

    // A repeat entered again where an earlier entry reached can end nowhere new, and nothing
    // after it depends on more than where it ends: the engine need not try it again. The call
    // backs before and after it are known by the places of the items they stand before.
    struct CoveredRepeat
    {
        qsizetype entry; // the repeat, past the call backs before it
        qsizetype end;   // past the first call back after it
        // In a group repeated a few times: the group, past the call backs before it. Only the
        // first entry after them, in the group's first copy, is the same repeat.
        std::optional<qsizetype> groupEntry;
        // It matches every character but a line feed: from anywhere it reaches the end of a
        // line that holds none.
        bool toLineEnd;
    };

    explicit CountingPattern(const QString &pattern);

    const QString &given() const { return m_given; }
    bool isWhole() const { return m_whole; }
    // The pattern with the call backs; the pattern as given where they could not be put in.
    const QString &text() const { return m_text; }
    // The fixed items an attempt may try before its first call back, at least one.
    int fixedItems() const { return m_fixedItems; }
    // Whether the call backs may take where the engine says an attempt started for where it did:
    // not where "\K" moves it. Then no repeat goes without a call back before it.
    bool startsKnown() const { return m_startsKnown; }
    // Whether the groups without a name must catch: a reference back, a condition or a call
    // reads them by number. Else text() is matched with them only grouping, which spares the
    // engine handing them to every call back and keeps its own cut past repeats tried before.
    bool numbersGroups() const { return m_numbersGroups; }
    // Places in text(), in UTF-16 units.
    const QList<CoveredRepeat> &coveredRepeats() const { return m_coveredRepeats; }

private:
    QString m_given;
    QString m_text;
    bool m_whole = false;
    int m_fixedItems = 1;
    bool m_startsKnown = true;
    bool m_numbersGroups = true;
    QList<CoveredRepeat> m_coveredRepeats;
};
