#ifndef ORVALINKINTERFACE_H
#define ORVALINKINTERFACE_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <deque>
#include <functional>
#include <optional>

#include <orvalink.h>

#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/network/electionresult.h>
#include <TarnelFramework/tarnelframework_export.h>

class EncounteredAgentInfo;
class IO;
class QJSEngine;
class QQmlEngine;
class RunningAgentInfo;
class SystemViewIO;
class SystemView;
class SystemViewBaseIO;

/**
 * @brief The editor's part in the agent bus: what marks its agent as an editor
 * (header "isTarnel" = "1", the editors' agent family, the service
 * "importSystem"), the library's observers, and every bus event turned into a
 * Qt signal.
 *
 * Threads: the library calls the observers and the service handler on its own
 * thread. They only decode the event; its signal is emitted on the GUI thread,
 * with copies of its arguments, in the order the events came, a slice of them
 * per turn of the GUI thread's event loop (INBOUND_SLICE_MS): every receiver
 * lives there and is called directly. Definitions and mappings are parsed as
 * JSON there (the interface's own slots). What the node reported before the
 * editor disconnected and is still waiting is dropped. The callbacks
 * stay harmless once the interface is destroyed at exit: the destructor stops
 * the node and they check, under a lock, that the interface they were given is
 * still the live one.
 *
 * `tarnelsPeerId` (read by the whisper filter on the library's thread) is only
 * read or changed under a small lock; the election timer id is taken with an
 * atomic exchange so that a timer is stopped once.
 *
 * Auto-inputs: to show what running agents put on their outputs, the editor's
 * own agent has one input per observed output (named "<class instance
 * uuid>.<output name>"), mapped to that output. Each value received there is
 * written into the output IO of that class instance in the current system
 * view. The library's thread only takes the table entry (under its own small
 * lock), the value and its timestamp; the instance and its IO are looked up
 * and written on the GUI thread, value after value in arrival order, since the
 * GUI thread edits and deletes them meanwhile.
 *
 * Process-wide singleton created on first use, native ownership towards QML.
 * The program creates it before the editor first connects: a header can only
 * be added while the node is stopped.
 */
class TARNELFRAMEWORK_EXPORT OrvalinkInterface : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList tarnelsPeerId READ tarnelsPeerId NOTIFY tarnelsPeerIdChanged)

public:
    static const QString ORV_CHANNEL_SUFFIX;
    static const QString ORV_CALLS_CHANNEL_SUFFIX;
    static const QString ORV_CHANNEL_CALLED_PREFIX;
    static const QString ORV_CHANNEL_SERVICE_PREFIX;
    static const QString ORV_CHANNEL_SPLIT_PREFIX;
    static const qint64& ORV_CHANNEL_SUFFIX_LENGTH();
    static const qint64& ORV_CALLS_CHANNEL_SUFFIX_LENGTH();
    static const qint64& ORV_CHANNEL_CALLED_PREFIX_LENGTH();
    static const qint64& ORV_CHANNEL_SERVICE_PREFIX_LENGTH();
    static const qint64& ORV_CHANNEL_SPLIT_PREFIX_LENGTH();

    /// Peer header, and its value, that marks an editor on the bus.
    static constexpr const char* TARNEL_PEER_HEADER = "isTarnel";
    static constexpr const char* TARNEL_PEER_HEADER_VALUE = "1";
    /// Agent family of the editors.
    static constexpr const char* TARNEL_AGENT_FAMILY = "A05A3E677E0842B4BE8C2C29BE55BF7E";
    /// Agent name under which editors run; their definitions are not taken.
    static constexpr const char* TARNEL_AGENT_NAME = "Orvalink_Tarnel";
    /// Election between the editors, and suffix of their coordination channel.
    static constexpr const char* TARNELS_ELECTION_NAME = "Orvalink-Tarnels";
    /// The service that hands the editor a whole system: arguments "name" and "json".
    static constexpr const char* IMPORT_SYSTEM_SERVICE = "importSystem";
    /// Largest "json" argument of "importSystem" that is taken, in bytes.
    static constexpr size_t IMPORT_SYSTEM_MAX_JSON_SIZE = 64 * 1024 * 1024;

    static OrvalinkInterface& instance();
    /// QML singleton factory: instance(), never deleted by the engine.
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    /// Joins "<agentName>-ORV-CALLS", then "<agentName>-ORV".
    static void joinAgentChannels(const QString& agentName);
    /// Leaves the channels of joinAgentChannels(), in the same order.
    static void leaveAgentChannels(const QString& agentName);

    ~OrvalinkInterface() override;

    /// Peer ids of the other editors on the bus (any thread).
    QStringList tarnelsPeerId() const;
    void settarnelsPeerId(const QList<QString>& peerIds);
    /// Whether @p peerId is one of tarnelsPeerId (exact match; any thread), or
    /// an editor that entered and is on its way to that list: its first
    /// whispers are read on the library's thread before the GUI thread lists it.
    bool isAnotherTarnel(const QString& peerId) const;

    /// The last election result received; NONE until one is (any thread).
    ElectionResult::Value electionResult() const { return _electionResult.load(); }

    /// Stops the election timer when one runs (any thread).
    void stopElectionTimer();
    /// How long a lone editor waits for another one before it leads (NO_ANSWER).
    static constexpr int ELECTION_TIMEOUT_MS = 2000;
    /// How long the GUI thread spends at most, per turn of its event loop, on what
    /// the bus reported (at least one report is taken each turn).
    static constexpr int INBOUND_SLICE_MS = 8;

    /// The editor's own agent uuid, fixed for the life of the process.
    QByteArray agentUuid() const { return _agentUuid; }

    /// What one auto-input observes.
    struct ObservedSystemViewAgentOutput
    {
        QString classInstanceUuid;
        QString agentName;
        QString outputName;
        IOValueType::Value outputType = IOValueType::UNKNOWN;
    };

    /// A copy of the entry of @p autoInputName; empty texts and UNKNOWN when there is none (any thread).
    ObservedSystemViewAgentOutput getObservedSystemAgentOutput(const QString& autoInputName) const;

    // The library's callbacks, installed with the interface as user data. They
    // are public so that built events can be fed to them; called with anything
    // but the live interface they do nothing.
    static void channelsCallback(const char* event, const char* peerId, const char* peerName, const char* address,
                                 const char* channel, zhash_t* headers, zmsg_t* msg, void* myData);
    static void agentEventsCallback(orv_agent_event_t event, const char* uuid, const char* name, void* eventData,
                                    void* myData);
    static void forcedStopCallback(void* myData);
    static void importSystemCallback(const char* callerAgentName, const char* callerAgentUuid,
                                     const char* serviceName, orv_service_arg_t* firstArgument, size_t argsCount,
                                     const char* token, void* myData);
    static void observedInputCallback(orv_io_type_t ioType, const char* name, orv_io_value_type_t valueType,
                                      void* value, size_t valueSize, void* myData);
    static void electionTimerCallback(int timerId, void* myData);

Q_SIGNALS:
    void tarnelsPeerIdChanged();
    void orvExternalStopReceived();
    void definitionReceived(const QString& peerUuid, const QString& agentName, const QString& agentUuid,
                            const QString& definition);
    void mappingsAndSplitsReceived(const QString& agentUuid, const QString& mapping);
    void agentInstanceExited(const QString& agentUuid);
    void launcherEntered(const QString& ipAddress, const QString& hostname, const QString& launcherUuid);
    void agentMutedStateChanged(const QString& agentUuid, bool isMuted);
    void outputMutedStateChanged(const QString& agentUuid, const QString& outputName, bool isMuted);
    void agentFrozenStateChanged(const QString& agentUuid, bool isFrozen);
    void agentDefinitionFilePathChanged(const QString& agentUuid, const QString& filePath);
    void agentMappingFilePathChanged(const QString& agentUuid, const QString& filePath);
    void agentLogFilePathChanged(const QString& agentUuid, const QString& filePath);
    void agentLogInFileStateChanged(const QString& agentUuid, bool logInFile);
    void agentLogInStreamStateChanged(const QString& agentUuid, bool logInStream);
    void agentStateChanged(const QString& agentUuid, const QString& state);
    void peerEntered(const QString& ipAddress, const QString& hostname, const QString& peedId,
                     const QString& tcpEndpoint, const QString& commandLine, const QString& protocol,
                     const QString& libraryVersion, const QString& logPort);
    void peerExited(const QString& peedId);
    void receivedElectionResult(ElectionResult::Value electionResult);
    void newServiceEmitted(const QString& agentName, const QString& message);
    void newServiceEmittedWithArgs(const QString& agentUUID, const QString& serviceName, const QString& token,
                                   const QList<QByteArray>& args);
    void splitWorkEmitted(const QString& message);
    void deleteMappingFromExternalTarnel(const QString& fromAgentUUID, const QString& fromInputName,
                                         const QString& toAgentName, const QString& toOutputName);
    void deleteSplitFromExternalTarnel(const QString& fromAgentUUID, const QString& fromInputName,
                                       const QString& toAgentName, const QString& toOutputName);
    void muteAgentFromExternalTarnel(const QString& fromAgentUUID, bool mute);
    void muteAgentOutputFromExternalTarnel(const QString& fromAgentUUID, const QString& outputName, bool mute);
    void tarnelPeerEntered(QString peerID);
    /**
     * @brief A peer called "importSystem" with a system @p json named @p name.
     *
     * Any peer on the bus may call it: the caller's agent name and uuid come
     * with it so that the receiver can say who sent the system and ask the
     * user before importing it.
     */
    void importSystem(const QString& name, const QString& json, const QString& callerAgentName,
                      const QString& callerAgentUuid);

private Q_SLOTS:
    void _ontarnelsPeerIdDestroyed(QObject* object);

public Q_SLOTS:
    /**
     * @brief Observes @p outputName of the agent @p agentName, running for the
     * class instance @p classInstanceUuid, through an auto-input.
     *
     * One auto-input per class instance and output name, whichever of the
     * instance's agents provides it: a second request for the same pair does
     * nothing. An empty agent name is refused with two critical lines.
     */
    void mapToSystemAgentOutput(const QString& classInstanceUuid, const QString& agentName,
                                const QString& outputName, const IOValueType::Value& outputType);
    /// Creates the auto-input again, with the same name and mapping, when its type changed.
    void updateSystemAgentOutputType(const QString& classInstanceUuid, const QString& agentName,
                                     const QString& outputName, const IOValueType::Value& outputType);
    /// Removes the auto-inputs of one class instance, with their mappings (its last running agent stopped).
    void removeAutoInputsAndMappingsForClassUuid(const QString& classInstanceUuid);
    /// Removes every auto-input with its mapping (disconnection, current system cleared).
    void removeAllAutoInputsAndMappings();

    //
    // Commands to agents, launchers and the other editors. Each returns the
    // library's result: 0 when the message was handed to the bus, -1 when it
    // was not sent (logged). Null pointers are the caller's error (asserted);
    // what comes from data (a record without peer, an empty name read from a
    // file) is refused with a critical line and -1.
    //

    /// Whispers one frame per item of @p messageParts (UTF-8, in order) to the peer @p peerUuid.
    orv_result_t sendMessageOnBusToAgent(const QString& peerUuid, const QStringList& messageParts);
    /// Shouts one frame per item of @p messageParts on the channel "\o/ <channelName>".
    orv_result_t sendMessageOnBusToChannel(const QString& channelName, const QStringList& messageParts);

    /// Asks the launcher @p launcherUuid to run @p commandLine ("RUN").
    Q_INVOKABLE orv_result_t sendStartPeerRequest(const QString& launcherUuid, const QString& commandLine);
    /// Asks the launcher of the agent's host to run its command line; -1 without host or launcher.
    orv_result_t sendStartSystemAgentRequest(EncounteredAgentInfo* agentInfo);
    /// Stops the whole peer @p peerUUID ("STOP_PEER").
    Q_INVOKABLE orv_result_t sendStopPeerRequest(const QString& peerUUID);
    /// Stops the peer that runs @p agentInfo.
    orv_result_t sendStopSystemAgentRequest(RunningAgentInfo* agentInfo);
    /// Activates the agent @p agentName of the peer @p peerId ("START_AGENT").
    Q_INVOKABLE orv_result_t sendStartAgentRequest(const QString& peerId, const QString& agentName);
    /// Deactivates the agent @p agentUuid of the peer @p peerId ("STOP_AGENT"); its peer keeps running.
    Q_INVOKABLE orv_result_t sendStopAgentRequest(const QString& peerId, const QString& agentUuid);
    orv_result_t sendFreezeAgentRequest(RunningAgentInfo* agent, bool freeze);
    orv_result_t sendSaveAgentDefinitionRequest(RunningAgentInfo* agent);
    orv_result_t sendSaveAgentMappingRequest(RunningAgentInfo* agent);
    orv_result_t sendLogAgentInFileRequest(RunningAgentInfo* agent, bool logInFile);
    orv_result_t sendLogAgentInStreamRequest(RunningAgentInfo* agent, bool logInStream);
    /**
     * @brief Maps (@p map) or unmaps the input @p fromInput of @p fromAgent to
     * the output @p toOutput of the agent @p toAgentName.
     *
     * A removal goes to the other editors instead while this editor follows
     * another one (election LOST).
     */
    orv_result_t sendSystemMappingRequest(RunningAgentInfo* fromAgent, const QString& fromInput,
                                          const QString& toAgentName, const QString& toOutput, bool map);
    /// As sendSystemMappingRequest(), for splits.
    orv_result_t sendSystemSplitRequest(RunningAgentInfo* fromAgent, const QString& fromInput,
                                        const QString& toAgentName, const QString& toOutput, bool split);
    /// Writes @p value, of the type @p sourceValueType, into the IO @p io of a running agent.
    orv_result_t sendIoValueToSystemAgent(RunningAgentInfo* agentInfo, SystemViewIO* io,
                                          IOValueType::Value sourceValueType, const QVariant& value);
    /// Mutes or unmutes an agent: to the agent when this editor leads or is alone, else to the other editors.
    orv_result_t updateAgentInstanceIsMutedRequest(RunningAgentInfo* agent, bool mute);
    /// Mutes or unmutes one output, going where updateAgentInstanceIsMutedRequest() goes.
    orv_result_t updateAgentInstanceOutputIsMutedRequest(RunningAgentInfo* agent, IO* output, bool mute);

    /**
     * @brief Makes this editor the leader of the editors on the bus.
     *
     * Stops the election timer and shouts "FORCE_LEADER" with this editor's
     * agent uuid on the coordination channel; the others then follow it. The
     * result becomes WON only when the shout was handed to the bus: a failed
     * shout is logged and leaves the result as it was.
     */
    Q_INVOKABLE orv_result_t sendForceLeaderToElectionChannel();
    /// Asks the other editors' leader to remove a mapping ("UNMAP" on the coordination channel).
    orv_result_t sendUnmapToElectionChannel(RunningAgentInfo* fromAgent, const QString& fromInput,
                                            const QString& toAgentName, const QString& toOutput);
    /// Asks the other editors' leader to remove a split ("REMOVE_SPLIT" on the coordination channel).
    orv_result_t sendRemoveSplitToElectionChannel(RunningAgentInfo* fromAgent, const QString& fromInput,
                                                  const QString& toAgentName, const QString& toOutput);

private Q_SLOTS:
    void _onIsConnectedChanged(bool isConnected);
    void _onConnectedToOrvalink();
    void _onDisconnectedToOrvalink();
    void _onDefinitionReceived(const QString& peerUuid, const QString& agentName, const QString& agentUuid,
                               const QString& definition);
    void _onMappingsAndSplitsReceived(const QString& agentUuid, const QString& mapping);
    void _onReceivedElectionResult(ElectionResult::Value electionResult);
    void _onTarnelPeerEntered(const QString& peerId);
    void _onPeerExited(const QString& peerId);

private:
    explicit OrvalinkInterface(QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(OrvalinkInterface)

    void _onExternalStop();

    // Commands (orvalinkinterface_commands.cpp).
    void _connectDocumentHandlerRequests();
    orv_result_t _sendMuteAgentRequest(RunningAgentInfo* agent, bool mute);
    orv_result_t _sendMuteAgentOutputRequest(RunningAgentInfo* agent, IO* output, bool mute);
    orv_result_t _sendMuteToElectionChannel(RunningAgentInfo* agent, bool mute);
    orv_result_t _sendMuteOutputToElectionChannel(RunningAgentInfo* agent, IO* output, bool mute);
    orv_result_t _sendLinkRequest(const char* command, RunningAgentInfo* fromAgent, const QString& fromInput,
                                  const QString& toAgentName, const QString& toOutput, bool toElectionChannel);

    // Decoding of the bus events, on the library's thread.
    void _decodeEnter(const QString& peerId, const QString& peerName, const QString& address, zhash_t* headers);
    void _decodeExit(const QString& peerId, const QString& peerName);
    void _decodeWhisper(const QString& peerId, const QList<QByteArray>& frames);
    void _decodeShout(const QString& peerId, const QString& channel, const QList<QByteArray>& frames);
    void _decodeCoordinationShout(const QString& peerId, const QList<QByteArray>& frames);
    bool _emitAgentStateMessage(const QList<QByteArray>& frames);

    // What the library's thread decoded reaches the GUI thread in the order it came, a slice of
    // at most INBOUND_SLICE_MS per turn of the GUI thread's event loop (at least one delivery):
    // a hundred agents joining at once are taken in between frames, not in one stall. Called on
    // the GUI thread, a delivery runs at once, as a signal emitted there would.
    void _deliver(std::function<void()> delivery);
    // _deliver() of the emission of @p signal with copies of @p args.
    template<typename... SignalArgs, typename... Args>
    void _deliverSignal(void (OrvalinkInterface::*signal)(SignalArgs...), Args&&... args);
    void _wakeForInbound();
    // A library timer's callback that runs @p Wake on the live interface @p myData.
    template<void (OrvalinkInterface::*Wake)()>
    static void wakeCallback(int timerId, void* myData);
    // Runs @p Wake once the library's thread is back at the top of its loop (at once when no
    // timer can be started).
    template<void (OrvalinkInterface::*Wake)()>
    void _wakeAtEndOfPass();
    void _drainInbound();

    // How a queue filled on the library's thread is handed to the GUI thread: one drain posted
    // at a time; while none is, the first entry of a pass of the library's thread schedules the
    // wake-up for the end of that pass, which posts the drain. Under the queue's lock.
    struct QueueWake
    {
        bool drainPosted = false;
        bool wakeScheduled = false;
        // After an entry was queued: whether the wake-up is to be scheduled now.
        bool scheduleWake()
        {
            if (drainPosted || wakeScheduled)
                return false;
            wakeScheduled = true;
            return true;
        }
        // On the wake-up: whether a drain is to be posted now (a drain already posted or
        // running takes the entries too).
        bool postDrain(bool queued)
        {
            wakeScheduled = false;
            if (drainPosted || !queued)
                return false;
            drainPosted = true;
            return true;
        }
        // At the end of a drain: whether another is to be posted for what is left.
        bool drainAgain(bool queued)
        {
            drainPosted = queued;
            return queued;
        }
    };

    // A value received on an auto-input, as taken on the library's thread.
    struct ObservedValue
    {
        QVariant value;
        qint64 timestamp = 0;
    };
    // Consecutive values received on one auto-input, with what the table said
    // of that input when the first of them came: the entry is read and copied
    // once per run, not once per value.
    struct ObservedRun
    {
        QString inputName;
        bool known = false; // whether the table had an entry for inputName
        quint64 removals = 0; // _observedOutputsRemovals when the entry was read
        quint64 lookUp = 0; // the callback's look-up the run was made from
        ObservedSystemViewAgentOutput output;
        qsizetype end = 0; // one past the run's last value in ObservedValues::values
    };
    // Values in arrival order, cut into runs.
    struct ObservedValues
    {
        QList<ObservedValue> values;
        QList<ObservedRun> runs;
        void clear()
        {
            values.clear();
            runs.clear();
        }
    };

    static QString _buildAutoInputName(const QString& classInstanceUuid, const QString& outputName);
    static bool _checkAutoInputRequest(const QString& classInstanceUuid, const QString& agentName,
                                       const QString& outputName, const char* caller);
    void _createAndMapAutoInput(const QString& autoInputName, const ObservedSystemViewAgentOutput& output);
    void _removeAutoInputAndMappings(const ObservedSystemViewAgentOutput& output);
    void _queueObservedValue(ObservedValue&& observed);
    // Posts the delivery of the pending values unless one is posted (library's thread).
    void _wakeForObservedValues();
    void _deliverObservedValues();
    // The IO the last value of a delivery pass was written to.
    struct ObservedTarget
    {
        SystemView* systemView = nullptr;
        quint64 lookUp = 0; // the run it was found for
        QString classInstanceUuid;
        QString outputName;
        QPointer<SystemViewBaseIO> io;
    };
    SystemViewBaseIO* _findObservedTarget(SystemView* systemView, const ObservedRun& run, ObservedTarget& target);
    bool _isObservedRunStale(const ObservedRun& run);

    QStringList _tarnelsPeerId;
    // The other editors as the library's thread saw them enter and exit
    // (under the same mutex): an editor is known here from its ENTER on.
    QSet<QString> _tarnelsOnBus;
    mutable QMutex _tarnelsPeerIdMutex;
    std::atomic<ElectionResult::Value> _electionResult{ElectionResult::NONE};
    QByteArray _agentUuid;
    // Set by the forced-stop callback: the library stops the node before it
    // reports the stop, so the GUI-thread reaction cannot ask the library
    // whether the editor was connected.
    std::atomic<bool> _stoppedFromOutside{false};

    // Auto-input name -> what it observes. Changed on the GUI thread, read by
    // the observed-input callback: every access holds the lock.
    QHash<QString, ObservedSystemViewAgentOutput> _observedOutputs;
    mutable QMutex _observedOutputsMutex;
    // Counts removals from _observedOutputs (under its lock): a value read before a removal is
    // checked again when written, and dropped when its auto-input has gone since.
    quint64 _observedOutputsRemovals = 0;
    // The observed-input callback's last look-up, reused for the next value
    // of the same input (values come in runs): its name as received and as
    // text, and its entry. Under _observedOutputsMutex; forgotten whenever
    // the table changes (_lastObservedInputText null).
    QByteArray _lastObservedInputName;
    QString _lastObservedInputText;
    std::optional<ObservedSystemViewAgentOutput> _lastObservedOutput;
    // Counts the callback's look-ups (under _observedOutputsMutex): values read
    // with the same look-up belong to one run.
    quint64 _observedLookUps = 0;
    // Class-instance uuid -> its auto-input names (GUI thread only).
    QMultiHash<QString, QString> _autoInputsByClassInstance;

    // Two buffers swapped between the threads: the library's thread appends
    // to _pendingObservedValues (under its lock; lock order: the table's lock,
    // then this one), the GUI thread takes the whole of it at once and hands
    // back the emptied buffer it has written, so that neither allocates per
    // value once the buffers have grown. One delivery is posted at a time;
    // while none is, the first value of a pass of the library's thread
    // schedules the wake-up for the end of that pass.
    ObservedValues _pendingObservedValues;
    QueueWake _observedValuesWake;
    QMutex _pendingObservedValuesMutex;
    // Values the GUI thread is writing, from value _nextObservedValue and run
    // _nextObservedRun on (GUI thread only).
    ObservedValues _deliveringObservedValues;
    qsizetype _nextObservedValue = 0;
    qsizetype _nextObservedRun = 0;

    // Deliveries not made yet (under _inboundMutex), woken as the observed
    // values are: once the library's thread has handed out what it read in a pass.
    std::deque<std::function<void()>> _inbound;
    QueueWake _inboundWake;
    QMutex _inboundMutex;
    bool _drainingInbound = false; // GUI thread
};

#endif // ORVALINKINTERFACE_H
