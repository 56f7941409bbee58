// Quick tests of the items of class instances, each loaded through the frame of its
// instance on a real view of the current document, with the real system view manager
// and undo stack.

#include <QtQuickTest/quicktest.h>

#include <TarnelFramework/document/views/systemviewbaseresizablegroupinstance.h>

#include "canvasquicktestfixture.h"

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

private:
    ClassInstanceItemsFixture _itemsFixture;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_classinstanceviewitems, ClassInstanceViewItemsTestSetup)

#include "tst_classinstanceviewitems.moc"
