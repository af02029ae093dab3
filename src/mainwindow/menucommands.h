/*
 * Each menu item name is an inline constexpr Latin-1 view, so every file that includes this shares
 * one definition built at compile time. The text of each constant is spelled exactly as its
 * identifier, so a search for either finds every use.
 */
#pragma once

#include <QString>

// The names of the menu items that windows answer, enable or look up. Names are compared
// without regard to case; a misspelt name would leave its item silently unanswered.
namespace MenuCommand {

// Blank lines only set apart names sharing a prefix. A name is matched whole, so its group or
// place in this list changes nothing in how an item is found.
inline constexpr QLatin1StringView FileNewmainwindow("FileNewmainwindow");
inline constexpr QLatin1StringView FileQuit("FileQuit");

inline constexpr QLatin1StringView EditUndo("EditUndo");
inline constexpr QLatin1StringView EditCut("EditCut");
inline constexpr QLatin1StringView EditCopy("EditCopy");
inline constexpr QLatin1StringView EditPaste("EditPaste");
inline constexpr QLatin1StringView EditClear("EditClear");
inline constexpr QLatin1StringView EditSelectAll("EditSelectAll");
inline constexpr QLatin1StringView EditSearchPDF("EditSearchPDF");

inline constexpr QLatin1StringView PageManipulation("PageManipulation");
inline constexpr QLatin1StringView PDFOpenwithSkim("PDFOpenwithSkim");

inline constexpr QLatin1StringView ChangeDic("ChangeDic");
inline constexpr QLatin1StringView DictionarySetdictionarygroup("DictionarySetdictionarygroup");
// This is split over two lines only for width; the view still holds the whole name.
inline constexpr QLatin1StringView
    DictionaryOpenDictionaryGroupFolder("DictionaryOpenDictionaryGroupFolder");
inline constexpr QLatin1StringView DictionaryExportdictionaries("DictionaryExportdictionaries");

inline constexpr QLatin1StringView WindowDicGroupWindow("WindowDicGroupWindow");

inline constexpr QLatin1StringView SpecialOpenpreferencesfolder("SpecialOpenpreferencesfolder");
inline constexpr QLatin1StringView SpecialAdvanced("SpecialAdvanced");
inline constexpr QLatin1StringView SpecialDictionaryAppWindow("SpecialDictionaryAppWindow");
inline constexpr QLatin1StringView DicAppWinMinimize("DicAppWinMinimize");
inline constexpr QLatin1StringView SpecialSearchonDicAppWin("SpecialSearchonDicAppWin");
inline constexpr QLatin1StringView DicAppWinfromPDF("DicAppWinfromPDF");
inline constexpr QLatin1StringView DicAppWinfromTF("DicAppWinfromTF");
// About, FitToScreen and MoveTo2dWin carry no group prefix, and DicAppWin names sit among Special
// ones. Only the spelling matters, since each item is found by its full name.
inline constexpr QLatin1StringView About("About");
inline constexpr QLatin1StringView SpecialMinimizeMainWindow("SpecialMinimizeMainWindow");
inline constexpr QLatin1StringView FitToScreen("FitToScreen");
inline constexpr QLatin1StringView MoveTo2dWin("MoveTo2dWin");

} // namespace MenuCommand
