// The requirement-type plug-in linked into the framework: what it makes, and
// that the type it writes into saved elements finds it again.

#include <QTest>

#include <memory>

#include <TarnelFramework/document/reservedrequirementtype.h>
#include <TarnelFramework/document/library/requirement.h>
#include <TarnelFramework/document/library/requirementpackage.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelrequirementplugin.h>

#include <StaticPlugins/OrvRequirement/orvrequirementplugin.h>

#include "tarneltestplugins.h"

// Gets the plug-in registered for the reserved type, has it make one requirement and one package,
// then looks the plug-in up again by the type string read from each element's JSON export. The
// manager can only answer once the plug-ins are loaded, so initTestCase() does that first.
class TestOrvRequirementPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TarnelTestPlugins::ensureLoaded(); }
    void createsElementsThatFindItAgain();
};


void TestOrvRequirementPlugin::createsElementsThatFindItAgain()
{
    PluginManager& manager = PluginManager::instance();
    TarnelRequirementPlugin* plugin = manager.getRequirementPluginForType(ReservedRequirementType::ORV_REQUIREMENT);
    // The cast gives null for a null pointer too, so this also stops the test before an
    // unregistered type is dereferenced below.
    QVERIFY(qobject_cast<OrvRequirementPlugin*>(plugin) != nullptr);
    QCOMPARE(plugin->uuid(), QStringLiteral("orvalink_requirement"));

    const QString uuid = QStringLiteral("7c1d9e0a-3b2f-4a6c-8d5e-0f1a2b3c4d5e");
    std::unique_ptr<Requirement> requirement(plugin->createRequirement(uuid));
    std::unique_ptr<RequirementPackage> package(plugin->createRequirementPackage(uuid));
    // Raw pointers to the common base let one loop check both kinds; the unique_ptrs above keep
    // ownership and free the elements even when a check returns early.
    const QList<PackageOrRequirement*> created = {requirement.get(), package.get()};
    for (PackageOrRequirement* element : created)
    {
        QCOMPARE(element->uuid(), uuid);
        QCOMPARE(element->plugin(), ReservedRequirementType::ORV_REQUIREMENT);
        // With no parent, the unique_ptr is the sole owner.
        QCOMPARE(element->parent(), nullptr);
        // The stored type leads a reader back to this plug-in.
        const QString stored = element->exportToJsonObject().value(PackageOrRequirement::JSON_KEY_PLUGIN).toString();
        QCOMPARE(manager.getRequirementPluginForType(stored), plugin);
    }
}

QTEST_MAIN(TestOrvRequirementPlugin)
#include "tst_orvrequirementplugin.moc"
