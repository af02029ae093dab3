/*
 * Records the last search's status and, by weak pointer, the dictionary it found nothing in and
 * the one whose page was shown, so a freed or different dictionary never matches.
 */
#include "mainwindow/browsingstatus.h"

void BrowsingStatus::forgetDictionary()
{
    *this = BrowsingStatus();
}

void BrowsingStatus::searched(const std::shared_ptr<const DicItem> &dic, const QString &status,
                              bool found)
{
    m_searchInfo = status;
    // Cleared first, so a search that finds something ends the no-hit title of an earlier one.
    m_searchWithoutHit.reset();
    if (!found)
        m_searchWithoutHit = dic;
}

void BrowsingStatus::searchUnfinished(const std::shared_ptr<const DicItem> &dic)
{
    searched(dic, QString(), false);
}

void BrowsingStatus::pageShown(const std::shared_ptr<const DicItem> &dic)
{
    m_pageShownOf = dic;
}

bool BrowsingStatus::showsPageOf(const std::shared_ptr<const DicItem> &dic) const
{
    // A null dic never matches, even against a record that has expired.
    return dic && m_pageShownOf.lock() == dic;
}

QString BrowsingStatus::titleWithPage(const QString &page) const
{
    return m_searchInfo + QStringLiteral("【CURRENT PAGE】") + page;
}

std::optional<QString>
BrowsingStatus::titleWithoutPage(const std::shared_ptr<const DicItem> &dic) const
{
    if (!dic || m_searchWithoutHit.lock() != dic)
        return std::nullopt;
    return m_searchInfo;
}
