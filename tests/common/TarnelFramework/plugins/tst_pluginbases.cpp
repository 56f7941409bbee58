/*
 * Exercises plug-in base classes, plug-in groups and the proxy models that filter and sort them.
 * Small demo subclasses supply fixed answers, and the tests read these back together with what the
 * base classes add. For the proxies, a test fills a source model with pointers to its own local
 * objects, attaches a proxy and turns the visible rows into strings for comparison. Two
 * process-wide objects are shared by the tests: the system document handler, whose document
 * cleanup() clears after each test, and the network configuration, whose port is put back by the
 * test that changes it.
 */
#include <QAbstractItemModel>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/package.h>
#include <TarnelFramework/document/library/requirement.h>
#include <TarnelFramework/document/library/requirementpackage.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/plugins/abstracttarnelmoduleplugin.h>
#include <TarnelFramework/plugins/basetarnellibrarycontroller.h>
#include <TarnelFramework/plugins/qmlsortfiltertarnelextensionpluginsinextensionsmenu.h>
#include <TarnelFramework/plugins/qmlsortfiltertarnelextensionpluginsinextensionsshortcutsbar.h>
#include <TarnelFramework/plugins/qmlsortfiltertarnelsystemviewplugingroupsatfirstlevel.h>
#include <TarnelFramework/plugins/qmlsortfiltertarnelsystemviewpluginsandgroupsingroup.h>
#include <TarnelFramework/plugins/tarnelclassplugin.h>
#include <TarnelFramework/plugins/tarnellibraryqmlplugin.h>
#include <TarnelFramework/plugins/tarnellibraryqwidgetplugin.h>
#include <TarnelFramework/plugins/tarnelrequirementplugin.h>
#include <TarnelFramework/plugins/tarnelsystemviewclasspluginattachedtotarnel.h>
#include <TarnelFramework/plugins/tarnelsystemviewgrouptoolplugin.h>
#include <TarnelFramework/plugins/tarnelsystemviewpluginsgroup.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>

namespace {

class DemoClassPlugin : public TarnelClassPlugin
{
    Q_OBJECT
public:
    QString uuid() const override { return QStringLiteral("demo.class"); }
    QString name() const override { return QStringLiteral("Demo classes"); }
    QUrl getPackageViewItemUrl() const override { return {}; }
    QUrl getClassViewItemUrl() const override { return {}; }
    // The parameter hides the method of the same name, so this-> is needed to reach the plug-in's
    // own uuid. The plug-in's uuid goes first and the requested one second; created->uuid() later
    // returns the second. Nothing here keeps the new object, so the caller has to own it.
    Class* createClass(const QString& uuid) const override { return new Class(this->uuid(), uuid); }
    Package* createPackage(const QString& uuid) const override
    {
        return new Package(this->uuid(), uuid, QStringLiteral("pkg"));
    }
};

class DemoRequirementPlugin : public TarnelRequirementPlugin
{
    Q_OBJECT
public:
    QString uuid() const override { return QStringLiteral("demo.requirement"); }
    QString name() const override { return QStringLiteral("Demo requirements"); }
    Requirement* createRequirement(const QString& uuid) const override { return new Requirement(this->uuid(), uuid); }
    RequirementPackage* createRequirementPackage(const QString& uuid) const override
    {
        return new RequirementPackage(this->uuid(), uuid);
    }
};

// A controller whose hooks do nothing. The inherited constructors pass isPrimaryWindow and
// leftPanelVisible straight to the base, so what the tests read back is base class behaviour.
class DemoController : public BaseTarnelLibraryController
{
    Q_OBJECT
public:
    using BaseTarnelLibraryController::BaseTarnelLibraryController;
    void open(QObject*, const QVariantList&) override {}
    void aboutToBeReplaced() override {}
    void aboutToBeDeleted() override {}
};

// One body serves both the QML and the widget base. It carries no Q_OBJECT, because moc does not
// support class templates; the meta-object, and with it the "type" property, is therefore the one
// of Base.
template<typename Base>
class DemoLibraryPlugin : public Base
{
public:
    QString uuid() override { return QStringLiteral("demo.library"); }
    bool canOpen(QObject*, const QVariantList&) override { return false; }
    BaseTarnelLibraryController* createController(bool isPrimaryWindow, bool leftPanelVisible) override
    {
        return new DemoController(isPrimaryWindow, leftPanelVisible);
    }
};

// Adds the widget factory to the shared template. The QML variant is instantiated directly from
// the template and needs no such method. The null widget is enough because the tests ask this
// plug-in only for its type and a controller.
class DemoQWidgetLibraryPlugin : public DemoLibraryPlugin<TarnelLibraryQWidgetPlugin>
{
public:
    QWidget* createWidget(BaseTarnelLibraryController*, QWidget*) override { return nullptr; }
};

class DemoToolPlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT
public:
    // The defaults put a tool at index 0 of group 1. systemViewPluginDefaults() reads exactly
    // these two values from a tool made without arguments, so changing a default here breaks that
    // test. Tools made from this class share one uuid and are told apart by name.
    explicit DemoToolPlugin(const QString& name = QString(), int index = 0, uint group = 1)
    {
        setname(name);
        settoolbarIndexInGroup(index);
        settoolbarGroup(group);
    }
    QString uuid() const override { return QStringLiteral("demo.tool"); }
    void openUrls(SystemViewBaseInstance*, const QList<QUrl>&) override {}

protected:
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override
    {
        return new SystemViewToolInstanceController(instance);
    }
};

class DemoGroupToolPlugin : public TarnelSystemViewGroupToolPlugin
{
    Q_OBJECT
public:
    QString uuid() const override { return QStringLiteral("demo.group"); }

protected:
    SystemViewGroupToolInstanceController* _createController(SystemViewGroupToolInstance* instance) override
    {
        return new SystemViewGroupToolInstanceController(instance);
    }
};

// Owns the class it describes as a plain member. Its uuid(), className() and package() are not
// overridden here, yet the tests find the values set on _class in them, so the base takes them
// from classObject().
class DemoAttachedPlugin : public TarnelSystemViewClassPluginAttachedToTarnel
{
    Q_OBJECT
public:
    explicit DemoAttachedPlugin(const QString& executable)
        : _class(QStringLiteral("demo.class"), QStringLiteral("0A1B2C3D"))
    {
        defaultExecutablePath = executable;
        _class.setname(QStringLiteral("Recorder"));
        _class.setpackage(QStringLiteral("tools.recording"));
        // Makes the plug-in report the AGENT_INSTANCE drag key and willCreateAgentInstance(). It
        // does not yet make the instance a pure agent; that only holds after configure().
        _class.setinstanceIsAgentByDefault(true);
    }
    // Inside a const method the member _class is const, while the signature asks for a mutable
    // pointer, hence the cast. The pointer refers to a member, so it must not be deleted and is
    // valid only as long as the plug-in lives.
    Class* classObject() const override { return const_cast<Class*>(&_class); }
    void openUrls(SystemViewBaseInstance*, const QList<QUrl>&) override {}
    // Lets a test run the configuration step by itself and repeat it, to see which changes it
    // makes the first time and that it makes none the second time.
    void configure() { _configureClass(&_class); }

protected:
    SystemViewClassInstanceController* _createController(SystemDocument*, SystemViewClassInstance*) override
    {
        return nullptr;
    }

private:
    Class _class;
};

// An extension whose label, menu flag, shortcut flag and shortcut index are chosen per object. The
// label doubles as the uuid, so two objects with the same label would also share their uuid.
class DemoExtension : public AbstractTarnelModulePlugin
{
    Q_OBJECT
public:
    DemoExtension(const QString& label, bool inMenu, bool shortcut, qint64 shortcutIndex)
    {
        setmodulesMenuLabel(label);
        setisInModulesMenu(inMenu);
        sethasShortcut(shortcut);
        setshortcutIndex(shortcutIndex);
    }
    QString uuid() const override { return modulesMenuLabel(); }

protected:
    AbstractTarnelModuleViewInstance* _createViewInstance(bool) override { return nullptr; }
};

// Turns the rows of a proxy, in the order shown, into comparable strings: "group 6" for a group,
// "beta:3" for an extension with shortcut index 3, and the bare name property for anything else,
// such as a tool.
QStringList s_pluginBasesRowNames(const QAbstractItemModel& model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
    {
        // The cast is unchecked, so the model passed in must be a ZqSortFilterProxyModel. Handing
        // over the source model itself would be undefined behaviour. The row counts in the proxy,
        // not in the source, which is why the result reflects filtering and sorting.
        QObject* item = static_cast<const ZqSortFilterProxyModel&>(model).get(row);
        if (auto* group = qobject_cast<TarnelSystemViewPluginsGroup*>(item))
            names.append(QStringLiteral("group %1").arg(group->uuid()));
        else if (auto* extension = qobject_cast<AbstractTarnelModulePlugin*>(item))
            names.append(QStringLiteral("%1:%2").arg(extension->modulesMenuLabel()).arg(extension->shortcutIndex()));
        else
            names.append(item->property("name").toString());
    }
    return names;
}

} // namespace

class TestPluginBases : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function, also when a check failed and left the function
    // early. A document installed by one test therefore does not become the starting state of the
    // next.
    void cleanup() { SystemDocumentHandler::instance().clearCurrentDocument(); }

    void libraryPluginTypeAndTypePlugins()
    {
        QCOMPARE(TarnelLibraryPluginType::instance().allValues(),
                 (QList<TarnelLibraryPluginType::Value>{TarnelLibraryPluginType::QML, TarnelLibraryPluginType::QWIDGET}));
        bool ok = false;
        QCOMPARE(TarnelLibraryPluginType::safeEnumFromKey(QStringLiteral("QWIDGET"), TarnelLibraryPluginType::QML, &ok),
                 TarnelLibraryPluginType::QWIDGET);
        QVERIFY(ok);
        // Must come before the loop that provokes the warning. Qt Test fails the function if the
        // announced message never arrives, so this also proves that a key differing only in case,
        // "Qwidget" for "QWIDGET", is reported.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\"Qwidget\".*does not exist")));
        for (const QString& key : {QString(), QStringLiteral("Qwidget")})
        {
            // An unknown key yields the fallback passed in, here QML, and sets ok to false. ok is
            // still true from the successful lookup above, so the first pass shows that it is
            // really written and not just left alone.
            QCOMPARE(TarnelLibraryPluginType::safeEnumFromKey(key, TarnelLibraryPluginType::QML, &ok),
                     TarnelLibraryPluginType::QML);
            QVERIFY(!ok);
        }

        DemoClassPlugin classPlugin;
        QObject* classObject = &classPlugin;
        // The cast starts from a plain QObject pointer, the form in which Qt's plug-in loader
        // delivers an instance. It only succeeds when the class has declared the interface to the
        // meta-object system; inheriting it in C++ would not be enough.
        auto* classInterface = qobject_cast<TarnelClassPluginInterface*>(classObject);
        QVERIFY(classInterface != nullptr);
        QCOMPARE(classObject->property("uuid").toString(), classInterface->uuid());
        QCOMPARE(classObject->property("name").toString(), QStringLiteral("Demo classes"));
        // For an unknown name indexOfProperty() gives -1 and the resulting invalid property is not
        // constant, so this line fails both when the property is missing and when it is merely not
        // declared constant.
        QVERIFY(classPlugin.metaObject()->property(classPlugin.metaObject()->indexOfProperty("uuid")).isConstant());
        std::unique_ptr<Class> created(classInterface->createClass(QStringLiteral("fixed-uuid")));
        QCOMPARE(created->uuid(), QStringLiteral("fixed-uuid"));

        DemoRequirementPlugin requirementPlugin;
        QObject* requirementObject = &requirementPlugin;
        auto* requirementInterface = qobject_cast<TarnelRequirementPluginInterface*>(requirementObject);
        QVERIFY(requirementInterface != nullptr);
        QCOMPARE(requirementObject->property("uuid").toString(), QStringLiteral("demo.requirement"));
        QCOMPARE(requirementObject->property("name").toString(), requirementInterface->name());
        QVERIFY(requirementPlugin.metaObject()->property(requirementPlugin.metaObject()->indexOfProperty("name")).isConstant());
    }

    void libraryPluginsAndController()
    {
        DemoLibraryPlugin<TarnelLibraryQMLPlugin> qmlPlugin;
        DemoQWidgetLibraryPlugin widgetPlugin;
        QCOMPARE(qmlPlugin.type(), TarnelLibraryPluginType::QML);
        QCOMPARE(widgetPlugin.type(), TarnelLibraryPluginType::QWIDGET);
        QCOMPARE(widgetPlugin.property("type").toInt(), int(TarnelLibraryPluginType::QWIDGET));

        // The two flags are given opposite values, so a factory or constructor that swapped them
        // would be noticed by the next two checks.
        std::unique_ptr<BaseTarnelLibraryController> controller(qmlPlugin.createController(false, true));
        QVERIFY(!controller->isPrimaryWindow());
        QVERIFY(controller->leftPanelVisible());
        QSignalSpy widthSpy(controller.get(), &BaseTarnelLibraryController::leftPanelWidthChanged);
        // Three calls, one signal: 0 on a fresh controller and the second 240 count as no change.
        // A setter that emitted regardless would make bindings on the width run for nothing.
        controller->setleftPanelWidth(0);
        QCOMPARE(widthSpy.count(), 0);
        controller->setleftPanelWidth(240);
        controller->setleftPanelWidth(240);
        QCOMPARE(widthSpy.count(), 1);

        SystemDocumentHandler& handler = SystemDocumentHandler::instance();
        QCOMPARE(controller->systemName(), QString());
        QSignalSpy nameSpy(controller.get(), &BaseTarnelLibraryController::systemNameChanged);
        // The document gets its name before it is installed, so the controller has to pick up a
        // name that already exists and cannot rely on a later change of name alone.
        SystemDocument* document = handler.createEmptySystemDocument();
        document->setname(QStringLiteral("Plant"));
        handler.setdocument(document);
        // Installing a document may raise the signal more than once, so only a minimum is required
        // here. The spy is then cleared, which lets the following rename be counted exactly.
        QVERIFY(nameSpy.count() >= 1);
        QCOMPARE(controller->systemName(), QStringLiteral("Plant"));

        nameSpy.clear();
        document->setname(QStringLiteral("Plant 2"));
        QCOMPARE(nameSpy.count(), 1);
        QCOMPARE(controller->systemName(), QStringLiteral("Plant 2"));

        // A controller made while a document is open follows it from the start.
        std::unique_ptr<BaseTarnelLibraryController> late(widgetPlugin.createController(true, false));
        // The spy is attached after construction, so signals raised while the controller was being
        // built are not counted. The single one expected comes from the rename to "Plant 3".
        QSignalSpy lateSpy(late.get(), &BaseTarnelLibraryController::systemNameChanged);
        document->setname(QStringLiteral("Plant 3"));
        QCOMPARE(lateSpy.count(), 1);
        QCOMPARE(late->systemName(), QStringLiteral("Plant 3"));
    }

    // Fixes what a plug-in reports before anybody changes it, for a plain tool, a group tool and a
    // class plug-in. The group index and group number of the tool come from its constructor
    // arguments, not from the base.
    void systemViewPluginDefaults()
    {
        DemoToolPlugin tool;
        QCOMPARE(tool.type(), TarnelSystemViewPluginType::TOOL);
        QCOMPARE(tool.objectName(), QStringLiteral("SystemViewPlugin"));
        QVERIFY(tool.isInToolbar());
        QVERIFY(tool.isUsableInPatterns());
        QCOMPARE(tool.toolbarGroup(), 1u);
        QCOMPARE(tool.toolbarIndexInGroup(), 0);
        QVERIFY(!tool.canBeLocked());
        QVERIFY(!tool.canDisplayName());
        QVERIFY(tool.data().isEmpty());
        QCOMPARE(tool.dragKeys(), QStringList{QStringLiteral("BASIC_INSTANCE")});
        QCOMPARE(tool.property("dragKeys").toStringList(), QStringList{QStringLiteral("BASIC_INSTANCE")});
        QVERIFY(!tool.canOpenUrl(QUrl::fromLocalFile(QStringLiteral("/tmp/a.wav"))));
        QVERIFY(!tool.willCreateAgentInstance());
        QVERIFY(!tool.definesToolbarGroup());

        DemoGroupToolPlugin groupTool;
        QCOMPARE(groupTool.type(), TarnelSystemViewPluginType::GROUP_TOOL);
        // The demo group tool does not override openUrls(), so this runs the inherited one with no
        // instance and one URL. There is nothing to compare; the call just has to return.
        groupTool.openUrls(nullptr, {QUrl(QStringLiteral("file:///tmp/x"))});

        DemoAttachedPlugin attached(QStringLiteral("/usr/lib/orv/recorder"));
        QCOMPARE(attached.type(), TarnelSystemViewPluginType::CLASS);
        QVERIFY(attached.canOpenLibrary());
        QVERIFY(attached.canOpenPalette());
        QCOMPARE(attached.uuid(), QStringLiteral("0A1B2C3D"));
        QCOMPARE(attached.className(), QStringLiteral("Recorder"));
        QCOMPARE(attached.package(), QStringLiteral("tools.recording"));
        QCOMPARE(attached.dragKeys(), QStringList{QStringLiteral("AGENT_INSTANCE")});
        QVERIFY(attached.willCreateAgentInstance());
        QVERIFY(!attached.willCreatePureAgentInstance());

        Class* myClass = attached.classObject();
        // The spies watch the object inside the plug-in, because classObject() returns the address
        // of the member that configure() works on.
        QSignalSpy agentSpy(myClass, &Class::instanceIsAgentByDefaultChanged);
        QSignalSpy changeSpy(myClass, &Class::instanceCanChangeIsAgentChanged);
        QSignalSpy childrenSpy(myClass, &Class::instanceCanHaveChildrenChanged);
        attached.configure();
        QVERIFY(attached.willCreatePureAgentInstance());
        QVERIFY(!myClass->instanceCanHaveChildren());
        // The sum over three spies fixes how many signals configuring raises, not which ones.
        // instanceIsAgentByDefault was already true from the constructor. The repeated call below
        // must leave the sum at 2, which shows that configuring an already configured class
        // changes nothing.
        QCOMPARE(agentSpy.count() + changeSpy.count() + childrenSpy.count(), 2);
        attached.configure();
        QCOMPARE(agentSpy.count() + changeSpy.count() + childrenSpy.count(), 2);
    }

    // Qt Test pairs this with attachmentTest() by the _data suffix. Each row gives a default path,
    // the command line of a running program and the expected answer, with port 7000 asked for
    // throughout.
    void attachmentTest_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<bool>("matches");

        const QString recorder = QStringLiteral("/usr/lib/orv/recorder");
        QTest::newRow("short option") << recorder << QStringLiteral("/usr/lib/orv/recorder -p 7000") << true;
        // Quotes around the program are removed before comparing, the long option counts like -p,
        // and neither a stray word nor an unknown option spoils the match.
        QTest::newRow("quoted, long option, strays")
            << recorder << QStringLiteral("\"/usr/lib/orv/recorder\" --port 7000 stray --verbose") << true;
        QTest::newRow("other port") << recorder << QStringLiteral("/usr/lib/orv/recorder --port 7001") << false;
        QTest::newRow("other case") << recorder << QStringLiteral("/usr/lib/orv/Recorder --port 7000") << false;
        QTest::newRow("no port") << recorder << recorder << false;
        QTest::newRow("port not a number") << recorder << QStringLiteral("/usr/lib/orv/recorder -p seven") << false;
        QTest::newRow("blanks") << recorder << QStringLiteral("   \t ") << false;
        QTest::newRow("empty") << recorder << QString() << false;
        QTest::newRow("path with a blank")
            << QStringLiteral("/opt/my agents/rec") << QStringLiteral("\"/opt/my agents/rec\" -p 7000") << true;
        // Without quotes the blank splits the path, so the first word, /opt/my, cannot equal
        // /opt/my agents/rec. The quoted row above is the same command with the path held
        // together.
        QTest::newRow("path with a blank, unquoted")
            << QStringLiteral("/opt/my agents/rec") << QStringLiteral("/opt/my agents/rec -p 7000") << false;
        // The port is right here, yet a plug-in without a default path must match nothing;
        // otherwise it would claim a command line that names no program either.
        QTest::newRow("no default path") << QString() << QStringLiteral("\"\" -p 7000") << false;
    }

    void attachmentTest()
    {
        QFETCH(QString, executable);
        QFETCH(QString, commandLine);
        QFETCH(bool, matches);
        DemoAttachedPlugin plugin(executable);
        // The port is passed explicitly, so the outcome of the rows does not depend on the port
        // that happens to be configured.
        QCOMPARE(plugin.commandLineMatchesWithDefaultCommandLine(commandLine, 7000), matches);
    }

    // Leaves the port argument out, so the plug-in takes the configured port at the time of the
    // call. The plug-in is built before the first change, which rules out a port remembered from
    // construction.
    void attachmentTestFollowsTheCurrentPort()
    {
        DemoAttachedPlugin plugin(QStringLiteral("/usr/lib/orv/recorder"));
        NetworkConfiguration& configuration = NetworkConfiguration::instance();
        // The configuration lives as long as the process, so the port found here is stored and put
        // back at the end for the tests that follow.
        const uint before = configuration.currentPort();
        configuration.setcurrentPort(7123);
        QVERIFY(plugin.commandLineMatchesWithDefaultCommandLine(QStringLiteral("/usr/lib/orv/recorder -p 7123")));
        QVERIFY(!plugin.commandLineMatchesWithDefaultCommandLine(QStringLiteral("/usr/lib/orv/recorder -p 7000")));
        configuration.setcurrentPort(7000);
        QVERIFY(plugin.commandLineMatchesWithDefaultCommandLine(QStringLiteral("/usr/lib/orv/recorder -p 7000")));
        configuration.setcurrentPort(before);
    }

    // Three cases: a bare path gets quotes, a path that already has them is returned as it is, and
    // a missing path stays empty instead of turning into a pair of quotes.
    void defaultExecutablePathIsQuotedOnce()
    {
        QCOMPARE(DemoAttachedPlugin(QStringLiteral("/usr/lib/orv/recorder")).getDefaultExecutablePath(),
                 QStringLiteral("\"/usr/lib/orv/recorder\""));
        QCOMPARE(DemoAttachedPlugin(QStringLiteral("\"/opt/a b/rec\"")).getDefaultExecutablePath(),
                 QStringLiteral("\"/opt/a b/rec\""));
        QCOMPARE(DemoAttachedPlugin(QString()).getDefaultExecutablePath(), QString());
    }

    void groups()
    {
        // Group 0 counts as initialized from construction. Other numbers, such as 7 below, start
        // without name, parent or collapsing and wait for initCollapsableGroup().
        TarnelSystemViewPluginsGroup first(0);
        QVERIFY(first.isInitialized());
        QVERIFY(first.isFirstGroup());
        QCOMPARE(first.objectName(), QStringLiteral("SystemViewPluginsGroup"));

        TarnelSystemViewPluginsGroup seven(7);
        QVERIFY(!seven.collapsable());
        QVERIFY(!seven.isInitialized());
        QVERIFY(seven.name().isEmpty());
        QVERIFY(seven.isFirstLevel());
        QVERIFY(!seven.hasParent());

        // With neither name nor icon the group becomes collapsable but stays uninitialized. The
        // next call supplies a name plus parent 3 and index 2 and completes it; the last block
        // shows that an icon alone is enough too.
        seven.initCollapsableGroup(QString(), QUrl());
        QVERIFY(seven.collapsable());
        QVERIFY(!seven.isInitialized());
        seven.initCollapsableGroup(QStringLiteral("Sensors"), QUrl(), 3, 2);
        QVERIFY(seven.isInitialized());
        QCOMPARE(seven.parentUuid(), 3u);
        QCOMPARE(seven.indexInParent(), 2);
        QVERIFY(seven.hasParent());

        TarnelSystemViewPluginsGroup iconOnly(8);
        iconOnly.initCollapsableGroup(QString(), QUrl(QStringLiteral("image://orvtoolsfont/iconGateways")));
        QVERIFY(iconOnly.isInitialized());
    }

    void groupContentProxy()
    {
        ZqCustomItemListModel<QObject> source;
        // On the heap because the test deletes it at the end to see how the proxy reacts. It is
        // not put into the source model, so the deletion leaves no stale row behind.
        auto* group = new TarnelSystemViewPluginsGroup(5);
        TarnelSystemViewPluginsGroup subGroup(6);
        subGroup.initCollapsableGroup(QStringLiteral("sub"), QUrl(), 5, 1);
        TarnelSystemViewPluginsGroup firstLevel(9);
        firstLevel.initCollapsableGroup(QStringLiteral("top"), QUrl(), 0, 0);
        DemoToolPlugin delta(QStringLiteral("delta"), 1, 5);
        DemoToolPlugin charlie(QStringLiteral("Charlie"), 1, 5);
        DemoToolPlugin alpha(QStringLiteral("alpha"), 0, 5);
        DemoToolPlugin hidden(QStringLiteral("hidden"), 0, 5);
        hidden.setisInToolbar(false);
        DemoToolPlugin patternless(QStringLiteral("patternless"), 2, 5);
        patternless.setisUsableInPatterns(false);
        DemoToolPlugin elsewhere(QStringLiteral("elsewhere"), 0, 1);
        source.append(QList<QObject*>{&delta, &firstLevel, &charlie, &subGroup, &hidden, &alpha, &patternless,
                                      &elsewhere});

        QmlSortFilterTarnelSystemViewPluginsAndGroupsInGroup proxy;
        proxy.setSourceModel(&source);
        // Without a group there is nothing to show, even though the source already has eight
        // entries.
        QCOMPARE(proxy.rowCount(), 0);
        proxy.setgroup(group);
        // Group 5 is listed by index: alpha at 0; subgroup 6, Charlie and delta at 1, group first
        // and then by name; patternless at 2. Left out are hidden (not in the toolbar), elsewhere
        // (group 1) and group 9 (parent 0).
        QCOMPARE(s_pluginBasesRowNames(proxy),
                 (QStringList{QStringLiteral("alpha"), QStringLiteral("group 6"), QStringLiteral("Charlie"),
                              QStringLiteral("delta"), QStringLiteral("patternless")}));

        proxy.setusableInPatternsOnly(true);
        QVERIFY(!s_pluginBasesRowNames(proxy).contains(QStringLiteral("patternless")));
        proxy.setallowGroups(false);
        QVERIFY(!s_pluginBasesRowNames(proxy).contains(QStringLiteral("group 6")));
        proxy.setallowGroups(true);
        // The pattern filter is still on at this point. hidden appears because it is usable in
        // patterns and only its toolbar flag had kept it out.
        proxy.setinToolbarOnly(false);
        QVERIFY(s_pluginBasesRowNames(proxy).contains(QStringLiteral("hidden")));
        proxy.setallowPlugins(false);
        QCOMPARE(s_pluginBasesRowNames(proxy), QStringList{QStringLiteral("group 6")});

        QSignalSpy groupSpy(&proxy, &QmlSortFilterTarnelSystemViewPluginsAndGroupsInGroup::groupChanged);
        // The proxy has to notice that its group is destroyed: it signals once, reports no group
        // and empties itself. If it kept the pointer, its next filtering would read freed memory.
        delete group;
        QCOMPARE(groupSpy.count(), 1);
        QCOMPARE(proxy.group(), nullptr);
        QCOMPARE(proxy.rowCount(), 0);
    }

    // All three entries sit at index 2 and are appended in the reverse of the expected order, so
    // the result can only come from the tie-break: groups before plug-ins, then plug-ins by name.
    void groupContentOrderAtEqualIndex()
    {
        ZqCustomItemListModel<QObject> source;
        TarnelSystemViewPluginsGroup group(5);
        TarnelSystemViewPluginsGroup subGroup(6);
        subGroup.initCollapsableGroup(QStringLiteral("sub"), QUrl(), 5, 2);
        DemoToolPlugin beta(QStringLiteral("beta"), 2, 5);
        DemoToolPlugin alpha(QStringLiteral("Alpha"), 2, 5);
        source.append(QList<QObject*>{&beta, &alpha, &subGroup});
        QmlSortFilterTarnelSystemViewPluginsAndGroupsInGroup proxy;
        proxy.setSourceModel(&source);
        proxy.setgroup(&group);
        QCOMPARE(s_pluginBasesRowNames(proxy),
                 (QStringList{QStringLiteral("group 6"), QStringLiteral("Alpha"), QStringLiteral("beta")}));
    }

    void firstLevelGroupsProxy()
    {
        ZqCustomItemListModel<QObject> source;
        TarnelSystemViewPluginsGroup thirty(30), zero(0), ten(10), nested(40);
        // Parent 10 makes this group a nested one, which keeps it out of a first-level list. The
        // tool is dropped because it is no group at all, and the remaining three are ordered by
        // uuid.
        nested.initCollapsableGroup(QStringLiteral("nested"), QUrl(), 10, 0);
        DemoToolPlugin tool(QStringLiteral("tool"));
        source.append(QList<QObject*>{&thirty, &tool, &nested, &zero, &ten});

        QmlSortFilterTarnelSystemViewPluginGroupsAtFirstLevel proxy;
        proxy.setSourceModel(&source);
        QCOMPARE(s_pluginBasesRowNames(proxy),
                 (QStringList{QStringLiteral("group 0"), QStringLiteral("group 10"), QStringLiteral("group 30")}));
        QSignalSpy spy(&proxy, &QmlSortFilterTarnelSystemViewPluginGroupsAtFirstLevel::excludeFirstGroupChanged);
        // Excluding the first group removes uuid 0 and leaves 10 and 30. The second identical call
        // must not signal again.
        proxy.setexcludeFirstGroup(true);
        proxy.setexcludeFirstGroup(true);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(s_pluginBasesRowNames(proxy), (QStringList{QStringLiteral("group 10"), QStringLiteral("group 30")}));
    }

    void extensionProxies()
    {
        ZqCustomItemListModel<QObject> source;
        DemoExtension beta(QStringLiteral("beta"), true, true, 3);
        DemoExtension alpha(QStringLiteral("Alpha"), true, false, 0);
        DemoExtension gamma(QStringLiteral("gamma"), true, true, -2);
        DemoExtension hidden(QStringLiteral("aaa hidden"), false, true, 0);
        TarnelSystemViewPluginsGroup notAnExtension(0);
        source.append(QList<QObject*>{&beta, &alpha, &notAnExtension, &gamma, &hidden});

        QmlSortFilterTarnelExtensionPluginsInExtensionsMenu menu;
        menu.setSourceModel(&source);
        // The menu looks at the menu flag and sorts by label, so gamma comes last despite its
        // index of -2. The plug-in group in the source is passed over by both proxies.
        QCOMPARE(s_pluginBasesRowNames(menu),
                 (QStringList{QStringLiteral("Alpha:0"), QStringLiteral("beta:3"), QStringLiteral("gamma:-2")}));

        QmlSortFilterTarnelExtensionPluginsInExtensionsShortcutsBar bar;
        bar.setSourceModel(&source);
        // The bar looks at the shortcut flag and sorts by index: -2, 0, 3. "aaa hidden" appears
        // although it is not in the menu, and Alpha is missing because it has no shortcut.
        QCOMPARE(s_pluginBasesRowNames(bar), (QStringList{QStringLiteral("gamma:-2"), QStringLiteral("aaa hidden:0"),
                                                          QStringLiteral("beta:3")}));
    }
};

// Q_OBJECT classes are declared in this source file, so their moc output has to be included after
// them; without it their meta-objects would be undefined at link time.
QTEST_MAIN(TestPluginBases)
#include "tst_pluginbases.moc"
