/*
 * Keeps three strings in a function-local static made on first use. mDataMod_OpenThisModule fills
 * them, and the getters return references, so a caller holding one sees later changes.
 */
#include "text/datamodule.h"

#include <algorithm>

namespace {

struct DataModuleState
{
    QString encoding;
    QString carriageReturn;
    QString pathSeparator;
};

DataModuleState &state()
{
    static DataModuleState moduleState;
    return moduleState;
}

} // namespace

namespace DataModule {

void mDataMod_Reverse(QStringList &items)
{
    // Reverses the list in place; an empty list stays empty.
    std::reverse(items.begin(), items.end());
}

void mDataMod_OpenThisModule()
{
    DataModuleState &moduleState = state();
    moduleState.encoding = QStringLiteral("UTF-8");
    moduleState.carriageReturn = QStringLiteral("\r");
    // Recorded as it always was; nothing builds paths with it.
    moduleState.pathSeparator = QStringLiteral(":");
}

const QString &pEnc()
{
    return state().encoding;
}

const QString &pModCr()
{
    return state().carriageReturn;
}

const QString &pModPathSep()
{
    return state().pathSeparator;
}

} // namespace DataModule
