#pragma once

#include "dictionary/wordlistsink.h"

#include <QAbstractListModel>
#include <QList>

// The word list: the rows a search gives, held here rather than as list-widget items, so
// that a search of hundreds of thousands of rows stays quick. The row tag (the page
// location) is under Qt::UserRole.
class WordListModel : public QAbstractListModel, public WordListSink
{
    Q_OBJECT

public:
    explicit WordListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    void clear() override;
    void addRow(const QString &text, const QString &tag) override;
    qsizetype rowCount() const override { return m_rows.size(); }
    void selectRow(qsizetype row) override;

    QString text(qsizetype row) const;
    QString tag(qsizetype row) const;

    // Rows added since the last clear are shown at once when the model is told so.
    void beginFilling();
    void endFilling();

signals:
    void rowSelectionRequested(int row);

private:
    struct Row
    {
        QString text;
        QString tag;
    };
    QList<Row> m_rows;
    bool m_filling = false;
    int m_pendingSelection = -1;
};
