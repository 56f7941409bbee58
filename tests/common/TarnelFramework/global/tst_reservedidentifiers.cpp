/*
 * Pins down identifiers that data outside the program relies on: agent families, tool ids,
 * reserved agent names, extension names, settings keys and drag-and-drop types. The functions
 * ending in _data fill tables, and QtTest runs the test of the same name once for each row. The
 * three conversions share one such table, which carries the function to call in a column of its
 * own. Many expected values are written out as literals, so changing a constant makes a test fail
 * instead of passing unnoticed. The tests keep no state between them and may run in any order.
 */
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <TarnelFramework/document/library/packageorelement.h>
#include <TarnelFramework/dragndrop/dragndroputils.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/global/reservedextensions.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/global/tarnelutils.h>

using Reserved = ReservedAgentAndToolFamilies;

namespace {

using Conversion = QString (*)(const QString&);

} // namespace

// Makes the function pointer type known to Qt's meta-type system, through which addColumn and
// QFETCH store and read test data. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Conversion)

class TestReservedIdentifiers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void conversions_data();
    void conversions();
    void mockAgentDefinitions();
    void filterAcceptsAgent_data();
    void filterAcceptsAgent();
    void agentWithoutClassNameIsAccepted();
    void compositeNamesAndIndices();
    void reservedExtensionsSingleton();
    void constantsStoredOutsideTheProgram_data();
    void constantsStoredOutsideTheProgram();
};


// The three functions treat an unknown argument differently: convertInternalAgentFamily and
// convertLegacyToolFamily give an empty string, while retroCompatibility gives back the argument
// itself.
void TestReservedIdentifiers::conversions_data()
{
    QTest::addColumn<Conversion>("conversion");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("result");

    // Families are found whatever their letter case, and the result is the class UUID. A family
    // without a class, such as FMU, gives the same empty string as an unknown one, so the result
    // alone does not tell the two apart.
    const Conversion internal = &Reserved::convertInternalAgentFamily;
    QTest::newRow("proxy family, lower case") << internal << Reserved::PROXY.toLower() << Reserved::PROXY_CLASS_UUID;
    QTest::newRow("mqtt family, lower case") << internal << Reserved::MQTT.toLower() << Reserved::MQTT_CLASS_UUID;
    // The expected UUID is spelled out here, so the row fails if the value itself changes, not
    // only if the lookup does.
    QTest::newRow("orv family, same string") << internal << Reserved::ORV << QStringLiteral("27D9171748894A4C90D3573FD8289CF1");
    QTest::newRow("topic family") << internal << Reserved::TOPIC << Reserved::TOPIC_CLASS_UUID;
    QTest::newRow("fmu family has no class") << internal << Reserved::FMU << QString();
    QTest::newRow("file family has no class") << internal << Reserved::FILE << QString();
    QTest::newRow("a class uuid is no family") << internal << Reserved::KAFKA_CLASS_UUID << QString();
    QTest::newRow("empty family") << internal << QString() << QString();

    // Legacy ids are also found whatever their letter case. An empty result means that there is
    // nothing to convert, which holds for ids that are already current, as the TIMER row shows.
    const Conversion legacy = &Reserved::convertLegacyToolFamily;
    QTest::newRow("timer, upper case") << legacy << "IO.ORVALINK.TOOL.TIMER" << "com.orvalink.tarnel.tool.timer";
    QTest::newRow("branch, upper case") << legacy << Reserved::ORVPLATFORM_BRANCH.toUpper() << "com.orvalink.tarnel.tool.branch";
    // These ids only look like UUIDs: "548p" is not hexadecimal. They have to be compared as text,
    // since parsing them as UUIDs would fail.
    QTest::newRow("service caller as stored") << legacy << "7fc274c8-b06e-548p-9d09-d14878381016" << Reserved::SERVICECALLER;
    QTest::newRow("service caller, upper case") << legacy << "7FC274C8-B06E-548P-9D09-D14878381016" << Reserved::SERVICECALLER;
    // Differs from the service caller's id by a single additional digit in the last group,
    // "d147878381016" against "d14878381016", so a comparison of the beginning or of the length
    // alone would not do.
    QTest::newRow("service observer as stored") << legacy << "7fc274c8-b06e-548p-9d09-d147878381016" << Reserved::SERVICEOBSERVER;
    QTest::newRow("service observer, upper case") << legacy << "7FC274C8-B06E-548P-9D09-D147878381016" << Reserved::SERVICEOBSERVER;
    // Here the third group tells the ids apart: "429b" against "548p" for the service caller.
    QTest::newRow("observer") << legacy << "7fc274c8-b06e-429b-9d09-d14878381016" << Reserved::OBSERVER;
    QTest::newRow("talk") << legacy << Reserved::ORVPLATFORM_TALK << Reserved::MICROPHONE;
    QTest::newRow("ear") << legacy << Reserved::ORVPLATFORM_EAR << Reserved::SPEAKER;
    // Two legacy ids, ear and listen, lead to the same speaker tool, so the conversion cannot be
    // reversed.
    QTest::newRow("listen") << legacy << Reserved::ORVPLATFORM_LISTEN << Reserved::SPEAKER;
    QTest::newRow("image keeps its id") << legacy << Reserved::ORVPLATFORM_IMAGE << Reserved::IMAGE;
    QTest::newRow("splitter not converted") << legacy << Reserved::ORVPLATFORM_SPLITTER << QString();
    QTest::newRow("task not converted") << legacy << Reserved::ORVPLATFORM_TASK << QString();
    QTest::newRow("current id is no legacy id") << legacy << Reserved::TIMER << QString();
    QTest::newRow("empty legacy id") << legacy << QString() << QString();

    // Unlike the two conversions above, this one minds letter case: LISTEN_OLD in upper case comes
    // back unchanged and not as SPEAKER.
    const Conversion retro = &Reserved::retroCompatibility;
    QTest::newRow("listen becomes speaker") << retro << Reserved::LISTEN_OLD << Reserved::SPEAKER;
    QTest::newRow("talk becomes microphone") << retro << Reserved::TALK_OLD << Reserved::MICROPHONE;
    QTest::newRow("listen in upper case kept") << retro << Reserved::LISTEN_OLD.toUpper() << Reserved::LISTEN_OLD.toUpper();
    QTest::newRow("other id kept") << retro << Reserved::TIMER << Reserved::TIMER;
}


void TestReservedIdentifiers::conversions()
{
    QFETCH(Conversion, conversion);
    QFETCH(QString, argument);
    QFETCH(QString, result);
    // One body serves the three functions, as the row supplies the pointer that is called.
    QCOMPARE(conversion(argument), result);
}


// A definition counts as a mock agent by its "family" value alone, compared with exact letter
// case. The plain recorder family is not enough.
void TestReservedIdentifiers::mockAgentDefinitions()
{
    const auto definition = [](const QString& family) { return QJsonObject{{QStringLiteral("family"), family}}; };
    QVERIFY(Reserved::isMockAgentDefinition(definition(Reserved::RECORDER_MOCK_AGENT)));
    QVERIFY(Reserved::isMockAgentDefinition(definition(Reserved::PROXY_MOCK_AGENT)));
    QVERIFY(!Reserved::isMockAgentDefinition(definition(Reserved::RECORDER_MOCK_AGENT.toLower())));
    QVERIFY(!Reserved::isMockAgentDefinition(definition(Reserved::RECORDER)));
    // JSON from outside may hold a value of the wrong type or lack the key; both must give false.
    QVERIFY(!Reserved::isMockAgentDefinition(QJsonObject{{QStringLiteral("family"), 42}}));
    QVERIFY(!Reserved::isMockAgentDefinition(QJsonObject()));
}


// The rows show that package and class name are joined with "::" and that the result is compared
// as a whole, with exact letter case. False means that the agent is filtered out.
void TestReservedIdentifiers::filterAcceptsAgent_data()
{
    QTest::addColumn<QString>("package");
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("network agent") << "orvalink::network" << "Orv" << false;
    QTest::newRow("script runner") << "orvalink::network" << "OrvScript" << false;
    // With an empty package no separator is put in front, so a class name that is already complete
    // still matches.
    QTest::newRow("full name, no package") << "" << "orvalink::network::OrvScript" << false;
    QTest::newRow("recorder is shown") << "orvalink::data" << "Recorder" << true;
    QTest::newRow("package case matters") << "Orvalink::network" << "Orv" << true;
    QTest::newRow("class case matters") << "orvalink::network" << "orv" << true;
    QTest::newRow("plain class") << "" << "Orv" << true;
    // "orvalink" and "network::Orv" join to "orvalink::network::Orv", so it does not matter where
    // the full name is split.
    QTest::newRow("split inside the package") << "orvalink" << "network::Orv" << false;
    QTest::newRow("package a prefix of a reserved one") << "orvalink::net" << "Orv" << true;
    QTest::newRow("class longer than a reserved one") << "orvalink::network" << "OrvScriptX" << true;
    QTest::newRow("class shorter than a reserved one") << "orvalink::network" << "OrvScrip" << true;
    // The join gives "orvalink::network::::Orv", which equals no reserved name: a separator at the
    // end of the package is not removed.
    QTest::newRow("separator doubled") << "orvalink::network::" << "Orv" << true;
}


void TestReservedIdentifiers::filterAcceptsAgent()
{
    QFETCH(QString, package);
    QFETCH(QString, className);
    QFETCH(bool, accepted);
    QCOMPARE(Reserved::filterAcceptsAgent(package, className), accepted);
}


void TestReservedIdentifiers::agentWithoutClassNameIsAccepted()
{
    // Bus data decides the class name: an agent that names none must not stop the program.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("filterAcceptsAgent.*warning: agent without class name")));
    // The package is that of reserved agents, so acceptance here comes from the empty class name.
    // This call must also give the warning announced above, or the test fails.
    QVERIFY(Reserved::filterAcceptsAgent(QStringLiteral("orvalink::network"), QString()));
}


void TestReservedIdentifiers::compositeNamesAndIndices()
{
    // The full names are checked as literals because the filter compares against them; a wrong
    // separator or package would let the reserved agents through.
    QCOMPARE(Reserved::ORV_FQN, QStringLiteral("orvalink::network::Orv"));
    QCOMPARE(Reserved::ORVSCRIPT_FQN, QStringLiteral("orvalink::network::OrvScript"));
    QCOMPARE(Reserved::RECORDER_FQN, QStringLiteral("orvalink::data::Recorder"));
    // The recorder has a full name too but is not in this list, which agrees with the "recorder is
    // shown" row of the filter test.
    QCOMPARE(Reserved::AGENTS_TO_FILTER, QStringList({Reserved::ORV_FQN, Reserved::ORVSCRIPT_FQN}));
    // Built with the separator of every fully qualified name.
    QVERIFY(Reserved::ORV_FQN.startsWith(Reserved::ORVALINK_NETWORK_PACKAGE + PackageOrElement::SUB_PACKAGE_SEPARATOR));

    // The indices are distinct and negative, so none of them can be mistaken for a position
    // counted from 0.
    const QList<int> indices = {ReservedExtensions::LIBRARY_CLASSES_INDEX, ReservedExtensions::LIBRARY_VARIABLES_INDEX,
                                ReservedExtensions::LIBRARY_REQUIREMENTS_INDEX, ReservedExtensions::LIBRARY_SCRIPTS_INDEX,
                                ReservedExtensions::LIBRARY_SNIPPETS_INDEX};
    QCOMPARE(indices, QList<int>({-5, -4, -3, -2, -1}));
}


void TestReservedIdentifiers::reservedExtensionsSingleton()
{
    ReservedExtensions& extensions = ReservedExtensions::instance();
    // Null pointers are enough for the engine arguments, and the address is compared to prove that
    // QML gets the same object as C++ and not a second one.
    QCOMPARE(ReservedExtensions::qmlSingleton(nullptr, nullptr), &extensions);
    QCOMPARE(extensions.chronoBoard(), QStringLiteral("com.orvalink.tarnel.extension.chronoboard"));
    // Reads the value through Qt's property system, by the name given as text. A renamed or
    // removed property would give an invalid QVariant, whose text is empty, and the comparison
    // would fail.
    QCOMPARE(extensions.property("library").toString(), QStringLiteral("com.orvalink.tarnel.extension.library"));
    QCOMPARE(extensions.property("codeGeneration").toString(), ReservedExtensions::CODE_GENERATION);
    QCOMPARE(extensions.property("channels").toString(), ReservedExtensions::CHANNELS);
    QCOMPARE(extensions.property("conflicts").toString(), ReservedExtensions::CONFLICTS);
    QCOMPARE(extensions.property("patterns").toString(), ReservedExtensions::PATTERNS);
}


void TestReservedIdentifiers::constantsStoredOutsideTheProgram_data()
{
    // Settings files, drag payloads and derived UUIDs depend on these values.
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    // Each row points to the constant and gives its expected text, which also becomes the label of
    // the test row. A key added to these classes is checked only once it has a row here.
    const QList<std::pair<const QString*, const char*>> rows = {
        {&TarnelSettings::KEY_ANTIALIASING_SAMPLES, "graphics/antialiasingSamples"},
        {&TarnelSettings::KEY_APPLICATION_VERSION, "applicationVersion"},
        {&TarnelSettings::KEY_BROKER_ACTIVATED, "isBrokerActivated"},
        {&TarnelSettings::KEY_BROKER_ADDRESS, "brokerAddress"},
        {&TarnelSettings::KEY_BROKER_PUBLIC_CERTIFICATE, "brokerPublicCertificate"},
        {&TarnelSettings::KEY_TARNEL_UUID, "tarnelUuid"},
        {&TarnelSettings::KEY_ORVALINK_SECURITY_ACTIVATED, "isOrvalinkSecurityActivated"},
        {&TarnelSettings::KEY_LASTSESSION_FILE, "general/lastSessionFile"},
        {&TarnelSettings::KEY_LASTSESSION_SYSTEMVIEW_NAME, "general/lastSessionSystemView"},
        {&TarnelSettings::KEY_LAST_EXPORT_DIR_PATH_USED, "lastExportDirPathUsed"},
        {&TarnelSettings::KEY_LAST_IMAGES_DIR_PATH_USED, "lastImagesDirPathUsed"},
        {&TarnelSettings::KEY_LAST_LOGS_DIR_PATH_USED, "lastLogsDirPathUsed"},
        {&TarnelSettings::KEY_LAST_SYSTEMS_DIR_PATH_USED, "lastSystemsDirPathUsed"},
        {&TarnelSettings::KEY_NETWORK_DEVICE, "networkDevice"},
        {&TarnelSettings::KEY_NETWORK_PORT, "networkPort"},
        {&TarnelSettings::KEY_PRIVATE_CERTIFICATE_FILE_PATH, "tarnelPrivateCertificateFilePath"},
        {&TarnelSettings::KEY_PUBLIC_CERTIFICATES_DIR_PATH, "publicCertificatesDirPath"},
        {&TarnelSettings::KEY_RECENT_FILES, "recentFiles"},
        {&TarnelSettings::KEY_SCREENSHOT_MULTIPLICATION_FACTOR, "screenshot/multiplicationFactor"},
        {&TarnelSettings::KEY_SERVE_AS_BROKER, "serveAsBroker"},
        {&TarnelSettings::KEY_STARTBEHAVIOR, "general/startBehavior"},
        {&TarnelSettings::KEY_TEXT_RENDERER, "graphics/textRendering"},
        {&TarnelSettings::KEY_THEME, "general/theme"},
        {&TarnelSettings::KEY_UNDO_LIMIT, "undoLimit"},
        {&DragNDropUtils::SYSTEMVIEW_INSTANCE_MIMETYPE, "application/vnd.orvalink.tarnel.systemview.instance"},
        {&DragNDropUtils::SYSTEMVIEW_INSTANCES_MIMETYPE, "application/vnd.orvalink.tarnel.systemview.instances"},
        {&DragNDropUtils::SYSTEMVIEW_INSTANCE_KEY_CLASS, "class"},
        {&DragNDropUtils::SYSTEMVIEW_INSTANCE_KEY_NAME, "name"},
        {&DragNDropUtils::SYSTEMVIEW_INSTANCE_KEY_TOOL, "tool"},
        {&DragNDropUtils::SYSTEMVIEW_INSTANCE_KEY_DATA, "data"},
        {&DragNDropUtils::LIBRARY_CLASS_MIMETYPE, "application/vnd.orvalink.tarnel.library.packagesandclasses"},
        {&DragNDropUtils::LIBRARY_CLASS_KEY_UUID, "uuid"},
        {&DragNDropUtils::LIBRARY_CLASS_KEY_ISPACKAGE, "isPackage"},
        {&DragNDropUtils::LIBRARY_REQUIREMENT_MIMETYPE, "application/vnd.orvalink.tarnel.library.packagesandrequirements"},
        {&DragNDropUtils::LIBRARY_REQUIREMENT_KEY_UUID, "uuid"},
        {&DragNDropUtils::LIBRARY_REQUIREMENT_KEY_ISPACKAGE, "isPackage"},
        {&DragNDropUtils::LIBRARY_SCRIPT_MIMETYPE, "application/vnd.orvalink.tarnel.library.packagesandscripts"},
        {&DragNDropUtils::LIBRARY_SCRIPT_KEY_UUID, "uuid"},
        {&DragNDropUtils::LIBRARY_SCRIPT_KEY_ISPACKAGE, "isPackage"},
    };
    // The constants are read here, while the table is filled at run time, so their static
    // initialisation is long complete.
    for (const auto& [value, expected] : rows)
        QTest::newRow(expected) << *value << QString::fromLatin1(expected);

    // The pattern takes one or more whole pairs of hexadecimal digits: "0A1f" fits, while "0A1"
    // has an odd digit left over and an empty text has no pair.
    QTest::newRow("hexadecimal pairs") << TarnelUtils::instance().hexaValidatorAsReference().regularExpression().pattern()
                                       << QStringLiteral("^(?:[0-9A-Fa-f]{2})+$");
    // A version 5 UUID under the namespace "1f6d29bf-77c7-5b87-8975-1969aa13e3c0", computed elsewhere.
    QTest::newRow("name-based UUID namespace") << TarnelUtils::generatePredictableUUID(QStringLiteral("orvalink::network::Orv"))
                                               << QStringLiteral("52126b56-073b-53fa-a9bc-399d82cf5438");
}


// A failure here means that a stored value has changed: settings already saved under the old key
// would no longer be found under the new one.
void TestReservedIdentifiers::constantsStoredOutsideTheProgram()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QCOMPARE(value, expected);
}

// The moc output is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(TestReservedIdentifiers)
#include "tst_reservedidentifiers.moc"
