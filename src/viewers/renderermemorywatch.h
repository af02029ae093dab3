#pragma once

#include <functional>
#include <QHash>
#include <QObject>
#include <QTimer>

// One watch over the memory of all the renderers that HTML viewers use: when their sum passes
// the bound, the largest is ended and the viewers it served are told, so that no page, nor
// many pages in many windows together, take the memory of the desktop. Closely while a page
// loads, at ease once all have settled. A renderer that shows nothing but the program's own
// text is neither counted nor ended: it holds nothing a page made, and ending it would only
// bring its text back in another.
class RendererMemoryWatch : public QObject
{
    Q_OBJECT

public:
    // What the program's renderers may hold together.
    static constexpr qint64 programBoundKB = qint64(1536) * 1024;
    // What a process holds, in KB; -1 when unknown.
    using Reading = std::function<qint64(qint64 pid)>;
    // How often the renderers are read while a page loads, and once all have settled.
    struct Periods
    {
        int loadingMs;
        int settledMs;
    };
    // Often enough while a page loads that one swallowing memory is stopped near the bound.
    static constexpr Periods programPeriods{100, 1000};

    struct Watched
    {
        // 0 while it has none.
        std::function<qint64()> rendererPid;
        std::function<bool()> isLoading;
        // It shows a text of the program's own, such as why a page is not shown.
        std::function<bool()> showsOwnText;
        // Its renderer is being ended for memory.
        std::function<void()> stopped;
    };

    explicit RendererMemoryWatch(qint64 boundKB = programBoundKB, Reading reading = {},
                                 Periods periods = programPeriods);
    // The watch of the program's viewers.
    static RendererMemoryWatch &program();

    // Watched until the viewer is destroyed.
    void watch(QObject *viewer, Watched watched);
    // A page began to load: it is watched closely from now on.
    void pageStarted();

private:
    void unwatch(QObject *viewer);
    void check();
    void stop(qint64 pid);

    qint64 m_boundKB;
    Reading m_reading;
    Periods m_periods;
    QHash<QObject *, Watched> m_watched;
    QTimer m_timer;
};
