#pragma once

#include <QString>
#include <QStringList>

// Headword lines "key<TAB>display<TAB>location" of made-up French-like or English-like words.
// Some hold the letters whose case folding differs between engines or is unusual ("ſ", the
// Kelvin sign, "ß", "ẞ", "ǅ", the Greek sigmas, "µ", dotless and dotted i), digits and
// accents, so that a differential meets them.
namespace WordListMaker {

enum class Language { French, English };

QStringList lines(Language language, int count, unsigned seed);
// Writes the lines as the list files of a dictionary folder, one per first letter, and all of
// them into one more file beside it; false when a file cannot be written.
bool writeDictionary(const QStringList &lines, const QString &folder, const QString &allLinesFile);

} // namespace WordListMaker
