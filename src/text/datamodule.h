#pragma once

#include <QString>
#include <QStringList>

namespace DataModule {

// Reverses the list in place: every holder of it sees the new order.
void mDataMod_Reverse(QStringList &items);

// Module set-up, run once at start.
void mDataMod_OpenThisModule();
// The encoding name, the carriage return and the path separator the set-up records;
// empty before it.
const QString &pEnc();
const QString &pModCr();
const QString &pModPathSep();

} // namespace DataModule
