/*
 * Creates at a given path each kind of input that a reader of small text files can meet, and
 * checks afterwards that a write left that kind as it was. kinds lists the kinds in one fixed
 * order. addPreferenceFileRows pairs each kind, by its position in that list, with the number of
 * messages expected. HangWatchdog keeps a thread that stops the whole program with qFatal unless
 * the watchdog is destroyed within its limit.
 */
#include "common/hostileinputs.h"

#include "common/testfiles.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <sys/stat.h>
#include <thread>

namespace HostileInputs {

QStringList kinds()
{
    return {"huge", "one-line", "binary", "fifo", "device link", "dangling link", "outside link"};
}

void addPreferenceFileRows()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("toldAtOpen");
    QTest::addColumn<int>("toldAtClose");
    // The pairs match kinds() by position and must be kept in the same order and count: "fifo",
    // the fourth kind, expects {1, 0}, and "dangling link", the sixth, expects {0, 1}.
    const QList<std::pair<int, int>> told{{1, 0}, {0, 0}, {0, 0}, {1, 0}, {1, 0}, {0, 1}, {0, 0}};
    const QStringList all = kinds();
    for (qsizetype i = 0; i < all.size(); ++i)
        QTest::newRow(qPrintable(all[i])) << all[i] << told[i].first << told[i].second;
}

void make(const QString &kind, const QString &path, qint64 oneLineBytes,
          const QString &outsideFolder, const QByteArray &outsideContent)
{
    if (kind == "huge") {
        TestFiles::makeFile(path, "1\n");
        // 200 << 20 is 209,715,200 bytes, which is 200 MiB.
        QVERIFY(QFile::resize(path, qint64(200) << 20)); // sparse: no room taken
    } else if (kind == "one-line") {
        TestFiles::makeFile(path, QByteArray(oneLineBytes, '7'));
    } else if (kind == "binary") {
        QByteArray bytes;
        // 37 is odd, so every 256 consecutive values of i give each byte value exactly once, and
        // the 4096 bytes hold each value 16 times.
        for (int i = 0; i < 4096; ++i)
            bytes.append(char((i * 37) & 0xFF));
        TestFiles::makeFile(path, bytes);
    } else if (kind == "fifo") {
        // The pipe is only created here; nothing opens it, so a reader that opens it blocks until
        // a writer comes.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "device link") {
        TestFiles::makeLink(QStringLiteral("/dev/zero"), path);
    } else if (kind == "dangling link") {
        TestFiles::makeLink(outsideFolder + QStringLiteral("/nothing-here"), path);
    } else {
        const QString target = outsideFolder + QStringLiteral("/outside-target");
        TestFiles::makeFile(target, outsideContent);
        TestFiles::makeLink(target, path);
    }
}

void verifyKindKept(const QString &kind, const QString &path, const QString &outsideFolder)
{
    const QFileInfo place(path);
    // Only the kinds whose names end in "link" must still be symbolic links after the write.
    QCOMPARE(place.isSymLink(), kind.endsWith(QStringLiteral("link")));
    if (kind == "device link")
        QCOMPARE(place.symLinkTarget(), QStringLiteral("/dev/zero"));
    // The count includes "." and "..", so 2 means the folder is empty and 3 means it holds only
    // the outside target.
    QCOMPARE(QDir(outsideFolder).count(), kind == "outside link" ? 3u : 2u);
    struct stat status = {};
    // lstat looks at the path itself rather than following a link, so a pipe behind a link would
    // not count as a pipe.
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &status), 0);
    QCOMPARE(S_ISFIFO(status.st_mode), kind == "fifo");
}

} // namespace HostileInputs

struct HangWatchdog::State
{
    std::mutex mutex;
    std::condition_variable gone;
    bool disarmed = false;
    std::thread thread;
};

HangWatchdog::HangWatchdog(const char *what, int limitSeconds) : m_state(std::make_unique<State>())
{
    // The thread gets a plain pointer to State; this is sound only because the destructor joins
    // the thread before the unique_ptr frees State.
    m_state->thread = std::thread([state = m_state.get(), what, limitSeconds] {
        std::unique_lock lock(state->mutex);
        // With its predicate, wait_for returns false only when the limit passed while the watchdog
        // was still armed; spurious wakeups are checked again.
        if (!state->gone.wait_for(lock, std::chrono::seconds(limitSeconds),
                                  [state] { return state->disarmed; }))
            qFatal("Hung for %d s: %s", limitSeconds, what);
    });
}

HangWatchdog::~HangWatchdog()
{
    {
        const std::lock_guard lock(m_state->mutex);
        // The flag is set under the mutex, so the waiting thread cannot miss it between checking
        // the predicate and going to sleep.
        m_state->disarmed = true;
    }
    m_state->gone.notify_one();
    m_state->thread.join();
}
