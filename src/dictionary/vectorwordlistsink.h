#pragma once

#include "dictionary/wordlistsink.h"

#include <QList>
#include <QString>
#include <utility>

// A word list held in memory: the rows of a search running beside the window, which the window
// takes when it ends, and the list of the query tool and the tests.
class VectorWordListSink : public WordListSink
{
public:
    struct Row
    {
        QString text;
        QString tag;
        bool operator==(const Row &other) const = default;
    };

    void clear() override;
    void addRow(const QString &text, const QString &tag) override;
    qsizetype rowCount() const override { return m_rows.size(); }
    void selectRow(qsizetype row) override { m_selectedRow = row; }

    const QList<Row> &rows() const { return m_rows; }
    QList<Row> takeRows() { return std::exchange(m_rows, {}); }
    // -1 when no row is selected.
    qsizetype selectedRow() const { return m_selectedRow; }

private:
    QList<Row> m_rows;
    qsizetype m_selectedRow = -1;
};
