#include "text/patterntext.h"

#include <QRegularExpression>
#include <QStringView>

namespace {

// At a backslash: the escape with what it names, as the engine reads it. "\Q" quotes up to
// "\E" or the end; a backslash that ends the pattern stands alone.
const QRegularExpression &escape()
{
    static const QRegularExpression pattern(QStringLiteral(
        R"((?s)\\(?:Q.*?(?:\\E|$)|[xo]\{[^}]*\}|x[0-9A-Fa-f]{0,2}|[pPN]\{[^}]*\}|[pP].|c.)"
        R"(|g(?:\{[^}]*\}|<[^>]*>|'[^']*'|[-+]?[0-9]+)|k(?:\{[^}]*\}|<[^>]*>|'[^']*'))"
        R"(|0[0-7]{0,2}|[1-9][0-9]*|.)?)"));
    return pattern;
}

// At a "(" outside a class: a verb whole ("(*UCP)", "(*MARK:n)"), or the head of an
// alphabetic assertion ("(*pla:"); a comment whole; the "(?" of a condition that is itself
// an assertion, a condition ("(?(1)", "(?(<n>)"); the head of a look-around, a plain, atomic
// or named group; else options, a call or a callout up to its ")" or ":". Any other "(" is
// no syntax of its own.
const QRegularExpression &groupHead()
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(\((?:\*(?:[a-z_]+:|[^)]*\)?)|\?(?:#[^)]*\)?|(?=\([?*])|\([^)]*\)?|<[=!]|[=!:|>*])"
        R"(|P?<[^>]*>?|'[^']*'?|[^):]*[):]?)))"));
    return pattern;
}

// At a "[" inside a class: "[:alpha:]", "[:^digit:]", and the "[.x.]" and "[=x=]" forms.
const QRegularExpression &posixName()
{
    static const QRegularExpression pattern(QStringLiteral(R"(\[([:.=])[^\]\[\\]*\1\])"));
    return pattern;
}

// Reads a pattern from its start to its end, keeping track of the class it is in.
class Reader
{
public:
    explicit Reader(const QString &pattern) : m_pattern(pattern) {}

    QList<PatternText::Run> runs();

private:
    qsizetype syntaxLength() const;
    qsizetype lengthOf(const QRegularExpression &syntax) const;
    void followClasses();
    void take(qsizetype length, bool isLiteral);

    const QString &m_pattern;
    qsizetype m_at = 0;
    // Where the first member of the open class stands ("]" there is a member); -1 outside a
    // class.
    qsizetype m_classFirst = -1;
    QList<PatternText::Run> m_runs;
};

QList<PatternText::Run> Reader::runs()
{
    while (m_at < m_pattern.size()) {
        if (const qsizetype syntax = syntaxLength(); syntax > 0) {
            take(syntax, false);
        } else {
            followClasses();
            take(1, true);
        }
    }
    return m_runs;
}

qsizetype Reader::syntaxLength() const
{
    const QChar c = m_pattern[m_at];
    const bool inClass = m_classFirst >= 0;
    if (c == u'\\')
        return lengthOf(escape());
    if (c == u'[' && inClass)
        return lengthOf(posixName());
    if (c == u'(' && !inClass)
        return lengthOf(groupHead());
    return 0;
}

qsizetype Reader::lengthOf(const QRegularExpression &syntax) const
{
    const QRegularExpressionMatch match =
        syntax.match(m_pattern, m_at, QRegularExpression::NormalMatch,
                     QRegularExpression::AnchorAtOffsetMatchOption);
    return match.hasMatch() ? match.capturedLength() : 0;
}

void Reader::followClasses()
{
    const QChar c = m_pattern[m_at];
    if (m_classFirst < 0 && c == u'[') {
        m_classFirst = m_at + 1;
        if (m_classFirst < m_pattern.size() && m_pattern[m_classFirst] == u'^')
            ++m_classFirst;
    } else if (m_classFirst >= 0 && c == u']' && m_at != m_classFirst) {
        m_classFirst = -1;
    }
}

void Reader::take(qsizetype length, bool isLiteral)
{
    if (m_runs.isEmpty() || m_runs.last().isLiteral != isLiteral)
        m_runs.append({QString(), isLiteral, m_at});
    m_runs.last().text += QStringView(m_pattern).mid(m_at, length);
    m_at += length;
}

} // namespace

PatternText::PatternText(const QString &pattern) : m_runs(Reader(pattern).runs()) {}

QString PatternText::withLiteralsChanged(const std::function<QString(const Run &)> &change) const
{
    QString changed;
    for (const Run &run : m_runs)
        changed += run.isLiteral ? change(run) : run.text;
    return changed;
}
