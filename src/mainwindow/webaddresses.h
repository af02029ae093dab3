#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// The web dictionaries of the web menu and the DEAF bibliography: the menu rows and the
// addresses they open. Text from the user or from a PDF is percent-encoded into the address,
// so that it can never add a path, a query or a fragment of its own.
namespace WebAddresses {

// The rows of the web menu, in menu order.
QStringList menuRows();

// The address of a web-menu row. The first row looks `searchText` up when it is not empty;
// the other rows ignore it. Invalid for a row that does not exist.
QUrl forMenuRow(qint64 row, const QString &searchText);

// The bibliography page of the abbreviation in `selectedText`, whose hyphens and spaces do
// not count; its index page when nothing is left.
QUrl deafBibliography(const QString &selectedText);

} // namespace WebAddresses
