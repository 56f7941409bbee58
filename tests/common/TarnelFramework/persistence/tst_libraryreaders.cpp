// The readers of a library object: packages and classes with their placeholders
// and clashes, the detailed types of agent-class IOs, class patterns in
// dependency order, requirements, and the section flags of parseLibrary().

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <QTest>

#include <functional>

#include <StaticPlugins/OrvClass/orvclass.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/detailedtype.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/package.h>
#include <TarnelFramework/document/library/requirement.h>
#include <TarnelFramework/document/library/requirementpackage.h>
#include <TarnelFramework/document/library/script.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbasegroupinstance.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/handler/systemdocumenthelpers.h>
#include <TarnelFramework/plugins/pluginmanager.h>

#include "persistencetestlibrary.h"

namespace {

// The plug-in type that classJson() and packageJson() put into each element. The tests depend on
// it being registered, which initTestCase() checks, and the reader's fallback message for an
// unknown type quotes it as 'orvalink_class'.
const QString AGENT_CLASS = QStringLiteral("orvalink_class");

// Builds a readable, predictable UUID so that expected messages can be composed from the same call
// as the input. The kind letter and the number, padded with zeros to seven digits, fill the first
// group: ('c', 1) gives c0000001-0000-4000-8000-000000000000. Kinds such as 'r', 's' or 'p' are
// not hexadecimal digits, so these values work as identifiers compared as text and would not parse
// as real UUIDs.
QString uuidNumber(char kind, int number)
{
    return QStringLiteral("%1%2-0000-4000-8000-000000000000").arg(QChar(kind)).arg(number, 7, 10, QChar('0'));
}

// One entry of the "classes" array. The package is a path with "::" between its segments, and an
// empty one puts the class directly under the root. Callers that need another plug-in type or
// extra keys overwrite them in the returned object.
QJsonObject classJson(const QString& uuid, const QString& name, const QString& package = QString(),
                      const QJsonObject& definition = {})
{
    return {{"uuid", uuid},           {"plugin", AGENT_CLASS}, {"className", name},
            {"package", package},     {"definition", definition}};
}

// A package travels in the same "classes" array as the classes and differs from them by the
// isPackage key. The path names the parent and the name is the last segment, so ("B", "A")
// describes the package A::B.
QJsonObject packageJson(const QString& uuid, const QString& name, const QString& package = QString())
{
    return {{"uuid", uuid}, {"plugin", AGENT_CLASS}, {"className", name}, {"package", package}, {"isPackage", true}};
}

/// An agent class with an integer input "in" and output "out".
QJsonObject unitJson(const QString& uuid, const QString& name, const QJsonObject& pattern = {})
{
    QJsonObject json = classJson(uuid, name, QString(),
                                 {{"inputs", QJsonArray{QJsonObject{{"name", "in"}, {"type", "INTEGER"}}}},
                                  {"outputs", QJsonArray{QJsonObject{{"name", "out"}, {"type", "INTEGER"}}}}});
    // The key is left out for an empty pattern, so a plain unit reads back with hasPattern() false
    // instead of carrying a pattern without instances.
    if (!pattern.isEmpty())
        json.insert("pattern", pattern);
    return json;
}

QJsonObject instanceJson(const QString& uuid, const QString& classUuid, const QJsonArray& children = {})
{
    // The name takes the first four characters of the UUID, so uuidNumber('f', 1) and
    // uuidNumber('f', 2) both give "if000". Instance names therefore repeat within a pattern, and
    // the tests have to find instances by UUID.
    QJsonObject json{{"uuid", uuid}, {"class", classUuid}, {"name", "i" + uuid.left(4)}, {"x", 0}, {"y", 0}};
    if (!children.isEmpty())
        json.insert("children", children);
    return json;
}

QJsonObject requirementJson(const QString& uuid, const QString& name, const QString& package = QString(),
                            const QJsonObject& more = {})
{
    QJsonObject json{{"uuid", uuid}, {"plugin", "orvalink_requirement"}, {"name", name}, {"package", package}};
    // Keys in more are inserted last and replace the ones set above, since QJsonObject::insert()
    // overwrites an existing key. This is how requirementPackageJson() adds isPackage and how the
    // link test adds "derivedFrom" and "scripts".
    for (auto it = more.begin(); it != more.end(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

QJsonObject requirementPackageJson(const QString& uuid, const QString& name, const QString& package = QString())
{
    return requirementJson(uuid, name, package, {{"isPackage", true}});
}

// Works for any range of pointers whose targets have fullyQualifiedName(), so one helper covers
// packages, requirements and the mixed contents of a requirement package. The order of the range
// is kept, which lets a comparison check positions as well as names.
QStringList fullNames(const auto& elements)
{
    QStringList names;
    for (const auto* element : elements)
        names.append(element->fullyQualifiedName());
    return names;
}

// Reads the "classes" section alone, through the same parseLibrary() entry as a whole library. The
// last argument is the path that messages start with, hence "library.classes[0]" in the expected
// texts. Errors are added to the caller's list, so a test that reads several times either clears
// the list in between or expects the sum.
LibraryParsingResult readClasses(SystemDocument& document, const QJsonArray& classes, QList<JsonDocumentError>* errors)
{
    return SystemDocumentHelpers::parseLibrary(&document, {{"classes", classes}}, LibraryParsingFlag::CLASSES,
                                               errors, "library");
}

// The counterpart of readClasses() for the "requirements" section. Some tests pass a null error
// list here, and the elements are expected to be made just the same.
LibraryParsingResult readRequirements(SystemDocument& document, const QJsonArray& requirements,
                                      QList<JsonDocumentError>* errors)
{
    return SystemDocumentHelpers::parseLibrary(&document, {{"requirements", requirements}},
                                               LibraryParsingFlag::REQUIREMENTS, errors, "library");
}

} // namespace

// Each test builds its own SystemDocument, so UUIDs such as uuidNumber('c', 1) can be used again
// from test to test without clashing. What the tests share is the plug-in registry, filled once
// before the first of them and emptied after the last. Most checks compare whole message lists, so
// changing the wording, the order or the number of the reader's messages breaks them even when the
// resulting library is the same.
class TestLibraryReaders : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before the other slots and skips them all if a check here fails. A missing
    // plug-in therefore shows up once, at this place, and not as many puzzling fallback messages
    // in the tests below.
    void initTestCase()
    {
        PluginManager::instance().initPlugins();
        PluginManager::instance().loadPlugins();
        QVERIFY(PluginManager::instance().isClassPluginKnownForType(AGENT_CLASS));
        QVERIFY(PluginManager::instance().isRequirementPluginKnownForType("orvalink_requirement"));
    }

    void cleanupTestCase() { PluginManager::instance().unloadPlugins(); }

    // Package paths beyond the limits (256 packages, 65 536 characters) are
    // refused with the reader's message and nothing is made for them, in each
    // tree; a path at the limits is read.
    void packagePathsBeyondTheLimitsAreRefused_data()
    {
        QTest::addColumn<QString>("packagePath");
        QTest::addColumn<bool>("refused");

        // The segments s0 to s255 joined by "::" make only 1,424 characters, so the first two rows
        // test the package count and stay far from the length limit. The second row adds a single
        // segment to the first, which puts the boundary between 256 and 257.
        QStringList segments;
        for (int i = 0; i < 256; ++i)
            segments.append(QStringLiteral("s%1").arg(i));
        QTest::newRow("256 packages") << segments.join("::") << false;
        segments.append(QStringLiteral("last"));
        QTest::newRow("257 packages") << segments.join("::") << true;
        // 99,999 repetitions of "a::" and a final "a" give 100,000 packages in 299,998 characters,
        // beyond both limits. The elapsed time printed by the test shows whether such a path is
        // turned down quickly or taken apart first.
        QTest::newRow("100 000 packages") << QStringLiteral("a::").repeated(99999) + "a" << true;
        // Two packages are well within the count, so this row can be refused for its length alone:
        // 500,000 + 2 + 500,000 characters. The next row holds exactly 65,536 characters in one
        // package and has to be accepted.
        QTest::newRow("1 MB in 2 packages") << QString(500000, QChar('x')) + "::" + QString(500000, QChar('y')) << true;
        QTest::newRow("65 536 characters") << QString(65536, QChar('z')) << false;
    }

    void packagePathsBeyondTheLimitsAreRefused()
    {
        QFETCH(QString, packagePath);
        QFETCH(bool, refused);
        const QString message = QStringLiteral("package path has more than 256 packages or 65536 characters");

        SystemDocument document(true);
        Library* library = document.library();
        // Counts are taken before reading because a new document is not empty: the requirement
        // packages, for one, include a root. Comparing with these values shows that a refused path
        // left no placeholder behind, whatever the document started with.
        const qsizetype packagesBefore = library->packagesAsReference().count();
        const qsizetype requirementPackagesBefore = library->requirementPackagesAsReference().count();
        const qsizetype scriptPackagesBefore = library->scriptPackagesAsReference().count();
        QList<JsonDocumentError> errors;
        QElapsedTimer clock;
        clock.start();
        // The same path is given to a class and to a package, then to a requirement and to a
        // script, because each tree resolves package paths of its own. All the reads add to one
        // error list, so the refusals appear in the order of these calls.
        const LibraryParsingResult classes =
            readClasses(document,
                        {classJson(uuidNumber('c', 1), "Deep", packagePath),
                         packageJson(uuidNumber('p', 1), "DeepPackage", packagePath)},
                        &errors);
        const LibraryParsingResult requirements =
            readRequirements(document, {requirementJson(uuidNumber('r', 1), "Deep", packagePath)}, &errors);
        const LibraryParsingResult scripts = SystemDocumentHelpers::parseLibrary(
            &document,
            {{"scripts", QJsonArray{QJsonObject{{"uuid", uuidNumber('s', 1)}, {"name", "deep"}, {"package", packagePath}}}}},
            LibraryParsingFlag::SCRIPTS, &errors, "library");
        // The time is printed and not checked, so a slow machine cannot fail the test.
        qInfo("%s: read in %lld ms", QTest::currentDataTag(), clock.elapsed());

        QStringList refusals;
        for (const JsonDocumentError& error : std::as_const(errors)) {
            // Only the refusals are collected. Any other message the reader gives for these
            // elements affects neither branch below.
            if (error.message.contains(message))
                refusals.append(error.message);
        }
        if (refused) {
            // One refusal for each element: class, package, requirement and script. A path refused
            // once is reported again for the next element that uses it, and each message ends with
            // the kind and the UUID of the element that was dropped.
            QCOMPARE(refusals.size(), 4);
            QVERIFY2(refusals.at(0).startsWith("library.classes[0] package path has more than"), qPrintable(refusals.at(0)));
            QVERIFY(refusals.at(0).endsWith("Class with UUID (" + uuidNumber('c', 1) + ") is ignored"));
            QVERIFY(refusals.at(1).endsWith("Package with UUID (" + uuidNumber('p', 1) + ") is ignored"));
            QVERIFY(refusals.at(2).endsWith("Requirement with UUID (" + uuidNumber('r', 1) + ") is ignored"));
            QVERIFY(refusals.at(3).endsWith("Script with UUID (" + uuidNumber('s', 1) + ") is ignored"));
            QVERIFY(classes.classes.isEmpty());
            QVERIFY(classes.packages.isEmpty());
            QVERIFY(requirements.packagesAndRequirements.isEmpty());
            QVERIFY(scripts.scripts.isEmpty());
            QVERIFY(scripts.scriptPackages.isEmpty());
            QCOMPARE(library->packagesAsReference().count(), packagesBefore);
            QCOMPARE(library->requirementPackagesAsReference().count(), requirementPackagesBefore);
            QCOMPARE(library->scriptPackagesAsReference().count(), scriptPackagesBefore);
        } else {
            QVERIFY2(refusals.isEmpty(), qPrintable(refusals.join('\n')));
            QCOMPARE(classes.classes.size(), 1);
            QCOMPARE(classes.classes.constFirst()->package(), packagePath);
            QCOMPARE(scripts.scripts.size(), 1);
            // The limits apply to the path in the "package" key, without the element's own name.
            // DeepPackage is thus found one level below the limit: as the 257th package in the
            // first row, and at a full path of 65,549 characters in the row with 65,536.
            QCOMPARE(library->getPackageWithPath(packagePath + "::DeepPackage")->name(), QStringLiteral("DeepPackage"));
        }
    }

    // A class may name packages that have no element of their own, and the reader then creates one
    // for each missing segment. The test first checks these placeholders alone, then lets a
    // package element arrive after the class and take over the middle one.
    void classInMissingPackagesGetsPlaceholdersThatARealPackageReplaces()
    {
        const QString classUuid = uuidNumber('c', 1);
        const QString packageUuid = uuidNumber('p', 1);
        {
            SystemDocument document(true);
            QList<JsonDocumentError> errors;
            const LibraryParsingResult result =
                readClasses(document, {classJson(classUuid, "Cls", "A::B::C")}, &errors);
            QCOMPARE(PersistenceTest::messages(errors), QStringList());
            // Placeholders are reported with parents first, so walking the list from the front
            // meets a package after the one that contains it.
            QCOMPARE(fullNames(result.packages), (QStringList{"A", "A::B", "A::B::C"}));
            QCOMPARE(result.packages.at(0)->package(), QString());
            QCOMPARE(result.packages.at(1)->package(), QStringLiteral("A"));
            QCOMPARE(result.packages.at(2)->package(), QStringLiteral("A::B"));
            // A set drops duplicates, so a size of 4 means that the three placeholders have UUIDs
            // different from each other and from the class. The check after it rules out that one
            // of the four is empty.
            QSet<QString> uuids{classUuid};
            for (Package* package : result.packages)
                uuids.insert(package->uuid());
            QCOMPARE(uuids.size(), 4);
            QVERIFY(!uuids.contains(QString()));
            Class* read = document.library()->getClassWithUUID(classUuid);
            QVERIFY(read);
            QCOMPARE(read->parentPackage(), document.library()->getPackageWithPath("A::B::C"));
        }

        // The package element for A::B comes after the class: it takes its placeholder's place.
        SystemDocument document(true);
        const qsizetype packagesBefore = document.library()->packagesAsReference().count();
        // Colour, icon and description are set because a placeholder has no source for them.
        // Finding them afterwards on A::B shows that the element's data was taken over, and not
        // merely its UUID.
        QJsonObject package = packageJson(packageUuid, "B", "A");
        package.insert("color", int(SystemDocumentColor::ORANGE));
        package.insert("icon", int(SystemDocumentIcon::ICON_2));
        package.insert("description", "<p>kept</p>");
        QList<JsonDocumentError> errors;
        const LibraryParsingResult result =
            readClasses(document, {classJson(classUuid, "Cls", "A::B::C"), package}, &errors);
        QCOMPARE(PersistenceTest::messages(errors), QStringList());
        QCOMPARE(fullNames(result.packages), (QStringList{"A", "A::B", "A::B::C"}));
        Package* real = result.packages.at(1);
        QCOMPARE(real->uuid(), packageUuid);
        QCOMPARE(real->color(), SystemDocumentColor::ORANGE);
        QCOMPARE(real->icon(), SystemDocumentIcon::ICON_2);
        QVERIFY(real->description().contains("kept"));
        // Three more packages and not four: the real A::B replaces its placeholder instead of
        // standing beside it.
        QCOMPARE(document.library()->packagesAsReference().count(), packagesBefore + 3);
        QCOMPARE(document.library()->getPackageWithPath("A::B"), real);
        // The class still sits in A::B::C, whose parent has to be the real package by now.
        // Children of a replaced placeholder must move to its successor, otherwise this chain
        // would lead to a package that the library no longer holds.
        QCOMPARE(document.library()->getClassWithUUID(classUuid)->parentPackage()->parentPackage(), real);
    }

    // Names are unique within a package, and the number in a name is continued, not extended. The
    // second and third Sensor become Sensor_1 and Sensor_2. The class that is really called
    // Sensor_2 then finds its name taken and becomes Sensor_3, not Sensor_2_1. The Sensor in q
    // keeps its name because p does not concern it.
    void classNamesAreMadeUniqueInTheirPackage()
    {
        SystemDocument document(true);
        QList<JsonDocumentError> errors;
        const QJsonArray classes{classJson(uuidNumber('c', 1), "Sensor", "p"),
                                 classJson(uuidNumber('c', 2), "Sensor", "p"),
                                 classJson(uuidNumber('c', 3), "Sensor", "p"),
                                 classJson(uuidNumber('c', 4), "Sensor_2", "p"),
                                 classJson(uuidNumber('c', 5), "Sensor", "q")};
        const LibraryParsingResult result = readClasses(document, classes, &errors);
        QCOMPARE(fullNames(result.classes),
                 (QStringList{"p::Sensor", "p::Sensor_1", "p::Sensor_2", "p::Sensor_3", "q::Sensor"}));
        const QString format = QStringLiteral(
            "library.classes[%1] Package 'p' already contains a class named '%2'. Class with UUID (%3) is renamed '%4'");
        QCOMPARE(PersistenceTest::messages(errors),
                 (QStringList{format.arg("1", "Sensor", uuidNumber('c', 2), "Sensor_1"),
                              format.arg("2", "Sensor", uuidNumber('c', 3), "Sensor_2"),
                              format.arg("3", "Sensor_2", uuidNumber('c', 4), "Sensor_3")}));
    }

    void classUuidClashes_data()
    {
        QTest::addColumn<QJsonArray>("classes");
        QTest::addColumn<QStringList>("expected");
        using PersistenceTest::PROBE_UUID;
        using PersistenceTest::PUMP_UUID;
        // The start shared by the clash messages: package, name and UUID of the refused class. The
        // rows add the part that tells what already holds the UUID and in which respect, package
        // or name, the two differ.
        const QString head = QStringLiteral("library.classes[0] can not create class (%1, %2) with UUID %3. ");
        QTest::newRow("plug-in class") << QJsonArray{classJson(PROBE_UUID, "X")}
                                       << QStringList{head.arg("", "X", PROBE_UUID)
                                                      + "A plugin already defines a class (, Probe) with this UUID"};
        QTest::newRow("same package") << QJsonArray{classJson(PUMP_UUID, "X")}
                                      << QStringList{head.arg("", "X", PUMP_UUID)
                                                     + "This UUID is already used by a class with the same package "
                                                       "and a different name (Pump)"};
        QTest::newRow("same name") << QJsonArray{classJson(PUMP_UUID, "Pump", "elsewhere")}
                                   << QStringList{head.arg("elsewhere", "Pump", PUMP_UUID)
                                                  + "This UUID is already used by a class with the same name and a "
                                                    "different package ()"};
        QTest::newRow("both differ") << QJsonArray{classJson(PUMP_UUID, "X", "elsewhere")}
                                     << QStringList{head.arg("elsewhere", "X", PUMP_UUID)
                                                    + "This UUID is already used by a class with a different package "
                                                      "() and a different name (Pump)"};
        // Same UUID, same package and same name: the reader takes this for the class the library
        // already has and reports nothing.
        QTest::newRow("held by the library already") << QJsonArray{classJson(PUMP_UUID, "Pump")} << QStringList();
        // Classes and packages share one set of UUIDs. The second entry is a package, repeats the
        // UUID of the class before it, and is refused as duplicated within the array, not as a
        // clash with the library.
        QTest::newRow("twice in the file")
            << QJsonArray{classJson(uuidNumber('c', 9), "Twin"), packageJson(uuidNumber('c', 9), "Twin")}
            << QStringList{QStringLiteral("library.classes[1] package (, Twin) with UUID %1 is duplicated.")
                               .arg(uuidNumber('c', 9))};
    }

    void classUuidClashes()
    {
        QFETCH(QJsonArray, classes);
        QFETCH(QStringList, expected);
        PersistenceTest::Library fixture;
        // This has to come before the read. The row with PROBE_UUID expects to hear of a class
        // defined by a plug-in, while the rows with PUMP_UUID, whose class is not marked here,
        // expect the wording for ordinary library classes.
        fixture.probe->setimmutable(true);
        const qsizetype classesBefore = fixture.document.library()->classesAsReference().count();
        QList<JsonDocumentError> errors;
        const LibraryParsingResult result = readClasses(fixture.document, classes, &errors);
        QCOMPARE(PersistenceTest::messages(errors), expected);
        QCOMPARE(result.packages.size(), 0);
        // Ties the result to the library for every row: the library grows by exactly as many
        // classes as the result reports, so a refused class can neither slip in unreported nor be
        // reported without being there.
        QCOMPARE(fixture.document.library()->classesAsReference().count(),
                 classesBefore + result.classes.size());
        QVERIFY(result.classes.size() <= 1);
    }

    void classTypesAndIODetailedTypes()
    {
        SystemDocument document(true);
        const QString detailedTypeUuid = uuidNumber('d', 1);
        // Both inputs refer to a detailed type by UUID. The one of "level" is defined in the same
        // library, the one of "raw" is defined nowhere, so one link is made and one is reported.
        const QJsonObject definition{
            {"inputs", QJsonArray{QJsonObject{{"name", "level"}, {"type", "INTEGER"}, {"detailed_type", detailedTypeUuid}},
                                  QJsonObject{{"name", "raw"}, {"type", "INTEGER"}, {"detailed_type", uuidNumber('d', 2)}}}}};
        QJsonObject capella = classJson(uuidNumber('c', 2), "Old");
        capella.insert("plugin", "CAPELLA_CLASS");
        QJsonObject unknown = classJson(uuidNumber('c', 3), "Odd");
        unknown.insert("plugin", "no_such_type");
        const QJsonObject library{
            {"detailedTypes", QJsonArray{QJsonObject{{"uuid", detailedTypeUuid}, {"name", "Level"}, {"specific\x61tion", "0..9"}}}},
            {"classes", QJsonArray{classJson(uuidNumber('c', 1), "Tank", "plant", definition), capella, unknown}}};
        QList<JsonDocumentError> errors;
        const LibraryParsingResult result =
            SystemDocumentHelpers::parseLibrary(&document, library, LibraryParsingFlag::ALL, &errors, "library");
        QCOMPARE(result.classes.size(), 3);
        for (Class* read : result.classes)
            QVERIFY2(qobject_cast<OrvClass*>(read), qPrintable(read->name()));
        // There are three classes but no message about the second: its plug-in value is accepted
        // silently and gives an OrvClass, whereas the unknown value of the third is reported
        // before the same fallback. The message about the input names it by its full name,
        // plant::Tank.raw, and carries no array index.
        QCOMPARE(PersistenceTest::messages(errors),
                 (QStringList{"Input plant::Tank.raw has an invalid detailed type. UUID unknown.",
                              QStringLiteral("library.classes[2] Unknown plugin type 'no_such_type'. Class with UUID "
                                             "(%1) is interpreted with plugin 'orvalink_class'")
                                  .arg(uuidNumber('c', 3))}));
        Class* tank = result.classes.at(0);
        QCOMPARE(tank->getIO(IOType::INPUT, "level")->detailedType(), document.library()->getDetailedType(detailedTypeUuid));
        // An unknown detailed type costs the input its link and nothing else. The input itself is
        // kept.
        QCOMPARE(tank->getIO(IOType::INPUT, "raw")->detailedType(), nullptr);
        QCOMPARE(result.detailedTypes.size(), 1);
    }

    void sectionsFollowTheFlags()
    {
        // One element for each section, so that any section read without its flag shows up as a
        // non-empty list in the result.
        const QJsonObject library{
            {"detailedTypes", QJsonArray{QJsonObject{{"uuid", uuidNumber('d', 1)}, {"name", "T"}, {"specific\x61tion", "s"}}}},
            {"classes", QJsonArray{classJson(uuidNumber('c', 1), "C", "pk")}},
            {"scripts", QJsonArray{QJsonObject{{"uuid", uuidNumber('s', 1)}, {"name", "S"}, {"code", "1;"}}}},
            {"requirements", QJsonArray{requirementJson(uuidNumber('r', 1), "R")}},
            {"snippets", QJsonArray{QJsonObject{{"uuid", uuidNumber('n', 1)}, {"name", "N"}, {"code", "x"}}}}};
        {
            SystemDocument document(true);
            QList<JsonDocumentError> errors;
            const LibraryParsingResult result =
                SystemDocumentHelpers::parseLibrary(&document, library, LibraryParsingFlag::CLASSES, &errors, "library");
            QCOMPARE(result.classes.size(), 1);
            // The class lives in the package "pk", which has no element. Its placeholder belongs
            // to the classes section and is made under the CLASSES flag alone.
            QCOMPARE(result.packages.size(), 1);
            QVERIFY(result.detailedTypes.isEmpty() && result.scripts.isEmpty() && result.snippets.isEmpty()
                    && result.packagesAndRequirements.isEmpty() && result.scriptPackages.isEmpty());
            QCOMPARE(PersistenceTest::messages(errors), QStringList());
        }
        {
            SystemDocument document(true);
            // The flags are combined one by one here instead of using ALL, and the error list is
            // null, so this also checks that the sections can be read with no place to report to.
            const LibraryParsingResult result = SystemDocumentHelpers::parseLibrary(
                &document, library,
                LibraryParsingFlag::CLASSES | LibraryParsingFlag::SNIPPETS | LibraryParsingFlag::SCRIPTS
                    | LibraryParsingFlag::REQUIREMENTS | LibraryParsingFlag::DETAILED_TYPES,
                nullptr, QString());
            QCOMPARE(result.detailedTypes.size(), 1);
            QCOMPARE(result.scripts.size(), 1);
            QCOMPARE(result.snippets.size(), 1);
            QCOMPARE(result.packagesAndRequirements.size(), 1);
            QCOMPARE(document.library()->requirementsAsReference().count(), 1);
        }
        SystemDocument document(true);
        QList<JsonDocumentError> errors;
        const LibraryParsingResult empty =
            SystemDocumentHelpers::parseLibrary(&document, {}, LibraryParsingFlag::ALL, &errors, "library");
        QVERIFY(empty.classes.isEmpty() && empty.packages.isEmpty());
        // The error list still is the one from the empty library just read. Two messages in total
        // therefore mean both that a section of the wrong type is reported and skipped, and that
        // absent sections are no error.
        SystemDocumentHelpers::parseLibrary(&document, {{"classes", QJsonObject()}, {"snippets", 3}},
                                            LibraryParsingFlag::ALL, &errors, "library");
        QCOMPARE(PersistenceTest::messages(errors),
                 (QStringList{"library.classes must be an array", "library.snippets must be an array"}));
    }

    void patternsAreBuiltAfterThePatternsTheyInstantiate()
    {
        const QString a = uuidNumber('a', 1);
        const QString b = uuidNumber('b', 1);
        const QString unit = uuidNumber('e', 1);
        SystemDocument document(true);
        QList<JsonDocumentError> errors;
        // A comes first in the file, but instantiates B, whose pattern must exist by then.
        const QJsonObject patternA{{"children", QJsonArray{instanceJson(uuidNumber('f', 2), b)}}};
        const QJsonObject patternB{{"children", QJsonArray{instanceJson(uuidNumber('f', 3), unit)}}};
        // The order in the array is A, Unit, B, while the patterns have to be built as B and then
        // A. Unit has no pattern and can be instantiated at any time once its class exists.
        readClasses(document, {unitJson(a, "A", patternA), unitJson(unit, "Unit"), unitJson(b, "B", patternB)}, &errors);
        QCOMPARE(PersistenceTest::messages(errors), QStringList());
        Class* classA = document.library()->getClassWithUUID(a);
        Class* classB = document.library()->getClassWithUUID(b);
        QVERIFY(classA->hasPattern() && classB->hasPattern());
        QVERIFY(!document.library()->getClassWithUUID(unit)->hasPattern());
        // The instance of B inside A's pattern was made from B's pattern: it holds B's instance.
        auto* bInstance = qobject_cast<SystemViewClassInstance*>(classA->pattern()->getInstanceByUuid(uuidNumber('f', 2)));
        QVERIFY(bInstance);
        QCOMPARE(bInstance->instancesAsReference().count(), 1);
    }

    // Five classes in one read, each with its own trouble: A and B instantiate each other, C
    // reaches that loop from outside, D holds unusable instances, and E has a number for a
    // pattern. All of them have to be judged without one fault hiding another.
    void patternCyclesAndFaultyPatterns()
    {
        const QString a = uuidNumber('a', 1);
        const QString b = uuidNumber('b', 1);
        const QString c = uuidNumber('c', 1);
        const QString d = uuidNumber('d', 1);
        const QString e = uuidNumber('e', 1);
        SystemDocument document(true);
        QList<JsonDocumentError> errors;
        const auto patternOf = [](const QString& instanceUuid, const QString& classUuid) {
            return QJsonObject{{"children", QJsonArray{instanceJson(instanceUuid, classUuid)}}};
        };
        QJsonObject faulty = unitJson(e, "E");
        faulty.insert("pattern", 5);
        // Two ways to have no usable class UUID: a number where a string is expected, and an empty
        // string. Each has its own message.
        const QJsonObject invalidInstances{
            {"children", QJsonArray{QJsonObject{{"uuid", uuidNumber('f', 7)}, {"class", 3}},
                                    QJsonObject{{"uuid", uuidNumber('f', 8)}, {"class", ""}}}}};
        // C instantiates A below another instance: a dependency at any depth counts.
        const QJsonObject nested{
            {"children", QJsonArray{instanceJson(uuidNumber('f', 3), d, {instanceJson(uuidNumber('f', 4), a)})}}};
        readClasses(document,
                    {unitJson(a, "A", patternOf(uuidNumber('f', 1), b)), unitJson(b, "B", patternOf(uuidNumber('f', 2), a)),
                     unitJson(c, "C", nested), unitJson(d, "D", invalidInstances), faulty},
                    &errors);
        const QStringList messages = PersistenceTest::messages(errors);
        const QString cycle = QStringLiteral("library.classes[%1].pattern Class with UUID %2 has a pattern that is "
                                             "part of a cycle dependency");
        // The messages are looked up one by one, not compared as a list, so their order and any
        // further messages about the same faults are left open here.
        for (const QString& expected :
             {QStringLiteral("library.classes[4].pattern must be an object"),
              QStringLiteral("library.classes[3].pattern contains an invalid class instance (class UUID must be a string)"),
              QStringLiteral("library.classes[3].pattern contains an invalid class instance (empty class UUID)"),
              cycle.arg("0", a), cycle.arg("1", b), cycle.arg("2", c)})
            QVERIFY2(messages.contains(expected), qPrintable(expected + "\n in:\n" + messages.join('\n')));
        // C has no pattern either, although nothing leads back to it: it needs A, which cannot be
        // built. E's value was no object. D, checked next, does get its pattern, because a bad
        // instance is reported without giving up the pattern around it.
        for (const QString& uuid : {a, b, c, e})
            QVERIFY2(!document.library()->getClassWithUUID(uuid)->hasPattern(), qPrintable(uuid));
        QVERIFY(document.library()->getClassWithUUID(d)->hasPattern());

        // A class the library held before the reading is no dependency and no fault.
        SystemDocument other(true);
        errors.clear();
        // A enters the library in a first read, so in the second one it is not among the classes
        // being ordered. B must still find it there and get its pattern. C names a class that
        // neither read contains, which is the fault at index 1.
        readClasses(other, {unitJson(a, "A")}, &errors);
        readClasses(other, {unitJson(b, "B", patternOf(uuidNumber('f', 1), a)), unitJson(c, "C", patternOf(uuidNumber('f', 2), d))},
                    &errors);
        const QStringList otherMessages = PersistenceTest::messages(errors);
        // The second message is the view reader's, about the same instance.
        QCOMPARE(otherMessages.size(), 2);
        QCOMPARE(otherMessages.value(0), QStringLiteral("library.classes[1].pattern contains an invalid class instance "
                                                        "(class with UUID %1 is unknown)")
                                             .arg(d));
        QVERIFY(other.library()->getClassWithUUID(b)->hasPattern());
    }

    // A chain of 500 patterns, each instantiating the previous one: the 16 first are built, the
    // deeper ones refused. Patterns instantiating the previous one twice are read, placed and
    // written without exporting a nested pattern again at every level.
    void nestedPatternsAreBoundedAndExpandedOnce()
    {
        const QString unit = uuidNumber('e', 1);
        // Gives each level a UUID that can be computed from its number, so a level can name the
        // one below it without a lookup: level 16 of kind 'a' is a0000116 in its first group.
        const auto levelOf = [](char kind, int level) { return uuidNumber(kind, 100 + level); };
        {
            SystemDocument document(true);
            QJsonArray classes{unitJson(unit, "Unit")};
            // Unit is entry 0 of the array, so level n is also entry n, which is why the first
            // refusal speaks of classes[17] for L17. L1 holds nothing but a Unit and counts as one
            // level.
            for (int level = 1; level <= 500; ++level)
            {
                const QString below = (level == 1) ? unit : levelOf('a', level - 1);
                classes.append(unitJson(levelOf('a', level), QStringLiteral("L%1").arg(level),
                                        QJsonObject{{"children", QJsonArray{instanceJson(levelOf('f', level), below)}}}));
            }
            QList<JsonDocumentError> errors;
            QElapsedTimer clock;
            clock.start();
            readClasses(document, classes, &errors);
            qInfo("a chain of 500 patterns read in %lld ms", clock.elapsed());
            const QStringList messages = PersistenceTest::messages(errors);
            // Every level from 17 to 500 is refused with a message of its own, which makes 484.
            // L18 is refused although L17 ended up without a pattern, so the depth follows from
            // what the classes instantiate, not from the patterns that were really built.
            QCOMPARE(messages.size(), 500 - 16);
            QCOMPARE(messages.value(0), QStringLiteral("library.classes[17].pattern Class with UUID %1 has a pattern "
                                                       "nested more than 16 levels deep")
                                            .arg(levelOf('a', 17)));
            QVERIFY(document.library()->getClassWithUUID(levelOf('a', 16))->hasPattern());
            QVERIFY(!document.library()->getClassWithUUID(levelOf('a', 17))->hasPattern());
            QVERIFY(!document.library()->getClassWithUUID(levelOf('a', 500))->hasPattern());
        }

        SystemDocument document(false);
        QJsonArray classes{unitJson(unit, "Unit")};
        // Ten levels stay below the limit of 16, but each holds two instances of the level below,
        // so the number of instances doubles from level to level. The two instance UUIDs use the
        // numbers 2n and 2n + 1 (2 and 3, then 4 and 5), which never meet.
        for (int level = 1; level <= 10; ++level)
        {
            const QString below = (level == 1) ? unit : levelOf('b', level - 1);
            classes.append(unitJson(levelOf('b', level), QStringLiteral("W%1").arg(level),
                                    QJsonObject{{"children", QJsonArray{instanceJson(levelOf('f', 2 * level), below),
                                                                        instanceJson(levelOf('f', 2 * level + 1), below)}}}));
        }
        QList<JsonDocumentError> errors;
        readClasses(document, classes, &errors);
        const QString placed = uuidNumber('9', 1);
        SystemDocumentHelpers::parseSystemViews(
            &document, {QJsonObject{{"name", "Main"}, {"children", QJsonArray{instanceJson(placed, levelOf('b', 10))}}}},
            &errors, "systemViews");
        QCOMPARE(PersistenceTest::messages(errors), QStringList());
        SystemView* view = document.mainSystemViewsAsReference().toList().value(0);
        QVERIFY(view);
        // Counts everything below an instance. An instance that is not a group, or a null pointer,
        // gives 0, because qobject_cast then returns null. The type is spelled out as
        // std::function because the lambda calls itself by name through the captured reference.
        const std::function<int(const SystemViewBaseInstance*)> descendants = [&descendants](const SystemViewBaseInstance* instance) {
            int count = 0;
            if (const auto* group = qobject_cast<const SystemViewBaseGroupInstance*>(instance))
            {
                for (const SystemViewBaseInstance* child : group->instancesAsReference().toList())
                    count += 1 + descendants(child);
            }
            return count;
        };
        // Two copies of the level below at each level, the units at the bottom.
        QCOMPARE(descendants(view->getInstanceByUuid(placed)), 2046);
        // In memory the placed instance holds the whole tree of 2,046, but on writing it must not
        // repeat that tree as "children". What is written for it is the "patternMembers" list,
        // which may not be empty.
        const QJsonObject written = view->exportToJsonObject();
        const QJsonObject placedJson = written.value("children").toArray().at(0).toObject();
        QCOMPARE(placedJson.value("uuid").toString(), placed);
        QVERIFY(!placedJson.contains("children"));
        QVERIFY(!placedJson.value("patternMembers").toArray().isEmpty());
    }

    // Many elements of one name get the names the plain search gives, the search going on from
    // the last number it found taken; names given before and the other packages are kept apart.
    void manyElementsOfOneNameAreNumberedInOrder()
    {
        SystemDocument document(true);
        // These two are read first and occupy names in advance: Same_1 in the root, Same_3 in P.
        // The loop then adds 5,000 more named Same, and the one with index 2 goes to P. Their
        // UUIDs start at number 10 to stay clear of these two.
        QJsonArray classes{classJson(uuidNumber('c', 1), "Same_1"), classJson(uuidNumber('c', 2), "Same_3", "P")};
        for (int index = 0; index < 5000; ++index)
            classes.append(classJson(uuidNumber('c', 10 + index), "Same", (index == 2) ? "P" : ""));
        QList<JsonDocumentError> errors;
        QElapsedTimer clock;
        clock.start();
        const LibraryParsingResult read = readClasses(document, classes, &errors);
        qInfo("5 002 classes, 5 000 of one name, read in %lld ms", clock.elapsed());
        // The result keeps the order of the array, so the loop's index i is found at position i +
        // 2.
        QCOMPARE(read.classes.size(), 5002);
        // Same_1 was read first: the second Same becomes Same_2, then Same_3 and on.
        QCOMPARE(read.classes.at(2)->name(), QStringLiteral("Same"));
        QCOMPARE(read.classes.at(3)->name(), QStringLiteral("Same_2"));
        // This is the one in P, where Same is still free. The next in the root becomes Same_3
        // although P has a Same_3, so the numbering of one package does not look at the other.
        QCOMPARE(read.classes.at(4)->name(), QStringLiteral("Same"));
        QCOMPARE(read.classes.at(5)->name(), QStringLiteral("Same_3"));
        QCOMPARE(read.classes.last()->name(), QStringLiteral("Same_4999"));
        // 4,999 of them share the root. The first keeps its name and the other 4,998 are renamed,
        // each with a message. Since Same_1 was taken, they run from Same_2 to Same_4999.
        QCOMPARE(errors.size(), 4999 - 1);
    }

    // 20 000 requirements of one name: the read alone is timed and printed (the input takes as
    // long to build).
    void manyRequirementsOfOneNameAreNumberedInOrder()
    {
        SystemDocument document(true);
        QJsonArray requirements;
        for (int index = 0; index < 20000; ++index)
            requirements.append(requirementJson(uuidNumber('r', 1 + index), "Level"));
        QList<JsonDocumentError> errors;
        QElapsedTimer clock;
        clock.start();
        readRequirements(document, requirements, &errors);
        qInfo("20 000 requirements of one name read in %lld ms", clock.elapsed());
        // The first keeps the name Level and the other 19,999 become Level_1 to Level_19999, one
        // message each. The two lookups after this check both ends of the claim: the last number
        // is in use and the next one is not.
        QCOMPARE(errors.size(), 19999);
        QVERIFY(document.library()->getRequirementWithName("Level_19999") != nullptr);
        QCOMPARE(document.library()->getRequirementWithName("Level_20000"), nullptr);
        // A later reading goes on from the names the library holds.
        errors.clear();
        // Level_5 is taken, and so is every number after it up to 19999, so the new requirement
        // must become Level_20000. The search has to know the names from the first read, since
        // this call starts with an array of one.
        readRequirements(document, {requirementJson(uuidNumber('r', 30000), "Level_5")}, &errors);
        QVERIFY(document.library()->getRequirementWithName("Level_20000") != nullptr);
    }

    void instantiatingAPatternCopiesItsInstancesAndLinks()
    {
        const QString pair = uuidNumber('a', 1);
        const QString unit = uuidNumber('e', 1);
        const QString first = uuidNumber('f', 1);
        const QString second = uuidNumber('f', 2);
        // Two units with a link from the output of the first to the input of the second. The link
        // refers to the instances by UUID, so copying the pattern means translating these ends to
        // the copies as well.
        const QJsonObject pattern{
            {"children", QJsonArray{instanceJson(first, unit), instanceJson(second, unit)}},
            {"links", QJsonArray{QJsonObject{{"source", first},
                                             {"sourceIO", QJsonObject{{"type", "OUTPUT"}, {"name", "out"}}},
                                             {"destination", second},
                                             {"destinationIO", QJsonObject{{"type", "INPUT"}, {"name", "in"}}}}}}};
        SystemDocument document(false);
        QList<JsonDocumentError> errors;
        readClasses(document, {unitJson(unit, "Unit"), unitJson(pair, "Pair", pattern)}, &errors);
        QCOMPARE(PersistenceTest::messages(errors), QStringList());
        QCOMPARE(document.library()->getClassWithUUID(pair)->pattern()->links().size(), 1);

        const QString placed = uuidNumber('9', 1);
        SystemDocumentHelpers::parseSystemViews(
            &document, {QJsonObject{{"name", "Main"}, {"children", QJsonArray{instanceJson(placed, pair)}}}}, &errors,
            "systemViews");
        QCOMPARE(PersistenceTest::messages(errors), QStringList());
        SystemView* view = document.mainSystemViewsAsReference().toList().value(0);
        QVERIFY(view);
        auto* instance = qobject_cast<SystemViewClassInstance*>(view->getInstanceByUuid(placed));
        QVERIFY(instance);
        const QList<SystemViewBaseInstance*> children = instance->instancesAsReference().toList();
        QCOMPARE(children.size(), 2);
        for (SystemViewBaseInstance* child : children)
        {
            // Copies get UUIDs of their own. Keeping those of the pattern would give the same
            // UUIDs to every placed Pair. The view must find the copies by their new UUIDs
            // although they lie inside the placed instance and not directly in the view.
            QVERIFY(child->uuid() != first && child->uuid() != second);
            QCOMPARE(view->getInstanceByUuid(child->uuid()), child);
        }
        // The copied link belongs to the view, not to the placed instance, and is marked as coming
        // from a pattern, which tells it apart from a link drawn in the view itself.
        QCOMPARE(view->links().size(), 1);
        QVERIFY(view->links().at(0)->isPatternLink());
    }

    // The requirement needs package A before its element is read, so a placeholder is made and
    // then replaced, as for classes. Here the order matters too: the package ends up ahead of its
    // requirement in the result, contrary to the array, and the reader reports the index it used.
    void requirementBeforeItsPackage()
    {
        SystemDocument document(true);
        const QString requirementUuid = uuidNumber('r', 1);
        const QString packageUuid = uuidNumber('p', 1);
        QList<JsonDocumentError> errors;
        const LibraryParsingResult result = readRequirements(
            document, {requirementJson(requirementUuid, "Level", "A"), requirementPackageJson(packageUuid, "A")},
            &errors);
        QCOMPARE(result.packagesAndRequirements.size(), 2);
        QCOMPARE(result.packagesAndRequirements.at(0)->uuid(), packageUuid);
        QCOMPARE(result.packagesAndRequirements.at(1)->uuid(), requirementUuid);
        QCOMPARE(PersistenceTest::messages(errors),
                 QStringList{QStringLiteral("library.requirements[1] Package '' is created upstream. Package with UUID "
                                            "(%1) is inserted at the index 0")
                                 .arg(packageUuid)});
        Library* library = document.library();
        QCOMPARE(library->requirementPackagesAsReference().count(), 2); // with the root
        QCOMPARE(library->getPackageOrRequirementWithUUID(requirementUuid)->parentPackage(),
                 library->getPackageOrRequirementWithUUID(packageUuid));
    }

    // Unlike class names, requirement names are unique across the whole library: Level in B is
    // renamed because A already has one. A name that ends in a number goes on from it, so the
    // second Level_3 becomes Level_4.
    void requirementNamesAreUniqueInTheLibrary()
    {
        SystemDocument document(true);
        QList<JsonDocumentError> errors;
        const LibraryParsingResult result =
            readRequirements(document,
                             {requirementJson(uuidNumber('r', 1), "Level", "A"), requirementJson(uuidNumber('r', 2), "Level", "B"),
                              requirementJson(uuidNumber('r', 3), "Level_3"), requirementJson(uuidNumber('r', 4), "Level_3")},
                             &errors);
        QStringList names;
        // The result also contains the placeholders made for A and B, which are left out here so
        // that only the requirement names are compared.
        for (PackageOrRequirement* element : result.packagesAndRequirements)
        {
            if (!element->isPackage())
                names.append(element->name());
        }
        QCOMPARE(names, (QStringList{"Level", "Level_1", "Level_3", "Level_4"}));
        const QString format = QStringLiteral("library.requirements[%1] System already contains a requirement named "
                                              "'%2'. Requirement with UUID (%3) is renamed '%4'");
        QCOMPARE(PersistenceTest::messages(errors),
                 (QStringList{format.arg("1", "Level", uuidNumber('r', 2), "Level_1"),
                              format.arg("3", "Level_3", uuidNumber('r', 4), "Level_4")}));
    }

    void requirementLinks()
    {
        SystemDocument document(true);
        Library* library = document.library();
        // The script has to be in the library before the requirements are read, because their
        // "scripts" entries are looked up there by UUID. Creating it does not add it, hence the
        // separate call.
        Script* script = library->createScript(uuidNumber('s', 1), "Check", "1;");
        library->addScript(script);
        const QString r1 = uuidNumber('r', 1);
        const QString r2 = uuidNumber('r', 2);
        const QString r3 = uuidNumber('r', 3);
        const QString r4 = uuidNumber('r', 4);
        const QString package = uuidNumber('p', 1);
        const QString unknown = uuidNumber('x', 1);
        QList<JsonDocumentError> errors;
        // Each call covers a single warning, and QtTest fails the test if an announced warning
        // does not come. The two calls thus require two cycle warnings, besides the messages in
        // the error list.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("can not derive from .*cycle"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("can not derive from .*cycle"));
        readRequirements(
            document,
            {requirementPackageJson(package, "P"),
             // Derived from a later requirement, a package, nothing, a number; verified by a script, nothing, "".
             requirementJson(r1, "One", QString(),
                             {{"derivedFrom", QJsonArray{7, r2, package, unknown}},
                              {"scripts", QJsonArray{script->uuid(), unknown, ""}}}),
             requirementJson(r2, "Two", QString(), {{"derivedFrom", "nope"}}),
             // Itself, and a chain back to itself through r4.
             requirementJson(r3, "Three", QString(), {{"derivedFrom", QJsonArray{r3, r4}}}),
             requirementJson(r4, "Four", QString(), {{"derivedFrom", QJsonArray{r3}}})},
            &errors);
        const QString head = QStringLiteral("library.requirements[%1].%2");
        // The order shows two passes. Malformed values and script references are reported while
        // the requirements are read, for entries 1 and 2. The derivation links follow once all of
        // them exist, starting again at entry 1, because One derives from Two, which comes later
        // in the array.
        QCOMPARE(PersistenceTest::messages(errors),
                 (QStringList{
                     head.arg("1", "derivedFrom[0] must be a non empty string"),
                     head.arg("1", "scripts[1]")
                         + QStringLiteral(" Requirement with UUID %1 can not reference script with UUID %2. No script "
                                          "has this UUID.")
                               .arg(r1, unknown),
                     head.arg("1", "scripts[2] must be a non empty string"),
                     head.arg("2", "derivedFrom must be an array"),
                     head.arg("1", "derivedFrom")
                         + QStringLiteral(" Requirement with UUID %1 can not be derived from the package with UUID %2. "
                                          "A requirement can only be derived from another requirement.")
                               .arg(r1, package),
                     head.arg("1", "derivedFrom")
                         + QStringLiteral(" Requirement with UUID %1 can not be derived from requirement with UUID %2. "
                                          "No requirement has this UUID.")
                               .arg(r1, unknown),
                     head.arg("3", "derivedFrom")
                         + QStringLiteral(" Requirement with UUID %1 can not be derived from itself.").arg(r3),
                     head.arg("4", "derivedFrom")
                         + QStringLiteral(" Requirement with UUID %1 can not be derived from requirement with UUID %2. "
                                          "The link would close a derivation cycle.")
                               .arg(r4, r3)}));
        auto* one = qobject_cast<Requirement*>(library->getPackageOrRequirementWithUUID(r1));
        auto* two = qobject_cast<Requirement*>(library->getPackageOrRequirementWithUUID(r2));
        auto* three = qobject_cast<Requirement*>(library->getPackageOrRequirementWithUUID(r3));
        auto* four = qobject_cast<Requirement*>(library->getPackageOrRequirementWithUUID(r4));
        QVERIFY(one && two && three && four);
        // The four entries of One leave a single link: the number, the package and the unknown
        // UUID are each reported and skipped without losing the valid one between them.
        QCOMPARE(one->derivedFromAsReference().toList(), QList<Requirement*>{two});
        QCOMPARE(one->scriptsAsReference().toList(), QList<Script*>{script});
        // Three keeps its link to Four, because it is made first. Four's link back to Three would
        // then close the loop and is the one refused, so which of the two survives depends on the
        // order in the array.
        QCOMPARE(three->derivedFromAsReference().toList(), QList<Requirement*>{four});
        QVERIFY(four->derivedFromAsReference().toList().isEmpty());
    }

    void requirementTypesAndDoubledUuids()
    {
        SystemDocument document(true);
        QJsonObject absent = requirementJson(uuidNumber('r', 1), "A");
        absent.remove("plugin");
        QJsonObject unknown = requirementJson(uuidNumber('r', 2), "B");
        unknown.insert("plugin", "no_such_type");
        // Entry 2 repeats UUID, package and name of entry 1 and is passed over without a message.
        // Entry 3 has the same UUID but another package and name, which is a clash and is
        // reported. Two requirements remain from four entries.
        const QJsonArray array{absent, unknown, requirementJson(uuidNumber('r', 2), "B"),
                               requirementJson(uuidNumber('r', 2), "Other", "P")};
        QList<JsonDocumentError> errors;
        const LibraryParsingResult result = readRequirements(document, array, &errors);
        const QString format = QStringLiteral("library.requirements[%1] Unknown plugin type '%2'. Requirement with UUID "
                                              "(%3) is interpreted with plugin 'orvalink_requirement'");
        QCOMPARE(PersistenceTest::messages(errors),
                 (QStringList{format.arg("0", "", uuidNumber('r', 1)), format.arg("1", "no_such_type", uuidNumber('r', 2)),
                              QStringLiteral("library.requirements[3] can not create requirement (P, Other) with UUID "
                                             "%1. This UUID is already used by a requirement with a different package "
                                             "() and a different name (B)")
                                  .arg(uuidNumber('r', 2))}));
        QCOMPARE(result.packagesAndRequirements.size(), 2);
        for (PackageOrRequirement* element : result.packagesAndRequirements)
            QCOMPARE(element->plugin(), QStringLiteral("orvalink_requirement"));

        // Without an error list the same elements are made.
        SystemDocument quiet(true);
        QCOMPARE(readRequirements(quiet, array, nullptr).packagesAndRequirements.size(), 2);
    }

    void requirementsImportedAmongExistingOnes()
    {
        SystemDocument document(true);
        Library* library = document.library();
        const QString p = uuidNumber('p', 1);
        const QString q = uuidNumber('p', 2);
        // Gives the library the order P, P::Old, Q, so that P is followed by something that does
        // not belong to it. Appending new elements for P at the end would then be visibly wrong.
        readRequirements(document,
                         {requirementPackageJson(p, "P"), requirementJson(uuidNumber('r', 1), "Old", "P"),
                          requirementPackageJson(q, "Q")},
                         nullptr);
        const qsizetype packagesBefore = library->requirementPackagesAsReference().count();

        // P's contents are followed by Q: new elements for P go in between. A new package
        // path below P gets its placeholder before the requirement it holds.
        QList<JsonDocumentError> errors;
        const LibraryParsingResult result = readRequirements(
            document, {requirementJson(uuidNumber('r', 2), "New", "P::Sub"), requirementJson(uuidNumber('r', 3), "Next", "P")},
            &errors);
        // The result lists what this read created, the placeholder for P::Sub included. P itself
        // existed before and does not appear.
        QCOMPARE(fullNames(result.packagesAndRequirements), (QStringList{"P::Sub", "P::Sub::New", "P::Next"}));
        QCOMPARE(library->requirementPackagesAsReference().count(), packagesBefore + 1);
        auto* sub = library->getRequirementPackageWithPath("P::Sub");
        QVERIFY(sub);
        QCOMPARE(sub->packagesAndElementsAsReference().count(), 1);
        // The reported indexes count through the whole tree in order, without the root. After P at
        // 0 and Old at 1, the placeholder Sub takes 2, New goes to 3 and Next to 4, which moves Q
        // from 2 to 5.
        QCOMPARE(PersistenceTest::messages(errors),
                 (QStringList{QStringLiteral("library.requirements[0] Package 'P::Sub' is created upstream. "
                                             "Requirement with UUID (%1) is inserted at the index 3")
                                  .arg(uuidNumber('r', 2)),
                              QStringLiteral("library.requirements[1] Package 'P' is created upstream. "
                                             "Requirement with UUID (%1) is inserted at the index 4")
                                  .arg(uuidNumber('r', 3))}));
        // P's direct contents hold Sub but not New, which lies one level further down, and the new
        // elements follow Old in the order in which they were read.
        const QList<PackageOrElement*> inP = library->getRequirementPackageWithPath("P")->packagesAndElementsAsReference().toList();
        QCOMPARE(fullNames(inP), (QStringList{"P::Old", "P::Sub", "P::Next"}));
    }
};

// Supplies main() and runs the slots of the class. The class is declared in this source file and
// not in a header, so the moc output has to be included after it.
QTEST_MAIN(TestLibraryReaders)
#include "tst_libraryreaders.moc"
