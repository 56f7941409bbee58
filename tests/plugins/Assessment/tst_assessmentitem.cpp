// Quick test of the item of "Assessment UI" instances, loaded from the ScorePanel plug-in
// through the frame of its instance on a real view of the current document.

#include <QtQuickTest/quicktest.h>

#include <TarnelFramework/document/views/systemviewbaseresizablegroupinstance.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelsystemviewclassplugin.h>

#include "canvasquicktestfixture.h"

/**
 * @brief Instances of the plug-in's class on the current view, and the agent IOs and
 * scales the test needs.
 */
class AssessmentItemFixture : public QObject
{
    Q_OBJECT

public:
    /// An "Assessment UI" instance of the current view, inside @p parentGroup when given.
    Q_INVOKABLE QObject* createUiInstance(QObject* parentGroup = nullptr)
    {
        SystemDocument* document = SystemDocumentHandler::instance().document();
        TarnelSystemViewClassPlugin* plugin =
            PluginManager::instance().getSystemViewClassPlugin(ReservedAgentAndToolFamilies::ASSESSMENT_UI_CLASS_UUID);
        SystemView* view = document->currentSystemView();
        SystemViewClassInstance* instance = view->createInstanceFromClassPlugin(document, plugin, QString(), {});
        view->addInstance(instance, qobject_cast<SystemViewBaseGroupInstance*>(parentGroup));
        return instance;
    }

    Q_INVOKABLE void addAgentInput(QObject* instance, const QString& name)
    {
        auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance);
        classInstance->addAgentIO(classInstance->createAgentIO(IOType::INPUT, name, IOValueType::INTEGER), -1);
    }

    /// Lets the instances of @p instance's class have children.
    Q_INVOKABLE void letClassHaveChildren(QObject* instance)
    {
        qobject_cast<SystemViewClassInstance*>(instance)->classObject()->setinstanceCanHaveChildren(true);
    }

    Q_INVOKABLE void setContentScale(QObject* group, double scale)
    {
        qobject_cast<SystemViewBaseResizableGroupInstance*>(group)->setcontentScale(scale);
    }

    Q_INVOKABLE void setSize(QObject* instance, double width, double height)
    {
        qobject_cast<SystemViewBaseInstance*>(instance)->setsize(width, height);
    }
};

class AssessmentItemTestSetup : public CanvasQuickTestSetup
{
    Q_OBJECT

public:
    AssessmentItemTestSetup()
        : CanvasQuickTestSetup("tst_assessmentitem")
    {
    }

public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        CanvasQuickTestSetup::qmlEngineAvailable(engine);
        static bool registered = false;
        if (!registered) {
            registered = true;
            PluginManager& manager = PluginManager::instance();
            manager.addPluginPath(QStringLiteral(ASSESSMENT_PLUGIN_DIR));
            manager.initPlugins();
            manager.loadPlugins();
            QJSEngine::setObjectOwnership(&_assessment, QJSEngine::CppOwnership);
            qmlRegisterSingletonInstance("AssessmentItemTest", 1, 0, "AssessmentFixture", &_assessment);
        }
    }

private:
    AssessmentItemFixture _assessment;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_assessmentitem, AssessmentItemTestSetup)

#include "tst_assessmentitem.moc"
