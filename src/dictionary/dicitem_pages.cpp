/*
 * Turns page locations and searched page names into the page file and PDF page shown, and back
 * into book pages. SetPDFandPage and Search_page set PictureFi and PdfPageNum. currentPageKey
 * rebuilds the "PageIndex" and "Pimg" key from them through PageNumFormat, and ReturnBookPage and
 * ReturnErrata look that key up. Search_page and these lookups rely on PageIndex_pagename,
 * PageIndex_filename and PimgDic, which the opening fills.
 */
#include "dictionary/dicitem.h"
#include "platform/fields.h"
#include "platform/messagesink.h"
#include "platform/numbertext.h"
#include "text/fimodule.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

const QString equalsSign = QStringLiteral("=");
const QString hash = QStringLiteral("#");
const QString firstPageFile = QStringLiteral("01.pdf");

bool isHtmlName(const QString &name)
{
    const QString extension = Fi_Module::mFiMod_GetExtensionFromFileName(name);
    return extension.compare(u"html", Qt::CaseInsensitive) == 0 ||
           extension.compare(u"htm", Qt::CaseInsensitive) == 0;
}

// Plain decimal: no leading zeros, no fraction when there is none.
QString plainNumber(double value)
{
    // Whole values below 1e15 stay in qint64 range and print without a fraction, so 12.0 gives
    // "12". Other values get 15 significant digits.
    if (std::abs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

bool isAllDigits(const QString &text)
{
    return !text.isEmpty() &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The book page d pages before a one-, two- or three-field book page, or "" when it has none.
QString earlierBookPage(const QString &bookPage, const QString &format, qint64 d)
{
    // Only the last field is counted down, and it is masked with the format's field at the same
    // place, so "3=12" with d 2 keeps "3=" and masks 10 with the format's second field.
    const qsizetype fields = Fields::count(bookPage, equalsSign);
    if (fields > 3)
        return {};
    const qint64 last = NumberText::leadingInteger(Fields::nth(bookPage, equalsSign, fields));
    // Keeps last - d from going below the smallest qint64.
    if (last < std::numeric_limits<qint64>::min() + d)
        return {};
    const qint64 page = last - d;
    if (fields == 1)
        return NumberText::formatWithMask(page, format);
    QString key;
    for (qsizetype field = 1; field < fields; ++field)
        key += Fields::nth(bookPage, equalsSign, field) + equalsSign;
    return key + NumberText::formatWithMask(page, Fields::nth(format, equalsSign, fields));
}

// The book page itself when the index has it, else the nearest of the three pages before.
std::optional<QString> nearestBookPage(const CiMap<QString> &locations, const QString &bookPage,
                                       const QString &format)
{
    if (locations.hasKey(bookPage))
        return bookPage;
    // Tries one, two, then three pages back; the first one the index has wins.
    for (qint64 d = 1; d <= 3; ++d) {
        const QString earlier = earlierBookPage(bookPage, format, d);
        if (!earlier.isEmpty() && locations.hasKey(earlier))
            return earlier;
    }
    return std::nullopt;
}

} // namespace

void DicItem::SetPDFandPage(const QString &location)
{
    if (location.isEmpty()) {
        setPageFile(QString());
        PdfPageNum = 0;
        return;
    }
    // A bare HTML name is its own page file, with no PDF page.
    if (isHtmlName(location)) {
        setPageFile(location);
        PdfPageNum = 0;
        htmlimage = true;
        return;
    }
    // Pages are shown whole: an HTML page with a place in it ("page.html#section") names no
    // page file, and is told as missing by the whole location.
    if (isHtmlName(Fields::nth(location, hash, 1))) {
        PictureFi = FsItem();
        m_pageFileName = location;
        PdfPageNum = 0;
        htmlimage = true;
        return;
    }
    // Cleared here, so every case below is a PDF page.
    htmlimage = false;
    if (!location.contains(hash)) {
        // A location without a page number shows the file's first page.
        setPageFile(location);
        PdfPageNum = 1;
        return;
    }
    // In "02.pdf#015" the file is "02.pdf" and the page is the leading integer of "015".
    setPageFile(Fields::nth(location, hash, 1));
    PdfPageNum = NumberText::leadingInteger(Fields::nth(location, hash, 2));
}

void DicItem::setPageFile(const QString &name)
{
    PictureFi = mImg.child(name);
    m_pageFileName = name;
}

bool DicItem::Search_page()
{
    // A word beginning with '0' counts even though its leading number is zero.
    const bool pageRequest =
        NumberText::leadingNumber(SearchWord) != 0 || SearchWord.startsWith(u'0');
    if (!pageRequest)
        return false;

    const std::optional<QString> bookPage =
        nearestBookPage(PageIndex_pagename, SearchWord, PageNumFormat);
    if (!bookPage) {
        MessageSink::show(QStringLiteral("The page ") + SearchWord +
                          QStringLiteral(" does not exist in this book."));
        // True although nothing is shown, so the word is not searched as a headword.
        return true;
    }

    SearchWord = *bookPage;
    const QString location = PageIndex_pagename.value(SearchWord);
    // A location without '#' means a page of "01.pdf" numbered as the book page's leading integer.
    if (!location.contains(hash)) {
        setPageFile(firstPageFile);
        PdfPageNum = NumberText::leadingInteger(SearchWord);
        return true;
    }
    setPageFile(Fields::nth(location, hash, 1));
    PdfPageNum = NumberText::leadingInteger(Fields::nth(location, hash, 2));
    return true;
}

QString DicItem::currentPageKey() const
{
    if (PictureFi.isNull())
        return {};
    const QString name = PictureFi.name();
    // A two-field format masks the file's leading number and the page separately. Otherwise the
    // file name is kept and only the page is masked.
    if (Fields::count(PageNumFormat, equalsSign) == 2) {
        const QString fileMask = Fields::nth(PageNumFormat, equalsSign, 1);
        const QString pageMask = Fields::nth(PageNumFormat, equalsSign, 2);
        return NumberText::formatWithMask(NumberText::leadingInteger(name), fileMask) +
               QStringLiteral(".pdf#") + NumberText::formatWithMask(PdfPageNum, pageMask);
    }
    return name + NumberText::formatWithMask(PdfPageNum, PageNumFormat);
}

QString DicItem::ReturnBookPage() const
{
    if (PictureFi.isNull())
        return {};
    const QString *bookPage = PageIndex_filename.find(currentPageKey());
    // A page missing from the index is told by its PDF page number.
    if (!bookPage)
        return QStringLiteral("Ex-") + QString::number(PdfPageNum);
    // A one-field, all-digit book page loses its leading zeros, e.g. "012" gives "12"; other text
    // is shown as it is. With more fields, the first two are joined by '/'.
    if (Fields::count(*bookPage, equalsSign) == 1) {
        if (!isAllDigits(*bookPage))
            return *bookPage;
        return plainNumber(NumberText::leadingNumber(*bookPage));
    }
    return plainNumber(NumberText::leadingNumber(Fields::nth(*bookPage, equalsSign, 1))) + u'/' +
           plainNumber(NumberText::leadingNumber(Fields::nth(*bookPage, equalsSign, 2)));
}

QString DicItem::ReturnPDFpage() const
{
    if (PictureFi.isNull())
        return {};
    return PictureFi.name() + u'/' + QString::number(PdfPageNum);
}

FsItem DicItem::ReturnErrata() const
{
    if (PictureFi.isNull())
        return {};
    // Keyed like "PageIndex". A page without a note gives a null item.
    const QString *notePath = PimgDic.find(currentPageKey());
    return notePath ? FsItem(*notePath) : FsItem();
}
