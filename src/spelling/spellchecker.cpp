/*
 * Wraps an Enchant broker and one dictionary to check, suggest and add words. The constructor uses
 * the given language or lets languageFor match the locale against the installed dictionaries;
 * without a dictionary, no word is misspelled and nothing is suggested.
 */
#include "spelling/spellchecker.h"

#include <enchant.h>
#include <QLocale>

namespace {

void collectLanguage(const char *const tag, const char *const, const char *const, const char *const,
                     void *languages)
{
    // Enchant's listing callback: only the tag is kept, appended to the list passed as user data.
    static_cast<QStringList *>(languages)->append(QString::fromUtf8(tag));
}

// The installed tag of that language and country, else of that language alone, else the
// first of that language with any country.
QString bestOf(const QStringList &installed, const QString &languageAndCountry)
{
    if (installed.contains(languageAndCountry))
        return languageAndCountry;
    QString language = languageAndCountry.section(u'_', 0, 0);
    if (installed.contains(language))
        return language;
    // The tags come sorted, so the first match is alphabetical: with en_AU and en_GB installed,
    // en_NZ gives en_AU.
    for (const QString &tag : installed) {
        if (tag.startsWith(language + u'_'))
            return tag;
    }
    return {};
}

} // namespace

SpellChecker &SpellChecker::shared()
{
    static SpellChecker checker;
    return checker;
}

SpellChecker::SpellChecker(const QString &language) : m_broker(enchant_broker_init())
{
    if (!m_broker)
        return;
    m_language =
        language.isEmpty() ? languageFor(QLocale().name(), installedLanguages()) : language;
    if (!m_language.isEmpty())
        m_dict = enchant_broker_request_dict(m_broker, m_language.toUtf8().constData());
    // Cleared when no dictionary was given, so a set language always has one behind it.
    if (!m_dict)
        m_language.clear();
}

SpellChecker::~SpellChecker()
{
    if (m_dict)
        enchant_broker_free_dict(m_broker, m_dict);
    if (m_broker)
        enchant_broker_free(m_broker);
}

QString SpellChecker::languageFor(const QString &localeName, const QStringList &installed)
{
    QStringList tags = installed;
    // Hyphenated tags take the locale's underscore form (en-GB becomes en_GB); the sort serves
    // bestOf's last step.
    tags.replaceInStrings(QStringLiteral("-"), QStringLiteral("_"));
    tags.sort();
    const QString own = bestOf(tags, localeName);
    // Without a match for the locale, US English, then plain or any English; empty means no
    // dictionary is requested.
    return own.isEmpty() ? bestOf(tags, QStringLiteral("en_US")) : own;
}

QStringList SpellChecker::installedLanguages() const
{
    QStringList languages;
    if (m_broker)
        enchant_broker_list_dicts(m_broker, collectLanguage, &languages);
    return languages;
}

bool SpellChecker::isMisspelled(const QString &word) const
{
    if (!m_dict || word.isEmpty())
        return false;
    const QByteArray utf8 = word.toUtf8();
    // enchant_dict_check gives 0 for a known word, above 0 for a misspelled one and below 0 on
    // error, which counts as correct.
    return enchant_dict_check(m_dict, utf8.constData(), utf8.size()) > 0;
}

QStringList SpellChecker::suggestions(const QString &word) const
{
    QStringList result;
    if (!m_dict || word.isEmpty())
        return result;
    const QByteArray utf8 = word.toUtf8();
    size_t count = 0;
    char **suggested = enchant_dict_suggest(m_dict, utf8.constData(), utf8.size(), &count);
    for (size_t i = 0; i < count; ++i)
        result.append(QString::fromUtf8(suggested[i]));
    if (suggested)
        enchant_dict_free_string_list(m_dict, suggested);
    return result;
}

void SpellChecker::addToDictionary(const QString &word)
{
    if (!m_dict || word.isEmpty())
        return;
    const QByteArray utf8 = word.toUtf8();
    enchant_dict_add(m_dict, utf8.constData(), utf8.size());
    emit dictionaryChanged();
}
