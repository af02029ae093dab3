/*
 * A local TCP server that speaks just enough of the DICT protocol to feed a client one scripted
 * kind of answer. Each connection is greeted with 220 and deleted when it disconnects. Every line
 * that starts with DEFINE gets the answer chosen at construction. The endless answers keep
 * refilling the socket from bytesWritten until the client goes away.
 */
#include "common/scripteddictserver.h"

#include <QTcpSocket>

namespace {

const QByteArray definitionStart =
    "150 1 definitions retrieved\r\n151 \"w\" test \"Test\"\r\nw\r\n";
// Bytes allowed to wait unwritten before writing stops until the next bytesWritten.
constexpr qint64 linesInFlight = 256 * 1024;

} // namespace

ScriptedDictServer::ScriptedDictServer(Answer answer, qsizetype hugeLineBytes)
    : m_answer(answer), m_hugeLineBytes(hugeLineBytes)
{
    // Port 0 lets the system choose a free port.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection())
            greet(socket);
    });
}

QByteArray ScriptedDictServer::accentedLetter()
{
    QString letter(QStringLiteral("a"));
    // 998 combining marks after the letter, cycling through U+0300 to U+036F, which is 0x70 marks.
    for (int mark = 0; mark < 998; ++mark)
        letter.append(QChar(0x0300 + mark % 0x70));
    // Each mark takes two bytes in UTF-8, so the letter is 1 + 1996 = 1997 bytes.
    return letter.toUtf8();
}

void ScriptedDictServer::greet(QTcpSocket *socket)
{
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
        while (socket->canReadLine()) {
            // Lines other than DEFINE are read and ignored, so the client's other commands get no
            // reply.
            if (socket->readLine().startsWith("DEFINE"))
                answer(socket);
        }
    });
    socket->write("220 scripted <auth.mime> <1@test>\r\n");
}

void ScriptedDictServer::answer(QTcpSocket *socket)
{
    if (m_answer == Answer::NoMatch) {
        socket->write("552 no match\r\n");
        return;
    }
    socket->write(definitionStart);
    switch (m_answer) {
    case Answer::HugeLine:
        // One line of m_hugeLineBytes bytes, then the "." that ends the text and the 250 that ends
        // the command.
        socket->write(QByteArray(m_hugeLineBytes, 'x') + "\r\n.\r\n250 ok\r\n");
        return;
    case Answer::EndlessLines:
    case Answer::EndlessLetters: {
        const QByteArray line = m_answer == Answer::EndlessLines
                                    ? "a line of a definition that never ends\r\n"
                                    : "a\r\n";
        // Every write that completes queues more lines, so these answers never end while the
        // connection lasts.
        connect(socket, &QTcpSocket::bytesWritten, this,
                [this, socket, line] { writeMoreLines(socket, line); });
        writeMoreLines(socket, line);
        return;
    }
    case Answer::ClosesMidAnswer:
        socket->write("the first line of the definition\r\n");
        socket->disconnectFromHost();
        return;
    case Answer::CombiningMarks:
        // 1000 such lines, each about 2 KB, then the end of the text.
        socket->write((accentedLetter() + "\r\n").repeated(1000) + ".\r\n250 ok\r\n");
        return;
    case Answer::NoMatch:
        return;
    }
}

void ScriptedDictServer::writeMoreLines(QTcpSocket *socket, const QByteArray &line)
{
    // 1024 copies go in each write; queuing stops at 256 KiB pending or once the socket is no
    // longer connected.
    const QByteArray lines = line.repeated(1024);
    while (socket->state() == QAbstractSocket::ConnectedState &&
           socket->bytesToWrite() < linesInFlight)
        socket->write(lines);
}
