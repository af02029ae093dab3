#pragma once

#include "dictionary/headwordsearch.h"

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <QObject>

class DicItem;

// The window's headword search on a worker thread, one at a time: starting another, or stop(),
// stops the one running through the flag its engine reads as it goes, and drops what it found.
// Only a search that ends unstopped is handed back, on the window's thread.
class SearchTask : public QObject
{
    Q_OBJECT

public:
    struct Ended
    {
        HeadWordSearch::Outcome outcome;
        // What the search threw, if it failed.
        std::exception_ptr failure;
    };
    // Given the dictionary searched.
    using EndHandler = std::function<void(const std::shared_ptr<DicItem> &dic, Ended &ended)>;

    SearchTask(EndHandler onEnd, QObject *parent);
    ~SearchTask() override;

    void start(std::shared_ptr<DicItem> dic, HeadWordSearch search);
    void stop();
    bool isRunning() const { return m_running != nullptr; }

signals:
    void runningChanged(bool running);

private:
    struct Run;

    void end(const std::shared_ptr<Run> &run);

    EndHandler m_onEnd;
    std::shared_ptr<Run> m_running;
    // Held here, not by the worker: a dictionary is let go on the window's thread.
    std::shared_ptr<DicItem> m_dic;
};
