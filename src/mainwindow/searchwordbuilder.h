#pragma once

#include <QString>

// Turns the text a user typed into the key in which a dictionary writes its headwords or its
// book pages: a typed page number becomes a book page of the dictionary's page-number format,
// anything else is folded by the rules of the dictionary's language marker, its literal text
// only: the word is a regular expression, whose syntax stays as typed.
class SearchWordBuilder
{
public:
    struct SearchKey
    {
        QString key;
        // The key is a book page: the search field is emptied once it is taken.
        bool isBookPage = false;
    };

    // For every dictionary whose marker is not "Greek".
    static SearchKey make(const QString &typed, const QString &pageNumFormat,
                          const QString &language);
    // The book page of the typed number under the format ("3 12" with "000=000" gives
    // "003=012"); "" when the number's parts and the format's masks differ in count.
    static QString bookPage(const QString &typed, const QString &pageNumFormat);
    // Latin letters to Greek capitals, for a dictionary whose marker is "Greek"; pattern syntax
    // stays, as in other dictionaries.
    static QString greekKey(const QString &typed);
    // What a Greek dictionary will be searched for, in small letters, shown while typing.
    static QString greekPreview(const QString &typed);
    static bool isGreek(const QString &language);

private:
    static bool looksLikePageNumber(const QString &typed, const QString &pageNumFormat);
    static QString foldedWord(const QString &typed, const QString &language);
    static QString foldedLetters(const QString &text, const QString &language, bool startsWord);
    static QString withLanguageRules(QString word, const QString &language, bool startsWord);
};
