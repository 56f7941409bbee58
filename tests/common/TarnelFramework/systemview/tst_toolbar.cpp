// Quick tests of the toolbar of instance kinds, with the canvas's types registered by
// the canvas test support and the test's own plug-ins loaded by the plug-in manager.
//
// Toolbar groups of the test, beside the framework's own "Container" (group 0) and
// "Splitter" (group 1, last); the manager adds the empty collapsable groups 20 and 30:
// - 0, open: "Relay" (tool, with a warning and its own drag key), "Divider" (of the
//   splitter's kind);
// - 1, open: "Mixer" (class), then the collapsable sub-group 45 "Probes" holding a
//   plug-in with a long name;
// - 5, open: "Timer", not usable in patterns;
// - 10, collapsable ("Business process"): "Start" (not usable in patterns), "Checker"
//   (group tool), then the sub-group 40 "Inspectors" holding "Inspector" (with a warning).

#include <QtQml/QQmlEngine>
#include <QtQuickTest/quicktest.h>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelsystemviewclassplugin.h>
#include <TarnelFramework/plugins/tarnelsystemviewgrouptoolplugin.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>

#include "canvastestsupport.h"

namespace {

struct ToolbarTestToolDescription
{
    const char* uuid;
    const char* name;
    uint group;
    int index;
    const char* icon;
    const char* warning = "";
    bool usableInPatterns = true;
    // A collapsable group described by this plug-in: its name and parent.
    const char* groupName = nullptr;
    uint groupParent = 0;
    int groupIndexInParent = 0;
};

void s_toolbarTestDescribe(BaseTarnelSystemViewPlugin* plugin, const ToolbarTestToolDescription& description)
{
    plugin->setname(QString::fromUtf8(description.name));
    plugin->settoolbarGroup(description.group);
    plugin->settoolbarIndexInGroup(description.index);
    plugin->settoolbarIcon(QUrl(QStringLiteral("image://orvtoolsfont/%1").arg(QLatin1String(description.icon))));
    plugin->settoolbarWarning(QString::fromUtf8(description.warning));
    plugin->setisUsableInPatterns(description.usableInPatterns);
    if (description.groupName != nullptr) {
        plugin->setdefinesToolbarGroup(true);
        plugin->settoolbarGroupName(QString::fromUtf8(description.groupName));
        plugin->settoolbarGroupIcon(QUrl(QStringLiteral("image://orvtoolsfont/iconObserver")));
        plugin->settoolbarGroupParent(description.groupParent);
        plugin->settoolbarGroupIndexInParent(description.groupIndexInParent);
    }
}

} // namespace

// A tool of the test, described by its subclass; it creates no instance here.
class ToolbarTestTool : public TarnelSystemViewToolPlugin
{
    Q_OBJECT

public:
    explicit ToolbarTestTool(const ToolbarTestToolDescription& description)
        : _uuid(QString::fromUtf8(description.uuid))
    {
        s_toolbarTestDescribe(this, description);
    }
    QString uuid() const override { return _uuid; }
    void openUrls(SystemViewBaseInstance*, const QList<QUrl>&) override {}

protected:
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override
    {
        return new SystemViewToolInstanceController(instance);
    }

private:
    QString _uuid;
};

class ToolbarRelayPlugin : public ToolbarTestTool
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    ToolbarRelayPlugin()
        : ToolbarTestTool({"test.relay", "Relay", 0, 0, "iconProxy", "Relay needs a broker"})
    {
    }
    QStringList dragKeys() const override { return {QStringLiteral("BASIC_INSTANCE"), QStringLiteral("RELAY")}; }
};

class ToolbarDividerPlugin : public ToolbarTestTool
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    ToolbarDividerPlugin()
        : ToolbarTestTool({"test.divider", "Divider", 0, 1, "iconSplitter"})
    {
    }
    TarnelSystemViewPluginType::Value type() const override { return TarnelSystemViewPluginType::SPLITTER; }
};

class ToolbarProbePlugin : public ToolbarTestTool
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    ToolbarProbePlugin()
        : ToolbarTestTool({"test.probe", "Probe of every message that the agents send on the bus", 45, 0,
                           "iconObserver", "", true, "Probes", 1, 1})
    {
    }
};

class ToolbarTimerPlugin : public ToolbarTestTool
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    ToolbarTimerPlugin()
        : ToolbarTestTool({"test.timer", "Timer", 5, 0, "iconTimer", "", false})
    {
    }
};

class ToolbarStartPlugin : public ToolbarTestTool
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    ToolbarStartPlugin()
        : ToolbarTestTool({"test.start", "Start", 10, 0, "iconStart", "", false})
    {
    }
};

class ToolbarInspectorPlugin : public ToolbarTestTool
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    ToolbarInspectorPlugin()
        : ToolbarTestTool({"test.inspector", "Inspector", 40, 0, "iconObserver", "Inspector is experimental", true,
                           "Inspectors", 10, 2})
    {
    }
};

class ToolbarCheckerPlugin : public TarnelSystemViewGroupToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewGroupToolPlugin_iid)

public:
    ToolbarCheckerPlugin() { s_toolbarTestDescribe(this, {"test.checker", "Checker", 10, 1, "iconContainer"}); }
    QString uuid() const override { return QStringLiteral("test.checker"); }

protected:
    SystemViewGroupToolInstanceController* _createController(SystemViewGroupToolInstance* instance) override
    {
        return new SystemViewGroupToolInstanceController(instance);
    }
};

class ToolbarMixerPlugin : public TarnelSystemViewClassPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewClassPlugin_iid)

public:
    ToolbarMixerPlugin()
        : _class(QStringLiteral("test_class_type"), QStringLiteral("test-mixer-class"))
    {
        _class.setname(QStringLiteral("Mixer"));
        _class.setpackage(QStringLiteral("tests"));
        s_toolbarTestDescribe(this, {"", "Mixer", 1, 0, "iconTask"});
    }
    Class* classObject() const override { return const_cast<Class*>(&_class); }

protected:
    SystemViewClassInstanceController* _createController(SystemDocument*, SystemViewClassInstance*) override
    {
        return nullptr;
    }

private:
    Class _class;
};

Q_IMPORT_PLUGIN(ToolbarRelayPlugin)
Q_IMPORT_PLUGIN(ToolbarDividerPlugin)
Q_IMPORT_PLUGIN(ToolbarProbePlugin)
Q_IMPORT_PLUGIN(ToolbarTimerPlugin)
Q_IMPORT_PLUGIN(ToolbarStartPlugin)
Q_IMPORT_PLUGIN(ToolbarInspectorPlugin)
Q_IMPORT_PLUGIN(ToolbarCheckerPlugin)
Q_IMPORT_PLUGIN(ToolbarMixerPlugin)

// What the QML tests ask of the native side.
class ToolbarTest : public QObject
{
    Q_OBJECT

public:
    explicit ToolbarTest(QQmlEngine* engine)
        : _engine(engine)
    {
    }

    /// The loaded system-view plug-in named @p name, or null.
    Q_INVOKABLE QObject* plugin(const QString& name) const
    {
        for (BaseTarnelSystemViewPlugin* plugin : PluginManager::instance().systemViewPluginsAsReference()) {
            if (plugin->name() == name)
                return plugin;
        }
        return nullptr;
    }

    /// The engine's controls tooltip (a popup), once one was asked for.
    Q_INVOKABLE QObject* controlsTooltip() const
    {
        return qvariant_cast<QObject*>(_engine->property("__private__ZqControlsTooltip"));
    }

private:
    QQmlEngine* _engine;
};

class ToolbarSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_toolbar"));
        PluginManager::instance().initPlugins();
        PluginManager::instance().loadPlugins();
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        CanvasTestSupport::initEngine(engine);
        qmlRegisterSingletonType<ToolbarTest>("ToolbarTest", 1, 0, "ToolbarTest",
                                              [](QQmlEngine* qmlEngine, QJSEngine*) -> QObject* {
                                                  return new ToolbarTest(qmlEngine);
                                              });
    }

    void cleanupTestCase() { PluginManager::instance().unloadPlugins(); }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_toolbar, ToolbarSetup)

#include "tst_toolbar.moc"
