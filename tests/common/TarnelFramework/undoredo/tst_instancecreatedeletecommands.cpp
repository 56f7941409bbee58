// Deleting an instance with its subtree and converting a class instance into a
// container, each pushed with its link deletions in one macro, as the document
// handler does.

#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <QtPlugin>

#include <TarnelFramework/document/system/library.h>
#include <TarnelFramework/document/system/systemview.h>
#include <TarnelFramework/document/system/systemviewclassinstance.h>
#include <TarnelFramework/document/system/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/system/systemviewgrouptoolinstancecontroller.h>
#include <TarnelFramework/document/system/systemviewlink.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/systemdocumenthandler.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelsystemviewgrouptoolplugin.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/instance_createdelete_commands.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/link_commands.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "../systemview/systemviewtestinstances.h"

class CreateDeleteContainerController : public SystemViewGroupToolInstanceController
{
    Q_OBJECT

public:
    using SystemViewGroupToolInstanceController::SystemViewGroupToolInstanceController;
};

/// The container tool, served as a static plug-in.
class CreateDeleteContainerPlugin : public TarnelSystemViewGroupToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewGroupToolPlugin_iid)

public:
    CreateDeleteContainerPlugin() { setname(QStringLiteral("Container")); }
    QString uuid() const override { return ReservedAgentAndToolFamilies::CONTAINER; }

protected:
    SystemViewGroupToolInstanceController* _createController(SystemViewGroupToolInstance* instance) override
    {
        return new CreateDeleteContainerController(instance);
    }
};

Q_IMPORT_PLUGIN(CreateDeleteContainerPlugin)

class TestInstanceCreateDeleteCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void deletingAGroupAndUndoing();
    void conversionOnlyOfClassInstances();
    void conversionKeepsChildrenAndContainerUuid();

private:
    static UndoRedo& stack() { return UndoRedo::instance(); }

    SystemViewClassInstance* make(const QString& name, SystemViewBaseGroupInstance* parent = nullptr)
    {
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), _type);
        instance->setname(name);
        instance->setposition(5, 5);
        _view->addInstance(instance, parent);
        return instance;
    }
    SystemViewLink* link(SystemViewBaseInstance* a, SystemViewBaseInstance* b)
    {
        return _view->createLink(a, a->getOutput(QStringLiteral("out")), b, b->getInput(QStringLiteral("in")));
    }
    /// The handler's order: the instance command built first, links deleted last to first, then the instance.
    template <typename Command>
    void pushWithLinkDeletions(SystemViewBaseInstance* instance, const QString& text)
    {
        auto* command = new Command(instance);
        QList<SystemViewLink*> links = _view->getLinksForInstanceAndDescendants(instance);
        stack().beginMacro(text);
        for (auto it = links.crbegin(); it != links.crend(); ++it)
            stack().push(new DeleteLinkCommand(_view, *it));
        stack().push(command);
        stack().endMacro();
    }
    int linkCount() const { return static_cast<int>(_view->links().size()); }

    TestClassType* _type = nullptr;
    SystemView* _view = nullptr;
};

void TestInstanceCreateDeleteCommands::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_instancecreatedeletecommands"));
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
    QVERIFY(PluginManager::instance().getSystemViewToolPlugin(ReservedAgentAndToolFamilies::CONTAINER));
}

void TestInstanceCreateDeleteCommands::cleanupTestCase()
{
    PluginManager::instance().unloadPlugins();
}

void TestInstanceCreateDeleteCommands::init()
{
    stack().clear();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.setdocument(handler.createEmptySystemDocument());
    _type = new TestClassType(QStringLiteral("Pump"));
    _type->addIO(IOType::INPUT, QStringLiteral("in"));
    _type->addIO(IOType::OUTPUT, QStringLiteral("out"));
    handler.document()->library()->addClass(_type);
    _view = handler.document()->currentSystemView();
    QVERIFY(_view != nullptr);
}

void TestInstanceCreateDeleteCommands::cleanup()
{
    stack().clear();
    SystemDocumentHandler::instance().clearCurrentDocument();
    _type = nullptr;
    _view = nullptr;
}

void TestInstanceCreateDeleteCommands::deletingAGroupAndUndoing()
{
    SystemViewClassInstance* outside = make(QStringLiteral("outside"));
    SystemViewClassInstance* group = make(QStringLiteral("group"));
    SystemViewClassInstance* child = make(QStringLiteral("child"), group);
    SystemViewClassInstance* grandChild = make(QStringLiteral("grandChild"), child);
    SystemViewClassInstance* sibling = make(QStringLiteral("sibling"), group);
    child->setposition(12, 34);
    grandChild->setposition(7, 9);
    child->setz(3);
    sibling->setz(1);
    QCOMPARE(child->z(), 3.0);
    QVERIFY(link(outside, group) && link(child, sibling) && link(grandChild, outside));
    const int linksBefore = linkCount();
    QCOMPARE(linksBefore, 3);

    struct Saved
    {
        QString uuid;
        QString parentUuid;
        QPointF position;
        double z;
    };
    QList<Saved> saved;
    for (SystemViewBaseInstance* instance : QList<SystemViewBaseInstance*>{group, child, grandChild, sibling})
        saved.append({instance->uuid(), instance->parentGroup()->uuid(), instance->position(), instance->z()});

    pushWithLinkDeletions<DeleteInstanceCommand>(group, QStringLiteral("Delete instance and related links"));
    QCOMPARE(linkCount(), 0);
    for (const Saved& entry : saved)
        QVERIFY(_view->getInstanceByUuid(entry.uuid) == nullptr);

    stack().undo();
    QCOMPARE(linkCount(), linksBefore);
    for (const Saved& entry : saved) {
        SystemViewBaseInstance* instance = _view->getInstanceByUuid(entry.uuid);
        QVERIFY2(instance != nullptr, qPrintable(entry.uuid));
        QCOMPARE(instance->parentGroup()->uuid(), entry.parentUuid);
        QCOMPARE(instance->position(), entry.position);
        if (entry.uuid == saved.first().uuid)
            QCOMPARE(instance->z(), entry.z);
    }
    // Inside groups, the writer keeps the stacking order of the children.
    QVERIFY(_view->getInstanceByUuid(saved.at(1).uuid)->z() > _view->getInstanceByUuid(saved.at(3).uuid)->z());

    stack().redo();
    QCOMPARE(linkCount(), 0);
    QVERIFY(_view->getInstanceByUuid(saved.first().uuid) == nullptr);
    QVERIFY(_view->getInstanceByUuid(outside->uuid()) != nullptr);
}

void TestInstanceCreateDeleteCommands::conversionOnlyOfClassInstances()
{
    auto* plain = new TestInstance();
    _view->addInstance(plain);
    ConvertInstanceIntoContainerCommand onTool(plain);
    QVERIFY(onTool.isObsolete());

    auto* orphanType = new TestClassType(QStringLiteral("Gone"));
    SystemViewClassInstance* orphan = new SystemViewClassInstance(TarnelUtils::generateUUID(), orphanType);
    _view->addInstance(orphan);
    delete orphanType;
    QVERIFY(orphan->classObject() == nullptr);
    ConvertInstanceIntoContainerCommand onOrphan(orphan);
    QVERIFY(onOrphan.isObsolete());
}

void TestInstanceCreateDeleteCommands::conversionKeepsChildrenAndContainerUuid()
{
    SystemViewClassInstance* outside = make(QStringLiteral("outside"));
    SystemViewClassInstance* pump = make(QStringLiteral("pump"));
    pump->setposition(100, 80);
    SystemViewClassInstance* a = make(QStringLiteral("a"), pump);
    SystemViewClassInstance* b = make(QStringLiteral("b"), pump);
    SystemViewClassInstance* nested = make(QString(), pump);
    SystemViewClassInstance* deep = make(QStringLiteral("deep"), nested);
    QVERIFY(link(a, b) && link(outside, pump));
    const QString pumpUuid = pump->uuid();
    const QStringList childUuids{a->uuid(), b->uuid(), nested->uuid(), deep->uuid()};

    // Inside a group, an unnamed instance: the opacity of a nested container and the class's name.
    auto* inner = new ConvertInstanceIntoContainerCommand(nested);
    QCOMPARE(inner->fillOpacity(), 0.15);
    delete inner;

    pushWithLinkDeletions<ConvertInstanceIntoContainerCommand>(pump, QStringLiteral("Convert instance into container"));
    QVERIFY(_view->getInstanceByUuid(pumpUuid) == nullptr);
    auto* container = qobject_cast<SystemViewGroupToolInstance*>(_view->rootInstance()->instancesAsReference().toList().last());
    QVERIFY(container != nullptr);
    const QString containerUuid = container->uuid();
    QCOMPARE(container->name(), QStringLiteral("pump"));
    QCOMPARE(container->data().value(QStringLiteral("fillOpacity")).toDouble(), 0.08);
    for (const QString& uuid : childUuids)
        QVERIFY2(_view->getInstanceByUuid(uuid) != nullptr, qPrintable(uuid));
    QCOMPARE(_view->getInstanceByUuid(childUuids.at(0))->parentGroup(), container);

    stack().undo();
    QVERIFY(_view->getInstanceByUuid(containerUuid) == nullptr);
    QVERIFY(qobject_cast<SystemViewClassInstance*>(_view->getInstanceByUuid(pumpUuid)) != nullptr);
    QCOMPARE(linkCount(), 2);
    QCOMPARE(_view->getInstanceByUuid(childUuids.at(3))->parentGroup()->uuid(), childUuids.at(2));

    // Later commands refer to the container by UUID: a redo brings it back under that UUID.
    stack().redo();
    QVERIFY(_view->getInstanceByUuid(containerUuid) != nullptr);
}

QTEST_MAIN(TestInstanceCreateDeleteCommands)
#include "tst_instancecreatedeletecommands.moc"
