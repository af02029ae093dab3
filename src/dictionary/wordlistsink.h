#pragma once

#include <QString>

// What a search fills: the main window backs it with a list model, tests with a vector.
class WordListSink
{
public:
    virtual ~WordListSink() = default;
    virtual void clear() = 0;
    virtual void addRow(const QString &text, const QString &tag) = 0;
    virtual qsizetype rowCount() const = 0;
    virtual void selectRow(qsizetype row) = 0;
};
