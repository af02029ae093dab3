#include "mainwindow/wordlistmodel.h"

#include <utility>

WordListModel::WordListModel(QObject *parent) : QAbstractListModel(parent) {}

int WordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant WordListModel::data(const QModelIndex &index, int role) const
{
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
    if (m_filling) {
        m_rows.clear();
        m_pendingSelection = -1;
        return;
    }
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

// What the list held goes at once, before the filling: the search may stop to tell of a
// problem (a page the book lacks) before it ends.
void WordListModel::beginFilling()
{
    clear();
    beginResetModel();
    m_filling = true;
    m_pendingSelection = -1;
}

void WordListModel::endFilling()
{
    m_filling = false;
    endResetModel();
    if (m_pendingSelection >= 0)
        emit rowSelectionRequested(std::exchange(m_pendingSelection, -1));
}

void WordListModel::addRow(const QString &text, const QString &tag)
{
    if (m_filling) {
        m_rows.append({text, tag});
        return;
    }
    const int row = int(m_rows.size());
    beginInsertRows({}, row, row);
    m_rows.append({text, tag});
    endInsertRows();
}

// While filling, the view does not have the row yet: the selection waits for the end.
void WordListModel::selectRow(qsizetype row)
{
    if (m_filling) {
        m_pendingSelection = int(row);
        return;
    }
    emit rowSelectionRequested(int(row));
}

QString WordListModel::text(qsizetype row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).text : QString();
}

QString WordListModel::tag(qsizetype row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).tag : QString();
}
