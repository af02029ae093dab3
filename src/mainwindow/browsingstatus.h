#pragma once

#include "platform/fsitem.h"

#include <memory>
#include <optional>
#include <QString>

class DicItem;

// What a main window tells besides the page itself: the status of the last search, which
// begins the title, and the errata note of the page in view. All of it is about the open
// dictionary: opening another forgets it, so that nothing found or shown in the last one is
// told of the next. A page is told of only once one of the dictionary's own is shown.
class BrowsingStatus
{
public:
    // Another dictionary opens, or a group is listed.
    void forgetDictionary();
    void searched(const std::shared_ptr<const DicItem> &dic, const QString &status, bool found);
    // A search stopped, given up or failed: nothing of an earlier search is told any longer.
    void searchUnfinished(const std::shared_ptr<const DicItem> &dic);
    // A viewer was given a page of the dictionary.
    void pageShown(const std::shared_ptr<const DicItem> &dic);
    bool showsPageOf(const std::shared_ptr<const DicItem> &dic) const;

    const QString &searchInfo() const { return m_searchInfo; }
    // The status followed by the page the viewer tells of.
    QString titleWithPage(const QString &page) const;
    // With none of its pages in view, all the title may tell of the dictionary is that its
    // search found nothing; none when there is no such search.
    std::optional<QString> titleWithoutPage(const std::shared_ptr<const DicItem> &dic) const;

    const FsItem &errataFi() const { return m_errataFi; }
    void setErrataFi(const FsItem &note) { m_errataFi = note; }

private:
    QString m_searchInfo;
    std::weak_ptr<const DicItem> m_searchWithoutHit;
    std::weak_ptr<const DicItem> m_pageShownOf;
    FsItem m_errataFi;
};
