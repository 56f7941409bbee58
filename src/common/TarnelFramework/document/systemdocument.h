#ifndef SYSTEMDOCUMENT_H
#define SYSTEMDOCUMENT_H

#include <QObject>
#include <QString>
#include <QVariant>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/system/library.h>
#include <TarnelFramework/global/host.h>
#include <TarnelFramework/global/peer.h>
#include <TarnelFramework/tarnelframework_export.h>

class EncounteredAgentInfo;
class RunningAgentInfo;
class SystemViewIO;

/**
 * @brief The open system in memory: its name, the file it was last read from
 * or written to, and its library.
 *
 * The document knows nothing of files beyond that path: the document handler
 * reads and writes it. It owns its library (a member, destroyed with it). The
 * five request signals relay those of its main system views, so that the
 * handler listens to the document alone.
 *
 * Created without parent and deleted by the document handler; native
 * ownership towards QML. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT SystemDocument : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString systemFilePath READ systemFilePath WRITE setsystemFilePath NOTIFY systemFilePathChanged)
    Q_PROPERTY(Library* library READ library CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* peers READ peers CONSTANT)

public:
    /**
     * @brief A new empty document; clears the document handler's
     * non-undoable-changes flag.
     *
     * @p createFirstSystemView asks for a first main view (made by the system
     * view model once it is part of the framework).
     */
    explicit SystemDocument(bool createFirstSystemView = false, QObject* parent = nullptr);
    ~SystemDocument() override;

    /// Display name, derived from the file path; empty for a new document.
    const QString& name() const { return _name; }
    void setname(const QString& value);

    const QString& systemFilePath() const { return _systemFilePath; }
    /// Stores the path and names the document after the file's base name
    /// ("plant.final" for ".../plant.final.orvsystem"); an empty path gives an empty name.
    void setsystemFilePath(const QString& value);

    Library* library() { return &_library; }
    Library& libraryAsReference() { return _library; }

    // Network model: the hosts and peers seen on the bus (owned), and the entry
    // of the computer this editor runs on, kept out of the hosts and following
    // the network configuration.

    AbstractZqCustomItemListModel* hosts() { return &_hosts; }
    ZqCustomItemListModel<Host>& hostsAsReference() { return _hosts; }
    AbstractZqCustomItemListModel* peers() { return &_peers; }
    ZqCustomItemListModel<Peer>& peersAsReference() { return _peers; }
    /// This computer's entry, or null before getOrCreateTarnelHost().
    Host* tarnelHost() const { return _tarnelHost; }
    void settarnelHost(Host* host);

    /// Creates and lists a host.
    Host* createHost(const QString& ipAddress, const QString& hostName);
    /// Lists @p host (not null), made elsewhere; the document owns it.
    void addHost(Host* host);
    /// The listed host of @p ipAddress, or null; never this computer's entry.
    Host* getHost(const QString& ipAddress) const;
    /// Creates and lists a peer of @p host (not null).
    Peer* createPeer(Host* host, const QString& uuid);
    Peer* createPeer(Host* host, const QString& uuid, const QString& tcpEndpoint, const QString& commandLine,
                     const QString& protocol, const QString& libraryVersion);
    Peer* getPeer(const QString& uuid) const;
    /// This computer's entry, created from the network configuration on first use (without tarnelHostChanged).
    Host* getOrCreateTarnelHost();

Q_SIGNALS:
    void nameChanged(const QString& value);
    void systemFilePathChanged(const QString& value);
    void currentSystemViewChanged();
    /// When the current view changes and when its name changes.
    void currentSystemViewNameChanged();
    void mappingRequest(RunningAgentInfo* fromAgent, const QString& fromInput, const QString& toAgentName,
                        const QString& toOutput, bool map);
    void splitRequest(RunningAgentInfo* fromAgent, const QString& fromIput, const QString& toAgentName,
                      const QString& toOutput, bool map);
    void sendIoValueToSystemAgentRequest(RunningAgentInfo* agentFrom, SystemViewIO* io,
                                         IOValueType::Value sourceValueType, const QVariant& value);
    void stopAgentRequested(RunningAgentInfo* agentInfo);
    void startAgentRequested(EncounteredAgentInfo* agentInfo);
    void tarnelHostChanged();

private Q_SLOTS:
    /// Copies the network configuration's view of this computer into its entry.
    void _updateTarnelHost();

private:
    Q_DISABLE_COPY_MOVE(SystemDocument)

    QString _name;
    QString _systemFilePath;
    Library _library;
    ZqCustomItemListModel<Host> _hosts;
    ZqCustomItemListModel<Peer> _peers;
    Host* _tarnelHost = nullptr;
};

#endif // SYSTEMDOCUMENT_H
