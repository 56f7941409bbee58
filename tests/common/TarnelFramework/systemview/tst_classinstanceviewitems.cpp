// Quick tests of the items of class instances, each loaded through the frame of its
// instance on a real view of the current document, with the real system view manager
// and undo stack.

#include <QtQuickTest/quicktest.h>

#include <TarnelFramework/document/library/conflict.h>
#include <TarnelFramework/document/views/systemviewbaseresizablegroupinstance.h>
#include <TarnelFramework/plugins/pluginmanager.h>

#include "canvasquicktestfixture.h"
#include "iotoolplugins.h"

Q_IMPORT_PLUGIN(IOToolObserverPlugin)
Q_IMPORT_PLUGIN(IOToolWriterPlugin)

/**
 * @brief The model edits that the items' tests need beyond the canvas fixture's.
 */
class ClassInstanceItemsFixture : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void setAgent(QObject* instance, bool agent)
    {
        qobject_cast<SystemViewClassInstance*>(instance)->setisAgent(agent);
    }

    /// Gives @p instance a difference from a running agent's definition, or takes it away.
    Q_INVOKABLE void setConflicted(QObject* instance, bool conflicted)
    {
        auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance);
        if (conflicted)
            classInstance->registerConflicts(QStringLiteral("agent-uuid"), {new Conflict()});
        else
            classInstance->clearConflictsForAgent(QStringLiteral("agent-uuid"));
    }

    Q_INVOKABLE void setContentScale(QObject* group, double scale)
    {
        qobject_cast<SystemViewBaseResizableGroupInstance*>(group)->setcontentScale(scale);
    }

    /// Lets the instances of @p instance's class have children, or not.
    Q_INVOKABLE void setClassCanHaveChildren(QObject* instance, bool value)
    {
        qobject_cast<SystemViewClassInstance*>(instance)->classObject()->setinstanceCanHaveChildren(value);
    }

    /// Gives the instances created afterwards of @p instance's class a trigger input and output.
    Q_INVOKABLE void setClassHasTriggers(QObject* instance, bool value)
    {
        qobject_cast<SystemViewClassInstance*>(instance)->classObject()->setinstanceHasTriggers(value);
    }

    Q_INVOKABLE int simulationDuration(QObject* instance) const
    {
        return qobject_cast<SystemViewClassInstance*>(instance)->simulationDuration();
    }

    Q_INVOKABLE void setName(QObject* instance, const QString& name)
    {
        qobject_cast<SystemViewClassInstance*>(instance)->setname(name);
    }

    Q_INVOKABLE void setSimulationActive(QObject* instance, bool active)
    {
        qobject_cast<SystemViewBaseInstance*>(instance)->setsimulationActive(active);
    }

    Q_INVOKABLE void setSize(QObject* instance, double width, double height)
    {
        qobject_cast<SystemViewBaseInstance*>(instance)->setsize(width, height);
    }

    /// Renames the class of @p instance (and of every instance of it).
    Q_INVOKABLE void setClassName(QObject* instance, const QString& name)
    {
        qobject_cast<SystemViewClassInstance*>(instance)->classObject()->setname(name);
    }

    Q_INVOKABLE void setComment(QObject* instance, const QString& comment)
    {
        qobject_cast<SystemViewClassInstance*>(instance)->setcomment(comment);
    }

    /// A splitter tool of the loaded splitter plug-in, at (x, y) in the current view.
    Q_INVOKABLE QObject* createSplitter(double x, double y)
    {
        SystemView* view = SystemDocumentHandler::instance().currentSystemView();
        SystemViewBaseInstance* splitter =
            view->createInstanceForTool(ReservedAgentAndToolFamilies::SPLITTER, QString(), true, {});
        if (splitter != nullptr) {
            splitter->setposition(QPointF(x, y));
            view->addInstance(splitter);
        }
        return splitter;
    }

    /// The tool instances directly inside @p group.
    Q_INVOKABLE QList<QObject*> toolsIn(QObject* group) const
    {
        QList<QObject*> tools;
        const QList<SystemViewBaseInstance*> children =
            qobject_cast<SystemViewBaseGroupInstance*>(group)->instancesByZOrder(false);
        for (SystemViewBaseInstance* child : children) {
            if (qobject_cast<SystemViewToolInstance*>(child) != nullptr)
                tools.append(child);
        }
        return tools;
    }

    Q_INVOKABLE QString toolUuid(QObject* tool) const
    {
        return qobject_cast<SystemViewToolInstance*>(tool)->toolUuid();
    }

    /// The IO @p name of any instance (a tool's IOs come from its controller).
    Q_INVOKABLE QObject* ioOf(QObject* instance, bool input, const QString& name) const
    {
        return qobject_cast<SystemViewBaseInstance*>(instance)->getIO(
            input ? SystemViewIOSubType::INPUT : SystemViewIOSubType::OUTPUT, name, false);
    }
};

class ClassInstanceViewItemsTestSetup : public CanvasQuickTestSetup
{
    Q_OBJECT

public:
    ClassInstanceViewItemsTestSetup()
        : CanvasQuickTestSetup("tst_classinstanceviewitems")
    {
    }

public slots:
    void applicationAvailable()
    {
        CanvasQuickTestSetup::applicationAvailable();
        // The observer and writer that IOs dropped on groups make.
        PluginManager::instance().initPlugins();
        PluginManager::instance().loadPlugins();
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        CanvasQuickTestSetup::qmlEngineAvailable(engine);
        static bool registered = false;
        if (!registered) {
            registered = true;
            QJSEngine::setObjectOwnership(&_itemsFixture, QJSEngine::CppOwnership);
            qmlRegisterSingletonInstance("CanvasQuickTest", 1, 0, "ItemsFixture", &_itemsFixture);
        }
    }

    void cleanupTestCase()
    {
        CanvasQuickTestSetup::cleanupTestCase();
        PluginManager::instance().unloadPlugins();
    }

private:
    ClassInstanceItemsFixture _itemsFixture;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_classinstanceviewitems, ClassInstanceViewItemsTestSetup)

#include "tst_classinstanceviewitems.moc"
