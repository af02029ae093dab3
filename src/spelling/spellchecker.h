#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

struct str_enchant_broker;
struct str_enchant_dict;

// The desktop's spell checker (Enchant) for one language. Without a word list for the
// language, or any at all, it knows no word as misspelled and suggests nothing.
class SpellChecker : public QObject
{
    Q_OBJECT

public:
    // The program's checker, for the system locale's language (English when no word list of
    // that language is installed); made on first use.
    static SpellChecker &shared();

    // The word list of the language tag ("en_US"); empty: the one for the system locale.
    explicit SpellChecker(const QString &language = {});
    ~SpellChecker() override;
    SpellChecker(const SpellChecker &) = delete;
    SpellChecker &operator=(const SpellChecker &) = delete;

    // Of the installed word lists, the one for the locale's language and country, else one of
    // its language, else an English one; empty when none of these is installed.
    static QString languageFor(const QString &localeName, const QStringList &installed);
    // The language tags of the installed word lists.
    QStringList installedLanguages() const;

    // The tag of the word list in use; empty when there is none.
    QString language() const { return m_language; }
    bool isMisspelled(const QString &word) const;
    QStringList suggestions(const QString &word) const;
    // Adds the word to the user's own word list, kept by the desktop for every program.
    void addToDictionary(const QString &word);

signals:
    // A word was added: texts already checked may have to be checked again.
    void dictionaryChanged();

private:
    str_enchant_broker *m_broker = nullptr;
    str_enchant_dict *m_dict = nullptr;
    QString m_language;
};
