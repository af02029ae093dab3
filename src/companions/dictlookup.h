#pragma once

#include "companions/dictserver.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QTcpSocket>
#include <QTimer>

// Asks a DICT server for the definition of one text after another over one connection,
// without blocking, and reports the first definition found.
class DictLookup : public QObject
{
    Q_OBJECT

public:
    // TooLong: the answer passed the limit; the definition holds what came before it.
    // BrokenOff: the server closed the connection before its answer was complete.
    enum class Outcome { Found, NotFound, Unreachable, TimedOut, TooLong, BrokenOff };
    Q_ENUM(Outcome)

    static constexpr qsizetype defaultAnswerLimit = qsizetype{2} * 1024 * 1024;
    // Longer than any word or phrase a dictionary holds. A text of L characters costs up to
    // L + 1 questions to the server and ranges of L * L / 2 characters in all.
    static constexpr qsizetype longestText = 256;
    // No real definition has lines near this long; a line that goes on is cut off here.
    static constexpr qsizetype lineLimit = qsizetype{64} * 1024;

    DictLookup(const DictServer &server, const QStringList &texts, QObject *parent = nullptr);

    // How many bytes the server may send in all; past them the rest is dropped.
    void setAnswerLimit(qsizetype bytes) { m_answerLimit = bytes; }
    // finished() follows exactly once, unless the lookup is destroyed first.
    void start();

    // The range of text from start of the given length, then the same range one character
    // shorter, and so on down to length 0; a range never ends inside a character.
    static QStringList shorterAndShorter(const QString &text, qsizetype start, qsizetype length);
    // How much of the text, from its start, is looked up: all of it up to longestText.
    static qsizetype lookedUpLength(QStringView text);

signals:
    void finished(DictLookup::Outcome outcome, const QString &definition);

private:
    enum class Step { Idle, Connecting, Banner, Status, Definitions, Text, Done };

    void readLines();
    void socketFailed();
    void handleLine(QByteArrayView line);
    void handleStatus(int code);
    void handleTextLine(QByteArrayView line);
    void endDefinition();
    void askNext();
    void finish(Outcome outcome);

    DictServer m_server;
    QStringList m_texts;
    qsizetype m_next = 0;
    Step m_step = Step::Idle;
    QTcpSocket m_socket;
    QTimer m_timer;
    qsizetype m_answerLimit = defaultAnswerLimit;
    qsizetype m_received = 0;
    QByteArray m_partLine;
    QStringList m_definitions;
    // The lines of the definition being read, each ended by a line feed.
    QByteArray m_definitionText;
};
