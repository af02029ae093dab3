// The page-key and book-page arithmetic: a page-number format, page-index lines, a typed word
// and a location, one per line of the input, given to the page methods of an open dictionary.

#include "dictionary/dicitem.h"
#include "platform/fields.h"
#include "platform/messagesink.h"
#include "platform/textlines.h"

#include <cstdint>
#include <QString>
#include <QTemporaryDir>

namespace {

struct Quiet
{
    Quiet()
    {
        MessageSink::setHandler([](const QString &) {});
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const Quiet quiet;
    static QTemporaryDir folder;
    const QStringList lines =
        TextLines::split(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    DicItem dic;
    dic.mImg = FsItem(folder.path());
    dic.PageNumFormat = lines.value(0);
    for (qsizetype i = 3; i < lines.size(); ++i) {
        const QString location = Fields::nth(lines[i], u"\t", 1);
        const QString bookPage = Fields::nth(lines[i], u"\t", 2);
        dic.PageIndex_pagename.insert(bookPage, location);
        dic.PageIndex_filename.insert(location, bookPage);
        dic.PimgDic.insert(location, bookPage);
    }
    dic.SearchWord = lines.value(1);
    dic.Search_page();
    dic.ReturnBookPage();
    dic.ReturnPDFpage();
    dic.ReturnErrata();
    dic.SetPDFandPage(lines.value(2));
    dic.currentPageKey();
    dic.ReturnBookPage();
    dic.ReturnPDFpage();
    dic.ReturnErrata();
    return 0;
}
