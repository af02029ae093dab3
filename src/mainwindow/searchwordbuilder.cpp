#include "mainwindow/searchwordbuilder.h"

#include "platform/numbertext.h"
#include "text/patterntext.h"
#include "text/stringmodule.h"

#include <QRegularExpression>
#include <QStringList>
#include <utility>

namespace {

const QString equalsSign = QStringLiteral("=");

// Replaces the first letter when the word begins with it.
QString withFirstLetter(QString word, QChar from, QChar to)
{
    if (word.startsWith(from))
        word[0] = to;
    return word;
}

} // namespace

SearchWordBuilder::SearchKey
SearchWordBuilder::make(const QString &typed, const QString &pageNumFormat, const QString &language)
{
    if (typed.isEmpty())
        return {};
    if (looksLikePageNumber(typed, pageNumFormat)) {
        const QString page = bookPage(typed, pageNumFormat);
        if (!page.isEmpty())
            return {page, true};
    }
    return {foldedWord(typed, language), false};
}

bool SearchWordBuilder::looksLikePageNumber(const QString &typed, const QString &pageNumFormat)
{
    return (!pageNumFormat.isEmpty() && NumberText::leadingNumber(typed) != 0) ||
           typed.startsWith(u'0');
}

// Each character that is no ASCII letter, digit or "_" separates two parts. An empty format
// has no mask at all, so no typed number fits it.
QString SearchWordBuilder::bookPage(const QString &typed, const QString &pageNumFormat)
{
    static const QRegularExpression separator(QStringLiteral("\\W"));
    const QStringList parts = QString(typed).replace(separator, equalsSign).split(equalsSign);
    const QStringList masks =
        pageNumFormat.isEmpty() ? QStringList() : pageNumFormat.split(equalsSign);
    if (parts.size() != masks.size())
        return {};
    QStringList fields;
    for (qsizetype i = 0; i < parts.size(); ++i)
        fields.append(
            NumberText::formatWithMask(NumberText::leadingInteger(parts.at(i)), masks.at(i)));
    return fields.join(equalsSign);
}

// Only literal text is folded: escapes, group heads and verbs keep their meaning ("\d" is no
// "\D"). Full-width marks become ASCII ones first, which may be syntax ("（?i）"), so the word
// is read again before its letters are folded.
QString SearchWordBuilder::foldedWord(const QString &typed, const QString &language)
{
    using namespace StringModule;
    const QString narrowed =
        PatternText(typed.section(QStringLiteral("__NUM__"), 0, 0))
            .withLiteralsChanged([](const PatternText::Run &run) {
                return mStrMod_ConvertKataToHira(mStrMod_ZenToHan_Space(
                    mStrMod_ZenToHan_Num(mStrMod_ZenToHan_Mark(mStrMod_ZenToHan_Alph(run.text)))));
            });
    return PatternText(narrowed).withLiteralsChanged([&language](const PatternText::Run &run) {
        return foldedLetters(run.text, language, run.position == 0);
    });
}

QString SearchWordBuilder::foldedLetters(const QString &text, const QString &language,
                                         bool startsWord)
{
    QString word = StringModule::mStrMod_RemoveAccentFromLetters(
        withLanguageRules(text.toLower(), language, startsWord));
    for (const auto &[from, to] : {std::pair{u'ι', u'Ι'}, {u'μ', u'Μ'}, {u'ς', u'Σ'}, {u'ϛ', u'Σ'}})
        word.replace(QChar(from), QChar(to));
    return word.toUpper();
}

// The word is in small letters here, so the rules need no capitals. A leading letter is one
// that begins the whole word.
QString SearchWordBuilder::withLanguageRules(QString word, const QString &language, bool startsWord)
{
    if (language.compare(u"Mittelhochdeutsch", Qt::CaseInsensitive) == 0) {
        word.replace(QChar(u'œ'), QChar(u'o'), Qt::CaseInsensitive)
            .replace(QChar(u'æ'), QChar(u'a'), Qt::CaseInsensitive);
        if (!startsWord)
            return word;
        return withFirstLetter(withFirstLetter(word, u'f', u'v'), u'c', u'z');
    }
    if (language.compare(u"Spanish", Qt::CaseInsensitive) == 0)
        return word.replace(QStringLiteral("ch"), QStringLiteral("cʃ"))
            .replace(QStringLiteral("ll"), QStringLiteral("lʎ"));
    if (language.compare(u"IJUV", Qt::CaseInsensitive) == 0)
        return word.replace(QChar(u'j'), QChar(u'i')).replace(QChar(u'v'), QChar(u'u'));
    return word;
}

QString SearchWordBuilder::greekKey(const QString &typed)
{
    return PatternText(greekPreview(typed)).withLiteralsChanged([](const PatternText::Run &run) {
        return StringModule::mStrMod_GreekUppercase(run.text);
    });
}

// A run of letters ends where syntax follows, so a sigma before "\b" is a final one.
QString SearchWordBuilder::greekPreview(const QString &typed)
{
    return PatternText(typed).withLiteralsChanged([](const PatternText::Run &run) {
        return StringModule::mStrMod_ConvertGreek_LtToGr(run.text);
    });
}

bool SearchWordBuilder::isGreek(const QString &language)
{
    return language.compare(u"greek", Qt::CaseInsensitive) == 0;
}
