/*
 * Walks an HTML text once, without building a tree, and cuts it at the first place where it would
 * pass one of the given bounds. A Scan steps through tags, entities and characters, counting what
 * would be shown. It keeps a stack of open element names, from which it takes nesting and the
 * table and pre counts, and it records where it stopped and why. When something was cut, the text
 * read before the cut is kept, less any style element over the style bound. End tags for what was
 * still open follow it, then a paragraph telling what was left out. A text within every bound
 * comes back unchanged.
 */
#include "platform/shownhtml.h"

#include "platform/boundedfile.h"

#include <algorithm>
#include <QList>
#include <QLocale>
#include <utility>

namespace ShownHtml {

namespace {

// None means the scan went on to the end; any other value says which bound stopped it.
enum class Reason { None, Characters, Lines, WordLength, TableCells, TableDepth, Depth, Elements };

bool isOneOf(QStringView name, std::initializer_list<QStringView> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// These elements have no end tag, so they are never pushed on the open stack and add no depth.
bool isVoid(QStringView name)
{
    return isOneOf(name, {u"area", u"base", u"br", u"col", u"embed", u"hr", u"img", u"input",
                          u"link", u"meta", u"param", u"source", u"track", u"wbr"});
}

// Read to their end tag as they stand, as the document does.
bool isRawText(QStringView name)
{
    return isOneOf(name, {u"style", u"script", u"title"});
}

// Each of these counts as a new line where it starts, against the lines bound, and starts a new
// word.
bool startsLine(QStringView name)
{
    return isOneOf(name, {u"p",   u"div", u"li", u"tr", u"td",     u"th", u"h1",     u"h2",
                          u"h3",  u"h4",  u"h5", u"h6", u"ul",     u"ol", u"table",  u"blockquote",
                          u"pre", u"dl",  u"dt", u"dd", u"center", u"hr", u"address"});
}

// An element of these kinds closes an open one of its kind (the same list) that it starts
// beside; the search stops at the elements that hold such a list.
struct Sibling
{
    std::initializer_list<QStringView> kinds;
    std::initializer_list<QStringView> holders;
};

// The closing rule for a name, or null when its start closes nothing. Take the open stack body,
// table, tr, td, b: a new td searches back from b, finds td, and pops td and b. A new p inside an
// open li closes nothing past the li, because li is one of the paragraph rule's holders.
const Sibling *siblingRule(QStringView name)
{
    static const Sibling paragraph{
        {u"p"},
        {u"div", u"table", u"ul", u"ol", u"li", u"td", u"th", u"blockquote", u"dl", u"body"}};
    static const Sibling item{{u"li"}, {u"ul", u"ol"}};
    static const Sibling term{{u"dt", u"dd"}, {u"dl"}};
    static const Sibling row{{u"tr"}, {u"table"}};
    static const Sibling cell{{u"td", u"th"}, {u"table", u"tr"}};
    if (name == u"p")
        return &paragraph;
    if (name == u"li")
        return &item;
    if (name == u"dt" || name == u"dd")
        return &term;
    if (name == u"tr")
        return &row;
    if (name == u"td" || name == u"th")
        return &cell;
    return nullptr;
}

// Lines of these scripts break between any two characters.
bool breaksAnywhere(QChar c)
{
    const char16_t u = c.unicode();
    // A character in these ranges starts the word afresh, so a long run of them never meets the
    // word-length bound.
    return (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xAC00 && u <= 0xD7AF) ||
           (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFFEF);
}

// Grouped the same way whatever the user's locale: 1000000 gives "1,000,000".
QString number(qsizetype n)
{
    return QLocale(QLocale::English).toString(qint64(n));
}

// One pass over one text. The text, the bounds and the linked-style callback are held by reference
// and must outlive the scan.
class Scan
{
public:
    Scan(const QString &html, const Bounds &bounds, const LinkedStyleRules &linkedRules)
        : m_html(html), m_bounds(bounds), m_linkedRules(linkedRules)
    {
    }

    // Steps until the end or the first cut. A text that was not cut, and has no style left out, is
    // returned as it is. Otherwise the shown part is rebuilt and the notices are added to it.
    QString bounded()
    {
        while (m_pos < m_html.size() && m_cut == Reason::None)
            step();
        // m_leftOut holds the page's own style elements that would pass the bound; m_styleLeftOut
        // is set when a linked sheet reports that part of it was left out.
        const bool styleLeftOut = m_styleLeftOut || !m_leftOut.isEmpty();
        if (m_cut == Reason::None && !styleLeftOut)
            return m_html;
        QString shown = shownPart();
        if (m_cut != Reason::None)
            shown += closingTags() + paragraph(cutNotice());
        if (styleLeftOut)
            shown += paragraph(QStringLiteral("Style sheets past %1 in one page are left out.")
                                   .arg(BoundedFile::sizeText(m_bounds.styleBytes)));
        return shown;
    }

private:
    void step()
    {
        const QChar c = m_html.at(m_pos);
        if (c == u'<')
            tag();
        else if (c == u'&')
            entity();
        else
            character();
    }

    // Records the reason and the position of what was about to be shown, so that the shown part
    // ends just before it. It returns false so that callers can pass that back as their own
    // failure.
    bool cutHere(Reason reason)
    {
        m_cut = reason;
        m_cutAt = m_pos;
        return false;
    }

    // Counts one shown character. A breakable one starts the word afresh and anything else
    // lengthens it; the scan fails when either count passes its bound.
    bool shown(bool breakable)
    {
        if (++m_characters > m_bounds.characters)
            return cutHere(Reason::Characters);
        m_word = breakable ? 0 : m_word + 1;
        if (m_word > m_bounds.wordLength)
            return cutHere(Reason::WordLength);
        m_afterSpace = false;
        return true;
    }

    // A line break, from br, from an element that starts a line, or from a newline inside pre.
    bool newLine()
    {
        if (++m_lines > m_bounds.lines)
            return cutHere(Reason::Lines);
        m_word = 0;
        m_afterSpace = true;
        return true;
    }

    void character()
    {
        const QChar c = m_html.at(m_pos);
        // A surrogate pair is one character: it is counted once, as breakable, and stepped over as
        // two units.
        const bool pair = c.isHighSurrogate() && m_pos + 1 < m_html.size() &&
                          m_html.at(m_pos + 1).isLowSurrogate();
        if (c.isSpace()) {
            // Outside <pre> a run of white space is one space.
            const bool counted =
                m_pre > 0 ? (c == u'\n' ? newLine() : shown(true)) : (m_afterSpace || shown(true));
            if (!counted)
                return;
            // Inside pre it is cleared, so every following space counts again.
            m_afterSpace = m_pre == 0;
        } else if (!shown(pair || breaksAnywhere(c))) {
            // On a cut the position stays on this character, so the shown part ends before it.
            return;
        }
        m_pos += pair ? 2 : 1;
    }

    void entity()
    {
        // An entity counts as one character. Its name runs over letters, digits and # for at most
        // 31 characters after the &, and a ; right after it is taken too: "&amp;" moves the
        // position 5 on.
        qsizetype end = m_pos + 1;
        while (end < m_html.size() && end - m_pos < 32 &&
               (m_html.at(end).isLetterOrNumber() || m_html.at(end) == u'#'))
            ++end;
        if (!shown(false))
            return;
        m_pos = end < m_html.size() && m_html.at(end) == u';' ? end + 1 : end;
    }

    // A comment is skipped whole, to the text's end when unclosed, and costs nothing. An end tag
    // only closes, and a declaration or a "<" with no name is read to its ">" and shows nothing.
    void tag()
    {
        const QStringView rest = QStringView(m_html).sliced(m_pos);
        if (rest.startsWith(u"<!--")) {
            const qsizetype end = m_html.indexOf(u"-->", m_pos + 4);
            m_pos = end < 0 ? m_html.size() : end + 3;
            return;
        }
        const qsizetype start = m_pos;
        const bool closing = rest.startsWith(u"</");
        const bool declaration = rest.startsWith(u"<!") || rest.startsWith(u"<?");
        m_pos += closing || declaration ? 2 : 1;
        const QString name = elementName();
        Link link;
        attributes(name == u"link" ? &link : nullptr);
        const qsizetype end = m_pos;
        if (closing) {
            close(name);
            return;
        }
        if (declaration || name.isEmpty())
            return;
        // The position goes back to the tag's start while the tag is checked, so a cut there
        // leaves the whole tag out of the shown part.
        m_pos = start;
        if (!startElement(name))
            return;
        m_pos = end;
        // Rules are fetched only for a link typed text/css when a callback was given. Their count
        // then lowers the element bound for the rest of the text.
        if (link.styleSheet && m_linkedRules)
            takeLinked(m_linkedRules(link.href));
        // The contents of style, script and title are skipped to their end tag without counting
        // characters or lines.
        if (isRawText(name))
            rawText(name, start);
    }

    void takeLinked(const LinkedStyle &style)
    {
        m_styleRules += style.rules;
        m_styleLeftOut = m_styleLeftOut || style.leftOut;
    }

    // Lower-cased, so tags match the lists above whatever their case; a tag that starts with no
    // such character gives an empty name.
    QString elementName()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_html.size() &&
               (m_html.at(m_pos).isLetterOrNumber() || m_html.at(m_pos) == u'-' ||
                m_html.at(m_pos) == u':' || m_html.at(m_pos) == u'_'))
            ++m_pos;
        return QStringView(m_html).sliced(start, m_pos - start).toString().toLower();
    }

    // What a link element's attributes tell; the attributes of other tags are read and dropped.
    struct Link
    {
        bool styleSheet = false;
        QString href;
    };

    // A value in quotes may hold ">"; a quote only opens a value at its start.
    QStringView word()
    {
        // An unclosed quote takes the rest of the text as the value and leaves the position at the
        // end.
        const QChar first = m_html.at(m_pos);
        if (first == u'"' || first == u'\'') {
            const qsizetype close = m_html.indexOf(first, m_pos + 1);
            const qsizetype end = close < 0 ? m_html.size() : close;
            const QStringView value = QStringView(m_html).sliced(m_pos + 1, end - m_pos - 1);
            m_pos = std::min(end + 1, m_html.size());
            return value;
        }
        const qsizetype start = m_pos;
        // An unquoted word stops at ">", "=" or white space, so a=b gives "a", and after the "="
        // has been passed it gives "b".
        while (m_pos < m_html.size() && m_html.at(m_pos) != u'>' && m_html.at(m_pos) != u'=' &&
               !m_html.at(m_pos).isSpace())
            ++m_pos;
        return QStringView(m_html).sliced(start, m_pos - start);
    }

    void skipSpace()
    {
        while (m_pos < m_html.size() && m_html.at(m_pos).isSpace())
            ++m_pos;
    }

    // Leaves the position after the tag's ">".
    void attributes(Link *link)
    {
        // Each turn reads one key and, when an "=" follows, its value; an "=" or "/" standing
        // alone is stepped over. A key with no value leaves the position at the next word, which
        // the next turn reads as a key.
        for (;;) {
            skipSpace();
            if (m_pos >= m_html.size())
                return;
            if (m_html.at(m_pos) == u'>') {
                ++m_pos;
                return;
            }
            if (m_html.at(m_pos) == u'=' || m_html.at(m_pos) == u'/') {
                ++m_pos;
                continue;
            }
            const QString key = word().toString().toLower();
            skipSpace();
            if (m_pos >= m_html.size() || m_html.at(m_pos) != u'=')
                continue;
            ++m_pos;
            skipSpace();
            if (m_pos >= m_html.size())
                return;
            const QStringView value = word();
            // type and href are taken in whatever order they come; a later one of either replaces
            // an earlier one.
            if (link && key == u"type")
                link->styleSheet = value.compare(u"text/css", Qt::CaseInsensitive) == 0;
            if (link && key == u"href")
                link->href = value.toString();
        }
    }

    // The element bound shrinks as the style rules grow. With styleMatches 1,000,000 and 500
    // rules, at most 2,000 elements are allowed, when the plain bound is higher. With no rules the
    // divisor is 1.
    qsizetype elementBound() const
    {
        return std::min(m_bounds.elements,
                        m_bounds.styleMatches / std::max<qsizetype>(1, m_styleRules));
    }

    // The checks run in order, and the first that fails cuts before the tag. Sibling rules then
    // close what the new element ends. Void and raw-text elements are never pushed, so only the
    // other elements meet the depth bound.
    bool startElement(const QString &name)
    {
        if (++m_elements > elementBound())
            return cutHere(Reason::Elements);
        if (name == u"br")
            return newLine();
        if ((name == u"td" || name == u"th") && ++m_cells > m_bounds.tableCells)
            return cutHere(Reason::TableCells);
        // m_tables counts open tables, so this bounds how deep tables nest, not how many there
        // are.
        if (name == u"table" && m_tables >= m_bounds.tableDepth)
            return cutHere(Reason::TableDepth);
        if (startsLine(name) && !newLine())
            return false;
        if (const Sibling *rule = siblingRule(name))
            closeSibling(*rule);
        if (isVoid(name) || isRawText(name))
            return true;
        if (m_open.size() >= m_bounds.depth)
            return cutHere(Reason::Depth);
        push(name);
        return true;
    }

    void rawText(const QString &name, qsizetype start)
    {
        // The end tag is searched for without regard to case; without one, the element runs to the
        // text's end.
        const qsizetype endTag =
            m_html.indexOf(QStringLiteral("</") + name, m_pos, Qt::CaseInsensitive);
        const qsizetype end = endTag < 0 ? m_html.size() : endTag;
        const qsizetype closeEnd = m_html.indexOf(u'>', end);
        const qsizetype after = closeEnd < 0 ? m_html.size() : closeEnd + 1;
        // A sheet's rules are counted by its "{" and kept while the page's own sheets stay within
        // styleBytes. One that would pass the bound is recorded from its "<" to just past its end
        // tag. A later, smaller sheet may still fit.
        if (name == u"style") {
            const QStringView sheet = QStringView(m_html).sliced(m_pos, end - m_pos);
            if (m_styleBytes + sheet.size() > m_bounds.styleBytes) {
                m_leftOut.append({start, after});
            } else {
                m_styleBytes += sheet.size();
                m_styleRules += sheet.count(u'{');
            }
        }
        m_pos = after;
    }

    void closeSibling(const Sibling &rule)
    {
        for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
            if (isOneOf(m_open.at(i), rule.kinds)) {
                popTo(i);
                return;
            }
            if (isOneOf(m_open.at(i), rule.holders))
                return;
        }
    }

    // An end tag closes the innermost open element of its name and everything opened inside it; an
    // end tag with nothing of its name open is passed over.
    void close(const QString &name)
    {
        const qsizetype at = m_open.lastIndexOf(name);
        if (at >= 0)
            popTo(at);
    }

    // m_tables and m_pre are kept in step with the stack here and in popTo.
    void push(const QString &name)
    {
        m_open.append(name);
        m_tables += name == u"table";
        m_pre += name == u"pre";
    }

    void popTo(qsizetype index)
    {
        while (m_open.size() > index) {
            m_tables -= m_open.last() == u"table";
            m_pre -= m_open.last() == u"pre";
            m_open.removeLast();
        }
    }

    // Copies the text up to the cut, or all of it, less each recorded style element. Those ranges
    // are recorded in order as the scan passes them, so all of them lie before the cut.
    QString shownPart() const
    {
        const qsizetype end = m_cut == Reason::None ? m_html.size() : m_cutAt;
        QString shown;
        shown.reserve(end);
        qsizetype from = 0;
        for (const auto &[start, after] : m_leftOut) {
            shown += QStringView(m_html).sliced(from, start - from);
            from = after;
        }
        // After the last left-out element, nothing may be left before the end.
        if (from < end)
            shown += QStringView(m_html).sliced(from, end - from);
        return shown;
    }

    // The notice stands below whatever was open, at the page's full width.
    QString closingTags() const
    {
        QString tags;
        // Innermost first, so the end tags nest; html, head and body stay open so the notice lands
        // inside the body.
        for (auto name = m_open.crbegin(); name != m_open.crend(); ++name) {
            if (!isOneOf(*name, {u"html", u"head", u"body"}))
                tags += QStringLiteral("</") + *name + u'>';
        }
        return tags;
    }

    static QString paragraph(const QString &text)
    {
        // Escaped, so that the notice shows as text.
        return QStringLiteral("<p>") + text.toHtmlEscaped() + QStringLiteral("</p>");
    }

    QString cutNotice() const
    {
        switch (m_cut) {
        case Reason::Characters:
            return goesOnPast(m_bounds.characters, u"characters");
        case Reason::Lines:
            return goesOnPast(m_bounds.lines, u"lines");
        case Reason::WordLength:
            return QStringLiteral("A word goes on past %1 characters; the rest of the text is "
                                  "left out.")
                .arg(number(m_bounds.wordLength));
        case Reason::TableCells:
            return goesOnPast(m_bounds.tableCells, u"table cells");
        case Reason::TableDepth:
            return QStringLiteral("Tables are nested more than %1 deep here; the rest of the "
                                  "text is left out.")
                .arg(m_bounds.tableDepth);
        case Reason::Depth:
            return QStringLiteral("The text is nested more than %1 deep here; the rest of it is "
                                  "left out.")
                .arg(m_bounds.depth);
        case Reason::Elements:
            // The bound is taken from the style rules counted when the notice is made, which by
            // then are all those counted before the cut.
            return goesOnPast(elementBound(), u"elements");
        case Reason::None:
            break;
        }
        return {};
    }

    static QString goesOnPast(qsizetype bound, QStringView what)
    {
        return QStringLiteral("The text goes on past %1 %2; the rest of it is left out.")
            .arg(number(bound), what);
    }

    // References only: the scan is made and used within one call of bounded() below.
    const QString &m_html;
    const Bounds &m_bounds;
    const LinkedStyleRules &m_linkedRules;
    qsizetype m_pos = 0;
    // The names of the open elements, outermost first.
    QList<QString> m_open;
    qsizetype m_tables = 0;
    qsizetype m_pre = 0;
    qsizetype m_characters = 0;
    qsizetype m_lines = 0;
    // The length of the current unbroken run of characters, against wordLength.
    qsizetype m_word = 0;
    // Starts true, so white space at the text's start is not counted.
    bool m_afterSpace = true;
    qsizetype m_cells = 0;
    qsizetype m_elements = 0;
    // Rules from the kept style elements and from the linked sheets, which divide the element
    // bound.
    qsizetype m_styleRules = 0;
    qsizetype m_styleBytes = 0;
    bool m_styleLeftOut = false;
    Reason m_cut = Reason::None;
    // Where the shown part ends once m_cut is set.
    qsizetype m_cutAt = 0;
    // Style elements that would pass the page's style bound: start and end.
    QList<std::pair<qsizetype, qsizetype>> m_leftOut;
};

} // namespace

QString bounded(const QString &html, const Bounds &bounds, const LinkedStyleRules &linkedRules)
{
    // A fresh Scan for each call, so no count carries over from one text to the next.
    return Scan(html, bounds, linkedRules).bounded();
}

} // namespace ShownHtml
