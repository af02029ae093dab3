#pragma once

#include <QString>

namespace CharacterMap {

// Maps every UTF-16 unit of the text on its own. Only for tables whose characters all lie
// in the Basic Multilingual Plane outside the surrogates, so that a unit is a character.
template <typename Map> QString mapEachUnit(const QString &text, Map map)
{
    QString result = text;
    for (QChar &c : result)
        c = QChar(map(c.unicode()));
    return result;
}

} // namespace CharacterMap
