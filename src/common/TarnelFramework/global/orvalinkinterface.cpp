/*
 * Connects the Orvalink bus library to the editor's document. Library callbacks check that the
 * interface is still alive, decode what they receive and hand it to the object's own thread, where
 * Qt signals carry it to SystemDocumentHandler; requests from the handler travel back as library
 * calls. Two queues cross the threads: closures in _inbound, drained in time slices, and observed
 * output values, collected in one buffer while a second is written. Peer ids, observed outputs and
 * both queues have a mutex each, and the callbacks share one more. Where locks nest, the callback
 * lock is taken first, then the observed-output table's, then the pending buffer's.
 */
#include "orvalinkinterface.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaType>
#include <QMutexLocker>
#include <QStringDecoder>
#include <QThread>

#include <cassert>
#include <cstdlib>
#include <mutex>
#include <tuple>
#include <type_traits>
#include <utility>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewiosubtype.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/networkconfiguration.h>

// Each observed agent has two channels, its name followed by this suffix or by the calls suffix.
// For an agent "cam" they are "cam-ORV" and "cam-ORV-CALLS". The second does not end with "-ORV",
// so _decodeShout can tell them apart by their endings in either order.
const QString OrvalinkInterface::ORV_CHANNEL_SUFFIX = QStringLiteral("-ORV");
const QString OrvalinkInterface::ORV_CALLS_CHANNEL_SUFFIX = QStringLiteral("-ORV-CALLS");
// The three prefixes end with a blank, which belongs to the prefix: cutting it off leaves the
// payload without a leading blank.
const QString OrvalinkInterface::ORV_CHANNEL_CALLED_PREFIX = QStringLiteral("CALLED ");
const QString OrvalinkInterface::ORV_CHANNEL_SERVICE_PREFIX = QStringLiteral("SERVICE ");
const QString OrvalinkInterface::ORV_CHANNEL_SPLIT_PREFIX = QStringLiteral("SPLIT ");

// The length functions measure their constant at the first call and keep the result, 4 for this
// suffix. A call made while static objects are still being initialised could measure the constant
// before it has its text, and that length would then stay for the whole run.
const qint64& OrvalinkInterface::ORV_CHANNEL_SUFFIX_LENGTH()
{
    static const qint64 length = ORV_CHANNEL_SUFFIX.length();
    return length;
}

const qint64& OrvalinkInterface::ORV_CALLS_CHANNEL_SUFFIX_LENGTH()
{
    static const qint64 length = ORV_CALLS_CHANNEL_SUFFIX.length();
    return length;
}

const qint64& OrvalinkInterface::ORV_CHANNEL_CALLED_PREFIX_LENGTH()
{
    static const qint64 length = ORV_CHANNEL_CALLED_PREFIX.length();
    return length;
}

const qint64& OrvalinkInterface::ORV_CHANNEL_SERVICE_PREFIX_LENGTH()
{
    static const qint64 length = ORV_CHANNEL_SERVICE_PREFIX.length();
    return length;
}

const qint64& OrvalinkInterface::ORV_CHANNEL_SPLIT_PREFIX_LENGTH()
{
    static const qint64 length = ORV_CHANNEL_SPLIT_PREFIX.length();
    return length;
}

namespace {

// The library keeps the observers and the service handler for the life of the
// process and has no call that removes them. Every callback therefore runs
// under this lock and only when its user data is the live interface; the
// destructor clears it under the same lock, so a callback either finishes
// before the interface goes or finds nothing. Both are constant-initialised and
// trivially destructible: they outlive every exit-time destructor.
std::mutex s_orvalinkInterfaceCallbackMutex;
OrvalinkInterface* s_liveOrvalinkInterface = nullptr;

// Id of the running election timer, -1 when none runs.
std::atomic<int> s_orvalinkInterfaceElectionTimerId{-1};

// Frames of a bus message taken from the front; what is missing reads as an
// empty text or a false flag.
class OrvalinkFrameReader
{
public:
    // The reader starts at the frame numbered first and moves forward with each read, so the order
    // of the read calls is the order of the frames. Two reads in one argument list would have no
    // fixed order, which is why callers store earlier frames in locals.
    explicit OrvalinkFrameReader(const QList<QByteArray>& frames, int first = 0)
        : _frames(frames)
        , _next(first)
    {
    }
    // Past the last frame the position stays where it is and each further read gives an empty
    // array, so a short message needs no length check by the caller.
    QByteArray bytes() { return _next < _frames.size() ? _frames.at(_next++) : QByteArray(); }
    QString text() { return QString::fromUtf8(bytes()); }
    // A frame counts as true for exactly "1"; "0", "true" and a missing frame all read as false.
    bool flag() { return bytes() == "1"; }

private:
    // The frames are held by reference and not copied: the list must outlive the reader.
    const QList<QByteArray>& _frames;
    int _next;
};

// How many bytes of a message a log line shows at most.
constexpr qsizetype s_orvalinkLoggedBytes = 200;

// The frames joined with single blanks, quoted, as a log line shows them: at most
// s_orvalinkLoggedBytes bytes, each byte that is not printable ASCII (and the quote
// and the backslash) written as \xNN; when cut, followed by "..." and the size of
// the whole text in bytes.
QByteArray s_orvalinkLoggedFrames(const QList<QByteArray>& frames)
{
    // The full size counts the blanks between the frames too: "AB" and "C" give 1 + 2 + 1 = 4, the
    // length of "AB C". An empty list is handled apart because it would otherwise start at -1.
    qsizetype size = frames.isEmpty() ? 0 : frames.size() - 1;
    for (const QByteArray& frame : frames)
        size += frame.size();

    QByteArray text("\"");
    // Counts message bytes, not characters written. An escaped byte takes four characters but
    // counts once, so 200 shown bytes can fill up to 800 characters between the quotes.
    qsizetype shown = 0;
    const auto append = [&text, &shown](char byte) {
        // The cast keeps bytes from 0x80 up from turning negative where char is signed. Without
        // it, 0xff would be widened to a large unsigned number and written with eight hex digits
        // instead of two.
        const auto value = static_cast<unsigned char>(byte);
        // A line feed, 0x0a, fails the printable test and becomes \x0a, the leading zero coming
        // from rightJustified. Escaping the quote and the backslash as well keeps the logged text
        // unambiguous.
        if ((value >= 0x20) && (value < 0x7f) && (value != '"') && (value != '\\'))
            text.append(byte);
        else
            text.append("\\x").append(QByteArray::number(uint(value), 16).rightJustified(2, '0'));
        ++shown;
    };
    // The limit is tested before each frame and again before each byte, since the separating blank
    // may itself be the last byte allowed.
    for (qsizetype i = 0; (i < frames.size()) && (shown < s_orvalinkLoggedBytes); ++i) {
        if (i > 0)
            append(' ');
        const QByteArray& frame = frames.at(i);
        for (qsizetype j = 0; (j < frame.size()) && (shown < s_orvalinkLoggedBytes); ++j)
            append(frame.at(j));
    }
    text.append('"');
    // Fewer bytes shown than counted means that the text was cut. A message of exactly 200 bytes
    // gets no suffix.
    if (shown < size)
        text.append("... (").append(QByteArray::number(size)).append(" bytes)");
    return text;
}

QList<QByteArray> s_orvalinkFramesOf(zmsg_t* msg)
{
    // A null message or a failed duplication gives an empty list, which the decoders then read as
    // a message with an empty type.
    QList<QByteArray> frames;
    if (msg == nullptr)
        return frames;
    // The message stays the library's: work on a copy so that its cursor is left alone.
    zmsg_t* copy = zmsg_dup(msg);
    if (copy == nullptr)
        return frames;
    // zmsg_pop passes ownership of the frame to this loop, so each one is destroyed after its
    // bytes have been copied. The size is passed along because frames are not zero-terminated and
    // may contain zero bytes.
    while (zframe_t* frame = zmsg_pop(copy)) {
        frames.append(QByteArray(reinterpret_cast<const char*>(zframe_data(frame)), qsizetype(zframe_size(frame))));
        zframe_destroy(&frame);
    }
    zmsg_destroy(&copy);
    return frames;
}

// Messages in which agents report their state, whispered or shouted.
const QList<QByteArray>& s_orvalinkAgentStateTypes()
{
    // These are the types _emitAgentStateMessage has a branch for, and the two must be kept in
    // step. A type added here but not there would be dropped without a log line when whispered;
    // one added there but not here would work when shouted and be logged as unhandled when
    // whispered.
    static const QList<QByteArray> types = {"MUTED",         "OUTPUT_MUTED",      "OUTPUT_UNMUTED", "FROZEN",
                                            "DEFINITION_FILE_PATH", "MAPPING_FILE_PATH", "LOG_FILE_PATH",  "STATE",
                                            "LOG_IN_FILE",   "LOG_IN_STREAM"};
    return types;
}

QString s_orvalinkText(const char* text)
{
    // A null pointer from the library reads as an empty text, so callers can pass optional strings
    // straight on.
    return QString::fromUtf8(text != nullptr ? text : "");
}

// Why a received JSON text is refused: the parser's error, or, for valid JSON
// whose root is no object, what the root is.
QString s_orvalinkJsonError(const QJsonParseError& error)
{
    // The callers come here for both kinds of refusal. "{" gives the parser's own message, while
    // "[1]" parses without error and gets the text below, because "no error" would explain nothing
    // in the log.
    if (error.error != QJsonParseError::NoError)
        return error.errorString();
    return QStringLiteral("the text is valid JSON but not an object");
}

// Observed values written per pass of the GUI thread's event loop: a burst of
// values is written in slices so that the GUI keeps answering meanwhile.
constexpr qsizetype s_orvalinkObservedValuesPerPass = 2000;
// Set while the GUI thread writes observed values: a receiver of a value that
// runs a nested event loop must not start another pass over the same buffer.
bool s_orvalinkWritingObservedValues = false;

} // namespace

template<typename... SignalArgs, typename... Args>
void OrvalinkInterface::_deliverSignal(void (OrvalinkInterface::*signal)(SignalArgs...), Args&&... args)
{
    // The arguments are copied into a tuple held by the closure, because the delivery may run on
    // another thread after the caller's locals are gone. Decaying them turns references into
    // values; a raw pointer would still be copied as a pointer, so texts must be passed as QString
    // or QByteArray.
    _deliver([this, signal, arguments = std::make_tuple(std::decay_t<Args>(std::forward<Args>(args))...)]() {
        // The stored values are unpacked again and the signal is emitted in the thread that runs
        // the delivery, not in the one that queued it.
        std::apply([this, signal](const auto&... values) { Q_EMIT(this->*signal)(values...); }, arguments);
    });
}

template<void (OrvalinkInterface::*Wake)()>
void OrvalinkInterface::wakeCallback(int timerId, void* myData)
{
    Q_UNUSED(timerId)
    assert(myData != nullptr);
    // The callback may fire after the interface has gone. The pointer is therefore compared with
    // the live one under the lock before it is used; the comparison itself does not dereference
    // it.
    const std::lock_guard lock(s_orvalinkInterfaceCallbackMutex);
    OrvalinkInterface* self = static_cast<OrvalinkInterface*>(myData);
    if (self != s_liveOrvalinkInterface)
        return;
    (self->*Wake)();
}

template<void (OrvalinkInterface::*Wake)()>
void OrvalinkInterface::_wakeAtEndOfPass()
{
    // A one-shot timer without delay lets the library's thread finish its current work before it
    // calls Wake. When no timer can be had, Wake runs at once so that the queued work is not left
    // lying. It is called directly and not through wakeCallback, which would try to take the
    // callback lock that the running callback already holds.
    if (orv_timer_start(0, 1, wakeCallback<Wake>, this) < 0)
        (this->*Wake)();
}

OrvalinkInterface& OrvalinkInterface::instance()
{
    // The object belongs to the thread that makes the first call, and _deliver compares the
    // current thread with it. The first call therefore has to come from the GUI thread, or
    // deliveries would run elsewhere.
    static OrvalinkInterface orvalinkInterface;
    return orvalinkInterface;
}

QObject* OrvalinkInterface::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    return &instance();
}

OrvalinkInterface::OrvalinkInterface(QObject* parent)
    : QObject(parent)
{
    // The singleton is a static C++ object. Without explicit C++ ownership, a QML engine that is
    // handed it by qmlSingleton could take it for its own and delete it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // Registration lets these types travel as arguments of queued signal connections.
    qRegisterMetaType<ElectionResult::Value>();
    qRegisterMetaType<QList<QByteArray>>();

    orv_peer_add_header(TARNEL_PEER_HEADER, TARNEL_PEER_HEADER_VALUE);
    orv_agent_set_family(TARNEL_AGENT_FAMILY);
    // The library hands over an allocated string that has to be freed here after it was copied.
    // The uuid is kept as bytes because it is compared with raw frames, to recognise service calls
    // meant for this editor and the leader named in a FORCE_LEADER message.
    if (char* uuid = orv_agent_uuid()) {
        _agentUuid = QByteArray(uuid);
        std::free(uuid);
    }

    {
        const std::lock_guard lock(s_orvalinkInterfaceCallbackMutex);
        // Set before any callback is registered: a callback that arrived earlier would find
        // another pointer than its own and drop its event. The lock is released before the
        // registrations below.
        s_liveOrvalinkInterface = this;
    }
    orv_observe_channels(channelsCallback, this);
    orv_observe_agent_events(agentEventsCallback, this);
    orv_observe_forced_stop(forcedStopCallback, this);

    orv_log_no_warning_if_undefined_service(true);

    orv_service_init(IMPORT_SYSTEM_SERVICE, importSystemCallback, this);
    // The two arguments are declared in the order in which importSystemCallback walks them: first
    // the name, then the JSON text.
    orv_service_arg_add(IMPORT_SYSTEM_SERVICE, "name", ORV_STRING_T);
    orv_service_arg_add(IMPORT_SYSTEM_SERVICE, "json", ORV_STRING_T);

    // The interface's own copy first: what the handler does on a new result
    // (imposing or removing links) already goes where that result sends it.
    connect(this, &OrvalinkInterface::receivedElectionResult, this, &OrvalinkInterface::_onReceivedElectionResult);
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    connect(this, &OrvalinkInterface::newServiceEmitted, &handler, &SystemDocumentHandler::serviceEmitted);
    connect(this, &OrvalinkInterface::newServiceEmittedWithArgs, &handler,
            &SystemDocumentHandler::serviceEmittedWithArgs);
    connect(this, &OrvalinkInterface::peerEntered, &handler, &SystemDocumentHandler::peerEntered);
    connect(this, &OrvalinkInterface::peerExited, &handler, &SystemDocumentHandler::peerExited);
    connect(this, &OrvalinkInterface::launcherEntered, &handler, &SystemDocumentHandler::setLauncherForHost);
    connect(this, &OrvalinkInterface::receivedElectionResult, &handler, &SystemDocumentHandler::setelectionResult);
    connect(this, &OrvalinkInterface::agentStateChanged, &handler, &SystemDocumentHandler::updateAgentInstanceState);
    connect(this, &OrvalinkInterface::agentMutedStateChanged, &handler,
            &SystemDocumentHandler::updateAgentInstanceIsMuted);
    connect(this, &OrvalinkInterface::outputMutedStateChanged, &handler,
            &SystemDocumentHandler::updateAgentInstanceOutputIsMuted);
    connect(this, &OrvalinkInterface::agentFrozenStateChanged, &handler,
            &SystemDocumentHandler::updateAgentInstanceIsFrozen);
    connect(this, &OrvalinkInterface::agentDefinitionFilePathChanged, &handler,
            &SystemDocumentHandler::updateAgentInstanceDefinitionFilePath);
    connect(this, &OrvalinkInterface::agentMappingFilePathChanged, &handler,
            &SystemDocumentHandler::updateAgentInstanceMappingFilePath);
    connect(this, &OrvalinkInterface::agentLogFilePathChanged, &handler,
            &SystemDocumentHandler::updateAgentInstanceLogFilePath);
    connect(this, &OrvalinkInterface::agentLogInFileStateChanged, &handler,
            &SystemDocumentHandler::updateAgentInstanceLogInFile);
    connect(this, &OrvalinkInterface::agentLogInStreamStateChanged, &handler,
            &SystemDocumentHandler::updateAgentInstanceLogInStream);
    connect(this, &OrvalinkInterface::agentInstanceExited, &handler, &SystemDocumentHandler::stopRunningAgentInfo);
    connect(&handler, &SystemDocumentHandler::newSystemAgentOutput, this, &OrvalinkInterface::mapToSystemAgentOutput);
    connect(&handler, &SystemDocumentHandler::updateSystemAgentOutputType, this,
            &OrvalinkInterface::updateSystemAgentOutputType);
    // The stop arrives on the library's thread as a signal delivery, so the disconnecting itself
    // is done on the GUI thread and not inside the library's callback.
    connect(this, &OrvalinkInterface::orvExternalStopReceived, this, [this]() { _onExternalStop(); });
    connect(&NetworkConfiguration::instance(), &NetworkConfiguration::isConnectedChanged, this,
            &OrvalinkInterface::_onIsConnectedChanged);
    connect(this, &OrvalinkInterface::definitionReceived, this, &OrvalinkInterface::_onDefinitionReceived);
    connect(this, &OrvalinkInterface::mappingsAndSplitsReceived, this,
            &OrvalinkInterface::_onMappingsAndSplitsReceived);
    connect(this, &OrvalinkInterface::tarnelPeerEntered, this, &OrvalinkInterface::_onTarnelPeerEntered);
    // This signal reports the exit of each peer, editor or not, so the slot has to sort out the
    // ones it does not list.
    connect(this, &OrvalinkInterface::peerExited, this, &OrvalinkInterface::_onPeerExited);
    connect(this, &OrvalinkInterface::splitWorkEmitted, &handler, &SystemDocumentHandler::splitWorkEmitted);
    connect(this, &OrvalinkInterface::deleteMappingFromExternalTarnel, &handler,
            &SystemDocumentHandler::deleteMappingFromExternalTarnel);
    connect(this, &OrvalinkInterface::deleteSplitFromExternalTarnel, &handler,
            &SystemDocumentHandler::deleteSplitFromExternalTarnel);
    connect(this, &OrvalinkInterface::muteAgentFromExternalTarnel, &handler,
            &SystemDocumentHandler::muteAgentFromExternalTarnel);
    connect(this, &OrvalinkInterface::muteAgentOutputFromExternalTarnel, &handler,
            &SystemDocumentHandler::muteAgentOutputFromExternalTarnel);
    _connectDocumentHandlerRequests();
}

OrvalinkInterface::~OrvalinkInterface()
{
    {
        const std::lock_guard lock(s_orvalinkInterfaceCallbackMutex);
        // Clearing the pointer first makes any later callback return at once. The lock is released
        // before the library is stopped, so a callback that waits for it can still get it, see
        // that the interface has gone and end.
        s_liveOrvalinkInterface = nullptr;
    }
    stopElectionTimer();
    orv_stop();
    // Both singletons were created before this one (its constructor asks for
    // them), so they are still alive here.
    disconnect(&NetworkConfiguration::instance(), &NetworkConfiguration::isConnectedChanged, this,
               &OrvalinkInterface::_onIsConnectedChanged);
    // QObject's destructor would cut the connection too, but after the members of this class are
    // destroyed. Cutting it here keeps a late signal from reaching a slot whose tables no longer
    // exist.
    disconnect(&SystemDocumentHandler::instance(), &SystemDocumentHandler::newSystemAgentOutput, this,
               &OrvalinkInterface::mapToSystemAgentOutput);
}

//
// Other editors and election
//

QStringList OrvalinkInterface::tarnelsPeerId() const
{
    // Returns a copy made under the lock, so the caller can walk the list while another thread
    // changes the original.
    const QMutexLocker lock(&_tarnelsPeerIdMutex);
    return _tarnelsPeerId;
}

void OrvalinkInterface::settarnelsPeerId(const QList<QString>& peerIds)
{
    {
        // The inner block ends the lock before the signal is emitted: a receiver that calls
        // tarnelsPeerId() in the same thread needs that lock itself. An unchanged list emits
        // nothing.
        const QMutexLocker lock(&_tarnelsPeerIdMutex);
        if (_tarnelsPeerId == peerIds)
            return;
        _tarnelsPeerId = peerIds;
    }
    Q_EMIT tarnelsPeerIdChanged();
}

bool OrvalinkInterface::isAnotherTarnel(const QString& peerId) const
{
    const QMutexLocker lock(&_tarnelsPeerIdMutex);
    // Two records answer this. _tarnelsOnBus is filled by the library's callback as soon as the
    // peer enters, _tarnelsPeerId later by the GUI thread. Between the two a whisper from that
    // editor is already recognised through the first.
    return _tarnelsOnBus.contains(peerId) || _tarnelsPeerId.contains(peerId, Qt::CaseSensitive);
}

void OrvalinkInterface::stopElectionTimer()
{
    // Taking the id and leaving -1 in one atomic step means that one caller gets it, however many
    // threads stop the timer at once. An expiring timer claims its id in the same way, so it
    // cannot report after it was stopped here.
    const int timerId = s_orvalinkInterfaceElectionTimerId.exchange(-1);
    if (timerId != -1)
        orv_timer_stop(timerId);
}

void OrvalinkInterface::_onReceivedElectionResult(ElectionResult::Value electionResult)
{
    _electionResult = electionResult;
}

void OrvalinkInterface::_onTarnelPeerEntered(const QString& peerId)
{
    {
        const QMutexLocker lock(&_tarnelsPeerIdMutex);
        // A peer that is listed already is reported and left alone, so the list holds each id once
        // and no change signal goes out.
        if (_tarnelsPeerId.contains(peerId, Qt::CaseSensitive)) {
            qWarning() << "Tarnel" << peerId << " already exist";
            return;
        }
        _tarnelsPeerId.append(peerId);
    }
    qDebug() << "Tarnel " << peerId << " added";
    Q_EMIT tarnelsPeerIdChanged();
}

void OrvalinkInterface::_onPeerExited(const QString& peerId)
{
    {
        const QMutexLocker lock(&_tarnelsPeerIdMutex);
        // For an ordinary agent's peer nothing is removed, and the change signal is skipped.
        if (_tarnelsPeerId.removeAll(peerId) == 0)
            return;
    }
    qDebug() << "Tarnel " << peerId << " removed";
    Q_EMIT tarnelsPeerIdChanged();
}

orv_result_t OrvalinkInterface::sendForceLeaderToElectionChannel()
{
    // Stopped before the message is sent, so the timeout cannot report NO_ANSWER after this editor
    // has taken the lead. It stays stopped when the sending fails.
    stopElectionTimer();
    // The second frame names the new leader. _decodeCoordinationShout in the other editors
    // compares it with their own uuid, so an editor that finds itself named takes the lead and the
    // others follow.
    const orv_result_t result = sendMessageOnBusToChannel(QLatin1String(TARNELS_ELECTION_NAME),
                                                          {QStringLiteral("FORCE_LEADER"), QString::fromUtf8(_agentUuid)});
    if (result != ORV_SUCCESS) {
        // The others were not told: taking the lead anyway would make two leaders.
        qCritical() << "The leadership could not be forced: the other editors were not told";
        return result;
    }
    qInfo() << "Tarnel forced its leadership: the other editors follow it";
    // Emitted directly and not through _deliver: connected slots that live in the calling thread
    // have run by the time this method returns.
    Q_EMIT receivedElectionResult(ElectionResult::WON);
    return result;
}

void OrvalinkInterface::electionTimerCallback(int timerId, void* myData)
{
    assert(myData != nullptr);
    const std::lock_guard lock(s_orvalinkInterfaceCallbackMutex);
    OrvalinkInterface* self = static_cast<OrvalinkInterface*>(myData);
    if (self != s_liveOrvalinkInterface)
        return;
    // Only the running election timer counts, and only once: a report or a
    // forcing that stopped it meanwhile has taken its id already.
    int expected = timerId;
    // compare_exchange_strong overwrites expected when it fails, hence the copy of timerId. If
    // timer 7 expires while the stored id is 9 or -1, the exchange fails and nothing is reported.
    if (!s_orvalinkInterfaceElectionTimerId.compare_exchange_strong(expected, -1))
        return;
    qInfo() << "No other Tarnel answered the election";
    self->_deliverSignal(&OrvalinkInterface::receivedElectionResult, ElectionResult::NO_ANSWER);
}

//
// Agent channels
//

void OrvalinkInterface::joinAgentChannels(const QString& agentName)
{
    // For an agent "cam" the loop joins "cam-ORV-CALLS" and "cam-ORV". leaveAgentChannels builds
    // the same two names, so both methods must change together.
    for (const QString& suffix : {ORV_CALLS_CHANNEL_SUFFIX, ORV_CHANNEL_SUFFIX}) {
        const QString channel = QStringLiteral("%1%2").arg(agentName, suffix);
        orv_channel_join(channel.toUtf8().constData());
        qDebug() << "Joining channel" << channel;
    }
}

void OrvalinkInterface::leaveAgentChannels(const QString& agentName)
{
    for (const QString& suffix : {ORV_CALLS_CHANNEL_SUFFIX, ORV_CHANNEL_SUFFIX}) {
        const QString channel = QStringLiteral("%1%2").arg(agentName, suffix);
        orv_channel_leave(channel.toUtf8().constData());
        qDebug() << "Leaving channel" << channel;
    }
}

//
// Connection state
//

void OrvalinkInterface::_onIsConnectedChanged(bool isConnected)
{
    if (isConnected)
        _onConnectedToOrvalink();
    else
        _onDisconnectedToOrvalink();
}

void OrvalinkInterface::_onConnectedToOrvalink()
{
    // The timer runs before the election is joined, so that a result reported
    // at once finds it and stops it: no NO_ANSWER can follow a real result.
    const int timerId = orv_timer_start(size_t(ELECTION_TIMEOUT_MS), 1, electionTimerCallback, this);
    // Storing the new id and getting the old one is a single step. A timer left over from an
    // earlier connection is stopped below, and its callback would not count anyway since its id is
    // no longer the stored one.
    const int previous = s_orvalinkInterfaceElectionTimerId.exchange(timerId);
    if (previous != -1)
        orv_timer_stop(previous);
    // Without the timer no NO_ANSWER result can come, but the election is still joined, so won and
    // lost results are reported as usual.
    if (timerId == -1)
        qCritical() << "The election timer could not be started";
    if (orv_election_join(TARNELS_ELECTION_NAME) != ORV_SUCCESS)
        qDebug() << "Election" << TARNELS_ELECTION_NAME << "already joined";
}

void OrvalinkInterface::_onDisconnectedToOrvalink()
{
    // The state is taken down in steps: first the election timer, then the auto-inputs and the
    // running agents in the document, then the queued deliveries, and last the known editors.
    stopElectionTimer();
    removeAllAutoInputsAndMappings();
    SystemDocumentHandler::instance().stopAllRunningAgentInfo();
    {
        // What the stopped node still had to say is about a bus the editor left.
        const QMutexLocker lock(&_inboundMutex);
        // A delivery left in the queue, such as a peer that entered just before the stop, would
        // otherwise run after the reset and bring back a peer of the old bus.
        _inbound.clear();
    }
    {
        const QMutexLocker lock(&_tarnelsPeerIdMutex);
        // Cleared apart from the list below, because settarnelsPeerId replaces the GUI thread's
        // list and does not touch this set.
        _tarnelsOnBus.clear();
    }
    settarnelsPeerId({});
}

void OrvalinkInterface::_onExternalStop()
{
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    // The flag is read and reset in one step, so one stop from outside is handled once. It tells a
    // stop reported by the library from an orvExternalStopReceived emitted without one.
    const bool stoppedFromOutside = _stoppedFromOutside.exchange(false);
    configuration.disconnectFromOrvalink(true);
    // The node the editor had started is already stopped at this point, so the
    // configuration cannot tell that the editor was connected.
    if (stoppedFromOutside && configuration.isConnected()) {
        orv_disable_security();
        configuration.setisConnected(false);
    }
}

//
// Library callbacks
//

void OrvalinkInterface::forcedStopCallback(void* myData)
{
    assert(myData != nullptr);
    const std::lock_guard lock(s_orvalinkInterfaceCallbackMutex);
    OrvalinkInterface* self = static_cast<OrvalinkInterface*>(myData);
    if (self != s_liveOrvalinkInterface)
        return;
    qInfo() << "External stop request received";
    // Set before the signal is delivered, since _onExternalStop reads it when the signal arrives.
    self->_stoppedFromOutside = true;
    self->_deliverSignal(&OrvalinkInterface::orvExternalStopReceived);
}

void OrvalinkInterface::agentEventsCallback(orv_agent_event_t event, const char* uuid, const char* name,
                                            void* eventData, void* myData)
{
    assert(myData != nullptr);
    const std::lock_guard lock(s_orvalinkInterfaceCallbackMutex);
    OrvalinkInterface* self = static_cast<OrvalinkInterface*>(myData);
    if (self != s_liveOrvalinkInterface)
        return;
    // An exit is passed on by uuid, as several running agents can share a name. Events that are
    // neither exits nor election results fall through without effect.
    if (event == ORV_AGENT_EXITED) {
        const QString agentUuid = s_orvalinkText(uuid);
        qInfo() << "Agent" << s_orvalinkText(name) << "(" << agentUuid << ") exited";
        self->_deliverSignal(&OrvalinkInterface::agentInstanceExited, agentUuid);
    } else if (event == ORV_AGENT_WON_ELECTION || event == ORV_AGENT_LOST_ELECTION) {
        // For the two election events the event data is read as the election's name. Results of
        // other elections on the same bus are ignored, as they say nothing about which editor
        // leads.
        const char* election = static_cast<const char*>(eventData);
        if (election == nullptr || qstrcmp(election, TARNELS_ELECTION_NAME) != 0)
            return;
        const bool won = (event == ORV_AGENT_WON_ELECTION);
        qInfo() << (won ? "Tarnel won election" : "Tarnel lost election");
        // The timer is stopped here on the library's thread and not when the GUI thread gets the
        // signal. A busy GUI would otherwise leave time for a NO_ANSWER to be queued behind the
        // real result.
        self->stopElectionTimer();
        self->_deliverSignal(&OrvalinkInterface::receivedElectionResult,
                             won ? ElectionResult::WON : ElectionResult::LOST);
    }
}

void OrvalinkInterface::importSystemCallback(const char* callerAgentName, const char* callerAgentUuid,
                                             const char* serviceName, orv_service_arg_t* firstArgument,
                                             size_t argsCount, const char* token, void* myData)
{
    Q_UNUSED(serviceName)
    Q_UNUSED(token)
    assert(myData != nullptr);
    const std::lock_guard lock(s_orvalinkInterfaceCallbackMutex);
    OrvalinkInterface* self = static_cast<OrvalinkInterface*>(myData);
    if (self != s_liveOrvalinkInterface)
        return;

    // Every refusal below writes a warning and returns without answering the caller. The count is
    // tested first; the two arguments are then reached through the linked list.
    if (argsCount != 2) {
        qWarning() << "'importSystem': service called with an invalid number of arguments" << argsCount
                   << "(2 arguments expected)";
        return;
    }
    const orv_service_arg_t* nameArgument = firstArgument;
    // The tests run from left to right: the argument must exist before its type is read, and it
    // must be a string before its text pointer is looked at.
    if (nameArgument == nullptr || nameArgument->type != ORV_STRING_T || nameArgument->c == nullptr) {
        qWarning() << "'importSystem': first argument is not a string";
        return;
    }
    const orv_service_arg_t* jsonArgument = nameArgument->next;
    if (jsonArgument == nullptr || jsonArgument->type != ORV_STRING_T || jsonArgument->c == nullptr) {
        qWarning() << "'importSystem': second argument is not a string";
        return;
    }
    // Bounded by the argument's own size, should a peer send a text without its zero.
    const size_t jsonSize = qstrnlen(jsonArgument->c, jsonArgument->size);
    // The size is tested before the conversion, so an oversized text is refused without being
    // copied. qstrnlen stops at the first zero or at the argument's size: "hello" in 6 bytes with
    // its zero gives 5, and 6 bytes without a zero give 6.
    if (jsonSize > IMPORT_SYSTEM_MAX_JSON_SIZE) {
        qWarning() << "'importSystem': system of" << jsonSize << "bytes refused (at most"
                   << IMPORT_SYSTEM_MAX_JSON_SIZE << "bytes) from" << s_orvalinkText(callerAgentName) << "("
                   << s_orvalinkText(callerAgentUuid) << ")";
        return;
    }
    const QString name = QString::fromUtf8(nameArgument->c, qsizetype(qstrnlen(nameArgument->c, nameArgument->size)));
    const QString json = QString::fromUtf8(jsonArgument->c, qsizetype(jsonSize));
    self->_deliverSignal(&OrvalinkInterface::importSystem, name, json, s_orvalinkText(callerAgentName),
                         s_orvalinkText(callerAgentUuid));
}

// Runs for each value of an observed input and has to be quick. It converts the value and takes
// its timestamp on arrival, so the time the value later waits for the GUI thread does not shift
// it. It then finds the table entry for the input name and queues the value under that entry.
void OrvalinkInterface::observedInputCallback(orv_io_type_t ioType, const char* name,
                                              orv_io_value_type_t valueType, void* value, size_t valueSize,
                                              void* myData)
{
    Q_UNUSED(ioType)
    assert(myData != nullptr);
    const std::lock_guard lock(s_orvalinkInterfaceCallbackMutex);
    OrvalinkInterface* self = static_cast<OrvalinkInterface*>(myData);
    if (self != s_liveOrvalinkInterface)
        return;

    // Nothing of the document is touched here: the GUI thread edits and
    // deletes instances and IOs while values arrive. The library's buffer is
    // only valid during this call, so the value is copied out now.
    ObservedValue observed{SystemViewBaseIO::ioValueToQVariant(valueType, value, valueSize),
                           orv_rt_get_current_timestamp()};
    const QByteArrayView nameBytes(name != nullptr ? name : "");
    // Held until the value is queued, because _queueObservedValue reads the look-up cache and the
    // removal count. That method takes the pending buffer's lock inside this one; code that took
    // the two the other way round could deadlock.
    const QMutexLocker tableLock(&self->_observedOutputsMutex);
    // Streams repeat the same input name, so the raw bytes are compared with the last ones before
    // anything is decoded or hashed. A null text marks the cache as void, which is how changes of
    // the table force a new look-up even when the name is the same.
    if (self->_lastObservedInputText.isNull() || self->_lastObservedInputName != nameBytes) {
        self->_lastObservedInputName = nameBytes.toByteArray();
        self->_lastObservedInputText = QString::fromUtf8(self->_lastObservedInputName);
        const auto entry = self->_observedOutputs.constFind(self->_lastObservedInputText);
        if (entry != self->_observedOutputs.cend())
            self->_lastObservedOutput = entry.value();
        else
            self->_lastObservedOutput.reset();
        // The number grows with each look-up, not with each value. Values that share a number
        // share an input and the table entry found for it, which is what _queueObservedValue
        // groups them by.
        ++self->_observedLookUps;
    }
    self->_queueObservedValue(std::move(observed));
}

void OrvalinkInterface::channelsCallback(const char* event, const char* peerId, const char* peerName,
                                         const char* address, const char* channel, zhash_t* headers, zmsg_t* msg,
                                         void* myData)
{
    assert(myData != nullptr);
    const std::lock_guard lock(s_orvalinkInterfaceCallbackMutex);
    OrvalinkInterface* self = static_cast<OrvalinkInterface*>(myData);
    if (self != s_liveOrvalinkInterface || event == nullptr)
        return;

    // A peer whose headers carry isRecorder set to "1" is left out altogether, whatever the event.
    // Events without headers go on to the decoding.
    if (headers != nullptr) {
        const char* isRecorder = static_cast<const char*>(zhash_lookup(headers, "isRecorder"));
        if (isRecorder != nullptr && qstrcmp(isRecorder, "1") == 0)
            return;
    }

    // Event kinds other than the four below are ignored. The message is split into frames just for
    // the two kinds that carry one.
    const QByteArray eventKind(event);
    if (eventKind == "ENTER")
        self->_decodeEnter(s_orvalinkText(peerId), s_orvalinkText(peerName), s_orvalinkText(address), headers);
    else if (eventKind == "EXIT")
        self->_decodeExit(s_orvalinkText(peerId), s_orvalinkText(peerName));
    else if (eventKind == "WHISPER")
        self->_decodeWhisper(s_orvalinkText(peerId), s_orvalinkFramesOf(msg));
    else if (eventKind == "SHOUT")
        self->_decodeShout(s_orvalinkText(peerId), s_orvalinkText(channel), s_orvalinkFramesOf(msg));
}

//
// Decoding
//

void OrvalinkInterface::_decodeEnter(const QString& peerId, const QString& peerName, const QString& address,
                                     zhash_t* headers)
{
    if (headers == nullptr)
        return;
    // The strings found this way belong to the header table, so they are copied into QString
    // before they are passed on. A missing header gives null, which isOne reads as false and
    // s_orvalinkText as an empty text.
    const auto header = [headers](const char* key) -> const char* {
        return static_cast<const char*>(zhash_lookup(headers, key));
    };
    const auto isOne = [](const char* value) { return value != nullptr && qstrcmp(value, "1") == 0; };

    if (isOne(header(TARNEL_PEER_HEADER))) {
        {
            // Its whispers are ignored from now on, not once the GUI thread
            // has listed it: they may come before.
            const QMutexLocker lock(&_tarnelsPeerIdMutex);
            _tarnelsOnBus.insert(peerId);
        }
        // An editor is announced by this signal alone: the return below keeps it out of
        // peerEntered, so the document handler does not list it among the agents' peers.
        _deliverSignal(&OrvalinkInterface::tarnelPeerEntered, peerId);
        qInfo() << "Peer" << peerName << "(" << peerId << ")" << "is a Tarnel app and won't be saved";
        return;
    }

    const QString hostname = s_orvalinkText(header("hostname"));
    const char* commandLineHeader = header("commandline");
    // The command line is decoded with the local 8-bit encoding, unlike the other headers, which
    // are read as UTF-8.
    const QString commandLine = QString::fromLocal8Bit(commandLineHeader != nullptr ? commandLineHeader : "");
    const QString logPort = s_orvalinkText(header("logger"));
    const QString protocol = s_orvalinkText(header("protocol"));
    const QString libraryVersion = s_orvalinkText(header("orvalink"));

    static const QString tcpPrefix = QStringLiteral("tcp://");
    QString endpoint = address;
    QString ipAddress;
    if (address.startsWith(tcpPrefix)) {
        endpoint = address.mid(tcpPrefix.length());
        const QStringList parts = endpoint.split(QLatin1Char(':'), Qt::KeepEmptyParts);
        if (parts.size() == 2)
            ipAddress = parts.first();
    }

    qInfo() << "Peer" << peerName << "(" << peerId << ")" << "entered";
    _deliverSignal(&OrvalinkInterface::peerEntered, ipAddress, hostname, peerId, endpoint, commandLine, protocol,
                   libraryVersion, logPort);

    if (isOne(header("isLauncher"))) {
        qInfo() << "Peer" << peerName << "(" << peerId << ")" << "is a launcher";
        // Delivered after peerEntered for the same peer. Deliveries keep their order, so the
        // receiver has been told of the peer before it is told that it is a launcher.
        _deliverSignal(&OrvalinkInterface::launcherEntered, ipAddress, hostname, peerId);
    }
}

void OrvalinkInterface::_decodeExit(const QString& peerId, const QString& peerName)
{
    if (peerId.isEmpty()) {
        qWarning() << "Invalid EXIT message - peed ID is empty (peer" << peerName << ")";
        return;
    }
    {
        const QMutexLocker lock(&_tarnelsPeerIdMutex);
        // Has no effect for a peer that is not an editor. The GUI thread's own list is updated by
        // _onPeerExited when the signal below reaches it.
        _tarnelsOnBus.remove(peerId);
    }
    qInfo() << "Peer" << peerName << "(" << peerId << ")" << "exited";
    _deliverSignal(&OrvalinkInterface::peerExited, peerId);
}

bool OrvalinkInterface::_emitAgentStateMessage(const QList<QByteArray>& frames)
{
    // In these messages the value comes before the agent, while the signals take the agent first.
    // The value is therefore read into a local before the agent is read in the call: "MUTED", "1",
    // "a" becomes agentMutedStateChanged("a", true). The result is false for a type that has no
    // branch here.
    OrvalinkFrameReader reader(frames);
    const QByteArray type = reader.bytes();
    if (type == "MUTED") {
        const bool flag = reader.flag();
        _deliverSignal(&OrvalinkInterface::agentMutedStateChanged, reader.text(), flag);
    } else if (type == "OUTPUT_MUTED" || type == "OUTPUT_UNMUTED") {
        // The output name comes before the agent, and the flag comes from the type itself:
        // "OUTPUT_MUTED", "out", "a" is emitted as ("a", "out", true).
        const QString output = reader.text();
        _deliverSignal(&OrvalinkInterface::outputMutedStateChanged, reader.text(), output, type == "OUTPUT_MUTED");
    } else if (type == "FROZEN") {
        const bool flag = reader.flag();
        _deliverSignal(&OrvalinkInterface::agentFrozenStateChanged, reader.text(), flag);
    } else if (type == "DEFINITION_FILE_PATH") {
        const QString path = reader.text();
        _deliverSignal(&OrvalinkInterface::agentDefinitionFilePathChanged, reader.text(), path);
    } else if (type == "MAPPING_FILE_PATH") {
        const QString path = reader.text();
        _deliverSignal(&OrvalinkInterface::agentMappingFilePathChanged, reader.text(), path);
    } else if (type == "LOG_FILE_PATH") {
        const QString path = reader.text();
        _deliverSignal(&OrvalinkInterface::agentLogFilePathChanged, reader.text(), path);
    } else if (type == "STATE") {
        const QString state = reader.text();
        _deliverSignal(&OrvalinkInterface::agentStateChanged, reader.text(), state);
    } else if (type == "LOG_IN_FILE") {
        const bool flag = reader.flag();
        _deliverSignal(&OrvalinkInterface::agentLogInFileStateChanged, reader.text(), flag);
    } else if (type == "LOG_IN_STREAM") {
        const bool flag = reader.flag();
        _deliverSignal(&OrvalinkInterface::agentLogInStreamStateChanged, reader.text(), flag);
    } else {
        return false;
    }
    return true;
}

void OrvalinkInterface::_decodeWhisper(const QString& peerId, const QList<QByteArray>& frames)
{
    // Definitions, mappings and agent states sent by another editor are dropped below. Service
    // calls are not filtered by sender but by the uuid they are addressed to.
    const bool fromAnotherTarnel = isAnotherTarnel(peerId);
    OrvalinkFrameReader reader(frames);
    const QByteArray type = reader.bytes();

    if (type == "EXTERNAL_DEFINITION#") {
        if (fromAnotherTarnel)
            return;
        // The frames come as definition, uuid, name, and the signal takes them in another order,
        // so all three are read into locals first.
        const QString definition = reader.text();
        const QString agentUuid = reader.text();
        const QString agentName = reader.text();
        _deliverSignal(&OrvalinkInterface::definitionReceived, peerId, agentName, agentUuid, definition);
    } else if (type == "EXTERNAL_MAPPING#") {
        if (fromAnotherTarnel)
            return;
        const QString mapping = reader.text();
        _deliverSignal(&OrvalinkInterface::mappingsAndSplitsReceived, reader.text(), mapping);
    } else if (type == "SERVICE") {
        const QString callerUuid = reader.text();
        const QByteArray calledUuid = reader.bytes();
        const QString serviceName = reader.text();
        const QString token = reader.text();
        // The uuid of the called agent must be this editor's own, compared as raw bytes; calls
        // meant for another agent are dropped without a log line.
        if (calledUuid != _agentUuid)
            return;
        QList<QByteArray> arguments;
        // The first five frames are the type, the caller, the called agent, the service name and
        // the token, so the arguments start at index 5. They stay raw bytes, as they need not be
        // text. With seven frames the list holds two arguments, with five it is empty.
        for (qsizetype i = 5; i < frames.size(); ++i)
            arguments.append(frames.at(i));
        _deliverSignal(&OrvalinkInterface::newServiceEmittedWithArgs, callerUuid, serviceName, token, arguments);
    } else if (type == "REMOTE_PEER_KNOWS_AGENT") {
        // Acknowledges our definition: nothing to do.
    } else if (s_orvalinkAgentStateTypes().contains(type)) {
        if (!fromAnotherTarnel)
            _emitAgentStateMessage(frames);
    } else {
        // Any peer can send anything: the line shows a bounded, escaped beginning.
        qWarning() << "Unhandled whisper message received from" << peerId << ":"
                   << s_orvalinkLoggedFrames(frames).constData();
    }
}

void OrvalinkInterface::_decodeShout(const QString& peerId, const QString& channel, const QList<QByteArray>& frames)
{
    OrvalinkFrameReader reader(frames);
    if (channel.endsWith(ORV_CHANNEL_SUFFIX)) {
        // The agent's name is the channel without its suffix: "cam-ORV" has 7 characters, less 4
        // leaves "cam".
        const QString agentName = channel.left(channel.length() - ORV_CHANNEL_SUFFIX_LENGTH());
        const QString message = reader.text();
        // The rest after the prefix goes on unparsed: "CALLED start" is emitted as the service
        // text "start". CALLED and SERVICE end in the same signal, SPLIT in one of its own that
        // carries no agent name. A message with none of the three prefixes is ignored.
        if (message.startsWith(ORV_CHANNEL_CALLED_PREFIX))
            _deliverSignal(&OrvalinkInterface::newServiceEmitted, agentName,
                           message.mid(ORV_CHANNEL_CALLED_PREFIX_LENGTH()));
        else if (message.startsWith(ORV_CHANNEL_SERVICE_PREFIX))
            _deliverSignal(&OrvalinkInterface::newServiceEmitted, agentName,
                           message.mid(ORV_CHANNEL_SERVICE_PREFIX_LENGTH()));
        else if (message.startsWith(ORV_CHANNEL_SPLIT_PREFIX))
            _deliverSignal(&OrvalinkInterface::splitWorkEmitted, message.mid(ORV_CHANNEL_SPLIT_PREFIX_LENGTH()));
    } else if (channel.endsWith(ORV_CALLS_CHANNEL_SUFFIX)) {
        // On the calls channel the first frame is the whole service text, with no prefix to cut.
        _deliverSignal(&OrvalinkInterface::newServiceEmitted,
                       channel.left(channel.length() - ORV_CALLS_CHANNEL_SUFFIX_LENGTH()), reader.text());
    } else if (channel.endsWith(QLatin1String(TARNELS_ELECTION_NAME))) {
        _decodeCoordinationShout(peerId, frames);
    } else {
        // Shouts on other channels may carry agent states. The result is not looked at, so unknown
        // types are passed over without a warning, unlike unknown whispers.
        _emitAgentStateMessage(frames);
    }
}

void OrvalinkInterface::_decodeCoordinationShout(const QString& peerId, const QList<QByteArray>& frames)
{
    // Each type with the number of frames it needs, its own included.
    static const QHash<QByteArray, qsizetype> types = {{"UNMAP", 5},  {"REMOVE_SPLIT", 5}, {"MUTE_AGENT", 2},
                                                       {"UNMUTE_AGENT", 2}, {"MUTE", 3},      {"UNMUTE", 3},
                                                       {"FORCE_LEADER", 2}};
    // The checks come in a fixed order: type, sender, number of frames, encoding. Types not in the
    // table end here without a log line, because the channel may carry messages that are not meant
    // for this decoder.
    OrvalinkFrameReader reader(frames);
    const QByteArray type = reader.bytes();
    const auto expected = types.constFind(type);
    if (expected == types.cend())
        return;
    // Only editors may steer the others: any other peer could demote this
    // editor, or have it delete links.
    if (!isAnotherTarnel(peerId)) {
        qDebug() << "Coordination message" << type << "from" << peerId
                 << "ignored: that peer did not enter as a Tarnel";
        return;
    }
    bool isText = true;
    for (const QByteArray& frame : frames) {
        // A new decoder per frame keeps an error in one from carrying over to the next. The
        // stateless mode makes a sequence cut off at the end of a frame an error instead of
        // leaving it open for more bytes.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // decode() returns a proxy that does its work when it is converted to a string. Without
        // this variable nothing would be decoded and hasError() would not report anything.
        const QString decoded = decoder.decode(frame);
        Q_UNUSED(decoded)
        isText = isText && !decoder.hasError();
    }
    // The table gives a minimum: UNMAP needs its type and four more frames, and further ones are
    // tolerated as long as they are valid UTF-8 too. The check is what keeps the reader below from
    // filling missing fields with empty texts.
    if (frames.size() < expected.value() || !isText) {
        qWarning() << "Coordination message" << type << "from" << peerId << "dropped: missing or non-text frames"
                   << s_orvalinkLoggedFrames(frames).constData();
        return;
    }

    if (type == "UNMAP" || type == "REMOVE_SPLIT") {
        // The frames end with the uuid of the source agent, which the signals take first: "UNMAP",
        // "in", "B", "out", "u" is emitted as ("u", "in", "B", "out").
        const QString fromInput = reader.text();
        const QString toAgentName = reader.text();
        const QString toOutput = reader.text();
        const QString fromAgentUuid = reader.text();
        qDebug() << type << fromAgentUuid << fromInput << toAgentName << toOutput;
        if (type == "UNMAP")
            _deliverSignal(&OrvalinkInterface::deleteMappingFromExternalTarnel, fromAgentUuid, fromInput, toAgentName,
                           toOutput);
        else
            _deliverSignal(&OrvalinkInterface::deleteSplitFromExternalTarnel, fromAgentUuid, fromInput, toAgentName,
                           toOutput);
    } else if (type == "MUTE_AGENT" || type == "UNMUTE_AGENT") {
        const QString agentUuid = reader.text();
        qDebug() << type << agentUuid;
        _deliverSignal(&OrvalinkInterface::muteAgentFromExternalTarnel, agentUuid, type == "MUTE_AGENT");
    } else if (type == "MUTE" || type == "UNMUTE") {
        // The output comes before the agent on the bus and after it in the signal: "MUTE", "out",
        // "u" becomes ("u", "out", true).
        const QString outputName = reader.text();
        const QString agentUuid = reader.text();
        qDebug() << type << agentUuid << outputName;
        _deliverSignal(&OrvalinkInterface::muteAgentOutputFromExternalTarnel, agentUuid, outputName, type == "MUTE");
    } else {
        // This last branch stands for FORCE_LEADER, the one type of the table without a test of
        // its own. A type added to the table needs a branch above, or it would end here and change
        // who leads.
        const QByteArray leaderUuid = reader.bytes();
        const bool isUs = (leaderUuid == _agentUuid);
        qDebug() << type << "is us:" << isUs;
        if (isUs)
            qInfo() << "Tarnel" << peerId << "made this editor the leader";
        else
            qInfo() << "Tarnel" << peerId << "forced its leadership: this editor follows it";
        // The question of leadership is settled by the message, so a timeout still running must
        // not report NO_ANSWER after it.
        stopElectionTimer();
        _deliverSignal(&OrvalinkInterface::receivedElectionResult, isUs ? ElectionResult::WON : ElectionResult::LOST);
    }
}

//
// Definitions and mappings, on the GUI thread
//

void OrvalinkInterface::_onDefinitionReceived(const QString& peerUuid, const QString& agentName,
                                              const QString& agentUuid, const QString& definition)
{
    // An agent that carries the editor's own agent name is not added to the document.
    if (agentName == QLatin1String(TARNEL_AGENT_NAME))
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(definition.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qWarning() << "Invalid JSON received for" << agentUuid << "definition:" << s_orvalinkJsonError(error);
        return;
    }
    qInfo() << "Definition received from" << agentName << "(" << agentUuid << ")";
    // Agents send their definition wrapped in a "definition" object.
    QJsonObject content = document.object();
    // With {"definition": {"name": "x"}} the inner object is used, with {"name": "x"} the root
    // itself. A "definition" member that is no object leaves the root in place as well.
    if (const QJsonValue wrapped = content.value(QStringLiteral("definition")); wrapped.isObject())
        content = wrapped.toObject();
    SystemDocumentHandler::instance().createOrUpdateAgentInstanceWithOrvDefinition(peerUuid, agentName, agentUuid,
                                                                                   content);
}

void OrvalinkInterface::_onMappingsAndSplitsReceived(const QString& agentUuid, const QString& mapping)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(mapping.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qWarning() << "Invalid JSON received for" << agentUuid << "mapping:" << s_orvalinkJsonError(error);
        return;
    }
    qInfo() << "Mapping received from agent" << agentUuid;
    const QJsonObject root = document.object();
    const QJsonValue mappings = root.value(QStringLiteral("mappings"));
    const QJsonValue splits = root.value(QStringLiteral("splits"));
    // A missing member is fine and gives no warning; one of another type does. In both cases
    // toArray() below yields an empty array.
    if ((!mappings.isUndefined() && !mappings.isArray()) || (!splits.isUndefined() && !splits.isArray()))
        qWarning() << "Mapping received from agent" << agentUuid << "holds members that are not arrays: read as empty";
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // Both updates run for each message, mappings first, even when the message names just one of
    // the two: the other is then passed as an empty array.
    handler._updateAgentInstanceSplitsOrMappingWithOrvMappings(SystemViewLinkType::MAPPING, agentUuid,
                                                               mappings.toArray());
    handler._updateAgentInstanceSplitsOrMappingWithOrvMappings(SystemViewLinkType::SPLIT, agentUuid,
                                                               splits.toArray());
}

//
// Auto-inputs
//

QString OrvalinkInterface::_buildAutoInputName(const QString& classInstanceUuid, const QString& outputName)
{
    // The two-argument form of arg() fills both places in one go, so a "%1" or "%2" inside the
    // first text is not replaced again. Uuid "u" and output "out" give "u.out", which is both the
    // name of the library's input and the key of the table.
    return QStringLiteral("%1.%2").arg(classInstanceUuid, outputName);
}

bool OrvalinkInterface::_checkAutoInputRequest(const QString& classInstanceUuid, const QString& agentName,
                                               const QString& outputName, const char* caller)
{
    // The uuid and the output name together form the input's name, so neither may be empty. The
    // caller's name is passed in for the log line.
    if (classInstanceUuid.isEmpty() || outputName.isEmpty()) {
        qWarning() << caller << "needs a class instance uuid and an output name";
        return false;
    }
    if (agentName.isEmpty()) {
        qCritical() << "Given agentName is empty. Tarnel cannot observe an agent which name is empty.";
        qCritical() << "This may indicate a problem with the current orvsystem file, which contains agents without "
                       "names.";
        return false;
    }
    return true;
}

OrvalinkInterface::ObservedSystemViewAgentOutput
OrvalinkInterface::getObservedSystemAgentOutput(const QString& autoInputName) const
{
    const QMutexLocker lock(&_observedOutputsMutex);
    // An unknown name gives a default-constructed entry, not an error. The entry is copied under
    // the lock, so the caller keeps no reference into the table.
    return _observedOutputs.value(autoInputName);
}

void OrvalinkInterface::_createAndMapAutoInput(const QString& autoInputName,
                                               const ObservedSystemViewAgentOutput& output)
{
    // The library's results are not checked: a failure leaves the entry in
    // place, and a later removal calls the library again.
    const QByteArray name = autoInputName.toUtf8();
    // The input is created first because the observation and the mapping both refer to it by name.
    // Its type is fixed here, with no initial value, which is why a change of type has to create
    // it anew.
    orv_input_create(name.constData(), IOValueType::toC_enum(output.outputType), nullptr, 0);
    orv_observe_input(name.constData(), observedInputCallback, this);
    orv_mapping_add(name.constData(), output.agentName.toUtf8().constData(), output.outputName.toUtf8().constData());
}

void OrvalinkInterface::mapToSystemAgentOutput(const QString& classInstanceUuid, const QString& agentName,
                                               const QString& outputName, const IOValueType::Value& outputType)
{
    if (!_checkAutoInputRequest(classInstanceUuid, agentName, outputName, Q_FUNC_INFO))
        return;
    const QString autoInputName = _buildAutoInputName(classInstanceUuid, outputName);
    {
        const QMutexLocker lock(&_observedOutputsMutex);
        // The key is made of the instance and the output, so a second request for the same pair is
        // ignored even if it brings another type. A new type has to come through
        // updateSystemAgentOutputType.
        if (_observedOutputs.contains(autoInputName))
            return;
    }
    const ObservedSystemViewAgentOutput output{classInstanceUuid, agentName, outputName, outputType};
    _createAndMapAutoInput(autoInputName, output);
    {
        const QMutexLocker lock(&_observedOutputsMutex);
        _observedOutputs.insert(autoInputName, output);
        // The input is already mapped before its entry is in the table, so a value may have
        // arrived and been cached as unknown. Voiding the cache makes the next value look the name
        // up again and find the entry.
        _lastObservedInputText = QString();
    }
    // Lets the inputs of one instance be found without searching the table. It is used outside the
    // lock, as the library's callbacks do not touch it.
    _autoInputsByClassInstance.insert(classInstanceUuid, autoInputName);
}

void OrvalinkInterface::updateSystemAgentOutputType(const QString& classInstanceUuid, const QString& agentName,
                                                    const QString& outputName, const IOValueType::Value& outputType)
{
    if (!_checkAutoInputRequest(classInstanceUuid, agentName, outputName, Q_FUNC_INFO))
        return;
    const QString autoInputName = _buildAutoInputName(classInstanceUuid, outputName);
    ObservedSystemViewAgentOutput output;
    {
        const QMutexLocker lock(&_observedOutputsMutex);
        const auto entry = _observedOutputs.find(autoInputName);
        if (entry == _observedOutputs.end()) {
            qWarning() << "Tarnel input" << autoInputName << "doesn't exist";
            return;
        }
        // An unchanged type returns here and spares the library from removing and recreating the
        // input.
        if (entry->outputType == outputType)
            return;
        entry->outputType = outputType;
        // A copy is kept for the library calls, which run after the lock is released.
        output = entry.value();
        _lastObservedInputText = QString();
    }
    // The old input has to go before one of the same name is created with the new type. The
    // removal count is not raised, so values that are already queued from the old input are still
    // delivered.
    orv_input_remove(autoInputName.toUtf8().constData());
    _createAndMapAutoInput(autoInputName, output);
    const QMutexLocker lock(&_observedOutputsMutex);
    _observedOutputs.insert(autoInputName, output);
    _lastObservedInputText = QString();
}

void OrvalinkInterface::_removeAutoInputAndMappings(const ObservedSystemViewAgentOutput& output)
{
    const QByteArray name = _buildAutoInputName(output.classInstanceUuid, output.outputName).toUtf8();
    // The mapping is removed while its input still exists, since it is addressed by that input's
    // name.
    orv_mapping_remove_with_name(name.constData(), output.agentName.toUtf8().constData(),
                                 output.outputName.toUtf8().constData());
    orv_input_remove(name.constData());
}

void OrvalinkInterface::removeAutoInputsAndMappingsForClassUuid(const QString& classInstanceUuid)
{
    if (classInstanceUuid.isEmpty())
        return;
    // The names are copied out before the loop. A name may be listed twice when an input was
    // mapped again after removeAllAutoInputsAndMappings; the second one finds no entry and is
    // skipped.
    const QList<QString> autoInputNames = _autoInputsByClassInstance.values(classInstanceUuid);
    for (const QString& autoInputName : autoInputNames) {
        ObservedSystemViewAgentOutput output;
        {
            const QMutexLocker lock(&_observedOutputsMutex);
            const auto entry = _observedOutputs.constFind(autoInputName);
            if (entry == _observedOutputs.cend())
                continue;
            output = entry.value();
        }
        _removeAutoInputAndMappings(output);
        const QMutexLocker lock(&_observedOutputsMutex);
        _observedOutputs.remove(autoInputName);
        // Marks queued runs as possibly outdated. A run queued at count 3 meets count 4 on
        // delivery, is looked up in the table, found to have no entry and dropped.
        ++_observedOutputsRemovals;
        _lastObservedInputText = QString();
    }
    _autoInputsByClassInstance.remove(classInstanceUuid);
}

void OrvalinkInterface::removeAllAutoInputsAndMappings()
{
    QHash<QString, ObservedSystemViewAgentOutput> observedOutputs;
    {
        const QMutexLocker lock(&_observedOutputsMutex);
        // The copy lets the loop call the library without the lock, while the entries stay in
        // place for values that still arrive.
        observedOutputs = _observedOutputs;
    }
    // The library is never called under the lock: it may be calling the
    // observed-input callback, which takes it, at the same time.
    for (const ObservedSystemViewAgentOutput& output : std::as_const(observedOutputs))
        _removeAutoInputAndMappings(output);
    // The index keeps its names: without an entry, later removals skip them.
    const QMutexLocker lock(&_observedOutputsMutex);
    _observedOutputs.clear();
    // One step is enough for any number of entries, because runs are compared with the count for
    // equality.
    ++_observedOutputsRemovals;
    _lastObservedInputText = QString();
}

void OrvalinkInterface::_queueObservedValue(ObservedValue&& observed)
{
    // Called by the observed-input callback, under the table's lock: the
    // callback's last look-up is the value's entry.
    {
        const QMutexLocker lock(&_pendingObservedValuesMutex);
        ObservedValues& pending = _pendingObservedValues;
        // A run is a stretch of consecutive values that came from one look-up. It stores the entry
        // once, so a value itself carries just its content and its time. A buffer that has been
        // swapped starts empty and therefore opens a new run even if the input is the same.
        if (pending.runs.isEmpty() || pending.runs.constLast().lookUp != _observedLookUps) {
            ObservedRun& run = pending.runs.emplace_back();
            run.inputName = _lastObservedInputText;
            run.removals = _observedOutputsRemovals;
            run.lookUp = _observedLookUps;
            // A value without a table entry is queued all the same, as a run not marked as known;
            // the delivery then logs and drops it.
            if (_lastObservedOutput.has_value()) {
                run.known = true;
                run.output = *_lastObservedOutput;
            }
        }
        pending.values.append(std::move(observed));
        // The end is the index after the run's last value. Two values of input A and then one of B
        // give runs ending at 2 and 3, and the start of a run is the end of the one before.
        pending.runs.last().end = pending.values.size();
        // Decided under the buffer's lock, so a value added while the GUI thread finishes its pass
        // either is seen there or asks for a wake here.
        if (!_observedValuesWake.scheduleWake())
            return;
    }
    // The GUI thread is woken once the library's thread has handed out what
    // it read in this pass, not for the first value of it: values of a stream
    // come a microsecond apart, and waking a sleeping thread for each of them
    // costs both threads far more than writing the value.
    _wakeAtEndOfPass<&OrvalinkInterface::_wakeForObservedValues>();
}

void OrvalinkInterface::_wakeForObservedValues()
{
    {
        const QMutexLocker lock(&_pendingObservedValuesMutex);
        // The buffer may have been emptied since the wake was requested; passing whether values
        // are left lets the wake state decide if a delivery is needed.
        if (!_observedValuesWake.postDrain(!_pendingObservedValues.values.isEmpty()))
            return;
    }
    QMetaObject::invokeMethod(this, [this]() { _deliverObservedValues(); }, Qt::QueuedConnection);
}

void OrvalinkInterface::_deliverObservedValues()
{
    // The outer pass posts the next delivery when it ends.
    if (s_orvalinkWritingObservedValues)
        return;
    // New values are fetched when the last batch is finished, not before, so a batch that takes
    // several passes keeps its order. Both positions start again with the new batch.
    if (_deliveringObservedValues.values.isEmpty()) {
        // The emptied buffer goes back to the library's thread, which keeps
        // its room for the next values.
        const QMutexLocker lock(&_pendingObservedValuesMutex);
        std::swap(_deliveringObservedValues, _pendingObservedValues);
        _nextObservedValue = 0;
        _nextObservedRun = 0;
    }
    // Every value is written, in arrival order: a value written on an IO may
    // travel on through the view's links, so none may be merged or skipped.
    // The IO of a run is looked up once; view, entry and IO are checked again
    // for each value, as a receiver of a value may change them.
    const ObservedValues& delivering = _deliveringObservedValues;
    // A batch of 5000 values is written in three passes: 0 to 1999, 2000 to 3999 and 4000 to 4999.
    // Each pass continues from the stored position.
    const qsizetype end = qMin(delivering.values.size(), _nextObservedValue + s_orvalinkObservedValuesPerPass);
    // Remembers the last IO found for the length of this pass; the next pass looks it up again.
    ObservedTarget target;
    s_orvalinkWritingObservedValues = true;
    while (_nextObservedValue < end) {
        const ObservedRun& run = delivering.runs.at(_nextObservedRun);
        // The run is used up: the next one is tried without consuming a value. With runs ending at
        // 2 and 3, index 2 moves on to the second run.
        if (_nextObservedValue >= run.end) {
            ++_nextObservedRun;
            continue;
        }
        const ObservedValue& observed = delivering.values.at(_nextObservedValue);
        // Advanced before the value is handled, so a value that is skipped further down is dropped
        // and not tried again.
        ++_nextObservedValue;
        // Asked for again with each value, because a receiver of the previous one may have changed
        // or closed the view. Without a view the value is dropped.
        SystemView* systemView = SystemDocumentHandler::instance().currentSystemView();
        if (systemView == nullptr)
            continue;
        SystemViewBaseIO* io = _findObservedTarget(systemView, run, target);
        if (io == nullptr)
            continue;
        if (systemView->needToPropagateValueToIO(io))
            io->emitWriteInUIThread(observed.value, observed.timestamp);
        else
            io->emitWrittenSignal();
    }
    // Reset before the next delivery is posted; a flag left set would make every later pass return
    // at once.
    s_orvalinkWritingObservedValues = false;
    if (_nextObservedValue >= delivering.values.size())
        _deliveringObservedValues.clear();

    const QMutexLocker lock(&_pendingObservedValuesMutex);
    // Another pass is needed if this batch is unfinished or if new values came in meanwhile. It is
    // queued and not called, so the event loop can handle input and painting in between.
    if (_observedValuesWake.drainAgain(!_deliveringObservedValues.values.isEmpty()
                                       || !_pendingObservedValues.values.isEmpty()))
        QMetaObject::invokeMethod(this, [this]() { _deliverObservedValues(); }, Qt::QueuedConnection);
}

bool OrvalinkInterface::_isObservedRunStale(const ObservedRun& run)
{
    // A value still on its way when its auto-input was removed (the system cleared, the instance
    // deleted) belongs to nothing any more: it is dropped. Only the GUI thread changes the count.
    if (run.removals == _observedOutputsRemovals)
        return false;
    const QMutexLocker lock(&_observedOutputsMutex);
    const auto entry = _observedOutputs.constFind(run.inputName);
    // A different count does not make the run stale by itself: the removal may have concerned
    // another instance. The run is kept if its name still has an entry for the same instance and
    // output.
    return entry == _observedOutputs.cend() || entry->classInstanceUuid != run.output.classInstanceUuid
           || entry->outputName != run.output.outputName;
}

SystemViewBaseIO* OrvalinkInterface::_findObservedTarget(SystemView* systemView, const ObservedRun& run,
                                                         ObservedTarget& target)
{
    if (!run.known) {
        qWarning() << "Input" << run.inputName
                   << "does not correspond to any of the inputs created by Tarnel to observe agents";
        return nullptr;
    }
    if (_isObservedRunStale(run))
        return nullptr;
    // The remembered IO is reused if the view is the same and the run comes from the same look-up,
    // or from a later one that leads to the same instance and output. The second case arises when
    // a change of the table voided the callback's cache in the middle of a stream.
    SystemViewBaseIO* io = target.io.data();
    if (io != nullptr && target.systemView == systemView
        && (target.lookUp == run.lookUp
            || (target.classInstanceUuid == run.output.classInstanceUuid
                && target.outputName == run.output.outputName))) {
        target.lookUp = run.lookUp;
        return io;
    }
    // Emptied before the search, so a failure below leaves no half-valid target for the next
    // value.
    target = ObservedTarget();
    auto* classInstance =
        qobject_cast<SystemViewClassInstance*>(systemView->getInstanceByUuid(run.output.classInstanceUuid));
    if (classInstance == nullptr) {
        qWarning() << "No agent named" << run.inputName << "in system view" << systemView->uuid();
        return nullptr;
    }
    io = classInstance->getIO(SystemViewIOSubType::OUTPUT, run.output.outputName, false);
    if (io == nullptr) {
        qWarning() << "Agent" << run.inputName << "does not have an output named" << run.output.outputName;
        return nullptr;
    }
    target.systemView = systemView;
    target.lookUp = run.lookUp;
    target.classInstanceUuid = run.output.classInstanceUuid;
    target.outputName = run.output.outputName;
    target.io = io;
    return io;
}

void OrvalinkInterface::_ontarnelsPeerIdDestroyed(QObject* object)
{
    Q_UNUSED(object)
}

//
// Deliveries to the GUI thread
//

void OrvalinkInterface::_deliver(std::function<void()> delivery)
{
    // In the object's own thread the delivery runs at once, ahead of whatever is still queued.
    // From other threads it joins the end of the queue, which keeps the order in which the library
    // reported things.
    if (QThread::currentThread() == thread()) {
        delivery();
        return;
    }
    {
        const QMutexLocker lock(&_inboundMutex);
        _inbound.push_back(std::move(delivery));
        // When no new wake is called for, adding the delivery is enough: the pending wake or drain
        // will find it.
        if (!_inboundWake.scheduleWake())
            return;
    }
    // Woken once the library's thread is back at the top of its loop: a peer
    // that enters says a dozen things at once.
    _wakeAtEndOfPass<&OrvalinkInterface::_wakeForInbound>();
}

void OrvalinkInterface::_wakeForInbound()
{
    {
        const QMutexLocker lock(&_inboundMutex);
        if (!_inboundWake.postDrain(!_inbound.empty()))
            return;
    }
    // The lock is released before the post. The queued call runs in the thread of this object,
    // where the receivers of the signals live.
    QMetaObject::invokeMethod(this, [this]() { _drainInbound(); }, Qt::QueuedConnection);
}

void OrvalinkInterface::_drainInbound()
{
    // A receiver that runs an event loop of its own: the outer drain goes on when it is back.
    if (_drainingInbound)
        return;
    _drainingInbound = true;
    // Measures how long this drain has run. The limit is tested after a delivery, so each drain
    // that finds work handles at least one, however slow it is.
    QElapsedTimer slice;
    slice.start();
    bool more = true;
    while (more) {
        std::function<void()> delivery;
        {
            const QMutexLocker lock(&_inboundMutex);
            if (!_inboundWake.drainAgain(!_inbound.empty())) {
                more = false;
                break;
            }
            // The delivery is taken out under the lock and run without it. The library's thread
            // can go on queueing meanwhile, and a delivery that clears the queue, as a
            // disconnection does, does not destroy the closure being run.
            delivery = std::move(_inbound.front());
            _inbound.pop_front();
        }
        delivery();
        if (slice.elapsed() >= INBOUND_SLICE_MS)
            break;
    }
    _drainingInbound = false;
    // With more false the queue was found empty and the wake state has been told so. It is still
    // true when the time slice ran out, and then the queue is checked once more and the rest
    // posted as a new event.
    if (!more)
        return;
    {
        const QMutexLocker lock(&_inboundMutex);
        if (!_inboundWake.drainAgain(!_inbound.empty()))
            return;
    }
    // Behind what the event loop holds meanwhile: a frame, input, timers.
    QMetaObject::invokeMethod(this, [this]() { _drainInbound(); }, Qt::QueuedConnection);
}
