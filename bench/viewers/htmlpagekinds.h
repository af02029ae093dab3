/*
 * Names the HTML pages the benchmark shows, each with the file name its page fixture uses and a
 * label for reports. The array all lists the same four kinds so they can be iterated over.
 */
#pragma once

#include <array>
#include <QString>

// The ordinary pages the HTML benchmark shows, as the page fixtures name their files.
namespace HtmlPageKinds {

enum class Kind { Documentation, Index, Ocr, LargeStyleSheet };

// A kind added to Kind but not here is absent from all.
constexpr std::array all{Kind::Documentation, Kind::Index, Kind::Ocr, Kind::LargeStyleSheet};

inline QString fileName(Kind kind)
{
    switch (kind) {
    case Kind::Documentation:
        return QStringLiteral("manual.html");
    case Kind::Index:
        return QStringLiteral("index.html");
    case Kind::Ocr:
        return QStringLiteral("ocr.html");
    case Kind::LargeStyleSheet:
        return QStringLiteral("rules.html");
    }
    // Reached only when kind holds none of the four enumerators, such as a value cast from an int.
    return {};
}

inline const char *label(Kind kind)
{
    switch (kind) {
    case Kind::Documentation:
        return "documentation page of 700 KB, 400-rule sheet";
    case Kind::Index:
        return "index page of 1.7 MB";
    case Kind::Ocr:
        return "OCR page of 2,000 styled words";
    case Kind::LargeStyleSheet:
        return "page with 1,100 style rules";
    }
    return "";
}

} // namespace HtmlPageKinds
