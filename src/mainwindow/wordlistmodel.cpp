/*
 * A flat list model over rows handed in whole. setRows swaps them in during a model reset, and
 * text, tag and data read them by index, returning empty values outside the range. After a large
 * swap, the old list moves into a task on the given thread pool, which destroys it there and then
 * calls FreedMemory::giveBack. This keeps the window's thread from spending long freeing it.
 */
#include "mainwindow/wordlistmodel.h"

#include "mainwindow/freedmemory.h"

#include <QThreadPool>
#include <utility>

namespace {

// Freeing a million rows takes the window's thread longer than a turn of the event loop may.
constexpr qsizetype rowsFreedAside = 20000;

} // namespace

WordListModel::WordListModel(QThreadPool &freeing, QObject *parent)
    : QAbstractListModel(parent), m_freeing(freeing)
{
}

int WordListModel::rowCount(const QModelIndex &parent) const
{
    // In a flat list, only the invisible root has children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant WordListModel::data(const QModelIndex &index, int role) const
{
    // A valid index never has a negative row, so only the upper bound is checked.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_rows.at(index.row()).text;
    if (role == Qt::UserRole)
        return m_rows.at(index.row()).tag;
    return {};
}

void WordListModel::clear()
{
    setRows({});
}

void WordListModel::setRows(QList<Row> rows)
{
    beginResetModel();
    QList<Row> old = std::exchange(m_rows, std::move(rows));
    endResetModel();
    // A list with fewer than 20000 rows is simply freed here when the function returns.
    if (old.size() < rowsFreedAside)
        return;
    // The task owns the moved list. Being mutable lets it empty that list before giveBack runs.
    m_freeing.start([old = std::move(old)]() mutable {
        old = {};
        FreedMemory::giveBack();
    });
}

QString WordListModel::text(qsizetype row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).text : QString();
}

QString WordListModel::tag(qsizetype row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).tag : QString();
}
