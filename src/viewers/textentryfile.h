#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>

// The file a text entry is shown from: the web engine takes only a short text directly, so a
// text of any length is written into the program's private folder, away from the window's
// thread. Only the text asked for last is told as written: one overtaken meanwhile is
// removed as soon as it is written. The file shown before goes when the next is taken, and
// every file goes with the object.
class TextEntryFile : public QObject
{
    Q_OBJECT

public:
    explicit TextEntryFile(QObject *parent = nullptr);
    ~TextEntryFile() override;
    TextEntryFile(const TextEntryFile &) = delete;
    TextEntryFile &operator=(const TextEntryFile &) = delete;

    void write(const QString &html);
    // Something else is shown: no text asked for until now is told as written.
    void forget();
    // The file of the text taken last; "" before the first.
    QString current() const { return m_current; }

signals:
    // The text asked for last is in its file, now current().
    void written(const QString &path);
    // The text asked for last could not be written.
    void failed();

private:
    void taskEnded(QFutureWatcher<QString> *task, int request);
    static QString writeFile(const QString &path, const QString &html);

    int m_request = 0;
    QString m_current;
};
