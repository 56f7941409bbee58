#ifndef RUNNINGAGENTINFO_H
#define RUNNINGAGENTINFO_H

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <TarnelFramework/document/network/agentdefinition.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief An agent running on the bus, matched to a class instance of a system view.
 *
 * Its peer and host are not owned: each is followed through its `destroyed`
 * signal and cleared (with `peerChanged` or `hostChanged`). `peerUuid` and
 * `commandLine` read the peer while it lives, `ipAddress`, `hostname` and
 * `macAddress` the host; then the record's own copies, which the setters write.
 *
 * Owned by its class instance; native ownership towards QML. GUI thread only
 * (the timeline player reads records while it plays).
 */
class TARNELFRAMEWORK_EXPORT RunningAgentInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Peer* peer READ peer NOTIFY peerChanged)
    Q_PROPERTY(QString peerUuid READ peerUuid WRITE setpeerUuid NOTIFY peerUuidChanged)
    Q_PROPERTY(QString commandLine READ commandLine WRITE setcommandLine NOTIFY commandLineChanged)
    Q_PROPERTY(Host* host READ host NOTIFY hostChanged)
    Q_PROPERTY(QString ipAddress READ ipAddress WRITE setipAddress NOTIFY ipAddressChanged)
    Q_PROPERTY(QString hostname READ hostname WRITE sethostname NOTIFY hostnameChanged)
    Q_PROPERTY(QString macAddress READ macAddress WRITE setmacAddress NOTIFY macAddressChanged)
    Q_PROPERTY(QString agentUuid READ agentUuid WRITE setagentUuid NOTIFY agentUuidChanged)
    Q_PROPERTY(QString definitionFilePath READ definitionFilePath NOTIFY definitionFilePathChanged)
    Q_PROPERTY(QString mappingFilePath READ mappingFilePath NOTIFY mappingFilePathChanged)
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool isMuted READ isMuted NOTIFY isMutedChanged)
    Q_PROPERTY(bool isFrozen READ isFrozen NOTIFY isFrozenChanged)
    Q_PROPERTY(QString logFilePath READ logFilePath NOTIFY logFilePathChanged)
    Q_PROPERTY(bool logInFile READ logInFile NOTIFY logInFileChanged)
    Q_PROPERTY(bool logInStream READ logInStream NOTIFY logInStreamChanged)
    Q_PROPERTY(bool isAttachedToTarnel READ isAttachedToTarnel NOTIFY isAttachedToTarnelChanged)
    Q_PROPERTY(bool isConflictingAgentInfo READ isConflictingAgentInfo NOTIFY isConflictingAgentInfoChanged)

public:
    /// An agent of a live @p peer on @p host (neither null).
    RunningAgentInfo(Peer* peer, Host* host, const QString& agentUuid, const QString& agentName,
                     QObject* parent = nullptr);
    /// A record without peer and host, with a fresh agent UUID.
    RunningAgentInfo(const QString& ipAddress, const QString& hostname, const QString& commandLine,
                     const QString& agentName, QObject* parent = nullptr);
    ~RunningAgentInfo() override;

    Peer* peer() const { return _peer; }
    void setpeer(Peer* peer);
    Host* host() const { return _host; }
    void sethost(Host* host);

    QString peerUuid() const;
    void setpeerUuid(const QString& value);
    QString commandLine() const;
    void setcommandLine(const QString& value);
    QString ipAddress() const;
    void setipAddress(const QString& value);
    QString hostname() const;
    void sethostname(const QString& value);
    QString macAddress() const;
    void setmacAddress(const QString& value);

    QString agentUuid() const { return _agentUuid; }
    void setagentUuid(const QString& value);
    QString agentName() const { return _agentName; }
    void setagentName(const QString& value);

    AgentDefinition* definition() { return &_definition; }
    AgentDefinition& definitionAsReference() { return _definition; }
    QJsonObject definitionJson() const { return _definitionJson; }
    void setdefinitionJson(const QJsonObject& value);
    /// Reloads the definition from @p json, then keeps the JSON.
    void loadDefinitionFromJson(const QJsonObject& json);
    QJsonArray mappingsJson() const { return _mappingsJson; }
    void setmappingsJson(const QJsonArray& value);
    QJsonArray splitsJson() const { return _splitsJson; }
    void setsplitsJson(const QJsonArray& value);

    QString definitionFilePath() const { return _definitionFilePath; }
    void setdefinitionFilePath(const QString& value);
    QString mappingFilePath() const { return _mappingFilePath; }
    void setmappingFilePath(const QString& value);
    QString state() const { return _state; }
    void setstate(const QString& value);
    bool isMuted() const { return _isMuted; }
    void setisMuted(bool value);
    bool isFrozen() const { return _isFrozen; }
    void setisFrozen(bool value);
    QString logFilePath() const { return _logFilePath; }
    void setlogFilePath(const QString& value);
    bool logInFile() const { return _logInFile; }
    void setlogInFile(bool value);
    bool logInStream() const { return _logInStream; }
    void setlogInStream(bool value);
    bool isAttachedToTarnel() const { return _isAttachedToTarnel; }
    void setisAttachedToTarnel(bool value);
    bool isConflictingAgentInfo() const { return _isConflictingAgentInfo; }
    void setisConflictingAgentInfo(bool value);

    /**
     * @brief Sets the muted flag of the definition's output @p outputName and emits
     * outputIsMutedChanged, even when the flag was already so; an unknown output is
     * only logged.
     */
    void updateOutputIsMuted(const QString& outputName, bool isMuted);

    /// A plain record without parent holding the same data (never conflicting's class); the caller owns it.
    RunningAgentInfo* clone() const;

Q_SIGNALS:
    void peerChanged();
    void hostChanged();
    void agentUuidChanged();
    void agentNameChanged();
    void definitionJsonChanged();
    void mappingsJsonChanged();
    void splitsJsonChanged();
    void definitionFilePathChanged();
    void mappingFilePathChanged();
    void stateChanged();
    void isMutedChanged();
    void isFrozenChanged();
    void logFilePathChanged();
    void logInFileChanged();
    void logInStreamChanged();
    void isAttachedToTarnelChanged();
    void isConflictingAgentInfoChanged();
    void peerUuidChanged();
    void commandLineChanged();
    void ipAddressChanged();
    void hostnameChanged();
    void macAddressChanged();
    void outputIsMutedChanged(const QString& outputName);

private Q_SLOTS:
    void _onpeerDestroyed(QObject* object);
    void _onhostDestroyed(QObject* object);

private:
    Q_DISABLE_COPY_MOVE(RunningAgentInfo)

    Peer* _peer = nullptr;
    Host* _host = nullptr;
    QString _agentUuid;
    QString _agentName;
    AgentDefinition _definition;
    QJsonObject _definitionJson;
    QJsonArray _mappingsJson;
    QJsonArray _splitsJson;
    QString _definitionFilePath;
    QString _mappingFilePath;
    QString _state;
    bool _isMuted = false;
    bool _isFrozen = false;
    QString _logFilePath;
    bool _logInFile = false;
    bool _logInStream = false;
    bool _isAttachedToTarnel = false;
    bool _isConflictingAgentInfo = false;
    QString _peerUuid;
    QString _commandLine;
    QString _ipAddress;
    QString _macAddress;
    QString _hostname;
};

/**
 * @brief A running agent whose definition conflicts with the class of the
 * instance it was matched to. `agentClass` is followed, never deleted, whatever
 * `ownsAgentClass` says.
 */
class TARNELFRAMEWORK_EXPORT ConflictingRunningAgentInfo : public RunningAgentInfo
{
    Q_OBJECT
    Q_PROPERTY(Class* agentClass READ agentClass WRITE setagentClass NOTIFY agentClassChanged)
    Q_PROPERTY(bool ownsAgentClass READ ownsAgentClass WRITE setownsAgentClass NOTIFY ownsAgentClassChanged)

public:
    ConflictingRunningAgentInfo(Peer* peer, Host* host, const QString& agentUuid, const QString& agentName,
                                QObject* parent = nullptr);
    ~ConflictingRunningAgentInfo() override;

    Class* agentClass() const { return _agentClass; }
    void setagentClass(Class* agentClass);
    /// The class was made from the agent's own definition.
    bool ownsAgentClass() const { return _ownsAgentClass; }
    void setownsAgentClass(bool value);

Q_SIGNALS:
    void agentClassChanged();
    void ownsAgentClassChanged();

private Q_SLOTS:
    void _onagentClassDestroyed(QObject* object);

private:
    Class* _agentClass = nullptr;
    bool _ownsAgentClass = false;
};

#endif // RUNNINGAGENTINFO_H
