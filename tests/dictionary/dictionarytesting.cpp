#include "dictionarytesting.h"

#include <fsitem.h>
#include <QFileInfo>
#include <textlines.h>

int FakePageCounter::pageCount(const QString &path) const
{
    return m_pages.value(QFileInfo(path).fileName(), 0);
}

namespace DictionaryTesting {

std::unique_ptr<DicItem> open(const QString &folder, QHash<QString, int> pages)
{
    auto dic = std::make_unique<DicItem>(std::make_shared<FakePageCounter>(std::move(pages)));
    dic->Make(FsItem(folder));
    return dic;
}

QStringList lines(const QString &path)
{
    return TextLines::read(path).value_or(QStringList{QStringLiteral("<unreadable>")});
}

QStringList names(const QString &folder)
{
    QStringList result;
    for (const FsItem &item : FsItem(folder).trueItems())
        result.append(item.name());
    return result;
}

} // namespace DictionaryTesting
