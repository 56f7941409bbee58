#ifndef PLUGINMANAGER_H
#define PLUGINMANAGER_H

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantList>

#include <utility>

#include <ZqQuick/base/zqconcatenatelistsproxymodel.h>
#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/plugins/abstracttarnelmoduleplugin.h>
#include <TarnelFramework/plugins/basetarnellibraryplugin.h>
#include <TarnelFramework/plugins/basetarnelsystemviewplugin.h>
#include <TarnelFramework/plugins/basetarnelsystemviewtoolplugin.h>
#include <TarnelFramework/plugins/plugininfo.h>
#include <TarnelFramework/plugins/systemviewactionsfactoryplugin.h>
#include <TarnelFramework/plugins/systemviewshortcutplugin.h>
#include <TarnelFramework/plugins/tarnelclassplugin.h>
#include <TarnelFramework/plugins/tarnelrequirementplugin.h>
#include <TarnelFramework/plugins/tarnelsystemviewclassplugin.h>
#include <TarnelFramework/plugins/tarnelsystemviewpluginsgroup.h>
#include <TarnelFramework/tarnelframework_export.h>

class QJSEngine;
class QQmlEngine;

/**
 * @brief Finds, loads, classifies and indexes every plug-in of the program.
 *
 * initPlugins() collects the descriptors of the valid candidates: the linked-in
 * plug-ins first, then the plug-in libraries below the search paths (symbolic
 * links are not followed). loadPlugins() loads them in that order and sorts each
 * plug-in object by its base class into the lists and registries; plug-ins are
 * keyed by their uuid, trimmed and lower-cased (extensions also by their exact
 * JSON tag), and the first plug-in under a key wins: later ones are unloaded
 * with a warning. It also builds the toolbar groups and logs a summary.
 * unloadPlugins() empties everything and unloads the loaded descriptors.
 *
 * The lookups, toolbar queries and URL dispatch read the filled state and
 * change nothing. The lists only refer to the plug-in objects, which belong to
 * their libraries (or to Qt for linked-in plug-ins), except the group list,
 * which owns its groups. Process-wide singleton, also the QML singleton
 * "PluginManager"; GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT PluginManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AbstractZqCustomItemListModel* extensionPlugins READ extensionPlugins CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* libraryPlugins READ libraryPlugins CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* classPlugins READ classPlugins CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* systemViewPluginGroups READ systemViewPluginGroups CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* systemViewPlugins READ systemViewPlugins CONSTANT)
    Q_PROPERTY(ZqConcatenateListsProxyModel* systemViewPluginsAndGroups READ systemViewPluginsAndGroups CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* systemViewActionsFactoryPlugins READ systemViewActionsFactoryPlugins CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* systemViewShortcutPlugins READ systemViewShortcutPlugins CONSTANT)

public:
    using UrlsOfPlugin = std::pair<BaseTarnelSystemViewPlugin*, QList<QUrl>>;

    static PluginManager& instance();
    /// The singleton for QML, which never owns it.
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    ~PluginManager() override;

    /// Collects the descriptors of the valid candidates, after unloading everything.
    void initPlugins();
    /// Loads the descriptors and fills the lists and registries, after unloading everything.
    void loadPlugins();
    /// Empties the registries and lists, deletes the extensions' view instances and
    /// the groups, and unloads the loaded descriptors.
    void unloadPlugins();

    /// Adds a folder searched by the next initPlugins(), unless it is already there.
    void addPluginPath(const QString& path);
    QStringList pluginPaths() const { return _pluginPaths; }
    /// The folder searched first: "plugins" beside the program.
    static QString defaultPluginPath();
    /// The library files that initPlugins() takes as candidates under @p path, its
    /// sub-folders included; none when the folder does not exist.
    static QStringList libraryFilesUnder(const QString& path);

    AbstractZqCustomItemListModel* pluginInfos() { return &_pluginInfos; }
    ZqCustomItemListModel<PluginInfo>& pluginInfosAsReference() { return _pluginInfos; }
    AbstractZqCustomItemListModel* extensionPlugins() { return &_extensionPlugins; }
    ZqCustomItemListModel<AbstractTarnelModulePlugin>& extensionPluginsAsReference() { return _extensionPlugins; }
    AbstractZqCustomItemListModel* libraryPlugins() { return &_libraryPlugins; }
    ZqCustomItemListModel<BaseTarnelLibraryPlugin>& libraryPluginsAsReference() { return _libraryPlugins; }
    AbstractZqCustomItemListModel* classPlugins() { return &_classPlugins; }
    ZqCustomItemListModel<TarnelClassPlugin>& classPluginsAsReference() { return _classPlugins; }
    AbstractZqCustomItemListModel* systemViewPluginGroups() { return &_systemViewPluginGroups; }
    ZqCustomItemListModel<TarnelSystemViewPluginsGroup>& systemViewPluginGroupsAsReference()
    {
        return _systemViewPluginGroups;
    }
    AbstractZqCustomItemListModel* systemViewPlugins() { return &_systemViewPlugins; }
    ZqCustomItemListModel<BaseTarnelSystemViewPlugin>& systemViewPluginsAsReference() { return _systemViewPlugins; }
    ZqConcatenateListsProxyModel* systemViewPluginsAndGroups() { return &_systemViewPluginsAndGroups; }
    ZqConcatenateListsProxyModel& systemViewPluginsAndGroupsAsReference() { return _systemViewPluginsAndGroups; }
    AbstractZqCustomItemListModel* systemViewActionsFactoryPlugins() { return &_systemViewActionsFactoryPlugins; }
    ZqCustomItemListModel<SystemViewActionsFactoryPlugin>& systemViewActionsFactoryPluginsAsReference()
    {
        return _systemViewActionsFactoryPlugins;
    }
    AbstractZqCustomItemListModel* systemViewShortcutPlugins() { return &_systemViewShortcutPlugins; }
    ZqCustomItemListModel<SystemViewShortcutPlugin>& systemViewShortcutPluginsAsReference()
    {
        return _systemViewShortcutPlugins;
    }

    // Lookups: the argument is trimmed and lower-cased, except the JSON tag.
    AbstractTarnelModulePlugin* getExtensionPlugin(const QString& uuid) const;
    bool hasExtensionPlugin(const QString& uuid) const;
    /// The extension owning @p jsonTag, compared exactly.
    AbstractTarnelModulePlugin* getExtensionPluginFromJsonTag(const QString& jsonTag) const;
    BaseTarnelLibraryPlugin* getLibraryPlugin(const QString& uuid) const;
    TarnelClassPlugin* getClassPluginForType(const QString& type) const;
    bool isClassPluginKnownForType(const QString& type) const;
    TarnelRequirementPlugin* getRequirementPluginForType(const QString& type) const;
    bool isRequirementPluginKnownForType(const QString& type) const;
    /// Class, tool and group-tool plug-ins; the previous talk and listen tool ids
    /// find the microphone and speaker tools.
    Q_INVOKABLE BaseTarnelSystemViewPlugin* getSystemViewPlugin(const QString& uuid) const;
    TarnelSystemViewClassPlugin* getSystemViewClassPlugin(const QString& uuid) const;
    BaseTarnelSystemViewToolPlugin* getSystemViewToolPlugin(const QString& uuid) const;

    // Toolbar queries; the argument only makes QML bindings evaluate again.
    /// The group 0 at the first level, or null.
    Q_INVOKABLE TarnelSystemViewPluginsGroup* getFirstToolbarGroup(const QVariant& qmlFlag);
    /// The first-level groups, the group 0 included.
    Q_INVOKABLE qsizetype getNumberOfFirstLevelGroupsInToolbar(const QVariant& qmlFlag);
    /// Entries of the first toolbar level: a plug-in of a group that is not
    /// collapsable, a collapsable first-level group holding a plug-in, and a
    /// collapsable sub-group of a non-collapsable first-level group.
    Q_INVOKABLE qsizetype getNumberOfFirstLevelElementsInToolbar(const QVariant& qmlFlag);

    /**
     * @brief Sorts @p urls by the first system-view plug-in that opens each: one
     * pair per plug-in with its URLs in the given order (the pairs in no set
     * order). Each URL that nobody opens adds a text to @p errors, in URL order.
     */
    QList<UrlsOfPlugin> getSystemViewPluginsToOpenUrls(const QList<QUrl>& urls, QStringList& errors) const;

    /// Opens the extension @p extensionUuid on @p object (may be null); an unknown id only logs.
    Q_INVOKABLE void openExtensionWith(const QString& extensionUuid, QObject* object,
                                       const QVariantList& customArguments = {}, bool priorityToPrimaryInstance = false);
    Q_INVOKABLE void openExtension(const QString& extensionUuid, const QVariantList& customArguments = {},
                                   bool priorityToPrimaryInstance = false);
    Q_INVOKABLE void openPrimaryExtension(const QString& extensionUuid, const QVariantList& customArguments = {});
    Q_INVOKABLE void openPrimaryExtensionWith(const QString& extensionUuid, QObject* object,
                                              const QVariantList& customArguments = {});

    // The application's life cycle, passed to every extension in list order.
    void onApplicationAboutToQuit();
    void onApplicationCrashed();
    void onApplicationKilled();
    void onSystemSleep();
    void onSystemWake();
    // The document handler's installation of a document, likewise.
    void onSystemDocumentCleared();
    void onSystemDocumentReady();

private:
    PluginManager();
    Q_DISABLE_COPY_MOVE(PluginManager)

    struct LoadingState;

    void _cleanUpPlugins();
    void _loadPlugin(PluginInfo* info, LoadingState& state);
    bool _addExtension(AbstractTarnelModulePlugin* plugin, PluginInfo* info, LoadingState& state);
    bool _addLibraryPlugin(BaseTarnelLibraryPlugin* plugin, PluginInfo* info, LoadingState& state);
    bool _addClassPlugin(TarnelClassPlugin* plugin, PluginInfo* info, LoadingState& state);
    bool _addRequirementPlugin(TarnelRequirementPlugin* plugin, PluginInfo* info);
    bool _addSystemViewPlugin(BaseTarnelSystemViewPlugin* plugin, PluginInfo* info, LoadingState& state);
    void _registerToolbarGroup(BaseTarnelSystemViewPlugin* plugin, LoadingState& state);
    void _logSummary(const LoadingState& state) const;
    BaseTarnelSystemViewPlugin* _getSystemViewPluginForUrl(const QUrl& url) const;
    template<typename Notification>
    void _relayToExtensions(Notification notification);

    QStringList _pluginPaths;
    ZqCustomItemListModel<PluginInfo> _pluginInfos;

    ZqCustomItemListModel<AbstractTarnelModulePlugin> _extensionPlugins;
    ZqCustomItemListModel<BaseTarnelLibraryPlugin> _libraryPlugins;
    ZqCustomItemListModel<TarnelClassPlugin> _classPlugins;
    ZqCustomItemListModel<TarnelSystemViewPluginsGroup> _systemViewPluginGroups;
    ZqCustomItemListModel<BaseTarnelSystemViewPlugin> _systemViewPlugins;
    ZqConcatenateListsProxyModel _systemViewPluginsAndGroups;
    ZqCustomItemListModel<SystemViewActionsFactoryPlugin> _systemViewActionsFactoryPlugins;
    ZqCustomItemListModel<SystemViewShortcutPlugin> _systemViewShortcutPlugins;

    QHash<QString, AbstractTarnelModulePlugin*> _extensionsByUuid;
    QHash<QString, AbstractTarnelModulePlugin*> _extensionsByJsonTag;
    QHash<QString, BaseTarnelLibraryPlugin*> _libraryPluginsByUuid;
    QHash<QString, TarnelClassPlugin*> _classPluginsByType;
    QHash<QString, TarnelRequirementPlugin*> _requirementPluginsByType;
    QHash<QString, BaseTarnelSystemViewPlugin*> _systemViewPluginsByUuid;
    QHash<QString, TarnelSystemViewClassPlugin*> _systemViewClassPluginsByUuid;
    QHash<QString, BaseTarnelSystemViewToolPlugin*> _systemViewToolPluginsByUuid;
};

#endif // PLUGINMANAGER_H
