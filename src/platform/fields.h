#pragma once

#include <QString>

// Fields of a text split at every separator, counted from 1. A text without the
// separator is one field; asking past the last field gives "".
namespace Fields {

qsizetype count(QStringView text, QStringView separator);
QString nth(QStringView text, QStringView separator, qsizetype n);

} // namespace Fields
