#include "dictionary/countingpattern.h"

#include <algorithm>
#include <map>
#include <optional>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <set>

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace {

struct Item
{
    qsizetype position;
    qsizetype length;
};

constexpr uint32_t compileOptions = PCRE2_UTF | PCRE2_CASELESS | PCRE2_MULTILINE;
// Fixed items are cheap: past this many an attempt is charged no more.
constexpr int mostFixedItems = 16;
// A repeat that must take more characters than this may pass over them and fail unseen.
constexpr int mostUnseenCharacters = 8;

struct CodeFree
{
    void operator()(pcre2_code *code) const { pcre2_code_free(code); }
};
using Code = std::unique_ptr<pcre2_code, CodeFree>;

Code compiled(const QString &pattern, uint32_t options)
{
    int error = 0;
    PCRE2_SIZE offset = 0;
    return Code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.utf16()), size_t(pattern.size()),
                              compileOptions | options, &error, &offset, nullptr));
}

// Every item the engine tries, in the order of the pattern, each once (a group repeated a
// fixed number of times is compiled as so many copies).
QList<Item> itemsOf(const pcre2_code *code)
{
    std::map<qsizetype, qsizetype> items;
    auto collect = [](pcre2_callout_enumerate_block *block, void *data) {
        if (block->callout_number == CountingPattern::everyItem && block->next_item_length > 0)
            (*static_cast<std::map<qsizetype, qsizetype> *>(
                data))[qsizetype(block->pattern_position)] = qsizetype(block->next_item_length);
        return 0;
    };
    pcre2_callout_enumerate(code, collect, &items);
    QList<Item> list;
    for (const auto &[position, length] : items)
        list.append({position, length});
    return list;
}

// Call backs of ours and the pattern's own, not those before every item, each once where a
// group repeated a fixed number of times is compiled as copies: the numbers the pattern uses
// itself count too, which only charges more.
int calloutsOf(const pcre2_code *code)
{
    std::set<size_t> positions;
    auto collect = [](pcre2_callout_enumerate_block *block, void *data) {
        if (block->callout_string == nullptr && block->callout_number >= CountingPattern::step &&
            block->callout_number < CountingPattern::everyItem)
            static_cast<std::set<size_t> *>(data)->insert(block->pattern_position);
        return 0;
    };
    pcre2_callout_enumerate(code, collect, &positions);
    return int(positions.size());
}

const QRegularExpression &quantifierAtEnd()
{
    static const QRegularExpression quantifier(
        QStringLiteral(R"((?:[*+?]|\{(\d+)(?:,\d*)?\})[+?]?$)"));
    return quantifier;
}

// "\x{41}" and the like end as a count does.
QRegularExpressionMatch quantifierOf(QStringView text)
{
    QRegularExpressionMatch match = quantifierAtEnd().match(text);
    if (match.hasMatch() && !match.capturedView(1).isEmpty()) {
        const QStringView before = text.left(match.capturedStart());
        qsizetype backslashes = 0;
        while (backslashes + 1 < before.size() &&
               before.at(before.size() - 2 - backslashes) == u'\\')
            ++backslashes;
        if (backslashes % 2 == 1 && QStringView(u"xoNpPgk").contains(before.last()))
            return {};
    }
    return match;
}

bool isQuantified(QStringView text)
{
    return quantifierOf(text).hasMatch();
}

// "x{4}": taken so many times, never given back, over no more than a fixed item would pass.
bool isFewFixedTimes(QStringView text)
{
    static const QRegularExpression fixed(QStringLiteral(R"(^\{(\d+)\}[+?]?$)"));
    const QRegularExpressionMatch quantifier = quantifierOf(text);
    if (!quantifier.hasMatch())
        return false;
    const QRegularExpressionMatch count = fixed.match(quantifier.captured());
    return count.hasMatch() && count.captured(1).toInt() <= mostUnseenCharacters;
}

// The fewest times the item's quantifier lets it be taken; 1 without one.
int leastCount(QStringView text)
{
    const QRegularExpressionMatch match = quantifierOf(text);
    if (!match.hasMatch())
        return 1;
    if (match.capturedView(1).isEmpty())
        return text.at(match.capturedStart()) == u'+' ? 1 : 0;
    return match.capturedView(1).toInt();
}

// "*", "+" and "{n,}": a single character, class or escape repeated with no most count; what it
// can end on from a later start within its reach, it can end on from an earlier one.
bool isOpenEndedRepeat(QStringView text)
{
    static const QRegularExpression openEnded(QStringLiteral(R"(^(?:[*+]|\{\d+,\})[+?]?$)"));
    const QRegularExpressionMatch quantifier = quantifierOf(text);
    return quantifier.hasMatch() && openEnded.match(quantifier.captured()).hasMatch() &&
           !text.startsWith(u"\\X") && !text.startsWith(u"\\R") && !text.startsWith(u"\\C");
}

// ".", "\N" or "\p{Any}" repeated: from anywhere it can reach the end of a line.
bool reachesLineEnd(QStringView text)
{
    const QStringView item = text.left(quantifierOf(text).capturedStart());
    return item == u"." || item == u"\\N" || item == u"\\p{Any}";
}

// A quantifier with a most count that is not possessive: PCRE2 compiles the group as so many
// copies, each tried afresh.
bool isFewTimesAfresh(QStringView quantifier)
{
    static const QRegularExpression few(QStringLiteral(R"(^(?:\?|\{\d+(?:,\d+)?\})\??$)"));
    return few.match(quantifier).hasMatch();
}

// A group that only catches, sets options or numbers its ways: no assertion, no atomic group.
bool isPlainGroup(QStringView text)
{
    static const QRegularExpression plain(
        QStringLiteral(R"(^\((?:\?(?:[-\w^]*:|\||<\w+>|'\w+'|P<\w+>))?$)"));
    return plain.match(text).hasMatch();
}

// A group whose place the engine keeps and hands to every call back.
bool isCatchingGroup(QStringView text)
{
    static const QRegularExpression catching(
        QStringLiteral(R"(^\((?:\?(?:<\w+>|'\w+'|P<\w+>))?$)"));
    return catching.match(text).hasMatch();
}

bool isReference(QStringView text)
{
    static const QRegularExpression reference(
        QStringLiteral(R"(^(?:\\(?:[1-9]|g[-+{\d]|k[<'{])|\(\?P=))"));
    return reference.match(text).hasMatch();
}

bool isCall(QStringView text)
{
    static const QRegularExpression call(QStringLiteral(R"(^(?:\\g[<']|\(\?(?:R|[-+]?\d|&|P>)))"));
    return call.match(text).hasMatch();
}

// "(?i)", a verb, a call back or a comment: whole in one item, no group to open.
bool isWholeConstruct(QStringView text)
{
    static const QRegularExpression construct(
        QStringLiteral(R"(^\((?:\?(?:[-\w^]*|C[^)]*|#[^)]*)|\*[^:)]*(?::[^)]*)?)\))"));
    return construct.match(text).hasMatch();
}

bool opensAGroup(QStringView text)
{
    return text.startsWith(u'(') && !isCall(text) && !isReference(text) &&
           (text.startsWith(u"(?(") || !isWholeConstruct(text));
}

bool isPassedOver(QStringView text)
{
    return text.startsWith(u'(') && isWholeConstruct(text) && !text.startsWith(u"(?(") &&
           !isCall(text) && !isReference(text) && !isQuantified(text);
}

// One character, class or escape repeated.
bool isPlainRepeat(QStringView text)
{
    return isQuantified(text) && !isFewFixedTimes(text) && !isReference(text) && !isCall(text) &&
           !opensAGroup(text) && !text.startsWith(u')') && !text.startsWith(u'|');
}

// Options such as "x" make the white space and comment after an item part of it.
bool setsExtendedOptions(const QString &pattern)
{
    static const QRegularExpression extended(QStringLiteral(R"(\(\?[\w^-]*x|\(\*\w*x)"));
    return extended.match(pattern).hasMatch();
}

// An item less the white space and comment that follow it where the "x" option may be on;
// without it, white space and "#" are items of their own.
QStringView meaningOf(QStringView item, bool extended)
{
    if (!extended)
        return item;
    static const QRegularExpression comment(
        QStringLiteral(R"(^(?:\\.|\[\^?\]?(?:\\.|\[:\w+:\]|[^\]])*\]|[^#\\[])*)"));
    QStringView meaning = item.left(comment.match(item).capturedLength());
    while (!meaning.isEmpty() && meaning.back().isSpace())
        meaning.chop(1);
    return meaning;
}

class Placer
{
public:
    explicit Placer(const QString &pattern)
        : m_pattern(pattern), m_extended(setsExtendedOptions(pattern))
    {
    }

    // Options, verbs and comments neither move nor repeat: they are passed over.
    void place(const QList<Item> &items)
    {
        QList<Item> counted;
        for (const Item &item : items) {
            const QStringView text = textOf(item);
            if (!isPassedOver(text))
                counted.append(item);
            if (isReference(text) || isCall(text) || text.startsWith(u"(?(")) {
                m_mayCover = false;
                m_numbersGroups = true;
            }
            if (text.startsWith(u"(*"))
                m_mayCover = false;
            if (text.startsWith(u"\\K"))
                m_startMoves = true;
        }
        markGroups(counted);
        for (qsizetype i = 0; i < counted.size(); ++i) {
            m_nextIsRepeat = i + 1 < counted.size() && isPlainRepeat(textOf(counted.at(i + 1)));
            placeFor(counted.at(i));
        }
    }

    // How a group is repeated shows only at its end, and whether it has ways only past its start.
    void markGroups(const QList<Item> &items)
    {
        QList<qsizetype> open;
        for (const Item &item : items) {
            const QStringView text = textOf(item);
            if (opensAGroup(text)) {
                open.append(item.position);
                m_shapes[item.position] = {};
            } else if (text.startsWith(u'|') && !open.isEmpty()) {
                m_shapes[open.last()].hasWays = true;
            } else if (text.startsWith(u')') && !open.isEmpty()) {
                const QRegularExpressionMatch quantifier = quantifierOf(text);
                GroupShape &shape = m_shapes[open.takeLast()];
                shape.repeated = quantifier.hasMatch();
                shape.triedAfresh = shape.repeated && isFewTimesAfresh(quantifier.captured());
            }
        }
    }

    QString text() const
    {
        QString text;
        qsizetype from = 0;
        for (const auto &[position, callout] : m_insertions) {
            text += QStringView(m_pattern).mid(from, position - from);
            text += callout;
            from = position;
        }
        text += QStringView(m_pattern).mid(from);
        return text;
    }

    QList<CountingPattern::CoveredRepeat> coveredRepeats() const
    {
        QList<CountingPattern::CoveredRepeat> repeats;
        for (const Covered &covered : m_covered) {
            const auto after = m_insertions.lower_bound(covered.end);
            std::optional<qsizetype> groupEntry;
            if (covered.repeatedGroup)
                groupEntry = textPosition(*covered.repeatedGroup, true);
            repeats.append({textPosition(covered.start, true),
                            textPosition(covered.end, false) + after->second.size(), groupEntry,
                            covered.toLineEnd});
        }
        return repeats;
    }

    int count() const { return int(m_insertions.size()); }
    bool startMoves() const { return m_startMoves; }
    bool numbersGroups() const { return m_numbersGroups; }
    int fixedItems() const { return std::clamp(m_fixedItems, 1, mostFixedItems); }

private:
    struct Group
    {
        qsizetype position = 0;
        QList<qsizetype> wayEnds;
        bool waysOpenThePattern = false;
        bool plain = true;
        bool catches = false;
    };
    struct GroupShape
    {
        bool hasWays = false;
        bool repeated = false;
        bool triedAfresh = false;
    };
    // Whether a repeat may be cut short where an earlier entry reached, and the group repeated
    // a few times it stands in, if any.
    struct Cover
    {
        bool covered = false;
        std::optional<qsizetype> repeatedGroup;
    };
    struct Covered
    {
        qsizetype start;
        qsizetype end;
        std::optional<qsizetype> repeatedGroup;
        bool toLineEnd;
    };

    QStringView textOf(const Item &item) const
    {
        return meaningOf(QStringView(m_pattern).mid(item.position, item.length), m_extended);
    }

    // Where a place of the pattern as given lies in the text with the call backs: past those put
    // in there, or before them.
    qsizetype textPosition(qsizetype position, bool pastCallouts) const
    {
        qsizetype inserted = 0;
        const auto end =
            pastCallouts ? m_insertions.upper_bound(position) : m_insertions.lower_bound(position);
        for (auto it = m_insertions.begin(); it != end; ++it)
            inserted += it->second.size();
        return position + inserted;
    }

    void placeFor(const Item &item)
    {
        const QStringView text = textOf(item);
        const bool leading = m_fixedSoFar && !m_startMoves;
        m_fixedSoFar = false;
        const bool afterCallout = m_calloutLast;
        m_calloutLast = false;
        if (opensAGroup(text)) {
            // What a group at the start holds first also starts where the attempt does, and so
            // does each of its ways, where it is not repeated.
            m_groups.append(Group{item.position,
                                  {},
                                  leading && !m_shapes.value(item.position).repeated,
                                  isPlainGroup(text),
                                  isCatchingGroup(text) && (m_numbersGroups || text != u"(")});
            m_fixedSoFar = leading;
        } else if (text.startsWith(u'|')) {
            if (m_groups.isEmpty() || m_groups.last().waysOpenThePattern)
                startAlternative();
            else
                m_groups.last().wayEnds.append(item.position);
        } else if (text.startsWith(u')')) {
            closeGroup(item.position, isQuantified(text.mid(1)));
        } else if (isReference(text) || isCall(text) || text.startsWith(u"\\X") ||
                   (isQuantified(text) && !isFewFixedTimes(text))) {
            placeAround({item.position, text.size()}, text, leading, afterCallout);
        } else if (leading) {
            m_fixedSoFar = true;
            ++m_fixedItems;
        }
    }

    // A repeat after fixed items only starts where the attempt does, give or take those items:
    // a call back before it would cost the engine its shortcuts past attempts that cannot match.
    // Right after a call back it needs none of its own. A repeat whose tries are covered by
    // earlier ones needs one before it, where it may be cut short.
    void placeAround(const Item &item, QStringView text, bool leading, bool afterCallout)
    {
        const int least = leastCount(text);
        const Cover cover = coverOf(text, leading);
        if (isReference(text)) {
            const int times = std::clamp(
                least, 1,
                int(CountingPattern::lastReference - CountingPattern::firstReference + 1));
            insert(item.position, CountingPattern::firstReference + unsigned(times) - 1);
        } else if (leading) {
            m_fixedItems += least;
            if (cover.covered)
                insert(item.position, CountingPattern::step);
        } else if (least > mostUnseenCharacters) {
            const int fours =
                std::min<int>((least + 3) / 4, CountingPattern::lastLongRepeat -
                                                   CountingPattern::firstLongRepeat + 1);
            insert(item.position, CountingPattern::firstLongRepeat + unsigned(fours) - 1);
        } else if (!afterCallout) {
            insert(item.position, CountingPattern::step);
        }
        if (cover.covered)
            cutShort({item.position, item.length}, cover.repeatedGroup, reachesLineEnd(text));
        // Repeats that open the pattern one after the other: a call back between them would
        // cost the engine its shortcut; the one after the last sees where they went.
        if (leading && m_nextIsRepeat && !cover.covered) {
            m_fixedSoFar = true;
        } else if (isQuantified(text) || text.startsWith(u"\\X")) {
            insert(item.position + item.length, leading ? m_openingNumber : CountingPattern::step);
            m_calloutLast = true;
        }
    }

    // A repeat with no most count, entered again where an earlier entry's reach lay, can end
    // nowhere new, and what follows depends on where it ends alone, unless the pattern refers
    // back, calls, decides or cuts its backtracking, or the repeat stands in an assertion or an
    // atomic group. In a group repeated a few times, each copy is tried afresh: the repeat is
    // the same only in the first copy, which every way through the group passes it in. A repeat
    // that opens the pattern is cut short by the engine itself, unless it stands in a group that
    // catches, whose places the engine keeps for the call backs.
    Cover coverOf(QStringView text, bool leading) const
    {
        if (!m_mayCover || !isOpenEndedRepeat(text))
            return {};
        Cover cover{true, std::nullopt};
        bool waysWithin = false;
        bool caught = false;
        for (qsizetype i = m_groups.size() - 1; i >= 0; --i) {
            const Group &group = m_groups.at(i);
            if (!group.plain)
                return {};
            caught = caught || group.catches;
            const GroupShape shape = m_shapes.value(group.position);
            waysWithin = waysWithin || shape.hasWays;
            if (shape.repeated) {
                if (cover.repeatedGroup || !shape.triedAfresh || waysWithin)
                    return {};
                cover.repeatedGroup = group.position;
            }
        }
        if (leading && !caught)
            return {};
        return cover;
    }

    // The first entry after the call back before the group is the one in its first copy.
    void cutShort(const Item &repeat, std::optional<qsizetype> repeatedGroup, bool toLineEnd)
    {
        if (repeatedGroup && m_insertions.find(*repeatedGroup) == m_insertions.end())
            insert(*repeatedGroup, CountingPattern::step);
        m_covered.append(
            {repeat.position, repeat.position + repeat.length, repeatedGroup, toLineEnd});
    }

    // A later alternative of the pattern starts where the attempt does, but its first repeat
    // may come after the call backs of those before it: it is told apart by a number of its
    // own, as long as there are numbers.
    void startAlternative()
    {
        if (m_openingNumber == CountingPattern::lastOpening)
            return;
        m_openingNumber = m_openingNumber == CountingPattern::step ? CountingPattern::firstOpening
                                                                   : m_openingNumber + 1;
        m_fixedSoFar = true;
    }

    void closeGroup(qsizetype position, bool repeated)
    {
        if (m_groups.isEmpty())
            return;
        const Group group = m_groups.takeLast();
        if (!repeated)
            return;
        for (const qsizetype end : group.wayEnds)
            insert(end, CountingPattern::step);
        insert(position, CountingPattern::step);
    }

    void insert(qsizetype position, unsigned number)
    {
        m_insertions.insert({position, QStringLiteral("(?C%1)").arg(number)});
    }

    const QString &m_pattern;
    const bool m_extended;
    QList<Group> m_groups;
    QHash<qsizetype, GroupShape> m_shapes;
    std::multimap<qsizetype, QString> m_insertions;
    QList<Covered> m_covered;
    int m_fixedItems = 0;
    // Only fixed items at the top level stand before this one.
    bool m_fixedSoFar = true;
    // The item before this one ended with a call back.
    bool m_calloutLast = false;
    // What the call back after a repeat that opens this alternative of the pattern carries.
    unsigned m_openingNumber = CountingPattern::step;
    bool m_nextIsRepeat = false;
    // Nothing in the pattern makes what follows a repeat depend on more than where it ends.
    bool m_mayCover = true;
    // "\K" moves the start the engine tells the call backs of, to and fro: nothing is taken
    // to start where the attempt does.
    bool m_startMoves = false;
    // Groups without a name are read by number: by a reference back, a condition or a call.
    bool m_numbersGroups = false;
};

} // namespace

CountingPattern::CountingPattern(const QString &pattern) : m_given(pattern), m_text(pattern)
{
    if (!QStringView(pattern).isValidUtf16())
        return;
    const Code items = compiled(pattern, PCRE2_AUTO_CALLOUT);
    if (!items)
        return;
    Placer placer(pattern);
    placer.place(itemsOf(items.get()));
    m_startsKnown = !placer.startMoves();
    m_numbersGroups = placer.numbersGroups();
    const QString text = placer.text();
    // Each call back must have come where it was put: none taken into a quote or a comment.
    const Code counting = compiled(text, m_numbersGroups ? 0 : uint32_t{PCRE2_NO_AUTO_CAPTURE});
    if (!counting || calloutsOf(counting.get()) != calloutsOf(items.get()) + placer.count())
        return;
    m_text = text;
    m_whole = true;
    m_fixedItems = placer.fixedItems();
    m_coveredRepeats = placer.coveredRepeats();
}
