#pragma once

#include "dictionary/vectorwordlistsink.h"

#include <QAbstractListModel>
#include <QList>

class QThreadPool;

// The word list: the rows a search gives, held here rather than as list-widget items, so
// that a search of hundreds of thousands of rows stays quick. The row tag (the page
// location) is under Qt::UserRole. The rows come whole, made by a search on another thread;
// a large list that goes is freed by the window's workers.
class WordListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using Row = VectorWordListSink::Row;

    WordListModel(QThreadPool &freeing, QObject *parent);

    int rowCount(const QModelIndex &parent) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    void clear();
    void setRows(QList<Row> rows);
    qsizetype rowCount() const { return m_rows.size(); }

    QString text(qsizetype row) const;
    QString tag(qsizetype row) const;

private:
    QList<Row> m_rows;
    QThreadPool &m_freeing;
};
