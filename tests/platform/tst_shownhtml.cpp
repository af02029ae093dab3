/*
 * Checks ShownHtml::bounded, which cuts HTML that goes past any of its bounds and ends the kept
 * part with a paragraph naming the bound that cut. Under the small bounds, the expected notes name
 * 20 characters, 8 lines, 6-character words, 3 table cells, tables 2 deep, elements 6 deep, 12
 * elements and 2 KB of style sheets. Each bounded row compares the exact output, so tags left open
 * at the cut must be closed in reverse order before the note. The linked-style rows give bounded a
 * callback that is asked about each linked sheet. The callback returns a rule count, which lowers
 * the element bound, or says the sheet was left out.
 */
#include "common/testregistry.h"
#include "platform/shownhtml.h"

#include <QTest>

class TestShownHtml : public QObject
{
    Q_OBJECT

private slots:
    void bounded_data();
    void bounded();
    void linkedStyleSheetsCount_data();
    void linkedStyleSheetsCount();
};

namespace {

// Small bounds, so that each row shows which one cuts.
constexpr ShownHtml::Bounds small{20, 8, 6, 3, 2, 6, 12, 24, 2048};

// Builds long inputs such as deep nests of tags or many repeated elements.
QString repeated(const char *text, qsizetype times)
{
    return QString::fromUtf8(text).repeated(times);
}

} // namespace

void TestShownHtml::bounded_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("shown");
    // Four UTF-8 bytes that decode to one character stored as two UTF-16 units, used to show a cut
    // never splits such a character.
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("within every bound") << "<p>ab cd</p>"
                                        << "<p>ab cd</p>";
    // "abcde fghij klmno pq" is exactly 20 characters counting spaces, so the cut falls right
    // after q.
    QTest::newRow("too many characters")
        << "<p>abcde fghij klmno pqrst uvwxy</p>"
        << "<p>abcde fghij klmno pq</p><p>The text goes on past 20 characters; the rest of it "
           "is left out.</p>";
    // Forty spaces, two newlines and a tab count as one character, so ab, the run and cd make 5
    // and fit.
    QTest::newRow("a run of white space is one character")
        << "<p>ab" + QString(40, u' ') + "\n\n\tcd</p>"
        << "<p>ab" + QString(40, u' ') + "\n\n\tcd</p>";
    // Nineteen characters plus the face make 20, so the face stays whole and the x is cut.
    QTest::newRow("a character of two units is one, kept whole")
        << "abcde fghij klmno p" + face + "x"
        << "abcde fghij klmno p" + face +
               "<p>The text goes on past 20 characters; the rest of it is left out.</p>";
    // Each entity counts as one, giving 18 characters with the spaces, within the bound of 20.
    QTest::newRow("an entity is one character")
        << "&amp;&amp;&amp; &amp;&amp;&amp; &lt;&lt;&lt; &gt;&gt;&gt; &quot;&quot;"
        << "&amp;&amp;&amp; &amp;&amp;&amp; &lt;&lt;&lt; &gt;&gt;&gt; &quot;&quot;";
    QTest::newRow("a word too long")
        << "<p>abcdefgh</p>"
        << "<p>abcdef</p><p>A word goes on past 6 characters; the rest of the text is left "
           "out.</p>";
    // A tag does not end a word: abcd and ef make six across the </b>. The <b> is already closed,
    // so no closing tag is added.
    QTest::newRow("a word goes on across tags")
        << "<b>abcd</b>efgh"
        << "<b>abcd</b>ef<p>A word goes on past 6 characters; the rest of the text is left "
           "out.</p>";
    // Nine ideographs with no spaces do not count as one long word, because a break may fall
    // between any two of them.
    QTest::newRow("ideographs break anywhere")
        << QString::fromUtf8("<p>\u8F9E\u66F8\u3092\u5F15\u304F\u8F9E\u66F8\u3067\u3059</p>")
        << QString::fromUtf8("<p>\u8F9E\u66F8\u3092\u5F15\u304F\u8F9E\u66F8\u3067\u3059</p>");
    // The ninth break is the one that goes past 8 lines, so it and everything after it are
    // dropped.
    QTest::newRow("too many lines")
        << repeated("a<br>", 9) + "b"
        << repeated("a<br>", 8) + "a<p>The text goes on past 8 lines; the rest of it is left "
                                  "out.</p>";
    // Inside pre, newlines count as line ends instead of collapsing as white space. The open pre
    // is closed before the note.
    QTest::newRow("lines of preformatted text")
        << "<pre>" + repeated("a\n", 8) + "</pre>"
        << "<pre>" + repeated("a\n", 7) +
               "a</pre><p>The text goes on past 8 lines; the rest of it is left out.</p>";
    // The fourth cell is cut. The open td, tr and table are closed, and the paragraph after the
    // table is dropped.
    QTest::newRow("too many table cells")
        << "<table><tr><td>a<td>b<td>c<td>d</table><p>after</p>"
        << "<table><tr><td>a<td>b<td>c</td></tr></table><p>The text goes on past 3 table "
           "cells; the rest of it is left out.</p>";
    // The third table level is cut, and the two open levels are closed innermost first.
    QTest::newRow("tables nested too deep")
        << repeated("<table><tr><td>", 3) + "x"
        << repeated("<table><tr><td>", 2) + repeated("</td></tr></table>", 2) +
               "<p>Tables are nested more than 2 deep here; the rest of the text is left "
               "out.</p>";
    QTest::newRow("elements nested too deep")
        << repeated("<span>", 7) + "x"
        << repeated("<span>", 6) + repeated("</span>", 6) +
               "<p>The text is nested more than 6 deep here; the rest of it is left out.</p>";
    // Each <p> closes the one before it, so seven of them never nest deeper than one and nothing
    // is cut.
    QTest::newRow("paragraphs close each other, as in the document")
        << repeated("<p>a", 7) << repeated("<p>a", 7);
    // Elements already closed leave the depth, so six i elements in a row stay one level deep.
    QTest::newRow("closed elements do not nest") << repeated("<i>a</i> ", 6) + "<b><i></i></b>"
                                                 << repeated("<i>a</i> ", 6) + "<b><i></i></b>";
    // Thirteen empty elements pass the bound of 12, so the thirteenth is dropped.
    QTest::newRow("too many elements")
        << repeated("<i></i>", 13)
        << repeated("<i></i>", 12) +
               "<p>The text goes on past 12 elements; the rest of it is left out.</p>";
    // Three style rules bring the element bound down from 12 to 8, so only seven of the eight i
    // elements are kept.
    QTest::newRow("style rules lower the bound on elements")
        << "<style>a{}b{}c{}</style>" + repeated("<i></i>", 8)
        << "<style>a{}b{}c{}</style>" + repeated("<i></i>", 7) +
               "<p>The text goes on past 8 elements; the rest of it is left out.</p>";
    // Each of these holds 26 letters, past the 20-character bound. They are neither counted nor
    // cut, and a quoted > inside an attribute does not end the tag.
    QTest::newRow("never cut inside a title, comment, script or attribute")
        << "<title>abcdefghijklmnopqrstuvwxyz</title><!-- abcdefghijklmnopqrstuvwxyz -->"
           "<script>abcdefghijklmnopqrstuvwxyz</script>"
           "<p title=\"abcdefgh > ijklmnopqrstuvwxyz\">ab</p>"
        << "<title>abcdefghijklmnopqrstuvwxyz</title><!-- abcdefghijklmnopqrstuvwxyz -->"
           "<script>abcdefghijklmnopqrstuvwxyz</script>"
           "<p title=\"abcdefgh > ijklmnopqrstuvwxyz\">ab</p>";
    // 2100 characters of style exceed 2048. The whole style element is dropped, the page text is
    // kept, and the note comes at the end.
    QTest::newRow("a style sheet past the bound is left out whole")
        << "<style>" + QString(2100, u' ') + "</style><p>ab</p>"
        << "<p>ab</p><p>Style sheets past 2 KB in one page are left out.</p>";
}

void TestShownHtml::bounded()
{
    QFETCH(QString, html);
    QFETCH(QString, shown);
    QCOMPARE(ShownHtml::bounded(html, small), shown);
}

void TestShownHtml::linkedStyleSheetsCount_data()
{
    QTest::addColumn<qsizetype>("rules");
    QTest::addColumn<bool>("leftOut");
    QTest::addColumn<QString>("shown");
    // The type is written as Text/CSS, yet the callback is still asked, so the type is matched
    // ignoring case.
    const QString page = "<link type=\"Text/CSS\" href=\"a.css\">" + repeated("<i></i>", 5);
    QTest::newRow("few rules") << qsizetype(1) << false << page;
    // Six rules from the linked sheet lower the element bound to 4, so one of the five i elements
    // is cut.
    QTest::newRow("its rules lower the bound on elements")
        << qsizetype(6) << false
        << "<link type=\"Text/CSS\" href=\"a.css\">" + repeated("<i></i>", 3) +
               "<p>The text goes on past 4 elements; the rest of it is left out.</p>";
    // A sheet the callback reports as left out keeps the page whole but adds the style-sheet note.
    QTest::newRow("left out") << qsizetype(0) << true
                              << page + "<p>Style sheets past 2 KB in one page are left out.</p>";
}

void TestShownHtml::linkedStyleSheetsCount()
{
    QFETCH(qsizetype, rules);
    QFETCH(bool, leftOut);
    QFETCH(QString, shown);
    QStringList asked;
    const QString page = "<link type=\"Text/CSS\" href=\"a.css\">" + repeated("<i></i>", 5);
    // The callback records each href it is given and answers with this row's rule count and
    // left-out flag.
    QCOMPARE(ShownHtml::bounded(page, small,
                                [&](const QString &href) {
                                    asked.append(href);
                                    return ShownHtml::LinkedStyle{rules, leftOut};
                                }),
             shown);
    // The callback must be asked exactly once, with the href exactly as written in the page.
    QCOMPARE(asked, QStringList{QStringLiteral("a.css")});
}

LEXVANE_REGISTER_TEST(TestShownHtml)
#include "tst_shownhtml.moc"
