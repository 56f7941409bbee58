/*
 * Runs a CZMQ actor that follows one publisher address and turns its messages into Log records for
 * a list model. The actor's loop waits on two sockets: its pipe, where a command ends the loop,
 * and the subscriber, whose messages go through decodeFrame() and out as logReceived(). That
 * signal crosses to the stream's thread, where _onLogReceived() parses the line and buffers a Log,
 * and a repeating timer moves the buffer into _logs. The actor touches neither the buffer nor
 * _logs, so they need no lock.
 */
#include "logstream.h"

#include <QDebug>
#include <QJSEngine>
#include <QStringList>

#include <czmq.h>

namespace {

// Pipe handler of the subscriber's reactor: "STOP" ends the loop (so does the
// actor's own "$TERM", should the stream ever be torn down without "STOP").
int s_logStreamOnPipe(zloop_t* loop, zmq_pollitem_t* item, void* arg)
{
    Q_UNUSED(loop)
    Q_UNUSED(item)
    auto* pipe = static_cast<zsock_t*>(arg);
    zmsg_t* message = zmsg_recv(pipe);
    if (message == nullptr) {
        qCritical() << "Error while reading message from main thread, exiting.";
        return -1;
    }
    char* command = zmsg_popstr(message);
    // A message without frames gives a null command, so null is tested before streq() reads it.
    // Any other command returns 0 and the loop goes on.
    const bool stop = (command != nullptr) && (streq(command, "STOP") || streq(command, "$TERM"));
    zstr_free(&command);
    zmsg_destroy(&message);
    return stop ? -1 : 0;
}

// Lives on the stack of s_logStreamActor(), which runs the loop to its end before it returns, so
// the pointer given to the poller stays valid.
struct LogStreamSubscriberContext
{
    zsock_t* subscriber = nullptr;
    LogStream* stream = nullptr;
};

int s_logStreamOnSubscriber(zloop_t* loop, zmq_pollitem_t* item, void* arg)
{
    Q_UNUSED(loop)
    Q_UNUSED(item)
    auto* context = static_cast<LogStreamSubscriberContext*>(arg);
    zmsg_t* message = zmsg_recv(context->subscriber);
    if (message == nullptr) {
        qCritical() << "Error while reading message from agent.";
        // Unlike the pipe's handler, a failed read here returns 0, which keeps the loop running.
        return 0;
    }
    // Only the first frame is decoded. fromRawData() borrows its bytes without copying them, so
    // decodeFrame() must run before zmsg_destroy() frees the frame; the QString it returns has
    // storage of its own.
    zframe_t* frame = zmsg_first(message);
    QString text;
    if (frame != nullptr) {
        text = LogStream::decodeFrame(QByteArray::fromRawData(reinterpret_cast<const char*>(zframe_data(frame)),
                                                               qsizetype(zframe_size(frame))));
    }
    zmsg_destroy(&message);
    // The time is taken here, on arrival, so a delay in the queue to the other thread does not
    // shift it.
    if (!text.isEmpty())
        Q_EMIT context->stream->logReceived(QDateTime::currentDateTime(), text);
    return 0;
}

// The subscriber's thread. The stream waits for this function to return before
// it releases anything, so the stream pointer stays valid throughout.
void s_logStreamActor(zsock_t* pipe, void* args)
{
    LogStreamSubscriberContext context;
    context.stream = static_cast<LogStream*>(args);
    // Read while the constructor still waits for our readiness: nothing changes it meanwhile.
    const QByteArray address = context.stream->subscriberAddress().toUtf8();
    // Releases zactor_new(), which blocks the constructor until this signal. The socket is opened
    // afterwards, so its failure is logged here and cannot reach the constructor.
    zsock_signal(pipe, 0);

    zloop_t* loop = zloop_new();
    context.subscriber = zsock_new_sub(address.constData(), "");
    if ((loop == nullptr) || (context.subscriber == nullptr)) {
        qCritical() << "Error: could not subscribe to the log stream at" << address << ", exiting.";
        zsock_destroy(&context.subscriber);
        zloop_destroy(&loop);
        return;
    }

    // A zmq_pollitem_t takes the raw libzmq socket, not the zsock_t around it.
    void* pipeSocket = zsock_resolve(pipe);
    if (pipeSocket == nullptr) {
        qCritical() << "Error: could not get the pipe descriptor for polling, exiting.";
        zsock_destroy(&context.subscriber);
        zloop_destroy(&loop);
        return;
    }

    zmq_pollitem_t pipePollItem = {pipeSocket, 0, ZMQ_POLLIN, 0};
    zloop_poller(loop, &pipePollItem, s_logStreamOnPipe, pipe);
    // Without the tolerant flag, zloop silently drops a poller that reports an error, and the loop
    // would no longer hear its commands.
    zloop_poller_set_tolerant(loop, &pipePollItem);
    zmq_pollitem_t subscriberPollItem = {zsock_resolve(context.subscriber), 0, ZMQ_POLLIN, 0};
    zloop_poller(loop, &subscriberPollItem, s_logStreamOnSubscriber, &context);
    zloop_poller_set_tolerant(loop, &subscriberPollItem);

    // Runs both handlers on this thread. The pipe's handler ends the loop by returning -1, which
    // the subscriber's handler never does.
    zloop_start(loop);

    zloop_poller_end(loop, &subscriberPollItem);
    zsock_destroy(&context.subscriber);
    zloop_destroy(&loop);
}

} // namespace

LogStream::LogStream(const QString& agentName, const QString& agentUUID, const QString& hostName,
                     const QString& subscriberAddress, QObject* parent)
    : QObject(parent)
    , _agentName(agentName)
    , _agentUUID(agentUUID)
    , _hostName(hostName)
    , _subscriberAddress(subscriberAddress)
{
    if (agentName.isEmpty() || hostName.isEmpty() || subscriberAddress.isEmpty())
        qFatal("%s: error: agent name, host name and subscriber address must not be empty (%s:%d)", Q_FUNC_INFO,
               __FILE__, __LINE__);
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);

    // The signal is emitted on the actor's thread while this object lives on another, so the
    // automatic connection queues the slot to this object's thread.
    connect(this, &LogStream::logReceived, this, &LogStream::_onLogReceived);

    _timerLogBuffer.setInterval(FLUSH_INTERVAL_MS);
    _timerLogBuffer.setSingleShot(false);
    connect(&_timerLogBuffer, &QTimer::timeout, this, &LogStream::_timeoutTimerLogBuffer);

    // Started last: the actor reads _subscriberAddress at once and may emit soon after, so the
    // members and the connection above must be ready.
    _actor = zactor_new(s_logStreamActor, this);
    if (_actor == nullptr)
        qFatal("%s: error: could not create the subscriber of %s (%s:%d)", Q_FUNC_INFO,
               qPrintable(subscriberAddress), __FILE__, __LINE__);
}


LogStream::~LogStream()
{
    _logs.deleteAllItems();

    // zactor_destroy returns once the actor's function has returned: after that
    // no logReceived can be raised for this stream.
    if (_actor != nullptr) {
        zstr_send(_actor, "STOP");
        zactor_destroy(&_actor);
    }

    _timerLogBuffer.stop();
    // Records still waiting have not reached _logs, so nothing else would delete them.
    qDeleteAll(_logBuffer);
    _logBuffer.clear();
}


// The window's title is built once from the name and UUID, so a later change does not show there.
void LogStream::setagentName(const QString& value)
{
    if (_agentName == value)
        return;
    _agentName = value;
    Q_EMIT agentNameChanged();
}


// LogStreamManager finds an open window by UUID, host name and address, so changing one of these
// changes which request matches this stream.
void LogStream::setagentUUID(const QString& value)
{
    if (_agentUUID == value)
        return;
    _agentUUID = value;
    Q_EMIT agentUUIDChanged();
}


void LogStream::sethostName(const QString& value)
{
    if (_hostName == value)
        return;
    _hostName = value;
    Q_EMIT hostNameChanged();
}


void LogStream::setsubscriberAddress(const QString& value)
{
    if (_subscriberAddress == value)
        return;
    _subscriberAddress = value;
    Q_EMIT subscriberAddressChanged();
}


void LogStream::clearLogs()
{
    _logs.deleteAllItems();
    Q_EMIT logsUpdated();
}


QString LogStream::decodeFrame(const QByteArray& frame)
{
    qsizetype length = frame.indexOf('\0');
    if (length < 0)
        length = frame.size();
    // With 5000 bytes and the first zero at 4500, the cut leaves 4096; with the zero at 10, it
    // leaves 10. A zero at the start gives an empty text, which the subscriber's handler does not
    // emit.
    length = qMin<qsizetype>(length, MAXIMUM_MESSAGE_BYTES);
    return QString::fromUtf8(frame.constData(), length);
}


bool LogStream::parseLine(const QString& line, LogTWrapper::Value* level, QString* content)
{
    // Empty parts must stay, since fields are found by position: "a;;b" has an empty level and the
    // text "b". For example, "a;ERROR;b;c" followed by a line feed gives ERROR and "b: c", while
    // "a;ERROR" gives ERROR and an empty text.
    QStringList fields = line.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    if (fields.size() < 2)
        return false;
    const QString levelText = fields.at(1);
    fields.remove(0, 2);
    QString text = fields.join(QStringLiteral(": "));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (level != nullptr)
        *level = LogTWrapper::levelFromString(levelText);
    if (content != nullptr)
        *content = text;
    return true;
}


void LogStream::_onLogReceived(const QDateTime& dateTime, const QString& text)
{
    LogTWrapper::Value level = LogTWrapper::LogTWrapper_ORV_LOG_INFO;
    QString content;
    if (!parseLine(text, &level, &content))
        return;

    auto* log = new Log(dateTime, level, content);
    // Bounds the memory if records arrive faster than flushes run: with 5000 waiting, the oldest
    // goes before the new one is added.
    if (_logBuffer.size() >= MAXIMUM_LOGS)
        _logBuffer.takeFirst()->deleteLater();
    _logBuffer.append(log);

    // A running timer is left alone: starting it again would reset its interval, and records
    // arriving faster than that would postpone the flush without end.
    if (!_timerLogBuffer.isActive())
        _timerLogBuffer.start();
}


void LogStream::_timeoutTimerLogBuffer()
{
    // The timer keeps ticking after a flush and stops at the first tick that finds nothing; the
    // next record starts it again.
    if (_logBuffer.isEmpty()) {
        _timerLogBuffer.stop();
        return;
    }

    if (_logBuffer.size() < MAXIMUM_LOGS) {
        _logs.append(_logBuffer);
        _logBuffer.clear();
        // With 4990 records listed and 30 arriving, the count is 5020, so the 20 oldest rows go
        // from the front.
        const qsizetype excess = _logs.count() - MAXIMUM_LOGS;
        if (excess > 0)
            _logs.deleteRows(0, int(excess));
    } else {
        // A full buffer replaces the whole list: nothing of the old one would stay.
        const qsizetype excess = _logBuffer.size() - MAXIMUM_LOGS;
        for (qsizetype i = 0; i < excess; ++i)
            _logBuffer.at(i)->deleteLater();
        _logBuffer.remove(0, excess);
        _logs.deleteAllItems();
        _logs.append(_logBuffer);
        _logBuffer.clear();
    }

    Q_EMIT modelUpdated();
}
