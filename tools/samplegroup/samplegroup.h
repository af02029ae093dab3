#pragma once

#include <QString>

// The sample dictionary group: one dictionary of each kind a user meets, with pages that show
// their headwords, so that one sees the right page come up.
//   01 Latin (PDF)                      PDF pages, page index generated at the first opening
//   02 Old French (zip)                 a zip of page pictures
//   03 Middle English (HTML)            one HTML page per page
//   04 Greek                            marker "Greek": Latin letters are typed
//   05 Latin keywords, texts, errata    keywords, page texts, contents, an errata note
namespace SampleGroup {

QString groupName();

// Writes the group into the "DictionaryGroupFolder" (made when missing) unless a group of that
// name is there already. The group is written aside and moved in when complete. False when
// it cannot be written.
bool write(const QString &dictionaryGroupFolder);

} // namespace SampleGroup
