// Quick tests of the items of the Start and End tools on the canvas. The two plug-ins
// are loaded from the build's plug-in folder through the plug-in manager; their
// instances live in a real view of the handler's document and show through the
// canvas's instance frames, driven with real mouse events and drags.

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtPlugin>
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include <QtQuickTest/quicktest.h>

#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemsimulationcontext.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewtriggerio.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "canvastestsupport.h"

namespace {
const char* const s_simulationtoolitems_dataTool = "test.simulation-data-tool";
} // namespace

// A tool of the test with one data output and no trigger.
class SimulationToolItemsDataController : public SystemViewToolInstanceController
{
    Q_OBJECT

public:
    explicit SimulationToolItemsDataController(SystemViewToolInstance* instance)
        : SystemViewToolInstanceController(instance)
    {
        createOutput(QStringLiteral("out"), IOValueType::INTEGER);
    }
};

class SimulationToolItemsDataPlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    SimulationToolItemsDataPlugin() { setname(QStringLiteral("Data tool")); }
    QString uuid() const override { return QString::fromLatin1(s_simulationtoolitems_dataTool); }

protected:
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override
    {
        return new SimulationToolItemsDataController(instance);
    }
};

Q_IMPORT_PLUGIN(SimulationToolItemsDataPlugin)

/**
 * @brief The model side of the QML tests: a fresh document per test, tool instances
 * of its current view, their IOs and simulation contexts, links and the undo stack.
 */
class SimulationToolItemsFixture : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void reset()
    {
        UndoRedo::instance().clear();
        SystemViewManager::instance().clearAll();
        SystemDocumentHandler::instance().clearCurrentDocument();
        SystemDocumentHandler::instance().setdocument(SystemDocumentHandler::instance().createEmptySystemDocument());
    }

    /// A new instance of the tool @p toolUuid at (x, y), or null without a plug-in.
    Q_INVOKABLE QObject* addTool(const QString& toolUuid, double x, double y)
    {
        SystemViewBaseInstance* instance = _view()->createInstanceForTool(toolUuid, QString(), true, {});
        if (instance == nullptr)
            return nullptr;
        instance->setposition(QPointF(x, y));
        _view()->addInstance(instance);
        return instance;
    }

    Q_INVOKABLE QObject* dataOutput(QObject* instance) const
    {
        return qobject_cast<SystemViewToolInstance*>(instance)->controller()->getOutput(QStringLiteral("out"), false);
    }

    Q_INVOKABLE QString contextId(QObject* io) const
    {
        return qobject_cast<SystemViewBaseIO*>(io)->currentSimulationContext().uuid();
    }

    Q_INVOKABLE void select(QObject* instance)
    {
        SystemViewManager::instance().selectInstance(qobject_cast<SystemViewBaseInstance*>(instance));
    }

    Q_INVOKABLE void unselectAll() { SystemViewManager::instance().unselectAllInAllViews(); }

    Q_INVOKABLE int linkCount() const { return static_cast<int>(_view()->links().size()); }
    Q_INVOKABLE int undoCount() const { return UndoRedo::instance().count(); }
    Q_INVOKABLE void undo() { UndoRedo::instance().undo(); }

private:
    static SystemView* _view() { return SystemDocumentHandler::instance().document()->currentSystemView(); }
};

class SimulationToolItemsSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        CanvasTestSupport::prepareApplicationWithPlugins(_settingsDir.path(), QStringLiteral("tst_simulationtoolitems"),
                                                         QStringLiteral(SIMULATIONTOOLS_PLUGIN_DIR));
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        CanvasTestSupport::initEngine(engine);
        static bool registered = false;
        if (!registered) {
            registered = true;
            QJSEngine::setObjectOwnership(&_fixture, QJSEngine::CppOwnership);
            qmlRegisterSingletonInstance("SimulationToolsTest", 1, 0, "Fixture", &_fixture);
        }
    }

    void cleanupTestCase() { CanvasTestSupport::cleanUpApplicationWithPlugins(); }

private:
    QTemporaryDir _settingsDir;
    SimulationToolItemsFixture _fixture;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_simulationtoolitems, SimulationToolItemsSetup)

#include "tst_simulationtoolitems.moc"
