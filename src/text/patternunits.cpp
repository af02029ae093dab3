#include "text/patternunits.h"

#include <algorithm>
#include <QRegularExpression>
#include <QStringView>

namespace {

// At a backslash: an escape read alike whatever stands beside it. "\x" with fewer than two
// digits and "\0" with fewer than two more are left out: a digit put after them would join them.
const QRegularExpression &escape()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"((?s)\\(?:[xo]\{[^}]*\}|x[0-9A-Fa-f]{2}|0[0-7]{2}|[pP](?:\{[^}]*\}|[^{]))"
                       R"(|c.|[wWdDsShHvVNtnrfeabB]|[^0-9A-Za-z]))"));
    return pattern;
}

// At "[": a class up to the "]" that closes it. A "]" first is a member; escapes and POSIX names
// inside are passed over whole. A class that quotes, or names a collating element, is left out.
const QRegularExpression &characterClass()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"((?s)\[\^?\]?(?:\\[^QE]|\[:\^?[a-z]+:\]|\[(?![:.=])|[^\]\[\\])*\])"));
    return pattern;
}

// After a unit: how often it is matched, lazily or not. A possessive "+" after it is left
// out: it can keep a match from being found at one end that the other end would find.
const QRegularExpression &quantifier()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(([*?+]|\{([0-9]+)(?:,[0-9]*)?\})\??)"));
    return pattern;
}

QRegularExpressionMatch matchAt(const QRegularExpression &syntax, const QString &pattern,
                                qsizetype at)
{
    return syntax.match(pattern, at, QRegularExpression::NormalMatch,
                        QRegularExpression::AnchorAtOffsetMatchOption);
}

bool allowsNone(const QRegularExpressionMatch &quantity)
{
    const QString how = quantity.captured(1);
    if (how == u'+')
        return false;
    if (how == u'*' || how == u'?')
        return true;
    const QString least = quantity.captured(2);
    return std::all_of(least.cbegin(), least.cend(), [](QChar digit) { return digit == u'0'; });
}

// The length of the atom at `at`: an escape, a class, "." or a literal character; 0 for anything
// that would make the pattern no row.
qsizetype atomLength(const QString &pattern, qsizetype at, bool &isLiteral)
{
    const QChar c = pattern[at];
    isLiteral = false;
    if (c == u'\\')
        return matchAt(escape(), pattern, at).capturedLength();
    if (c == u'[')
        return matchAt(characterClass(), pattern, at).capturedLength();
    if (c == u'.')
        return 1;
    if (QStringView(u"^$|()*+?{").contains(c))
        return 0;
    isLiteral = true;
    const bool pairs =
        c.isHighSurrogate() && at + 1 < pattern.size() && pattern[at + 1].isLowSurrogate();
    return pairs ? 2 : 1;
}

} // namespace

PatternUnits::PatternUnits(const QString &pattern)
{
    qsizetype at = 0;
    while (at < pattern.size()) {
        bool isLiteral = false;
        const qsizetype atom = atomLength(pattern, at, isLiteral);
        if (atom == 0) {
            m_units.clear();
            return;
        }
        Unit unit;
        unit.text = pattern.mid(at, atom);
        if (isLiteral)
            unit.character = unit.text;
        at += atom;
        if (const QRegularExpressionMatch quantity = matchAt(quantifier(), pattern, at);
            quantity.hasMatch()) {
            unit.text += quantity.captured();
            unit.isOptional = allowsNone(quantity);
            at += quantity.capturedLength();
        }
        m_units.append(unit);
    }
    m_isRow = true;
}

QString PatternUnits::reversed() const
{
    QString text;
    for (auto unit = m_units.crbegin(); unit != m_units.crend(); ++unit)
        text += unit->text;
    return text;
}

QString PatternUnits::firstCharacter() const
{
    return characterOf(0);
}

QString PatternUnits::lastCharacter() const
{
    return characterOf(m_units.size() - 1);
}

QString PatternUnits::characterOf(qsizetype index) const
{
    if (index < 0 || index >= m_units.size() || m_units.at(index).isOptional)
        return {};
    return m_units.at(index).character;
}
