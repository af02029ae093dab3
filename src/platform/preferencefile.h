#pragma once

#include <optional>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The small files that keep the windows' settings. Anyone can put something else in their
// place, so a file that cannot be taken is told to the user once, in one line, and then
// passed over: the window goes on as if it were absent.
namespace PreferenceFile {

// The file's bytes; nothing when it does not exist, and nothing when it is not a regular file,
// is larger than a preference file can be, or cannot be read.
std::optional<QByteArray> read(const QString &path);
// Replaces the file as a whole. Through a link only when the link leads to a regular file:
// anything else in the file's place is left as it is and the settings are not saved. Throws
// IoError when the file cannot be written.
void write(const QString &path, QByteArrayView text);

} // namespace PreferenceFile
