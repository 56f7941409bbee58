/*
 * Plug-ins go through two stages: descriptors are gathered first, then each one is loaded, sorted
 * by type and either kept or unloaded again. While loading runs, the uuid and tag registries are
 * written at once, because they detect duplicates, whereas the list models wait for a LoadingState
 * and are filled in one go at the end. Lookups use the registries, while toolbar counts, URL
 * dispatch and notifications walk the lists. Unloading goes the other way round: pointers to
 * plug-in objects are dropped before the descriptors unload the code behind them.
 */
#include "pluginmanager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QJSEngine>
#include <QLibrary>
#include <QPluginLoader>
#include <QSet>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <functional>

#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/plugins/dynamicplugininfo.h>
#include <TarnelFramework/plugins/staticplugininfo.h>
#include <TarnelFramework/plugins/tarnelsystemviewgrouptoolplugin.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>

namespace {

// Registration and lookup both pass through this function, so the two sides agree: a plug-in that
// gives " ABC-1 " is stored under "abc-1" and is found with "Abc-1". A key built in another way
// would miss.
QString s_pluginManagerKey(const QString& value)
{
    return TarnelUtils::trimmedLower(value);
}


// Both values are handed to one arg() call, which fills the places in a single pass, so a percent
// sign followed by a digit in a name or path is printed as it stands.
QString s_pluginManagerShortDescription(const PluginInfo* info)
{
    return info->isDynamic() ? QStringLiteral("plugin %1 (file= %2)").arg(info->name(), info->filePath())
                             : QStringLiteral("static plugin %1 (className= %2)").arg(info->name(), info->className());
}


QString s_pluginManagerRejectionDescription(const PluginInfo* info)
{
    return QStringLiteral("%1 will not be used").arg(s_pluginManagerShortDescription(info));
}


// An empty key gives null without a search. This matches the _add methods, which never store an
// entry under an empty key, so a plug-in without an id can't be reached by an empty lookup.
template<typename T>
T* s_pluginManagerFind(const QHash<QString, T*>& registry, const QString& key)
{
    if (key.isEmpty())
        return nullptr;
    return registry.value(key, nullptr);
}



/// One summary line: "-", the count, the label and the items sorted by their key
/// without regard to case, their texts computed on the global thread pool.
template<typename T>
QString s_pluginManagerSummaryLine(QList<T*> list, const char* label, std::function<QString(T*)> sortKey,
                                   std::function<QString(T*)> itemText)
{
    // The list is a by-value copy, so sorting it leaves the caller's order alone. sortKey runs for
    // each comparison, on the calling thread.
    std::sort(list.begin(), list.end(), [&sortKey](T* left, T* right) {
        return QString::compare(sortKey(left), sortKey(right), Qt::CaseInsensitive) < 0;
    });
    // itemText runs on pool threads, several at a time, so the functions passed in may only read
    // from the plug-ins. The call blocks until all texts are there, and OrderedReduce keeps them
    // in the sorted order whichever thread finishes first.
    const QStringList items = QtConcurrent::blockingMappedReduced<QStringList>(
        list, itemText, [](QStringList& result, const QString& text) { result.append(text); },
        QtConcurrent::OrderedReduce);
    // Two library plug-ins named "beta" and "Alpha" give "- 2 library plugin(s): Alpha, beta"; an
    // empty list still gives its line, with the count 0.
    return QStringLiteral("- %1 %2 %3").arg(list.size()).arg(QLatin1String(label), items.join(QStringLiteral(", ")));
}

} // namespace


// Working data of one loadPlugins() call. Collecting here lets the lists be sorted before the
// models see them, and each model then receives its items in one append. It owns nothing: the
// groups pass to _systemViewPluginGroups at the end, and the plug-in objects stay with their
// descriptors.
struct PluginManager::LoadingState
{
    QList<AbstractTarnelModulePlugin*> extensions;
    QList<BaseTarnelLibraryPlugin*> libraryPlugins;
    QList<TarnelClassPlugin*> classPlugins;
    QList<TarnelSystemViewPluginsGroup*> groups;
    // Same groups as in the list above, indexed by id so that each toolbar plug-in finds its group
    // directly. Add groups through addGroup() only, or the two drift apart.
    QHash<uint, TarnelSystemViewPluginsGroup*> groupsById;
    QList<BaseTarnelSystemViewPlugin*> systemViewPlugins;
    // This list and the tool list below split up systemViewPlugins for the log summary; no model
    // is filled from them.
    QList<TarnelSystemViewClassPlugin*> systemViewClassPlugins;
    QList<BaseTarnelSystemViewToolPlugin*> systemViewToolPlugins;
    QList<SystemViewActionsFactoryPlugin*> actionsFactoryPlugins;
    QList<SystemViewShortcutPlugin*> shortcutPlugins;

    void addGroup(TarnelSystemViewPluginsGroup* group)
    {
        groups.append(group);
        groupsById.insert(group->uuid(), group);
    }
};


PluginManager::PluginManager()
{
    // A parentless QObject handed to QML from an invokable call can become the property of the
    // script engine, whose garbage collector would then delete it. This object is a static, so C++
    // ownership is stated explicitly.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // Reads the program's folder, so the first call of instance() has to come after the
    // QCoreApplication has been created.
    _pluginPaths.append(defaultPluginPath());
    _systemViewPluginsAndGroups.addSourceModel(&_systemViewPluginGroups);
    _systemViewPluginsAndGroups.addSourceModel(&_systemViewPlugins);
}


PluginManager::~PluginManager()
{
    _cleanUpPlugins();
}


PluginManager& PluginManager::instance()
{
    // Built on the first call, which the language makes thread-safe, and destroyed after main()
    // has returned.
    static PluginManager manager;
    return manager;
}


QObject* PluginManager::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    return &instance();
}


void PluginManager::_cleanUpPlugins()
{
    // Unloading comes first because it walks _pluginInfos to reach the loaded descriptors; once
    // they are deleted, nothing is left through which to unload.
    unloadPlugins();
    _pluginInfos.deleteAllItems();
}


void PluginManager::addPluginPath(const QString& path)
{
    // Paths are compared as plain text, case included, so "/opt/a" and "/opt/a/" count as two
    // entries.
    if (!_pluginPaths.contains(path, Qt::CaseSensitive))
        _pluginPaths.append(path);
}


QString PluginManager::defaultPluginPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("plugins"));
}


QStringList PluginManager::libraryFilesUnder(const QString& path)
{
    QStringList libraries;
    // The iterator promises no sorting, so the order of libraries within a folder depends on the
    // file system. Where two of them share a uuid, that order decides which one is kept.
    QDirIterator files(path, QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext())
    {
        const QString filePath = files.next();
        // Judged by the file name alone, such as the suffix .dll on Windows or .so on Linux; the
        // file isn't opened. Whether it is one of our plug-ins is decided later by
        // DynamicPluginInfo::fromFile().
        if (QLibrary::isLibrary(filePath))
            libraries.append(filePath);
    }
    return libraries;
}


// Only gathers descriptors: the lists and registries stay empty until loadPlugins() is called.
// Calling it again discards the earlier descriptors, so pointers to a PluginInfo must not be kept
// across it.
void PluginManager::initPlugins()
{
    _cleanUpPlugins();

    QList<PluginInfo*> infos;
    // Linked-in plug-ins are put in front, and loading follows this order, so one of them beats a
    // library file that has the same uuid.
    const QList<QStaticPlugin> staticPlugins = QPluginLoader::staticPlugins();
    for (const QStaticPlugin& plugin : staticPlugins)
    {
        if (StaticPluginInfo* info = StaticPluginInfo::fromStaticPlugin(plugin))
            infos.append(info);
    }

    for (const QString& path : std::as_const(_pluginPaths))
    {
        // A missing folder costs a warning only; the remaining paths are still searched.
        if (!QDir(path).exists())
        {
            qWarning() << Q_FUNC_INFO << "warning: couln't find plugins in directory - directory" << path
                       << "does not exist";
            continue;
        }
        for (const QString& filePath : libraryFilesUnder(path))
        {
            if (DynamicPluginInfo* info = DynamicPluginInfo::fromFile(filePath))
                infos.append(info);
        }
    }

    for (PluginInfo* info : std::as_const(infos))
        info->setParent(this);
    _pluginInfos.append(infos);
}


void PluginManager::loadPlugins()
{
    // Makes a repeated call start from empty registries. Without it, each plug-in of the previous
    // round would be taken for a duplicate of itself and rejected.
    unloadPlugins();

    LoadingState state;
    // This group gets no name, icon or parent here, unlike the default groups below.
    state.addGroup(new TarnelSystemViewPluginsGroup(ReservedAgentAndToolFamilies::TOOLBARGROUP_FIRST));
    // The array is built anew on each call, so tr() gives the names in the language installed at
    // the time of loading.
    const struct
    {
        uint id;
        QString name;
        QUrl icon;
    } defaultGroups[] = {
        {ReservedAgentAndToolFamilies::TOOLBARGROUP_BUSINESS_PROCESS, tr("Business process"),
         QUrl(QStringLiteral("image://orvtoolsfont/iconBusiness-Process"))},
        {ReservedAgentAndToolFamilies::TOOLBARGROUP_GATEWAYS, tr("Gateways"),
         QUrl(QStringLiteral("image://orvtoolsfont/iconGateways"))},
        {ReservedAgentAndToolFamilies::TOOLBARGROUP_MULTIMEDIA, tr("Multimedia"),
         QUrl(QStringLiteral("image://orvtoolsfont/iconMultimedia"))},
    };
    for (const auto& description : defaultGroups)
    {
        auto* group = new TarnelSystemViewPluginsGroup(description.id);
        // The two zeros are the parent group's id and the index within that parent, the same
        // arguments that _registerToolbarGroup() takes from a plug-in.
        group->initCollapsableGroup(description.name, description.icon, 0, 0);
        state.addGroup(group);
    }

    for (PluginInfo* info : _pluginInfos)
        _loadPlugin(info, state);

    // Extensions keep their load order, which is therefore the order in which they receive the
    // application's notifications.
    _extensionPlugins.append(state.extensions);
    // A stable sort, so plug-ins with the same index stay in load order: A, B and C with the
    // indices 2, 1 and 1 end up as B, C, A.
    std::stable_sort(state.libraryPlugins.begin(), state.libraryPlugins.end(),
                     [](BaseTarnelLibraryPlugin* left, BaseTarnelLibraryPlugin* right) {
                         return left->indexInList() < right->indexInList();
                     });
    _libraryPlugins.append(state.libraryPlugins);
    _classPlugins.append(state.classPlugins);
    QList<TarnelSystemViewPluginsGroup*> groups = state.groups;
    // Plain sort is enough here, since _registerToolbarGroup() creates a group only for an id that
    // has none yet, and so adds no equal ids.
    std::sort(groups.begin(), groups.end(), [](TarnelSystemViewPluginsGroup* left, TarnelSystemViewPluginsGroup* right) {
        return left->uuid() < right->uuid();
    });
    _systemViewPluginGroups.append(groups);
    // Not sorted: the load order also decides which plug-in is asked first whether it can open a
    // URL.
    _systemViewPlugins.append(state.systemViewPlugins);
    _systemViewActionsFactoryPlugins.append(state.actionsFactoryPlugins);
    std::stable_sort(state.shortcutPlugins.begin(), state.shortcutPlugins.end(),
                     [](SystemViewShortcutPlugin* left, SystemViewShortcutPlugin* right) {
                         return left->indexInList() < right->indexInList();
                     });
    _systemViewShortcutPlugins.append(state.shortcutPlugins);

    _logSummary(state);
}


// Takes one descriptor from loading to its place in the state. A descriptor that doesn't load or
// yields no object is passed over, and the others still get their turn.
void PluginManager::_loadPlugin(PluginInfo* info, LoadingState& state)
{
    if (!info->load())
        return;
    QObject* object = info->instance();
    if (object == nullptr)
        return;

    bool accepted = true;
    // The first matching type wins, so an object that fits two branches is registered only under
    // the upper one. qobject_cast relies on Qt's meta-objects rather than on RTTI, which makes it
    // work for classes that come from another library.
    if (auto* extension = qobject_cast<AbstractTarnelModulePlugin*>(object))
    {
        accepted = _addExtension(extension, info, state);
    }
    else if (auto* libraryPlugin = qobject_cast<BaseTarnelLibraryPlugin*>(object))
    {
        accepted = _addLibraryPlugin(libraryPlugin, info, state);
    }
    else if (auto* classPlugin = qobject_cast<TarnelClassPlugin*>(object))
    {
        accepted = _addClassPlugin(classPlugin, info, state);
    }
    else if (auto* requirementPlugin = qobject_cast<TarnelRequirementPlugin*>(object))
    {
        accepted = _addRequirementPlugin(requirementPlugin, info);
    }
    else if (auto* systemViewPlugin = qobject_cast<BaseTarnelSystemViewPlugin*>(object))
    {
        accepted = _addSystemViewPlugin(systemViewPlugin, info, state);
    }
    else if (auto* actionsFactory = qobject_cast<SystemViewActionsFactoryPlugin*>(object))
    {
        // Action factories and shortcuts have no uuid check and no registry; they are reached
        // through their lists only.
        state.actionsFactoryPlugins.append(actionsFactory);
    }
    else if (auto* shortcut = qobject_cast<SystemViewShortcutPlugin*>(object))
    {
        state.shortcutPlugins.append(shortcut);
    }
    else
    {
        qWarning() << "Plugin has an unsupported type - " << s_pluginManagerRejectionDescription(info);
        accepted = false;
    }

    // Unloading is possible here because the _add methods make all their checks before they store
    // anything, so no list or registry points to a rejected object. Keep that order when adding a
    // check.
    if (!accepted)
        info->unload();
}


// Neither id is required: an extension with an empty uuid and an empty tag is still listed and
// notified, but no lookup finds it. Both ids are checked before either is stored, so a clash on
// the tag leaves no uuid entry behind.
bool PluginManager::_addExtension(AbstractTarnelModulePlugin* plugin, PluginInfo* info, LoadingState& state)
{
    const QString key = s_pluginManagerKey(plugin->uuid());
    if (!key.isEmpty() && _extensionsByUuid.contains(key))
    {
        qWarning() << Q_FUNC_INFO << "warning: uuid" << key << "is already used by another extension plugin - "
                   << s_pluginManagerShortDescription(info);
        return false;
    }

    // One plug-in per tag: a second one would take the first one's data on saving
    // and hand its own to the first on loading.
    const QString jsonTag = plugin->jsonTag();
    // The tag is compared without trimming or lower-casing, so "Map" and "map" are two different
    // tags.
    if (!jsonTag.isEmpty() && _extensionsByJsonTag.contains(jsonTag))
    {
        qWarning() << Q_FUNC_INFO << "warning: jsonTag" << jsonTag << "is already used by another extension plugin - "
                   << s_pluginManagerRejectionDescription(info);
        return false;
    }

    state.extensions.append(plugin);
    if (!key.isEmpty())
        _extensionsByUuid.insert(key, plugin);
    if (!jsonTag.isEmpty())
        _extensionsByJsonTag.insert(jsonTag, plugin);
    return true;
}


bool PluginManager::_addLibraryPlugin(BaseTarnelLibraryPlugin* plugin, PluginInfo* info, LoadingState& state)
{
    const QString key = s_pluginManagerKey(plugin->uuid());
    // A library plug-in may come without a uuid. It then appears in the list, but
    // getLibraryPlugin() can't return it, and any number of such plug-ins can coexist.
    if (!key.isEmpty())
    {
        if (_libraryPluginsByUuid.contains(key))
        {
            qWarning() << Q_FUNC_INFO << "warning: uuid" << key << "is already used by another library plugin - "
                       << s_pluginManagerShortDescription(info);
            return false;
        }
        _libraryPluginsByUuid.insert(key, plugin);
    }
    state.libraryPlugins.append(plugin);
    return true;
}


// The uuid is required here because it is the type that getClassPluginForType() looks up.
bool PluginManager::_addClassPlugin(TarnelClassPlugin* plugin, PluginInfo* info, LoadingState& state)
{
    const QString key = s_pluginManagerKey(plugin->uuid());
    if (key.isEmpty())
    {
        qWarning() << Q_FUNC_INFO << "warning: class plugin does not defined an uuid - "
                   << s_pluginManagerRejectionDescription(info);
        return false;
    }
    if (_classPluginsByType.contains(key))
    {
        qWarning() << Q_FUNC_INFO << "warning: uuid" << key << "is already used by another class plugin - "
                   << s_pluginManagerRejectionDescription(info);
        return false;
    }
    state.classPlugins.append(plugin);
    _classPluginsByType.insert(key, plugin);
    return true;
}


// Requirement plug-ins have no list model, so this registry is the only way to reach them. That is
// why no LoadingState is passed in and why they don't appear in the log summary.
bool PluginManager::_addRequirementPlugin(TarnelRequirementPlugin* plugin, PluginInfo* info)
{
    const QString key = s_pluginManagerKey(plugin->uuid());
    if (key.isEmpty())
    {
        qWarning() << Q_FUNC_INFO << "warning: requirement plugin does not defined an uuid - "
                   << s_pluginManagerRejectionDescription(info);
        return false;
    }
    if (_requirementPluginsByType.contains(key))
    {
        qWarning() << Q_FUNC_INFO << "warning: uuid" << key << "is already used by another requirement plugin - "
                   << s_pluginManagerRejectionDescription(info);
        return false;
    }
    _requirementPluginsByType.insert(key, plugin);
    return true;
}


bool PluginManager::_addSystemViewPlugin(BaseTarnelSystemViewPlugin* plugin, PluginInfo* info, LoadingState& state)
{
    const QString key = s_pluginManagerKey(plugin->uuid());
    if (key.isEmpty())
    {
        qWarning() << Q_FUNC_INFO << "warning: sytemview plugin does not defined an uuid - "
                   << s_pluginManagerRejectionDescription(info);
        return false;
    }

    // Exactly three kinds are accepted: class, tool and group tool. Deriving from the common tool
    // base alone isn't enough, so a new kind of tool has to be added to this condition.
    auto* classPlugin = qobject_cast<TarnelSystemViewClassPlugin*>(plugin);
    BaseTarnelSystemViewToolPlugin* toolPlugin = nullptr;
    if (classPlugin == nullptr && (qobject_cast<TarnelSystemViewToolPlugin*>(plugin) != nullptr
                                   || qobject_cast<TarnelSystemViewGroupToolPlugin*>(plugin) != nullptr))
        toolPlugin = qobject_cast<BaseTarnelSystemViewToolPlugin*>(plugin);
    if (classPlugin == nullptr && toolPlugin == nullptr)
    {
        qWarning() << Q_FUNC_INFO << "warning: sytemview plugin has an unsupported type - "
                   << s_pluginManagerRejectionDescription(info);
        return false;
    }
    // Classes and tools share this registry, so a class and a tool can't have the same uuid
    // either.
    if (_systemViewPluginsByUuid.contains(key))
    {
        qWarning() << Q_FUNC_INFO << "warning: uuid" << key << "is already used by another systemview plugin - "
                   << s_pluginManagerRejectionDescription(info);
        return false;
    }

    state.systemViewPlugins.append(plugin);
    // Done only after all checks have passed, so a rejected plug-in neither creates a toolbar
    // group nor gives one its name.
    _registerToolbarGroup(plugin, state);
    _systemViewPluginsByUuid.insert(key, plugin);
    // Past the type check above, exactly one of the two pointers is set, so the else branch can
    // rely on toolPlugin.
    if (classPlugin != nullptr)
    {
        _systemViewClassPluginsByUuid.insert(key, classPlugin);
        state.systemViewClassPlugins.append(classPlugin);
    }
    else
    {
        _systemViewToolPluginsByUuid.insert(key, toolPlugin);
        state.systemViewToolPlugins.append(toolPlugin);
    }
    return true;
}


// Creates a group the first time a toolbar plug-in names its id. The plug-in that creates it need
// not describe it: if the first one doesn't and the second does, the second supplies name, icon
// and parent.
void PluginManager::_registerToolbarGroup(BaseTarnelSystemViewPlugin* plugin, LoadingState& state)
{
    if (!plugin->isInToolbar())
        return;

    TarnelSystemViewPluginsGroup* group = state.groupsById.value(plugin->toolbarGroup(), nullptr);
    if (group == nullptr)
    {
        group = new TarnelSystemViewPluginsGroup(plugin->toolbarGroup(), this);
        state.addGroup(group);
    }
    // The first plug-in that describes a group wins; the default groups are described already.
    if (plugin->definesToolbarGroup() && !group->isInitialized())
        group->initCollapsableGroup(plugin->toolbarGroupName(), plugin->toolbarGroupIcon(),
                                    plugin->toolbarGroupParent(), plugin->toolbarGroupIndexInParent());
}


// Reads from the state rather than the models, since only the state keeps system-view classes and
// tools apart.
void PluginManager::_logSummary(const LoadingState& state) const
{
    const auto uuidOfExtension = [](AbstractTarnelModulePlugin* plugin) { return plugin->uuid(); };
    const auto nameOfLibraryPlugin = [](BaseTarnelLibraryPlugin* plugin) { return plugin->name(); };
    const auto uuidOfClassPlugin = [](TarnelClassPlugin* plugin) { return plugin->uuid(); };
    const auto uuidOfSystemViewClass = [](TarnelSystemViewClassPlugin* plugin) { return plugin->uuid(); };
    const auto uuidOfTool = [](BaseTarnelSystemViewToolPlugin* plugin) { return plugin->uuid(); };
    const auto nameOfActionsFactory = [](SystemViewActionsFactoryPlugin* plugin) { return plugin->name(); };
    const auto nameOfShortcut = [](SystemViewShortcutPlugin* plugin) { return plugin->name(); };

    const QStringList lines = {
        s_pluginManagerSummaryLine<AbstractTarnelModulePlugin>(state.extensions, "tarnel extension plugin(s):",
                                                               uuidOfExtension, uuidOfExtension),
        s_pluginManagerSummaryLine<BaseTarnelLibraryPlugin>(state.libraryPlugins, "library plugin(s):",
                                                            nameOfLibraryPlugin, nameOfLibraryPlugin),
        s_pluginManagerSummaryLine<TarnelClassPlugin>(state.classPlugins, "class type plugin(s):", uuidOfClassPlugin,
                                                      [](TarnelClassPlugin* plugin) {
                                                          return QStringLiteral("(uuid: '%1', name: '%2')")
                                                              .arg(plugin->uuid(), plugin->name());
                                                      }),
        s_pluginManagerSummaryLine<TarnelSystemViewClassPlugin>(
            state.systemViewClassPlugins, "systemview class plugin(s):", uuidOfSystemViewClass,
            [](TarnelSystemViewClassPlugin* plugin) {
                return QStringLiteral("(uuid: '%1', name: '%2')").arg(plugin->uuid(), plugin->name());
            }),
        s_pluginManagerSummaryLine<BaseTarnelSystemViewToolPlugin>(state.systemViewToolPlugins,
                                                                   "systemview tool plugin(s):", uuidOfTool, uuidOfTool),
        s_pluginManagerSummaryLine<SystemViewActionsFactoryPlugin>(state.actionsFactoryPlugins,
                                                                   "systemview actions factory plugin(s):",
                                                                   nameOfActionsFactory, nameOfActionsFactory),
        s_pluginManagerSummaryLine<SystemViewShortcutPlugin>(state.shortcutPlugins, "systemview shortcut plugin(s):",
                                                             nameOfShortcut, nameOfShortcut),
    };

    qInfo().noquote() << "Loaded plugins:";
    for (const QString& line : lines)
        qInfo().noquote() << line;
}


void PluginManager::unloadPlugins()
{
    _classPluginsByType.clear();
    _requirementPluginsByType.clear();

    // The groups are the one list whose items are deleted, as they are created here; the other
    // lists are merely emptied.
    _systemViewPluginGroups.deleteAllItems();
    _systemViewPlugins.clear();

    _systemViewPluginsByUuid.clear();
    _systemViewClassPluginsByUuid.clear();
    _systemViewToolPluginsByUuid.clear();
    _systemViewActionsFactoryPlugins.clear();
    _systemViewShortcutPlugins.clear();

    _libraryPluginsByUuid.clear();
    _libraryPlugins.clear();
    _classPlugins.clear();

    _extensionsByUuid.clear();
    _extensionsByJsonTag.clear();
    // Has to happen while the libraries are still loaded, because clear() is the extensions' own
    // code. Their registries are already empty by now, so a lookup made during clear() finds no
    // extension.
    for (AbstractTarnelModulePlugin* extension : _extensionPlugins)
        extension->clear();
    _extensionPlugins.clear();

    // Comes last, since unloading can destroy the plug-in objects: a list or registry still filled
    // at this point would be left with dangling pointers.
    for (PluginInfo* info : _pluginInfos)
    {
        if (info->isLoaded())
            info->unload();
    }
}


AbstractTarnelModulePlugin* PluginManager::getExtensionPlugin(const QString& uuid) const
{
    return s_pluginManagerFind(_extensionsByUuid, s_pluginManagerKey(uuid));
}


bool PluginManager::hasExtensionPlugin(const QString& uuid) const
{
    return getExtensionPlugin(uuid) != nullptr;
}


AbstractTarnelModulePlugin* PluginManager::getExtensionPluginFromJsonTag(const QString& jsonTag) const
{
    return s_pluginManagerFind(_extensionsByJsonTag, jsonTag);
}


BaseTarnelLibraryPlugin* PluginManager::getLibraryPlugin(const QString& uuid) const
{
    return s_pluginManagerFind(_libraryPluginsByUuid, s_pluginManagerKey(uuid));
}


TarnelClassPlugin* PluginManager::getClassPluginForType(const QString& type) const
{
    return s_pluginManagerFind(_classPluginsByType, s_pluginManagerKey(type));
}


bool PluginManager::isClassPluginKnownForType(const QString& type) const
{
    return getClassPluginForType(type) != nullptr;
}


TarnelRequirementPlugin* PluginManager::getRequirementPluginForType(const QString& type) const
{
    return s_pluginManagerFind(_requirementPluginsByType, s_pluginManagerKey(type));
}


bool PluginManager::isRequirementPluginKnownForType(const QString& type) const
{
    return getRequirementPluginForType(type) != nullptr;
}


BaseTarnelSystemViewPlugin* PluginManager::getSystemViewPlugin(const QString& uuid) const
{
    // The id is normalised first and only then mapped from an old id to its present one.
    // Registration doesn't do this mapping, so plug-ins have to register under their present uuid.
    return s_pluginManagerFind(_systemViewPluginsByUuid,
                               ReservedAgentAndToolFamilies::retroCompatibility(s_pluginManagerKey(uuid)));
}


TarnelSystemViewClassPlugin* PluginManager::getSystemViewClassPlugin(const QString& uuid) const
{
    return s_pluginManagerFind(_systemViewClassPluginsByUuid,
                               ReservedAgentAndToolFamilies::retroCompatibility(s_pluginManagerKey(uuid)));
}


BaseTarnelSystemViewToolPlugin* PluginManager::getSystemViewToolPlugin(const QString& uuid) const
{
    return s_pluginManagerFind(_systemViewToolPluginsByUuid,
                               ReservedAgentAndToolFamilies::retroCompatibility(s_pluginManagerKey(uuid)));
}


TarnelSystemViewPluginsGroup* PluginManager::getFirstToolbarGroup(const QVariant& qmlFlag)
{
    Q_UNUSED(qmlFlag)
    for (TarnelSystemViewPluginsGroup* group : _systemViewPluginGroups)
    {
        if (group->isFirstGroup() && group->isFirstLevel())
            return group;
    }
    return nullptr;
}


qsizetype PluginManager::getNumberOfFirstLevelGroupsInToolbar(const QVariant& qmlFlag)
{
    Q_UNUSED(qmlFlag)
    const QList<TarnelSystemViewPluginsGroup*>& groups = _systemViewPluginGroups.toList();
    return std::count_if(groups.cbegin(), groups.cend(),
                         [](const TarnelSystemViewPluginsGroup* group) { return group->isFirstLevel(); });
}


// Example: a non-collapsable first-level group with 3 plug-ins counts 3, a collapsable first-level
// group with 4 plug-ins counts 1, and a collapsable sub-group of the former counts 1, which makes
// 5. Plug-ins inside the sub-group add nothing, as their own group isn't at the first level.
qsizetype PluginManager::getNumberOfFirstLevelElementsInToolbar(const QVariant& qmlFlag)
{
    Q_UNUSED(qmlFlag)
    QHash<uint, TarnelSystemViewPluginsGroup*> groupsById;
    for (TarnelSystemViewPluginsGroup* group : _systemViewPluginGroups)
        groupsById.insert(group->uuid(), group);

    qsizetype count = 0;
    // Ids of the collapsable groups already counted, so that each adds one entry however many
    // plug-ins it holds. One without plug-ins is never met in this loop and adds none.
    QSet<uint> collapsableGroupsMet;
    for (BaseTarnelSystemViewPlugin* plugin : _systemViewPlugins)
    {
        if (!plugin->isInToolbar())
            continue;
        const TarnelSystemViewPluginsGroup* group = groupsById.value(plugin->toolbarGroup(), nullptr);
        if (group == nullptr || !group->isFirstLevel())
            continue;
        if (!group->collapsable())
            ++count;
        else if (!collapsableGroupsMet.contains(group->uuid()))
        {
            collapsableGroupsMet.insert(group->uuid());
            ++count;
        }
    }

    // Sub-groups are counted from the group list, not through their plug-ins, so a sub-group
    // counts even when it holds none.
    for (TarnelSystemViewPluginsGroup* group : _systemViewPluginGroups)
    {
        if (!group->collapsable() || group->isFirstLevel())
            continue;
        const TarnelSystemViewPluginsGroup* parent = groupsById.value(group->parentUuid(), nullptr);
        if (parent != nullptr && parent->isFirstLevel() && !parent->collapsable())
            ++count;
    }
    return count;
}


// Asks the plug-ins in load order and stops at the first that accepts, so of two plug-ins able to
// open the same URL, the one loaded earlier gets it.
BaseTarnelSystemViewPlugin* PluginManager::_getSystemViewPluginForUrl(const QUrl& url) const
{
    if (!url.isValid() || _systemViewPlugins.isEmpty())
        return nullptr;
    for (BaseTarnelSystemViewPlugin* plugin : _systemViewPlugins)
    {
        if (plugin->canOpenUrl(url))
            return plugin;
    }
    return nullptr;
}


// With one plug-in that accepts only images, the URLs a.png, b.xyz and c.png give a single pair
// holding a.png and c.png, plus one error for b.xyz. Texts are added to errors without clearing
// it, and a URL given twice is also passed on twice.
QList<PluginManager::UrlsOfPlugin> PluginManager::getSystemViewPluginsToOpenUrls(const QList<QUrl>& urls,
                                                                                 QStringList& errors) const
{
    QList<UrlsOfPlugin> result;
    for (const QUrl& url : urls)
    {
        if (!url.isValid())
        {
            errors.append(QStringLiteral("- URL '%1' is invalid").arg(url.toString()));
        }
        else if (BaseTarnelSystemViewPlugin* plugin = _getSystemViewPluginForUrl(url))
        {
            // The iterator is used at once and looked up again for each URL, because appending to
            // result can move its elements.
            auto pair = std::find_if(result.begin(), result.end(),
                                     [plugin](const UrlsOfPlugin& candidate) { return candidate.first == plugin; });
            if (pair == result.end())
                result.append({plugin, {url}});
            else
                pair->second.append(url);
        }
        else if (url.isLocalFile())
        {
            errors.append(QStringLiteral("- File '%1' has an unsupported type").arg(url.toLocalFile()));
        }
        else
        {
            errors.append(QStringLiteral("- URL '%1' has an unsupported scheme").arg(url.toString()));
        }
    }
    return result;
}


// The other open methods all end up here, so the handling of an unknown id lives in one place.
void PluginManager::openExtensionWith(const QString& extensionUuid, QObject* object,
                                      const QVariantList& customArguments, bool priorityToPrimaryInstance)
{
    AbstractTarnelModulePlugin* plugin = getExtensionPlugin(extensionUuid);
    if (plugin == nullptr)
    {
        qWarning().noquote().nospace() << Q_FUNC_INFO << " warning: extension '" << extensionUuid << "' not found";
        return;
    }
    plugin->openWith(object, customArguments, priorityToPrimaryInstance);
}


void PluginManager::openExtension(const QString& extensionUuid, const QVariantList& customArguments,
                                  bool priorityToPrimaryInstance)
{
    openExtensionWith(extensionUuid, nullptr, customArguments, priorityToPrimaryInstance);
}


// Differs from openExtension() only in that priority to the primary instance is always on.
void PluginManager::openPrimaryExtension(const QString& extensionUuid, const QVariantList& customArguments)
{
    openExtensionWith(extensionUuid, nullptr, customArguments, true);
}


void PluginManager::openPrimaryExtensionWith(const QString& extensionUuid, QObject* object,
                                             const QVariantList& customArguments)
{
    openExtensionWith(extensionUuid, object, customArguments, true);
}


// The notification is a pointer to a parameterless member function, which lets the seven callbacks
// below share one loop. With no extension loaded, nothing is called.
template<typename Notification>
void PluginManager::_relayToExtensions(Notification notification)
{
    // A copy: an extension may close windows while it is told.
    const QList<AbstractTarnelModulePlugin*> extensions = _extensionPlugins.toList();
    // The copy holds bare pointers, so a notification may change the list, but it must not lead to
    // unloadPlugins() while this loop is running.
    for (AbstractTarnelModulePlugin* extension : extensions)
        (static_cast<TarnelModulePluginInterface*>(extension)->*notification)();
}


void PluginManager::onApplicationAboutToQuit()
{
    _relayToExtensions(&TarnelModulePluginInterface::onApplicationAboutToQuit);
}


void PluginManager::onApplicationCrashed()
{
    _relayToExtensions(&TarnelModulePluginInterface::onApplicationCrashed);
}


void PluginManager::onApplicationKilled()
{
    _relayToExtensions(&TarnelModulePluginInterface::onApplicationKilled);
}


void PluginManager::onSystemSleep()
{
    _relayToExtensions(&TarnelModulePluginInterface::onSystemSleep);
}


void PluginManager::onSystemWake()
{
    _relayToExtensions(&TarnelModulePluginInterface::onSystemWake);
}


void PluginManager::onSystemDocumentCleared()
{
    _relayToExtensions(&TarnelModulePluginInterface::onSystemDocumentCleared);
}


void PluginManager::onSystemDocumentReady()
{
    _relayToExtensions(&TarnelModulePluginInterface::onSystemDocumentReady);
}
