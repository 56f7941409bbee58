/*
 * Builds and holds a system document: its class library, system views, hosts and peers. The
 * constructor makes the reserved packages, then adds the document's own copies of the plug-ins'
 * built-in classes, made from JSON kept in a cache that documents share. A main view is created,
 * registered and put into the main list; registration adds it to the list of all views and the
 * UUID index and relays its requests as the document's own signals. Pattern views join that list
 * and the index, but are not relayed and die with their class. The destructor cuts these links
 * before it deletes the main views.
 */
#include "systemdocument.h"

#include <QDebug>
#include <QFileInfo>
#include <QJSEngine>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/systemdocumentbuiltinclassjson_p.h>
#include <TarnelFramework/document/library/package.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/library/snippet.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/document/reservedclasstype.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelclassplugin.h>
#include <TarnelFramework/plugins/tarnelsystemviewclassplugin.h>

#include <cassert>

namespace {

QString s_systemdocument_randomUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// A document's own copy of a plug-in's built-in class: the same UUID, immutable from
// the start, built by the plug-in of the class's type (the agent class type when that
// type is unknown) from the class's JSON, with the instance flags, which the JSON
// does not carry. Null, with a warning, when no class type can build it.
Class* s_systemdocument_copyOfBuiltInClass(const Class* source)
{
    PluginManager& plugins = PluginManager::instance();
    const QString type =
        plugins.isClassPluginKnownForType(source->plugin()) ? source->plugin() : ReservedClassType::ORV_CLASS;
    TarnelClassPlugin* classPlugin = plugins.getClassPluginForType(type);
    // An unavailable plug-in and a createClass that returns null both end as null here and share
    // the warning below.
    Class* copy = (classPlugin != nullptr) ? classPlugin->createClass(source->uuid()) : nullptr;
    if (copy == nullptr) {
        qWarning() << "Can not copy built-in class" << source->fullyQualifiedName() << "- no class plugin for type"
                   << type;
        return nullptr;
    }
    copy->setimmutable(true);
    copy->initFromJsonObject(SystemDocumentBuiltInClassJson::of(source), nullptr, QString());
    copy->setinstanceIsAgentByDefault(source->instanceIsAgentByDefault());
    copy->setinstanceCanChangeIsAgent(source->instanceCanChangeIsAgent());
    copy->setinstanceCanHaveChildren(source->instanceCanHaveChildren());
    return copy;
}

} // namespace

// The first call for a class exports it; later calls return the kept JSON until the class emits a
// signal. One cache serves the whole process.
QJsonObject SystemDocumentBuiltInClassJson::of(const Class* source)
{
    assert(source != nullptr && "source");
    // Never destroyed: classes freed at exit, after the statics, still leave it.
    static auto* cache = new SystemDocumentBuiltInClassJson();
    return cache->_of(source);
}

QJsonObject SystemDocumentBuiltInClassJson::_of(const Class* source)
{
    {
        // The mutex guards the map alone: it is released before the export, which runs the class's
        // own code, and taken again for the insertion.
        const QMutexLocker locker(&_mutex);
        const auto kept = _json.constFind(source);
        if (kept != _json.cend())
            return kept.value();
    }
    // Followed before the export, so that no change can come between the two unseen.
    const QMetaObject* meta = source->metaObject();
    // The slot is fetched as a QMetaMethod because the signals are found at run time, and this
    // form of connect() takes both ends that way.
    const QMetaMethod forget = staticMetaObject.method(staticMetaObject.indexOfSlot("_forget()"));
    // Starting at 0 takes in the inherited signals, among them QObject::destroyed. That one
    // matters because the map is keyed by address: a later class at a reused address would
    // otherwise get the JSON of the deleted one.
    for (int index = 0; index < meta->methodCount(); ++index) {
        const QMetaMethod method = meta->method(index);
        // Nothing here tells which signals touch the exported data, so each one counts as a
        // change; at worst this costs an extra export.
        if (method.methodType() == QMetaMethod::Signal)
            connect(source, method, this, forget, Qt::DirectConnection);
    }
    const QJsonObject json = source->exportToJsonObject();
    const QMutexLocker locker(&_mutex);
    _json.insert(source, json);
    return json;
}

void SystemDocumentBuiltInClassJson::_forget()
{
    const QObject* source = sender();
    // The next call of _of connects anew, so connections left in place would pile up with each
    // export. After destroyed the source is no longer a Class and serves only as a key.
    disconnect(source, nullptr, this, nullptr);
    const QMutexLocker locker(&_mutex);
    _json.remove(source);
}

SystemDocument::SystemDocument(bool createFirstSystemView, QObject* parent)
    : QObject(parent)
    , _library(this)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    if (createFirstSystemView)
        createAndAddFirstMainSystemView();

    // The agent framework's own packages: built in, never edited by the user.
    const std::pair<const QString*, SystemDocumentIcon::Value> reservedPackages[] = {
        {&ReservedAgentAndToolFamilies::ORVALINK_PACKAGE, SystemDocumentIcon::ICON_ORV},
        {&ReservedAgentAndToolFamilies::ORVALINK_ASSESSMENT_PACKAGE, SystemDocumentIcon::ICON_2},
        {&ReservedAgentAndToolFamilies::ORVALINK_DATA_PACKAGE, SystemDocumentIcon::ICON_ORV_DATA},
        {&ReservedAgentAndToolFamilies::ORVALINK_NETWORK_PACKAGE, SystemDocumentIcon::ICON_ORV_NETWORK},
    };
    for (const auto& [path, icon] : reservedPackages) {
        Package* package = _library._getOrCreatePackage(*path);
        if (package == nullptr)
            qFatal("%s: error: reserved package %s can not be created (%s:%d)", Q_FUNC_INFO, qPrintable(*path), __FILE__, __LINE__);
        package->setimmutable(true);
        package->seticon(icon);
    }

    _addBuiltInClassesOfPlugins();

    // A fresh document differs from no file yet.
    SystemDocumentHandler::instance().sethasNonUndoableChanges(false);

    // The signal reports later changes only, so the direct call below fills in the current values.
    connect(&NetworkConfiguration::instance(), &NetworkConfiguration::tarnelNetworkInformationChanged, this,
            &SystemDocument::_updateTarnelHost);
    _updateTarnelHost();
}

SystemDocument::~SystemDocument()
{
    // Goes first, while the views and lists are still whole, because it emits signals whose
    // listeners may look at the document.
    setcurrentSystemView(nullptr);
    // Pattern views die with their classes, after this body: they must not reach the index then.
    for (SystemView* view : std::as_const(_systemViewsByUuid))
        disconnect(view, &QObject::destroyed, this, &SystemDocument::_onIndexedSystemViewDestroyed);
    _systemViewsByUuid.clear();
    _allSystemViews.clear();
    // Otherwise a request emitted by a dying view would be passed on by a document that is itself
    // being destroyed.
    for (SystemView* view : std::as_const(_mainSystemViews))
        _connectRelays(view, false);
    _mainSystemViews.deleteAllItems();
    // Peers go before hosts, since createPeer ties a peer to a host.
    _peers.deleteAllItems();
    _hosts.deleteAllItems();
    // This host is kept apart from _hosts, so the calls above do not reach it. Its deletion is
    // left to the event loop.
    if (_tarnelHost != nullptr)
        _tarnelHost->deleteLater();
    // The connection to the network configuration goes with the QObject: the
    // configuration is not reached from here, as it may be gone at exit.
}

// The copies need an owner outside the library tree, whose nodes detach immutable children instead
// of deleting them. A copy deleted earlier reads as null through its QPointer, and deleting null
// does nothing.
SystemDocument::BuiltInClasses::~BuiltInClasses()
{
    for (const QPointer<Class>& systemClass : std::as_const(classes))
        delete systemClass.data();
}

void SystemDocument::_addBuiltInClassesOfPlugins()
{
    // Each document has its own copies: a class has one parent, and two documents
    // live at once while a system is loaded or imported.
    QList<Class*> copies;
    QSet<QString> packagePaths;
    for (BaseTarnelSystemViewPlugin* plugin : PluginManager::instance().systemViewPluginsAsReference()) {
        // Other kinds of system view plug-in cast to null and are skipped, as is a class plug-in
        // without a class object.
        auto* classPlugin = qobject_cast<TarnelSystemViewClassPlugin*>(plugin);
        const Class* source = (classPlugin != nullptr) ? classPlugin->classObject() : nullptr;
        if (source == nullptr)
            continue;
        Class* copy = s_systemdocument_copyOfBuiltInClass(source);
        if (copy == nullptr)
            continue;
        copies.append(copy);
        _builtInClasses.classes.append(copy);
        // A set, so that a package shared by several classes is prepared once.
        packagePaths.insert(copy->package());
    }
    for (const QString& path : std::as_const(packagePaths)) {
        // An empty path is treated like a failed creation: a built-in class has to sit in a named
        // package, or the program ends here.
        Package* package = path.isEmpty() ? nullptr : _library._getOrCreatePackage(path);
        if (package == nullptr)
            qFatal("%s: error: package \"%s\" of a built-in class can not be created (%s:%d)", Q_FUNC_INFO,
                   qPrintable(path), __FILE__, __LINE__);
        package->setimmutable(true);
    }
    // Added in one call, once the packages of all copies exist and are immutable.
    _library.addClasses(copies);
}

void SystemDocument::setname(const QString& value)
{
    if (_name == value)
        return;
    _name = value;
    Q_EMIT nameChanged(value);
}

// The name follows the file: "dir/plant.v2.json" gives "plant.v2", since completeBaseName() drops
// only the last suffix, and an empty path gives an empty name. A name set through setname is
// replaced at the next change of path. When the name changes, nameChanged comes before
// systemFilePathChanged.
void SystemDocument::setsystemFilePath(const QString& value)
{
    if (_systemFilePath == value)
        return;
    _systemFilePath = value;
    setname(value.isEmpty() ? QString() : QFileInfo(value).completeBaseName());
    Q_EMIT systemFilePathChanged(value);
}

//
// System views
//

void SystemDocument::setcurrentSystemView(SystemView* view)
{
    // Moves both connections from the old view to the new one, so that only the current view's
    // renames are passed on. Null is allowed and means that no view is current.
    if (_currentSystemView == view)
        return;
    if (_currentSystemView != nullptr) {
        disconnect(_currentSystemView, &QObject::destroyed, this, &SystemDocument::_oncurrentSystemViewDestroyed);
        disconnect(_currentSystemViewNameConnection);
    }
    _currentSystemView = view;
    if (_currentSystemView != nullptr) {
        connect(_currentSystemView, &QObject::destroyed, this, &SystemDocument::_oncurrentSystemViewDestroyed);
        _currentSystemViewNameConnection = connect(_currentSystemView, &SystemView::nameChanged, this,
                                                   &SystemDocument::currentSystemViewNameChanged);
    }
    Q_EMIT currentSystemViewChanged();
    // The current name changes with the view, even though no view was renamed.
    Q_EMIT currentSystemViewNameChanged();
}


void SystemDocument::_oncurrentSystemViewDestroyed()
{
    // Nothing to disconnect here: Qt drops the connections of a destroyed object by itself.
    _currentSystemView = nullptr;
    Q_EMIT currentSystemViewChanged();
}


void SystemDocument::_indexSystemView(SystemView* view)
{
    // The UUID must be free, or insert() replaces the other view's entry; generateSystemViewUUID
    // gives one that is. The unique connection lets a view be indexed again without a second
    // callback.
    _systemViewsByUuid.insert(view->uuid(), view);
    connect(view, &QObject::destroyed, this, &SystemDocument::_onIndexedSystemViewDestroyed, Qt::UniqueConnection);
}


void SystemDocument::_onIndexedSystemViewDestroyed(QObject* view)
{
    // When destroyed arrives, the view is no more than a QObject and its uuid() can not be called,
    // so the entry is searched by address across the whole hash.
    _systemViewsByUuid.removeIf([view](const QHash<QString, SystemView*>::iterator entry) {
        return static_cast<QObject*>(entry.value()) == view;
    });
}


// Both branches must name the same signals: one left out of the second would still be relayed
// after the view is unregistered.
void SystemDocument::_connectRelays(SystemView* view, bool connectThem)
{
    if (connectThem) {
        connect(view, &SystemView::mappingRequest, this, &SystemDocument::mappingRequest);
        connect(view, &SystemView::splitRequest, this, &SystemDocument::splitRequest);
        connect(view, &SystemView::sendIoValueToSystemAgentRequest, this,
                &SystemDocument::sendIoValueToSystemAgentRequest);
        connect(view, &SystemView::stopAgentRequested, this, &SystemDocument::stopAgentRequested);
        connect(view, &SystemView::startAgentRequested, this, &SystemDocument::startAgentRequested);
    } else {
        disconnect(view, &SystemView::mappingRequest, this, &SystemDocument::mappingRequest);
        disconnect(view, &SystemView::splitRequest, this, &SystemDocument::splitRequest);
        disconnect(view, &SystemView::sendIoValueToSystemAgentRequest, this,
                   &SystemDocument::sendIoValueToSystemAgentRequest);
        disconnect(view, &SystemView::stopAgentRequested, this, &SystemDocument::stopAgentRequested);
        disconnect(view, &SystemView::startAgentRequested, this, &SystemDocument::startAgentRequested);
    }
}


// Must run once per view: these relays are not unique connections, so a second call would pass
// each request on twice. addMainSystemView guards against that by checking the main list.
void SystemDocument::_registerMainSystemView(SystemView* view)
{
    assert(view != nullptr && "systemView");
    _allSystemViews.append(view);
    _indexSystemView(view);
    _connectRelays(view, true);
}


void SystemDocument::_unregisterMainSystemView(SystemView* view)
{
    assert(view != nullptr && "systemView");
    _allSystemViews.remove(view);
    // The entry may belong to another view indexed later under the same UUID; that one has to
    // stay.
    if (_systemViewsByUuid.value(view->uuid(), nullptr) == view)
        _systemViewsByUuid.remove(view->uuid());
    disconnect(view, &QObject::destroyed, this, &SystemDocument::_onIndexedSystemViewDestroyed);
    _connectRelays(view, false);
}


// The view is not part of the document yet and belongs to the caller until addMainSystemView takes
// it. Its UUID and name are free at this moment but not reserved: a second view made before the
// first is added can get the same name.
SystemView* SystemDocument::createMainSystemView(const QString& uuid, const QString& name)
{
    const QString newUuid = generateSystemViewUUID(uuid);
    if (!uuid.isEmpty() && (newUuid != uuid))
        qWarning() << "SystemView with UUID" << uuid << "already exist in document. New UUID is" << newUuid;
    const QString newName = generateValidMainSystemViewNameFromPreviousName(QString(), name);
    if (!name.isEmpty() && (newName != name))
        qWarning() << "SystemView with named" << name << "already exist in document. New name is" << newName;
    return new SystemView(newUuid, newName);
}


void SystemDocument::addMainSystemView(SystemView* view, qint64 index)
{
    assert(view != nullptr && "systemView");
    if (_mainSystemViews.contains(view)) {
        qWarning() << "System view already exists";
        return;
    }
    // Registered before it enters the main list, so that listeners of the list already find it by
    // UUID. From here on the document is responsible for deleting the view.
    _registerMainSystemView(view);
    // With three views, index 1 inserts at the second place, while -1, 3 and higher values append.
    if ((index < 0) || (index >= _mainSystemViews.count()))
        _mainSystemViews.append(view);
    else
        _mainSystemViews.insert(index, view);
}


void SystemDocument::addMainSystemViews(const QList<SystemView*>& views)
{
    for (SystemView* view : views)
        addMainSystemView(view, -1);
}


SystemView* SystemDocument::createAndAddMainSystemView(const QString& uuid, const QString& name, bool select)
{
    SystemView* view = createMainSystemView(uuid, name);
    addMainSystemView(view, -1);
    // Selected last, when listeners can already find the view through the document.
    if (select)
        setcurrentSystemView(view);
    return view;
}


SystemView* SystemDocument::createAndAddFirstMainSystemView()
{
    // Only main views count here; pattern views may exist already.
    assert(_mainSystemViews.isEmpty() && "!hasMainSystemViews()");
    return createAndAddMainSystemView(QString(), SystemView::FIRSTVIEW_NAME, true);
}


// The order matters: unregistering reads the UUID of the live view, and the current view is
// cleared before the delete, so that its listeners do not meet a dying one. No other view is
// selected in its place.
void SystemDocument::deleteMainSystemView(SystemView* view)
{
    assert(view != nullptr && "systemView");
    _unregisterMainSystemView(view);
    _mainSystemViews.remove(view);
    if (_currentSystemView == view)
        setcurrentSystemView(nullptr);
    delete view;
}


SystemView* SystemDocument::getMainSystemViewWithName(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    // Names are compared exactly. Pattern views are not searched, so one may share its name with a
    // main view.
    for (SystemView* view : _mainSystemViews) {
        if (view->name() == name)
            return view;
    }
    return nullptr;
}


bool SystemDocument::isMainSystemViewNameAlreadyUsed(const QString& name) const
{
    return getMainSystemViewWithName(name) != nullptr;
}


// With skipped given, this finds the view to fall back on while the skipped one is still in the
// list; null when there is no other.
SystemView* SystemDocument::getFirstMainSystemView(SystemView* skipped) const
{
    for (SystemView* view : _mainSystemViews) {
        if (view != skipped)
            return view;
    }
    return nullptr;
}


void SystemDocument::selectFirstMainSystemView()
{
    // Without main views this passes null and so clears the current view.
    setcurrentSystemView(getFirstMainSystemView());
}


QString SystemDocument::generateValidMainSystemViewName(const QString& candidate) const
{
    return generateValidMainSystemViewNameFromPreviousName(QString(), candidate);
}


QString SystemDocument::generateValidMainSystemViewNameFromPreviousName(const QString& previousName,
                                                                        const QString& candidate) const
{
    static const QRegularExpression breaks(QStringLiteral("[\r\n\t\v\f]+"));
    QString validCandidate = candidate.isEmpty() ? SystemView::OTHERVIEWS_DEFAULTNAME : candidate;
    // Line breaks and tabs are removed, not replaced by a blank: "Main", a tab and "View" become
    // "MainView". A candidate made of such characters alone trips the assertion below.
    validCandidate.remove(breaks);
    assert(!validCandidate.isEmpty() && "!validCandidate.isEmpty()");
    if (_mainSystemViews.isEmpty())
        return validCandidate;
    // The previous name counts as free, so a view "A" that is given the name "A" again keeps it
    // instead of clashing with itself. Without a previous name, the name of each main view counts
    // as taken.
    return TarnelUtils::firstFreeNumberedName(validCandidate, [this, &previousName](const QString& name) {
        if (!previousName.isEmpty() && (name == previousName))
            return false;
        return isMainSystemViewNameAlreadyUsed(name);
    });
}


QString SystemDocument::generateSystemViewUUID(const QString& candidate) const
{
    QString uuid = candidate.trimmed();
    if (uuid.isEmpty())
        uuid = s_systemdocument_randomUuid();
    // The index holds main and pattern views alike, so the result is unique across both kinds. A
    // random UUID is tested in the same way as the candidate.
    while (_systemViewsByUuid.contains(uuid))
        uuid = s_systemdocument_randomUuid();
    return uuid;
}


SystemView* SystemDocument::getSystemViewForUUID(const QString& uuid) const
{
    if (uuid.isEmpty())
        return nullptr;
    // Finds main and pattern views. The UUID is not trimmed here, unlike in
    // generateSystemViewUUID.
    return _systemViewsByUuid.value(uuid, nullptr);
}


// The class must not have a pattern yet. It holds the new view, which enters neither the main list
// nor the relays, yet can be found by UUID and is covered by isSnippetUsed.
SystemView* SystemDocument::createPatternSystemView(Class* systemClass)
{
    assert(systemClass != nullptr && "systemClass");
    assert(!systemClass->hasPattern() && "!systemClass->hasPattern()");
    auto* view = new SystemView(systemClass);
    systemClass->setpattern(view);
    _indexSystemView(view);
    _allSystemViews.append(view);
    return view;
}


void SystemDocument::deletePatternSystemView(Class* systemClass)
{
    assert(systemClass != nullptr && "systemClass");
    qWarning() << "CAN NOT DELETE PATTERN SYSTEM VIEW FOR CLASS" << systemClass->name()
               << "BECAUSE IT IS NOT SUPPORTED YET";
}


bool SystemDocument::isSnippetUsed(Snippet* snippet) const
{
    assert(snippet != nullptr && "snippet");
    // Pattern views are included, and the search stops at the first view that uses the snippet.
    return std::any_of(_allSystemViews.begin(), _allSystemViews.end(),
                       [snippet](const SystemView* view) { return view->isSnippetUsed(snippet); });
}


//
// Network model
//

void SystemDocument::settarnelHost(Host* host)
{
    if (_tarnelHost == host)
        return;
    _tarnelHost = host;
    Q_EMIT tarnelHostChanged();
}

// Does not look for a host that already has this address; call getHost first, since it returns
// only the first match.
Host* SystemDocument::createHost(const QString& ipAddress, const QString& hostName)
{
    qDebug() << "Creating host" << hostName << "with ip" << ipAddress;
    Host* host = new Host(ipAddress, hostName);
    _hosts.append(host);
    return host;
}

// Hands the host over to the document, whose destructor deletes it.
void SystemDocument::addHost(Host* host)
{
    assert(host != nullptr);
    _hosts.append(host);
}

Host* SystemDocument::getHost(const QString& ipAddress) const
{
    // Addresses are compared as text. The host held in _tarnelHost is not searched;
    // getOrCreateTarnelHost gives that one.
    for (Host* host : _hosts) {
        if (host->ipAddress() == ipAddress)
            return host;
    }
    return nullptr;
}

Peer* SystemDocument::createPeer(Host* host, const QString& uuid)
{
    // Endpoint, command line, protocol and library version stay empty.
    return createPeer(host, uuid, QString(), QString(), QString(), QString());
}

Peer* SystemDocument::createPeer(Host* host, const QString& uuid, const QString& tcpEndpoint,
                                 const QString& commandLine, const QString& protocol, const QString& libraryVersion)
{
    assert(host != nullptr);
    Peer* peer = new Peer(host, uuid, tcpEndpoint, commandLine, protocol, libraryVersion);
    // The document's destructor deletes the peer together with the others in this list.
    _peers.append(peer);
    return peer;
}

Peer* SystemDocument::getPeer(const QString& uuid) const
{
    for (Peer* peer : _peers) {
        if (peer->uuid() == uuid)
            return peer;
    }
    return nullptr;
}

// Removes the traces of a peer that has left: its agents in the current view, and its UUID
// wherever it is noted as a host's launcher. A current view is required, and the peer object
// itself stays in _peers.
void SystemDocument::disconnectPeer(Peer* peer)
{
    assert(_currentSystemView != nullptr && "currentSystemView");
    assert(peer != nullptr && "peer");
    const QString peerUuid = peer->uuid();
    // A list of its own, so the deletions below do not disturb the walk.
    const QList<RunningAgentInfo*> records = _currentSystemView->getAllRunningAgentInfo();
    for (RunningAgentInfo* record : records) {
        // Compared by UUID and not by pointer, because a record whose peer is gone still answers
        // with its own copy of the UUID.
        if ((record != nullptr) && (record->peerUuid() == peerUuid))
            _currentSystemView->deleteRunningAgentInfo(record->agentUuid());
    }
    for (Host* host : _hosts) {
        if (host->launcherUUID() == peerUuid)
            host->setlauncherUUID(QString());
    }
    // Kept outside _hosts, so the loop above does not cover it.
    if ((_tarnelHost != nullptr) && (_tarnelHost->launcherUUID() == peerUuid))
        _tarnelHost->setlauncherUUID(QString());
}


// Creates the host on first use and returns the same one afterwards, so the result is not null.
// The document keeps ownership.
Host* SystemDocument::getOrCreateTarnelHost()
{
    if (_tarnelHost == nullptr) {
        const NetworkConfiguration& configuration = NetworkConfiguration::instance();
        _tarnelHost = new Host(configuration.tarnelIpAddress(), configuration.tarnelHostname());
    }
    return _tarnelHost;
}

void SystemDocument::_updateTarnelHost()
{
    // The host is updated in place, so pointers to it held elsewhere stay valid. Right after its
    // creation it already has this name and address, and only the MAC address is new.
    Host* host = getOrCreateTarnelHost();
    const NetworkConfiguration& configuration = NetworkConfiguration::instance();
    host->sethostName(configuration.tarnelHostname());
    host->setipAddress(configuration.tarnelIpAddress());
    host->setmacAddress(configuration.tarnelMacAddress());
}
