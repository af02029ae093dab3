/*
 * Builds the web menu's rows and the https addresses they open from one fixed table of sites, and
 * also builds addresses into the DEAF bibliography. Each row's text is the site's prefix, then
 * padding spaces, then its title. The same table index picks the row's address, so menuRows and
 * forMenuRow both depend on the table's order. Only the first row and the bibliography put user
 * text into an address, and both percent-encode it first.
 */
#include "mainwindow/webaddresses.h"

#include "platform/codepoints.h"

#include <array>

namespace WebAddresses {

namespace {

// Every site is reached over https: each serves it, and plain http would send the typed
// word in the clear before the site's redirect.
const QString scheme = QStringLiteral("https");

const QString andHost = QStringLiteral("www.anglo-norman.net");
const QString atilfHost = QStringLiteral("www.atilf.fr");
const QString bibliographyHost = QStringLiteral("www.deaf-page.de");

// One web-menu entry: the prefix, the number of spaces between the prefix and the title, and the
// host and path the row opens. The path may be empty.
struct Site
{
    const char *prefix;
    int spaces;
    const char *title;
    QString host;
    const char *path;
};

// The table is built once, on the first call, and shared by every lookup after that.
const std::array<Site, 8> &sites()
{
    static const std::array<Site, 8> table{{
        {"AND:", 10, "Anglo-normand ditctionary", andHost, "/gate/index.shtml"},
        {"DMF:", 10, "Dictionnaire du Moyen Français", atilfHost, "/dmf/"},
        {"DEAF:", 8, "Dictionniare étymologique de l'ancien français",
         QStringLiteral("deaf-server.adw.uni-heidelberg.de"), ""},
        {"FEW:", 10, "Französisches Etymologisches Wörterbuch", QStringLiteral("apps.atilf.fr"),
         "/lecteurFEW/index.php/"},
        {"DOM:", 9, "Dictionnaire de l'Occitan Médiéval", QStringLiteral("www.dom-en-ligne.de"),
         "/dom.php"},
        {"CNRTL:", 6, "Centre national de ressources textuelles et lexicales",
         QStringLiteral("www.cnrtl.fr"), "/definition/"},
        {"DECT:", 8, "Dictionnaire Électronique de Ormandel", atilfHost, "/dect/"},
        {"Vermold:", 1, "Glossarium mediæ et infimæ latinitatis",
         QStringLiteral("ducange.enc.sorbonne.fr"), ""},
    }};
    return table;
}

// StrictMode takes the path as already encoded, so callers percent-encode any user text before it
// reaches here.
QUrl address(const QString &host, const QString &encodedPath)
{
    QUrl url;
    url.setScheme(scheme);
    url.setHost(host);
    url.setPath(encodedPath, QUrl::StrictMode);
    return url;
}

QString encoded(const QString &text)
{
    // toPercentEncoding keeps only unreserved characters as they are. A slash, question mark or
    // hash in the text therefore becomes an escape and cannot start a path segment, query or
    // fragment; for example, "a/b" gives "a%2Fb".
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QUrl anglonormanLookUp(const QString &word)
{
    return address(andHost, QStringLiteral("/D/") + encoded(word));
}

QUrl anglonormanEntryPage()
{
    QUrl url = address(andHost, QString::fromLatin1(sites()[0].path));
    url.setQuery(QStringLiteral(""));
    return url;
}

} // namespace

QStringList menuRows()
{
    QStringList rows;
    for (const Site &site : sites())
        rows << QString::fromUtf8(site.prefix) + QString(site.spaces, u' ') +
                    QString::fromUtf8(site.title);
    return rows;
}

QUrl forMenuRow(qint64 row, const QString &searchText)
{
    // The row is qint64, so any value the caller passes is range-checked before the size_t cast
    // below. For example, -1 or 8 gives an empty, invalid QUrl.
    if (row < 0 || row >= qint64(sites().size()))
        return {};
    // Row 0 is the first table entry. With search text it goes to a lookup page under /D/ (for
    // example, "ami" gives the path /D/ami); without text it goes to its entry page.
    if (row == 0)
        return searchText.isEmpty() ? anglonormanEntryPage() : anglonormanLookUp(searchText);
    const Site &site = sites()[size_t(row)];
    return address(site.host, QString::fromLatin1(site.path));
}

QUrl deafBibliography(const QString &selectedText)
{
    QString abbreviation = selectedText;
    // Hyphens and spaces are dropped before the emptiness check, so a selection made only of those
    // opens the index page.
    abbreviation.remove(u'-').remove(u' ');
    if (abbreviation.isEmpty())
        return address(bibliographyHost, QStringLiteral("/fr/bibl_neu.php"));
    // CodePoints::first of the abbreviation, lowercased and encoded, goes between bib99 and .php.
    // The whole encoded abbreviation becomes the fragment.
    QUrl url = address(bibliographyHost, QStringLiteral("/fr/bibl/bib99") +
                                             encoded(CodePoints::first(abbreviation).toLower()) +
                                             QStringLiteral(".php"));
    url.setFragment(encoded(abbreviation), QUrl::StrictMode);
    return url;
}

} // namespace WebAddresses
