// The class-type and requirement-type plug-ins linked into the framework: how
// the plug-in manager finds them, what the class-type plug-in makes, and its
// QML module.

#include <QPluginLoader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <memory>

#include <TarnelFramework/document/reservedclasstype.h>
#include <TarnelFramework/document/library/package.h>
#include <TarnelFramework/plugins/plugininfo.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelclassplugin.h>
#include <TarnelFramework/plugins/tarnelrequirementplugin.h>

#include <StaticPlugins/OrvClass/orvclass.h>
#include <StaticPlugins/OrvClass/orvclassplugin.h>
#include <StaticPlugins/OrvRequirement/orvrequirementplugin.h>

#include "tarneltestplugins.h"

namespace {

// Filled by the message handler while initTestCase() loads the plug-ins and read later by
// loadingSummaryCountsTheClassTypeOnly(). It sits at file level because a Qt message handler is a
// plain function pointer and cannot carry an object with it.
QStringList s_orvClassPluginLog;

// Keeps the text of a message and drops its severity and context. Nothing is passed on to the
// previous handler, so what is logged during loading ends up in the list and not in the test
// output.
void s_orvClassPluginCollect(QtMsgType, const QMessageLogContext&, const QString& message)
{
    s_orvClassPluginLog.append(message);
}

} // namespace


class TestOrvClassPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void staticDescriptorsComeFirstInOrder();
    void loadingSummaryCountsTheClassTypeOnly();
    void lookupsTrimAndIgnoreCase_data();
    void lookupsTrimAndIgnoreCase();
    void createsAgentClassesAndPackages();
    void qmlModule();
};


void TestOrvClassPlugin::initTestCase()
{
    // The handler is swapped around the loading alone, so the log holds just the messages of that
    // step. Restoring the previous one matters for later tests: QTest::ignoreMessage() in
    // qmlModule() works through QTest's own handler.
    const QtMessageHandler previous = qInstallMessageHandler(&s_orvClassPluginCollect);
    TarnelTestPlugins::ensureLoaded();
    qInstallMessageHandler(previous);
}


// Checks the order twice, first in Qt's raw list of static plug-ins and then in the manager's
// list, and finally casts the instances to show that the metadata belongs to the expected classes.
void TestOrvClassPlugin::staticDescriptorsComeFirstInOrder()
{
    // The framework registers its plug-ins itself: the test imports none.
    QStringList classNames;
    // The class name is read from the metadata, which does not instantiate a plug-in.
    for (const QStaticPlugin& plugin : QPluginLoader::staticPlugins())
        classNames.append(plugin.metaData().value(PluginInfo::METADATA_CLASSNAME).toString());
    // The library editor extension comes first, then the type plug-ins.
    QCOMPARE(classNames.mid(0, 3), QStringList({"LibraryEditorPlugin", "OrvClassPlugin", "OrvRequirementPlugin"}));

    // Skipping the manager's first entry lines the rest up with the rows of expected: index 0 is
    // the class-type plug-in, index 1 the requirement-type one.
    const QList<PluginInfo*> infos = PluginManager::instance().pluginInfosAsReference().toList().mid(1);
    // Guards the at() calls below, which need a valid index. More than two entries are accepted,
    // so further plug-ins may follow these two without breaking the test.
    QVERIFY(infos.size() >= 2);
    const QList<QStringList> expected = {{"OrvClassPlugin", "OrvClass", TarnelClassPluginInterface_iid},
                                         {"OrvRequirementPlugin", "OrvRequirement",
                                          TarnelRequirementPluginInterface_iid}};
    for (int index = 0; index < expected.size(); ++index)
    {
        PluginInfo* info = infos.at(index);
        QCOMPARE(info->isDynamic(), false);
        QCOMPARE(info->isLoaded(), true);
        QCOMPARE(info->className(), expected.at(index).at(0));
        QCOMPARE(info->name(), expected.at(index).at(1));
        QCOMPARE(info->iid(), expected.at(index).at(2));
        QCOMPARE(info->version(), QStringLiteral("0.0.0"));
        QCOMPARE(info->description(), QStringLiteral("TODO"));
        QVERIFY(!info->copyright().isEmpty());
    }
    QVERIFY(qobject_cast<OrvClassPlugin*>(infos.at(0)->instance()) != nullptr);
    QVERIFY(qobject_cast<OrvRequirementPlugin*>(infos.at(1)->instance()) != nullptr);
}


// Depends on the log collected in initTestCase(). The summary must appear exactly once, and no
// collected message may mention requirements in any letter case.
void TestOrvClassPlugin::loadingSummaryCountsTheClassTypeOnly()
{
    const QStringList classLines = s_orvClassPluginLog.filter(QStringLiteral("class type plugin(s):"));
    // This has to come before first(), which must not be called on an empty list.
    QCOMPARE(classLines.size(), 1);
    QVERIFY2(classLines.first().contains(QStringLiteral("(uuid: 'orvalink_class', name: 'OrvClass')")),
             qPrintable(classLines.first()));
    // Requirement types are registered but not listed.
    QCOMPARE(s_orvClassPluginLog.filter(QStringLiteral("requirement"), Qt::CaseInsensitive), QStringList());
}


// The isClassType column selects which lookup is called; it does not say what the identifier is.
// That lets the same identifier appear twice, as "orvalink_class" does: found through the class
// lookup, not found through the requirement lookup.
void TestOrvClassPlugin::lookupsTrimAndIgnoreCase_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("isClassType");
    QTest::addColumn<bool>("found");

    QTest::newRow("class type") << QStringLiteral("orvalink_class") << true << true;
    QTest::newRow("class type, blanks and capitals") << QStringLiteral("  ORVALINK_class") << true << true;
    QTest::newRow("requirement type") << QStringLiteral("orvalink_requirement") << false << true;
    QTest::newRow("requirement type, capital and newline") << QStringLiteral("Orvalink_Requirement\n") << false
                                                          << true;
    QTest::newRow("requirement type is no class type") << QStringLiteral("orvalink_requirement") << true << false;
    QTest::newRow("class type is no requirement type") << QStringLiteral("orvalink_class") << false << false;
    QTest::newRow("empty class type") << QString() << true << false;
}


// QTest runs this once for each row of the _data function with the same name. A miss has to come
// back as a null pointer, since the result is compared with found as a yes or no.
void TestOrvClassPlugin::lookupsTrimAndIgnoreCase()
{
    QFETCH(QString, type);
    QFETCH(bool, isClassType);
    QFETCH(bool, found);

    const PluginManager& manager = PluginManager::instance();
    if (isClassType)
    {
        TarnelClassPlugin* plugin = manager.getClassPluginForType(type);
        QCOMPARE(plugin != nullptr, found);
        QCOMPARE(manager.isClassPluginKnownForType(type), found);
        // The plug-in is dereferenced for rows that expect a hit only; for the others the pointer
        // is null and the comparison above is the whole test.
        if (found)
        {
            QVERIFY(qobject_cast<OrvClassPlugin*>(plugin) != nullptr);
            // The plug-in reports its own identifier, not the text searched for: the row "
            // ORVALINK_class" must also give the reserved spelling.
            QCOMPARE(plugin->uuid(), ReservedClassType::ORV_CLASS);
            QCOMPARE(plugin->name(), QStringLiteral("OrvClass"));
        }
    }
    else
    {
        TarnelRequirementPlugin* plugin = manager.getRequirementPluginForType(type);
        QCOMPARE(plugin != nullptr, found);
        if (found)
        {
            QVERIFY(qobject_cast<OrvRequirementPlugin*>(plugin) != nullptr);
            QCOMPARE(plugin->name(), QStringLiteral("OrvRequirement"));
            // Read by name through the meta-object, so this also fails if the plug-in has no
            // property called "uuid".
            QCOMPARE(plugin->property("uuid").toString(), QStringLiteral("orvalink_requirement"));
        }
    }
}


void TestOrvClassPlugin::createsAgentClassesAndPackages()
{
    TarnelClassPlugin* plugin = PluginManager::instance().getClassPluginForType(ReservedClassType::ORV_CLASS);
    QVERIFY(plugin != nullptr);
    QCOMPARE(plugin->getPackageViewItemUrl(), QUrl(QStringLiteral("qrc:/qml/OrvClass/PackageViewItem.qml")));
    QCOMPARE(plugin->getClassViewItemUrl(), QUrl(QStringLiteral("qrc:/qml/OrvClass/ClassViewItem.qml")));

    const QString uuid = QStringLiteral("5f0b4a37-52e4-4c73-b6a4-0a0c8f1f6d01");
    // The new object has no parent, as checked below, so the caller owns it and the smart pointer
    // deletes it. With a parent there would be two owners.
    std::unique_ptr<Class> created(plugin->createClass(uuid));
    QVERIFY(qobject_cast<OrvClass*>(created.get()) != nullptr);
    QCOMPARE(created->uuid(), uuid);
    QCOMPARE(created->plugin(), ReservedClassType::ORV_CLASS);
    QCOMPARE(created->parent(), nullptr);

    std::unique_ptr<Package> package(plugin->createPackage(uuid));
    QCOMPARE(package->uuid(), uuid);
    QCOMPARE(package->plugin(), ReservedClassType::ORV_CLASS);
    // The factory takes the identifier alone, so a new package starts without a name.
    QCOMPARE(package->name(), QString());
    QCOMPARE(package->parent(), nullptr);
}


void TestOrvClassPlugin::qmlModule()
{
    // Declared first so that it is destroyed last, after the components and objects made with it.
    QQmlEngine engine;

    QQmlComponent singleton(&engine);
    // One document covers the enum, its text conversion, a property typed with an internal class,
    // the manager singleton and the filter type. The regexValid binding needs both halves: "a+"
    // must be accepted and "(a", with its unclosed bracket, rejected.
    singleton.setData(R"(import QtQml
import Tarnel.Class.OrvClass 1.0
QtObject {
    property int protobuf: DetailedTypeCategory.PROTOBUF
    property string label: DetailedTypeCategory.enumToString(DetailedTypeCategory.JSON)
    property OrvClass typedSlot: null
    property bool regexValid: OrvClassManager.isRegexValid("a+") && !OrvClassManager.isRegexValid("(a")
    property int categoryCount: OrvClassManager.allDetailedTypeCategories.count
    property SortFilterDetailedType detailedTypes: SortFilterDetailedType {}
})",
                      QUrl(QStringLiteral("qrc:/tst/Singleton.qml")));
    std::unique_ptr<QObject> object(singleton.create());
    // An import or type that cannot be resolved makes create() return null, so this stops before
    // the properties are read and prints the QML error.
    QVERIFY2(object != nullptr, qPrintable(singleton.errorString()));
    QCOMPARE(object->property("protobuf").toInt(), int(DetailedTypeCategory::PROTOBUF));
    QVERIFY(!object->property("label").toString().isEmpty());
    QCOMPARE(object->property("regexValid").toBool(), true);
    QCOMPARE(object->property("categoryCount").toInt(), 5);
    QVERIFY(qvariant_cast<QObject*>(object->property("detailedTypes")) != nullptr);

    // These names can be used as property types, as typedSlot shows above, but declaring an object
    // of one must fail.
    const QStringList internalTypes = {"OrvClass", "OrvClassIO", "OrvClassService", "OrvClassServiceArgument",
                                       "OrvClassReply"};
    for (const QString& typeName : internalTypes)
    {
        QQmlComponent declaration(&engine);
        declaration.setData(QStringLiteral("import QtQml\nimport Tarnel.Class.OrvClass 1.0\n%1 {}\n")
                                .arg(typeName)
                                .toUtf8(),
                            QUrl(QStringLiteral("qrc:/tst/Declaration.qml")));
        // Has to be set before create(), which logs this warning for a component with errors.
        // QTest also fails the test if the announced message never arrives.
        QTest::ignoreMessage(QtWarningMsg, "QQmlComponent: Component is not ready");
        std::unique_ptr<QObject> declared(declaration.create());
        QVERIFY2(declared == nullptr, qPrintable(typeName));
        // The reason text tells a refused type from an unknown one: a misspelt name would give a
        // null object too, but a different error.
        QVERIFY2(declaration.errorString().contains(QStringLiteral("OrvClass internal class")),
                 qPrintable(declaration.errorString()));
    }
}

QTEST_MAIN(TestOrvClassPlugin)
#include "tst_orvclassplugin.moc"
