#include "dicitem.h"

DicItem::DicItem() : DicItem(std::make_shared<QtPdfPageCounter>()) {}

DicItem::DicItem(std::shared_ptr<const PdfPageCounter> pageCounter)
    : m_pageCounter(std::move(pageCounter))
{
}
