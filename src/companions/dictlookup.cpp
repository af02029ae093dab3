#include "companions/dictlookup.h"

#include "companions/dictprotocol.h"

#include <algorithm>

namespace {

QByteArrayView withoutReturns(QByteArrayView line)
{
    while (line.endsWith('\r'))
        line.chop(1);
    return line;
}

constexpr int bannerOk = 220;
constexpr int definitionsFollow = 150;
constexpr int definitionFollows = 151;
constexpr int commandOk = 250;
// The socket takes no more than this from the system before it is read.
constexpr qint64 socketBufferBytes = qint64{64} * 1024;

} // namespace

DictLookup::DictLookup(const DictServer &server, const QStringList &texts, QObject *parent)
    : QObject(parent), m_server(server), m_texts(texts)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { finish(Outcome::TimedOut); });
    connect(&m_socket, &QTcpSocket::connected, this, [this] {
        m_step = Step::Banner;
        m_timer.start(m_server.timeoutMs);
    });
    connect(&m_socket, &QTcpSocket::readyRead, this, &DictLookup::readLines);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &DictLookup::socketFailed);
    m_socket.setReadBufferSize(socketBufferBytes);
}

void DictLookup::start()
{
    m_step = Step::Connecting;
    m_timer.start(m_server.timeoutMs);
    m_socket.connectToHost(m_server.host, m_server.port);
}

QStringList DictLookup::shorterAndShorter(const QString &text, qsizetype start, qsizetype length)
{
    QStringList ranges;
    for (qsizetype n = length; n >= 0; --n) {
        if (n > 0 && text.at(start + n - 1).isHighSurrogate())
            continue;
        ranges.append(text.mid(start, n));
    }
    return ranges;
}

qsizetype DictLookup::lookedUpLength(QStringView text)
{
    if (text.size() <= longestText)
        return text.size();
    return text.at(longestText - 1).isHighSurrogate() ? longestText - 1 : longestText;
}

// Lines are split here rather than by the socket, so that a line without end cannot grow
// past the limits. A server that goes on answering is not cut off by the clock, however long
// a busy machine takes to read its answer: the time limit counts from what came last, and
// the answer limit bounds the length.
void DictLookup::readLines()
{
    while (m_step != Step::Done && m_socket.bytesAvailable() > 0) {
        // One byte past the limit is enough to know that it is passed.
        const QByteArray chunk =
            m_socket.read(std::min<qint64>(socketBufferBytes, m_answerLimit - m_received + 1));
        m_received += chunk.size();
        qsizetype from = 0;
        for (qsizetype end = chunk.indexOf('\n'); end >= 0 && m_step != Step::Done;
             end = chunk.indexOf('\n', from)) {
            const QByteArrayView piece(chunk.constData() + from, end - from);
            from = end + 1;
            if (m_partLine.isEmpty()) {
                handleLine(withoutReturns(piece));
            } else {
                QByteArray line = std::exchange(m_partLine, {});
                line.append(piece);
                handleLine(withoutReturns(line));
            }
        }
        if (m_step == Step::Done)
            return;
        m_partLine += chunk.mid(from);
        if (m_received > m_answerLimit || m_partLine.size() > lineLimit)
            finish(Outcome::TooLong);
    }
    if (m_step != Step::Done)
        m_timer.start(m_server.timeoutMs);
}

// What the server sent before it closed the connection still counts.
void DictLookup::socketFailed()
{
    if (m_step == Step::Connecting) {
        finish(Outcome::Unreachable);
        return;
    }
    readLines();
    finish(Outcome::BrokenOff);
}

void DictLookup::handleLine(QByteArrayView line)
{
    if (m_step == Step::Text)
        handleTextLine(line);
    else
        handleStatus(DictProtocol::statusCode(line));
}

void DictLookup::handleStatus(int code)
{
    switch (m_step) {
    case Step::Banner:
        if (code == bannerOk)
            askNext();
        else
            finish(Outcome::Unreachable);
        return;
    case Step::Status:
        if (code == definitionsFollow)
            m_step = Step::Definitions;
        else if (code >= 500 && code < 600) // no match, or a word the server refuses
            askNext();
        else
            finish(Outcome::Unreachable);
        return;
    case Step::Definitions:
        if (code == definitionFollows) {
            m_definitionText.clear();
            m_step = Step::Text;
        } else if (code == commandOk) {
            finish(Outcome::Found);
        } else {
            finish(Outcome::Unreachable);
        }
        return;
    default:
        return;
    }
}

// A definition of many short lines is gathered as it came and decoded once, so that its
// cost is that of its bytes.
void DictLookup::handleTextLine(QByteArrayView line)
{
    if (line == ".") {
        endDefinition();
        m_step = Step::Definitions;
        return;
    }
    // dictd doubles the dot of a text line that is a lone dot, and no other line's.
    m_definitionText.append(line == ".." ? QByteArrayView(".") : line).append('\n');
}

void DictLookup::endDefinition()
{
    m_definitionText.chop(1);
    m_definitions.append(QString::fromUtf8(std::exchange(m_definitionText, {})));
}

void DictLookup::askNext()
{
    while (m_next < m_texts.size()) {
        const QByteArray command = DictProtocol::defineCommand(m_texts.at(m_next++));
        if (command.isEmpty())
            continue;
        m_step = Step::Status;
        m_timer.start(m_server.timeoutMs);
        m_socket.write(command);
        return;
    }
    finish(Outcome::NotFound);
}

void DictLookup::finish(Outcome outcome)
{
    if (m_step == Step::Done)
        return;
    const bool answering = outcome == Outcome::Found || outcome == Outcome::NotFound;
    if (outcome == Outcome::TooLong && m_step == Step::Text)
        endDefinition();
    m_step = Step::Done;
    m_timer.stop();
    if (answering) {
        m_socket.write("QUIT\r\n");
        m_socket.disconnectFromHost();
    } else {
        m_socket.abort();
    }
    const bool keepsText = outcome == Outcome::Found || outcome == Outcome::TooLong;
    emit finished(outcome, keepsText ? m_definitions.join("\n\n") : QString());
}
