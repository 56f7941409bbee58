// Quick tests of the actions bar and the shortcuts bar, with the canvas's types registered by
// the canvas test support. The actions come from the test's actions-factory plug-in and the
// shortcuts from two test shortcut plug-ins, all loaded by the plug-in manager; the QML
// reaches the view, its instances and the plug-in's actions through `fixture`.

#include <QPointer>
#include <QQmlContext>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtPlugin>
#include <QtQml/QQmlEngine>
#include <QtQuickTest/quicktest.h>
#include <memory>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/systemviewshortcutplugin.h>

#include "actionstestplugins.h"
#include "canvastestsupport.h"
#include "systemviewtestinstances.h"

class ActionsBarsFirstShortcutPlugin : public SystemViewShortcutPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SystemViewShortcutPlugin_iid)

public:
    ActionsBarsFirstShortcutPlugin()
    {
        setname(QStringLiteral("First"));
        setindexInList(0);
        setqmlItemUrl(QUrl(QStringLiteral("qrc:/actionsqml/FirstShortcut.qml")));
    }
};

class ActionsBarsSecondShortcutPlugin : public SystemViewShortcutPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SystemViewShortcutPlugin_iid)

public:
    ActionsBarsSecondShortcutPlugin()
    {
        setname(QStringLiteral("Second"));
        setindexInList(1);
        setqmlItemUrl(QUrl(QStringLiteral("qrc:/actionsqml/SecondShortcut.qml")));
    }
};

Q_IMPORT_PLUGIN(ActionsTestFactoryPlugin)
Q_IMPORT_PLUGIN(ActionsBarsFirstShortcutPlugin)
Q_IMPORT_PLUGIN(ActionsBarsSecondShortcutPlugin)

/// A view with three class instances, and the test plug-in's actions.
class ActionsBarsFixture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* view READ view CONSTANT)
    Q_PROPERTY(int factoryCalls READ factoryCalls)

public:
    ActionsBarsFixture()
    {
        for (const QString& name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
            auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), &_type);
            instance->setname(name);
            _view.addInstance(instance);
            _instances.append(instance);
        }
    }

    QObject* view() { return &_view; }
    int factoryCalls() const { return (_factory != nullptr) ? _factory->calls : 0; }
    void setfactory(ActionsTestFactoryPlugin* factory) { _factory = factory; }

    Q_INVOKABLE QObject* instance(int index) const { return _instances.value(index); }

    /// What the plug-in offers for the next selections (see ActionsTestFactoryPlugin).
    Q_INVOKABLE void setActions(const QVariantList& specs)
    {
        _factory->specs.clear();
        for (const QVariant& spec : specs)
            _factory->specs.append(spec.toMap());
    }

    /// Runs of the living actions named @p name.
    Q_INVOKABLE int runs(const QString& name) const
    {
        int total = 0;
        for (const QPointer<ActionsTestAction>& action : std::as_const(_factory->made))
            if ((action != nullptr) && (action->name() == name))
                total += action->runs;
        return total;
    }

    /// The context the last run of an action named @p name received.
    Q_INVOKABLE QObject* lastContext(const QString& name) const
    {
        for (const QPointer<ActionsTestAction>& action : std::as_const(_factory->made))
            if ((action != nullptr) && (action->name() == name) && (action->runs > 0))
                return action->lastContext;
        return nullptr;
    }

    /// Actions made so far and still alive.
    Q_INVOKABLE int livingActions() const
    {
        int count = 0;
        for (const QPointer<ActionsTestAction>& action : std::as_const(_factory->made))
            if (action != nullptr)
                ++count;
        return count;
    }

private:
    TestClassType _type{QStringLiteral("Pump")};
    SystemView _view{QStringLiteral("view-1"), QStringLiteral("View")};
    QList<SystemViewClassInstance*> _instances;
    ActionsTestFactoryPlugin* _factory = nullptr;
};

class ActionsBarsSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _settingsDir.path());
        QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_actionsbars"));
        // Running actions sends no usage report out of the machine.
        TarnelSettings::instance().setanalyticsEndpoint(QStringLiteral("http://127.0.0.1:9/matomo.php"));
        TarnelSettings::instance().setanalyticsTrackingEnabled(false);

        PluginManager::instance().initPlugins();
        PluginManager::instance().loadPlugins();
        _fixture = std::make_unique<ActionsBarsFixture>();
        for (SystemViewActionsFactoryPlugin* plugin :
             PluginManager::instance().systemViewActionsFactoryPluginsAsReference())
            if (auto* factory = qobject_cast<ActionsTestFactoryPlugin*>(plugin))
                _fixture->setfactory(factory);
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        CanvasTestSupport::initEngine(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("fixture"), _fixture.get());
    }

    void cleanupTestCase()
    {
        _fixture.reset();
        PluginManager::instance().unloadPlugins();
    }

private:
    QTemporaryDir _settingsDir;
    std::unique_ptr<ActionsBarsFixture> _fixture;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_actionsbars, ActionsBarsSetup)

#include "tst_actionsbars.moc"
