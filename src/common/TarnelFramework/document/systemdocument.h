#ifndef SYSTEMDOCUMENT_H
#define SYSTEMDOCUMENT_H

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/tarnelframework_export.h>

class EncounteredAgentInfo;
class RunningAgentInfo;
class Snippet;
class SystemViewIO;

/**
 * @brief The open system in memory: its name, the file it was last read from
 * or written to, and its library.
 *
 * The document knows nothing of files beyond that path: the document handler
 * reads and writes it. It owns its library (a member, destroyed with it) and its
 * own copies of the built-in classes of the system-view class plug-ins. The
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
    Q_PROPERTY(SystemView* currentSystemView READ currentSystemView NOTIFY currentSystemViewChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* mainSystemViews READ mainSystemViews CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* peers READ peers CONSTANT)

public:
    /// Keys of the system file's root object.
    static const QString JSON_KEY_LIBRARY;
    static const QString JSON_KEY_EXTENSIONS;
    static const QString JSON_KEY_SYSTEMVIEWS;

    /**
     * @brief A new empty document; clears the document handler's
     * non-undoable-changes flag.
     *
     * @p createFirstSystemView asks for a first main view, "Main view", made current.
     * The library starts with the reserved packages and a copy of the class of every
     * loaded system-view class plug-in (same UUID, immutable, in its package).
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

    // System views: the main views (owned, in user order), every main and pattern
    // view (owning nothing) and their index by UUID.

    /// The view shown by the canvas, or null; the document only ever makes a main view current.
    SystemView* currentSystemView() const { return _currentSystemView; }
    void setcurrentSystemView(SystemView* view);
    AbstractZqCustomItemListModel* mainSystemViews() { return &_mainSystemViews; }
    ZqCustomItemListModel<SystemView>& mainSystemViewsAsReference() { return _mainSystemViews; }
    AbstractZqCustomItemListModel* allSystemViews() { return &_allSystemViews; }
    ZqCustomItemListModel<SystemView>& allSystemViewsAsReference() { return _allSystemViews; }

    /// A main view with a free UUID and name (warnings when they had to change); not added.
    SystemView* createMainSystemView(const QString& uuid, const QString& name);
    SystemView* createMainSystemView(const QString& name) { return createMainSystemView(QString(), name); }
    /// Registers and inserts @p view at @p index (appended when out of range); a listed view is refused.
    void addMainSystemView(SystemView* view, qint64 index = -1);
    void addMainSystemViews(const QList<SystemView*>& views);
    SystemView* createAndAddMainSystemView(const QString& uuid, const QString& name, bool select);
    SystemView* createAndAddMainSystemView(const QString& name, bool select)
    {
        return createAndAddMainSystemView(QString(), name, select);
    }
    /// "Main view", appended and made current; only on a document without main views.
    SystemView* createAndAddFirstMainSystemView();
    /// Unregisters, unlists and deletes @p view; the current view is cleared when it was that one.
    void deleteMainSystemView(SystemView* view);
    bool hasMainSystemViews() const { return !_mainSystemViews.isEmpty(); }
    SystemView* getMainSystemViewWithName(const QString& name) const;
    bool isMainSystemViewNameAlreadyUsed(const QString& name) const;
    /// The first main view other than @p skipped, or null.
    SystemView* getFirstMainSystemView(SystemView* skipped = nullptr) const;
    void selectFirstMainSystemView();
    QString generateValidMainSystemViewName(const QString& candidate) const;
    QString generateValidMainSystemViewNameFromPreviousName(const QString& previousName,
                                                            const QString& candidate) const;
    QString generateSystemViewUUID(const QString& candidate) const;
    /// Main or pattern view of @p uuid, or null; never a destroyed view.
    SystemView* getSystemViewForUUID(const QString& uuid) const;

    /// Builds the pattern view of @p systemClass (which must have none) and gives it to the class.
    SystemView* createPatternSystemView(Class* systemClass);
    /// Not supported: logs and keeps the pattern view.
    void deletePatternSystemView(Class* systemClass);

    /// Whether a main or pattern view uses @p snippet.
    bool isSnippetUsed(Snippet* snippet) const;

    void _registerMainSystemView(SystemView* view);
    void _unregisterMainSystemView(SystemView* view);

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
    /// Forgets the current view's running agents of @p peer and the launcher of the hosts it launched.
    void disconnectPeer(Peer* peer);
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
    void _oncurrentSystemViewDestroyed();
    void _onIndexedSystemViewDestroyed(QObject* view);

private:
    Q_DISABLE_COPY_MOVE(SystemDocument)

    void _indexSystemView(SystemView* view);
    void _connectRelays(SystemView* view, bool connectThem);
    /// Gives the library its copies of the classes of the system-view class plug-ins.
    void _addBuiltInClassesOfPlugins();

    /// Deletes the document's copies of built-in classes, which the library tree
    /// only lets go of (built-in nodes are detached, not deleted, with their package).
    struct BuiltInClasses
    {
        BuiltInClasses() = default;
        ~BuiltInClasses();
        Q_DISABLE_COPY_MOVE(BuiltInClasses)
        QList<QPointer<Class>> classes;
    };

    QString _name;
    QString _systemFilePath;
    // Declared before the library: destroyed after it, once the tree has let the classes go.
    BuiltInClasses _builtInClasses;
    Library _library;
    SystemView* _currentSystemView = nullptr;
    QMetaObject::Connection _currentSystemViewNameConnection;
    ZqCustomItemListModel<SystemView> _mainSystemViews;
    ZqCustomItemListModel<SystemView> _allSystemViews;
    QHash<QString, SystemView*> _systemViewsByUuid;
    ZqCustomItemListModel<Host> _hosts;
    ZqCustomItemListModel<Peer> _peers;
    Host* _tarnelHost = nullptr;
};

#endif // SYSTEMDOCUMENT_H
