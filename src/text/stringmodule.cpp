#include "text/stringmodule.h"

#include "platform/codepoints.h"

namespace {

struct StringModuleState
{
    std::optional<QRegularExpression> grep;
    QStringList encodings;
};

StringModuleState &state()
{
    static StringModuleState moduleState;
    return moduleState;
}

} // namespace

namespace StringModule {

QString mStrMod_ReverseSpell(const QString &text)
{
    return CodePoints::reversed(text);
}

QString mStrMod_GetFormatOfNumber(qint64 n)
{
    return QString(QString::number(n).size(), u'0');
}

void mStrMod_OpenThisModule()
{
    // Nothing reads these; they are kept for whoever needs a multi-line expression or the
    // list of encodings a dictionary file may come in.
    StringModuleState &moduleState = state();
    moduleState.grep = QRegularExpression(QString(), QRegularExpression::MultilineOption);
    moduleState.encodings = {"UTF-8",  "UTF-16",    "MacJapanese", "Shift_JIS",
                             "EUC-JP", "macintosh", "windows-1252"};
}

const std::optional<QRegularExpression> &Grep()
{
    return state().grep;
}

const QStringList &pStrMod_Encodings()
{
    return state().encodings;
}

} // namespace StringModule
