#pragma once

#include <QByteArray>
#include <QTcpServer>

class QTcpSocket;

// A DICT server on a free loopback port that answers every DEFINE in one way that no sound
// server does: for the look-up's defences against hostile or broken servers.
class ScriptedDictServer : public QObject
{
    Q_OBJECT

public:
    enum class Answer {
        HugeLine,        // the headword, then one line of `hugeLineBytes` bytes, then the end
        EndlessLines,    // lines of a definition, for as long as the client reads
        EndlessLetters,  // lines of one letter, for as long as the client reads
        ClosesMidAnswer, // the first lines of a definition, then the connection is closed
        NoMatch,         // 552 to every DEFINE, however many come
        CombiningMarks   // 1,000 lines of one letter, each with 998 combining accents on it
    };
    Q_ENUM(Answer)

    explicit ScriptedDictServer(Answer answer, qsizetype hugeLineBytes = 0);
    // One letter under 998 accents, each of the Combining Diacritical Marks block in turn.
    static QByteArray accentedLetter();
    quint16 port() const { return m_server.serverPort(); }

private:
    void greet(QTcpSocket *socket);
    void answer(QTcpSocket *socket);
    void writeMoreLines(QTcpSocket *socket, const QByteArray &line);

    QTcpServer m_server;
    Answer m_answer;
    qsizetype m_hugeLineBytes;
};
