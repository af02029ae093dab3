/*
 * Writes a fixed group of five sample dictionaries into a hidden staging folder and only then
 * renames that folder to the group name. Each writer lays out its headwords as Pages, a list of
 * pages of Words. The same Pages feed both the drawn page files (PDF, zipped PNG pictures or HTML,
 * via SamplePages) and writeHeadWords, so each headword points at the page where it is drawn. A
 * Locator turns a 1-based page number into the location form that dictionary uses. Page indexes,
 * keywords, texts, a table of contents and errata are added through DictionaryFixture's chained
 * setters.
 */
#include "samplegroup/samplegroup.h"

#include "fixtures/dictionaryfixture.h"
#include "fixtures/pagefiles.h"
#include "mainwindow/searchwordbuilder.h"
#include "samplegroup/samplepages.h"

#include <algorithm>
#include <functional>
#include <map>
#include <QDir>

namespace SampleGroup {

namespace {

// One headword: its search key, the form shown in the word list and on the page, its gloss.
struct Word
{
    QString key;
    QString shown;
    QString gloss;
};

using Pages = QList<QList<Word>>;
// The page location of page n (from 1).
using Locator = std::function<QString(int page)>;

Word word(const QString &shown, const QString &gloss)
{
    // Key and shown form are the same here; a headword whose key differs from its shown form, as
    // "espee", is written out in braces.
    return {shown, shown, gloss};
}

SamplePages::Page samplePage(const QString &title, const QString &label, const QList<Word> &words)
{
    // Every page repeats the title; entries take only the shown form and gloss, never the key.
    SamplePages::Page page{title, label, {}};
    for (const Word &w : words)
        page.entries.append({w.shown, w.gloss});
    return page;
}

QString pageLabel(int number)
{
    // pageLabel(3) gives "— 3 —".
    return QStringLiteral("— %1 —").arg(number);
}

// Headword lines "key TAB shown TAB location", one list file per first letter of the key.
QStringList headWordLine(const Word &w, const QString &location)
{
    return {w.key, w.shown, location};
}

// Pages are numbered from 1 for the locator, so the first page's words go to locate(1). extend
// gets the fields by value and its result replaces them, which lets it append columns such as a
// text index. Lists are keyed by the key's first UTF-16 unit with its case kept, and std::map
// passes them to the fixture in sorted order.
void writeHeadWords(DictionaryFixture &dic, const Pages &pages, const Locator &locate,
                    const std::function<QStringList(const Word &, QStringList)> &extend = {})
{
    std::map<QString, QStringList> lists;
    for (qsizetype page = 0; page < pages.size(); ++page) {
        for (const Word &w : pages.at(page)) {
            QStringList fields = headWordLine(w, locate(int(page + 1)));
            if (extend)
                fields = extend(w, fields);
            lists[w.key.left(1)].append(fields.join(u'\t'));
        }
    }
    for (const auto &[first, lines] : lists)
        dic.headWords(first, lines);
}

QList<SamplePages::Page> samplePages(const QString &title, const Pages &pages, int firstLabel = 1)
{
    QList<SamplePages::Page> drawn;
    for (qsizetype page = 0; page < pages.size(); ++page)
        drawn.append(samplePage(title, pageLabel(firstLabel + int(page)), pages.at(page)));
    return drawn;
}

void writePdf(DictionaryFixture &dic, const QString &title, const Pages &pages, int firstLabel = 1)
{
    // Every PDF dictionary here keeps all its pages in mImg/01.pdf; if that file cannot be
    // written, qFatal ends the program.
    if (!SamplePages::writePdf(dic.filePath(QStringLiteral("mImg/01.pdf")),
                               samplePages(title, pages, firstLabel)))
        qFatal("samplegroup: cannot write %s", qPrintable(dic.filePath("mImg/01.pdf")));
}

QString pdfPage(int page)
{
    // Unpadded: pdfPage(7) is "01.pdf#7".
    return QStringLiteral("01.pdf#%1").arg(page);
}

// The location of a page with the page mask "000" of the format "00=000", as the page index
// and its editor write it.
QString maskedPage(const QString &file, int page)
{
    // Zero-padded to three digits: maskedPage("01.zip", 7) gives "01.zip#007".
    return QStringLiteral("%1#%2").arg(file).arg(page, 3, 10, QChar(u'0'));
}

QString maskedPdfPage(int page)
{
    return maskedPage(QStringLiteral("01.pdf"), page);
}

QString maskedZipPage(int page)
{
    return maskedPage(QStringLiteral("01.zip"), page);
}

// A PDF dictionary without a page index: it is made at the first opening.
void writeLatinPdf(const QString &path)
{
    // Seven pages of six words, in alphabetical order across pages.
    const Pages pages{
        {word("amicus", "friend"), word("amo", "I love"), word("aqua", "water"),
         word("ars", "art, skill"), word("bellum", "war"), word("bonus", "good")},
        {word("caelum", "sky, heaven"), word("canis", "dog"), word("corpus", "body"),
         word("dies", "day"), word("dominus", "master, lord"), word("domus", "house, home")},
        {word("ego", "I"), word("equus", "horse"), word("filius", "son"), word("flumen", "river"),
         word("gloria", "glory, fame"), word("homo", "human being")},
        {word("ignis", "fire"), word("insula", "island"), word("iter", "way, journey"),
         word("lex", "law"), word("liber", "book"), word("lux", "light")},
        {word("magnus", "great"), word("mare", "sea"), word("mater", "mother"),
         word("mons", "mountain"), word("mors", "death"), word("nauta", "sailor")},
        {word("nox", "night"), word("oculus", "eye"), word("pater", "father"), word("pax", "peace"),
         word("puella", "girl"), word("rex", "king")},
        {word("sol", "sun"), word("terra", "earth, land"), word("urbs", "city"),
         word("via", "road, way"), word("vita", "life"), word("vox", "voice")},
    };
    DictionaryFixture dic(path);
    writePdf(dic, QStringLiteral("Lexicon Latinum (sample, PDF)"), pages);
    writeHeadWords(dic, pages, pdfPage);
}

// Accented headwords are found by their plain letters: "espée" has the key "espee".
void writeOldFrenchZip(const QString &path)
{
    const Pages pages{
        {word("abandon", "power, control"), word("aventure", "chance, adventure"),
         word("baron", "nobleman; husband"), word("bataille", "battle"),
         word("chevalier", "knight")},
        {word("cort", "court"),
         word("dame", "lady"),
         word("destrier", "war-horse"),
         word("escu", "shield"),
         {"espee", "espée", "sword"}},
        {word("fief", "fief"), word("geste", "deed; epic poem"), word("hauberc", "coat of mail"),
         word("joie", "joy"), word("lance", "lance")},
        {word("merci", "mercy, grace"), word("mesnie", "household"), word("pucele", "maiden"),
         word("roi", "king"), word("seignor", "lord")},
    };
    DictionaryFixture dic(path);
    QList<QPair<QString, QByteArray>> pictures;
    const QList<SamplePages::Page> drawn =
        samplePages(QStringLiteral("Ancien français (sample, zip)"), pages);
    // Each drawn page is rendered to PNG under the matching numbered name, and all pictures go
    // into mImg/01.zip.
    const QStringList names = PageFiles::numberedPictureNames(int(drawn.size()));
    for (qsizetype i = 0; i < drawn.size(); ++i)
        pictures.append({names.at(i), SamplePages::pngPicture(drawn.at(i))});
    PageFiles::writeZip(dic.filePath(QStringLiteral("mImg/01.zip")), pictures);
    writeHeadWords(dic, pages, maskedZipPage);
    QStringList index;
    // Each index line pairs a location with a padded page number: page 2 gives
    // "01.zip#002\t01=002".
    for (int page = 1; page <= pages.size(); ++page)
        index.append(maskedZipPage(page) + QStringLiteral("\t01=%1").arg(page, 3, 10, QChar(u'0')));
    dic.format(QStringLiteral("00=000")).pageIndex(index);
}

QString htmlPageName(int page)
{
    // htmlPageName(3) is "0003.html"; it names both the file under mImg/ and the headword
    // location.
    return QStringLiteral("%1.html").arg(page, 4, 10, QChar(u'0'));
}

// HTML pages have no page numbers: the page index is empty.
void writeMiddleEnglishHtml(const QString &path)
{
    const Pages pages{
        {word("abiden", "to wait, to remain"), word("almesse", "alms"), word("anoon", "at once"),
         word("bisy", "busy, diligent"), word("blisse", "bliss, joy")},
        {word("clerk", "scholar, cleric"), word("corage", "heart, spirit"),
         word("curteisie", "courtesy"), word("derne", "secret"), word("drede", "fear")},
        {word("eek", "also"), word("ferne", "distant"), word("gentil", "noble, well-born"),
         word("hende", "courteous"), word("knyght", "knight")},
    };
    DictionaryFixture dic(path);
    const QList<SamplePages::Page> drawn =
        samplePages(QStringLiteral("Middle English (sample, HTML)"), pages);
    for (qsizetype i = 0; i < drawn.size(); ++i)
        dic.bytes(QStringLiteral("mImg/") + htmlPageName(int(i + 1)),
                  SamplePages::html(drawn.at(i)).toUtf8());
    writeHeadWords(dic, pages, htmlPageName);
    // The page index is still written, with no lines.
    dic.pageIndex({});
}

// Keys are the Greek capitals that the Latin letters typed turn into.
Word greek(const QString &latin, const QString &shown, const QString &gloss)
{
    // The key is built from the Latin transliteration, and the shown form carries both spellings:
    // greek("logos", "λόγος", …) shows "λόγος  (logos)".
    return {SearchWordBuilder::greekKey(latin), shown + QStringLiteral("  (") + latin + u')',
            gloss};
}

void writeGreek(const QString &path)
{
    const Pages pages{
        {greek("anthrôpos", "ἄνθρωπος", "human being"), greek("dêmos", "δῆμος", "people"),
         greek("ergon", "ἔργον", "work, deed"), greek("theos", "θεός", "god"),
         greek("kalos", "καλός", "beautiful")},
        {greek("kosmos", "κόσμος", "order; world"), greek("logos", "λόγος", "word, reason"),
         greek("muthos", "μῦθος", "word; story"), greek("nomos", "νόμος", "law, custom"),
         greek("patêr", "πατήρ", "father")},
        {greek("polis", "πόλις", "city"), greek("sophia", "σοφία", "wisdom"),
         greek("philos", "φίλος", "friend"), greek("khronos", "χρόνος", "time"),
         greek("psukhê", "ψυχή", "soul")},
    };
    DictionaryFixture dic(path);
    writePdf(dic, QStringLiteral("Λεξικόν (sample, Greek)"), pages);
    writeHeadWords(dic, pages, pdfPage);
    dic.languageMarker(QStringLiteral("Greek"));
}

// Nouns are keyword 0, verbs keyword 1; every headword has a page text; page 102 has an
// erratum. Book pages run from 101.
void writeKeywordsTextsErrata(const QString &path)
{
    const Word agricola = word("agricola", "farmer"), amare = word("amare", "to love"),
               audire = word("audire", "to hear"), capere = word("capere", "to take"),
               consul = word("consul", "consul"), dicere = word("dicere", "to say"),
               ducere = word("ducere", "to lead"), exercitus = word("exercitus", "army"),
               facere = word("facere", "to make, to do"), fortuna = word("fortuna", "fortune"),
               imperium = word("imperium", "command; empire"), legere = word("legere", "to read"),
               legio = word("legio", "legion"), miles = word("miles", "soldier"),
               mittere = word("mittere", "to send"), senatus = word("senatus", "senate");
    const Pages pages{{agricola, amare, audire, capere},
                      {consul, dicere, ducere, exercitus},
                      {facere, fortuna, imperium, legere},
                      {legio, miles, mittere, senatus}};
    const QList<Word> verbs{amare, audire, capere, dicere, ducere, facere, legere, mittere};
    // Verbs are recognised by key; they go to keyword list 1, all other headwords to list 0.
    const auto isVerb = [&verbs](const Word &w) {
        return std::any_of(verbs.cbegin(), verbs.cend(),
                           [&w](const Word &v) { return v.key == w.key; });
    };

    DictionaryFixture dic(path);
    // Page labels start at 101, so the four pages read "— 101 —" to "— 104 —".
    writePdf(dic, QStringLiteral("Vocabularium (sample)"), pages, 101);
    QStringList texts;
    QStringList keywordLists[2];
    // Runs once per headword in page order. Before adding the headword's text, it appends the
    // current size of texts as the headword's text index, so agricola gets 0, amare 1 and so on,
    // and texts lines up with those indexes. The extended line is also copied into the noun or
    // verb keyword list.
    writeHeadWords(dic, pages, maskedPdfPage, [&](const Word &w, QStringList fields) {
        fields.append(QString::number(texts.size()));
        texts.append(QStringLiteral("<p><b>%1</b>: <i>%2</i>. A %3 of the sample; the page "
                                    "text is shown in this pane.</p>")
                         .arg(w.shown, w.gloss, isVerb(w) ? u"verb" : u"noun"));
        keywordLists[isVerb(w) ? 1 : 0].append(fields.join(u'\t'));
        return fields;
    });
    QStringList index;
    for (int page = 1; page <= pages.size(); ++page)
        index.append(maskedPdfPage(page) + QStringLiteral("\t01=%1").arg(100 + page));
    dic.format(QStringLiteral("00=000"))
        .pageIndex(index)
        .keywordTitles({QStringLiteral("Nouns"), QStringLiteral("Verbs")})
        .keywordHeadWords(0, keywordLists[0])
        .keywordHeadWords(1, keywordLists[1])
        .text(texts)
        .textStyle(QStringLiteral("<div style=\"font-family:serif; font-size:large\">"),
                   QStringLiteral("</div>"))
        .toc({maskedPdfPage(1) + QStringLiteral("\tagricola – capere"),
              maskedPdfPage(2) + QStringLiteral("\tconsul – exercitus"),
              maskedPdfPage(3) + QStringLiteral("\tfacere – legere"),
              maskedPdfPage(4) + QStringLiteral("\tlegio – senatus")})
        .pimg({maskedPdfPage(2) + QStringLiteral("\terratum-102")})
        .errataNote(QStringLiteral("erratum-102"),
                    QStringLiteral("<html><body><p>Erratum on page 102: for <i>ducere, to "
                                   "lead</i> read <i>ducere, to lead, to guide</i>.</p>"
                                   "</body></html>"));
}

} // namespace

QString groupName()
{
    return QStringLiteral("01 Samples");
}

bool write(const QString &dictionaryGroupFolder)
{
    QDir groups(dictionaryGroupFolder);
    // Creates the group folder and its parents if needed; false when that fails.
    if (!QDir().mkpath(groups.absolutePath()))
        return false;
    // An existing group is left untouched and counts as success, so running again overwrites
    // nothing.
    if (groups.exists(groupName()))
        return true;
    // A hidden name: a group half written is no group.
    QDir staging(groups.filePath(QStringLiteral(".samplegroup-staging")));
    // A staging folder left by an earlier run is removed first; false if it cannot be removed or
    // created again.
    if ((staging.exists() && !staging.removeRecursively()) || !QDir().mkpath(staging.path()))
        return false;
    writeLatinPdf(staging.filePath(QStringLiteral("01 Latin (PDF)")));
    writeOldFrenchZip(staging.filePath(QStringLiteral("02 Old French (zip)")));
    writeMiddleEnglishHtml(staging.filePath(QStringLiteral("03 Middle English (HTML)")));
    writeGreek(staging.filePath(QStringLiteral("04 Greek")));
    writeKeywordsTextsErrata(staging.filePath(QStringLiteral("05 Latin keywords, texts, errata")));
    // The group appears under its name only through this rename, after all five dictionaries have
    // been written into staging.
    return groups.rename(staging.dirName(), groupName());
}

} // namespace SampleGroup
