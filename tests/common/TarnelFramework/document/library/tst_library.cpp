// Library of a document: its four trees and their roots, UUIDs, name
// generation, path walks, adding, moving and removing elements, scripts and
// their reports, snippets and variables.

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <QDir>
#include <QJSEngine>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <TarnelFramework/document/reservedclasstype.h>
#include <TarnelFramework/document/reservedrequirementtype.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/packageorelementpool_p.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

namespace {

// The class comes back without a parent, so it belongs to the caller until addClass or
// addPackageOrClass hands it to a tree. The package argument is just a path recorded on the class:
// no package is made here, and adding the class to a library is what creates the missing ones. The
// default empty path means the root.
Class* s_newClass(const QString& name, const QString& package = QString())
{
    // Each class gets its own random UUID, so tests may add several without clashing in the
    // library's table. WithoutBraces gives the 36-character form.
    auto* systemClass = new Class(ReservedClassType::ORV_CLASS, QUuid::createUuid().toString(QUuid::WithoutBraces));
    systemClass->setname(name);
    systemClass->setpackage(package);
    return systemClass;
}

// Unlike s_newClass, the UUID is taken from the library the requirement is meant for, so pass the
// same library that will hold it. The requirement is not added: the caller still has to do that,
// or delete it.
Requirement* s_newRequirement(Library& library, const QString& name, const QString& package = QString())
{
    auto* requirement = new Requirement(ReservedRequirementType::ORV_REQUIREMENT,
                                        library._generatePackageOrRequirementUUID(QString()));
    requirement->setname(name);
    requirement->setpackage(package);
    return requirement;
}

// Tells a drawn UUID from a seed that was kept. The size test admits the form without braces: 32
// hex digits and 4 hyphens. QUuid::fromString alone would also accept the 38-character form in
// braces. Text that does not parse gives a null UUID and fails the second test, as "abc" or
// "report-uuid" would.
bool s_isRandomUuid(const QString& text)
{
    return (text.size() == 36) && !QUuid::fromString(text).isNull();
}

// Hands objects to a script engine the way QML's methods do.
class ObjectGiver : public QObject
{
    Q_OBJECT

public:
    // The list holds plain pointers and takes no ownership. The objects must still exist when a
    // script calls take.
    explicit ObjectGiver(QList<QObject*> objects)
        : _objects(std::move(objects))
    {
    }
    // Returning a QObject* from an invokable method is what makes the QML engine decide on
    // ownership: an object without a parent and without an explicitly stated ownership becomes the
    // script's, and may then be garbage collected. Reading the same object from a property would
    // not do this. The index must lie within the list, as QList::at does no recovery.
    Q_INVOKABLE QObject* take(int index) const { return _objects.at(index); }

private:
    QList<QObject*> _objects;
};

} // namespace

// Qt Test runs the private slots in their order of declaration, calling init before and cleanup
// after each test function and, where a "_data" slot supplies rows, around each row. A new test
// therefore needs a slot here, and its data slot must bear the same name plus "_data".
class TestLibrary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void newLibraryHasItsRootsAndPredefinedSnippets();
    void uuidGeneratorsKeepFreeSeedsOnly();
    void pathWalk_data();
    void pathWalk();
    void classNameGeneration_data();
    void classNameGeneration();
    void addingAClassMakesItsPackagesFirst();
    void removingPackages();
    void renamingAPackageRenamesItsSubtree();
    void renamingTellsTheFullNameFirstAndSurvivesDeletions();
    void renamingReachesQmlAndListenersConnectedLater();
    void renamingToOrFromOrvalinkTellsTheRootFlag_data();
    void renamingToOrFromOrvalinkTellsTheRootFlag();
    void childrenAndLookupsWithOrWithoutTheListModel_data();
    void childrenAndLookupsWithOrWithoutTheListModel();
    void flatPackageListWithOrWithoutTheListModel_data();
    void flatPackageListWithOrWithoutTheListModel();
    void packagesStandingAloneAreNeverCollected();
    void nodeMemoryIsGivenBackWhateverThreadFreesIt();
    void movingAPackageIntoItselfIsRefused_data();
    void movingAPackageIntoItselfIsRefused();
    void movingAPackageBeyondThePathLimitsIsRefused_data();
    void movingAPackageBeyondThePathLimitsIsRefused();
    void pathSegmentsAreCleanedBeforeUse_data();
    void pathSegmentsAreCleanedBeforeUse();
    void derivationCycleCheckOnALongChain();
    void scriptDeletionChecksTheLibraryBeingEdited();
    void reportDateTimeOutOfRange_data();
    void reportDateTimeOutOfRange();
    void requirementsAreInsertedAndRefusedOnDuplicateUuid();
    void derivationsReadFromJsonNeverFormACycle();
    void scriptsAndTheirReports();
    void reportsGetAUuidOfTheirOwn();
    void removingAScriptForgetsItsReports();
    void userSnippets();
    void variables();
    void reportVerdict_data();
    void reportVerdict();
    void scriptElementsFromJson();
    void scriptComparisonsAndExampleCode();

private:
    // Valid from init to cleanup. A test that clears the current document itself must not use this
    // pointer, or _library, afterwards.
    SystemDocument* _document = nullptr;
    // Borrowed from _document and so of no use once that document is cleared. Tests that need
    // exact package counts or that destroy a library halfway make their own Library instead.
    Library* _library = nullptr;
};

// A fresh document for each test and each data row keeps rows independent: pathWalk adds "A::B" in
// every row and would otherwise meet the packages of the row before.
void TestLibrary::init()
{
    // The deletion checks of scripts look at the current document's requirements.
    _document = new SystemDocument();
    SystemDocumentHandler::instance().setdocument(_document);
    _library = _document->library();
}

// The document is given up through the handler, not deleted here, and the pointers are reset after
// that. A test may have cleared the current document already, so this call has to cope with there
// being none.
void TestLibrary::cleanup()
{
    SystemDocumentHandler::instance().clearCurrentDocument();
    _document = nullptr;
    _library = nullptr;
}

// Uses a bare Library, not the document's, because a document's library already holds further
// packages and the counts here are exact. Each flat package list starts at 1, as the root itself
// is listed.
void TestLibrary::newLibraryHasItsRootsAndPredefinedSnippets()
{
    Library library;

    QCOMPARE(library.packagesAsReference().count(), 1);
    QCOMPARE(library.scriptPackagesAsReference().count(), 1);
    QCOMPARE(library.requirementPackagesAsReference().count(), 1);
    QCOMPARE(library.variablePackagesAsReference().count(), 1);
    QCOMPARE(library.packagesAsReference().toList().first(), library.rootPackage());
    QVERIFY(library.rootPackage()->isRootPackage());
    QVERIFY(library.rootPackage()->immutable());
    // The roots differ: the class tree's root is immutable while the script tree's root is not.
    // Code that relies on immutability to protect a root can not do so for scripts.
    QVERIFY(!library.rootScriptPackage()->immutable());
    QVERIFY(library.requirementRootPackage()->isRootPackage());
    QVERIFY(library.variableRootPackage()->isRootPackage());
    QCOMPARE(library.getPackageWithUUID(library.rootPackage()->uuid()), library.rootPackage());

    QCOMPARE(library.classesAsReference().count(), 0);
    QCOMPARE(library.scriptsAsReference().count(), 0);
    QCOMPARE(library.requirementsAsReference().count(), 0);
    QCOMPARE(library.userSnippetsAsReference().count(), 0);
    QCOMPARE(library.detailedTypesAsReference().count(), 0);

    QStringList uuids;
    for (Snippet* snippet : library.predefinedSnippetsAsReference().toList())
    {
        QVERIFY(snippet->isPredefined());
        QVERIFY(!snippet->isEditable());
        QVERIFY(!snippet->code().isEmpty());
        uuids.append(snippet->uuid());
    }
    // Sorted so that the comparison checks which snippets there are and not the order in which the
    // library lists them. The order is compared separately, between two libraries.
    uuids.sort();
    const QStringList expected{
        "com.orvalink.tarnel.snippets.add",      "com.orvalink.tarnel.snippets.clock",
        "com.orvalink.tarnel.snippets.debounce", "com.orvalink.tarnel.snippets.multiply",
        "com.orvalink.tarnel.snippets.startstopallagents", "com.orvalink.tarnel.snippets.throttle"};
    QCOMPARE(uuids, expected);
    QCOMPARE(library.getSnippet("com.orvalink.tarnel.snippets.clock")->name(), QStringLiteral("Clock"));
    QCOMPARE(library.getSnippet("com.orvalink.tarnel.snippets.startstopallagents")->name(),
             QStringLiteral("Start/stop all agents"));

    // Every library has its own predefined snippets, each what its file holds, in the same order.
    Library other;
    const QList<Snippet*> mine = library.predefinedSnippetsAsReference().toList();
    const QList<Snippet*> theirs = other.predefinedSnippetsAsReference().toList();
    QCOMPARE(theirs.size(), mine.size());
    const QDir directory(Library::PREDEFINED_SNIPPETS_DIRECTORY);
    for (qsizetype i = 0; i < mine.size(); ++i)
    {
        // Equal content in different objects: if two libraries shared the snippet objects, this
        // check would fail while the comparisons below still passed.
        QVERIFY(theirs.at(i) != mine.at(i));
        QCOMPARE(theirs.at(i)->uuid(), mine.at(i)->uuid());
        QCOMPARE(theirs.at(i)->name(), mine.at(i)->name());
        QCOMPARE(theirs.at(i)->code(), mine.at(i)->code());
        QCOMPARE(theirs.at(i)->data(), mine.at(i)->data());
        QVERIFY(theirs.at(i)->isPredefined());
    }
    QStringList read;
    for (const QString& fileName : directory.entryList({QStringLiteral("*.json"), QStringLiteral("*.xml")}, QDir::Files))
    {
        const QString path = directory.filePath(fileName);
        // The reader is picked by file suffix, since the directory may hold both formats. The
        // snippet read here belongs to the unique_ptr and is apart from the listed one, so the
        // comparison below is between file content and library content, not between an object and
        // itself.
        const std::unique_ptr<Snippet> fromFile(path.endsWith(QStringLiteral(".xml"))
                                                    ? Snippet::fromXml(path, nullptr, true, QString())
                                                    : Snippet::fromJson(path, nullptr, true, QString()));
        QVERIFY(fromFile != nullptr);
        const Snippet* listed = other.getSnippet(fromFile->uuid());
        QVERIFY(listed != nullptr);
        QCOMPARE(listed->name(), fromFile->name());
        QCOMPARE(listed->code(), fromFile->code());
        read.append(fromFile->uuid());
    }
    read.sort();
    // Together with the check of the library's own list against the same six UUIDs, this shows
    // that no file is left out and that no snippet comes from elsewhere. A new snippet file needs
    // its UUID added to the expected list.
    QCOMPARE(read, expected);
}

// A generator returns its seed when that is free in the tables it looks at, and draws a random
// UUID when the seed is empty or taken. The seed need not look like a UUID: "abc" is kept as it
// is.
void TestLibrary::uuidGeneratorsKeepFreeSeedsOnly()
{
    Library& library = *_library;
    QCOMPARE(library.generatePackageOrClassUUID("abc"), QStringLiteral("abc"));
    Class* systemClass = new Class(ReservedClassType::ORV_CLASS, "abc");
    systemClass->setname("K");
    library.addClass(systemClass);
    const QString drawn = library.generatePackageOrClassUUID("abc");
    QVERIFY(s_isRandomUuid(drawn));
    QVERIFY(s_isRandomUuid(library.generatePackageOrClassUUID(QString())));

    // The seed is trimmed before use. It still comes back as "abc" although the class added above
    // holds that UUID.
    QCOMPARE(library._generateScriptUUID("  abc "), QStringLiteral("abc"));

    // Scripts only look at scripts; reports look at scripts and reports.
    Script* script = library.createScript(QString(), "S", "code");
    library.addScript(script);
    ScriptReport* report = library.createScriptReport("report-uuid", script, QDateTime::currentDateTime(), "text");
    library.addScriptReport(report);
    QCOMPARE(report->uuid(), QStringLiteral("report-uuid"));
    QCOMPARE(library._generateScriptUUID("report-uuid"), QStringLiteral("report-uuid"));
    QVERIFY(s_isRandomUuid(library._generateScriptReportUUID("report-uuid")));
    // The script's UUID is refused as a report seed, while the check two lines up lets a script
    // take a report's UUID. The two generators are not symmetrical, so the order in which scripts
    // and reports get their UUIDs matters.
    QVERIFY(s_isRandomUuid(library._generateScriptReportUUID(script->uuid())));
}

// The rows fix the difference between a path that names nothing and one whose parts are skipped.
// "::" splits into two empty parts, each warned about and skipped, so the walk ends where it
// began, at the root. The empty path is not walked at all and gives null without a warning.
// "A\t::B:" is cleaned to "A" and "B", which are not empty, so there is no warning.
void TestLibrary::pathWalk_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<QString>("expected"); // fully qualified name, "<root>" or "<null>"

    QTest::newRow("plain") << "A::B" << 0 << "A::B";
    QTest::newRow("one empty part") << "A::::B" << 1 << "A::B";
    QTest::newRow("separators only") << "::" << 2 << "<root>";
    QTest::newRow("missing part") << "A::C" << 0 << "<null>";
    QTest::newRow("segment cleaned") << "A\t::B:" << 0 << "A::B";
    QTest::newRow("segment cleaned to nothing") << "A::\t::B" << 1 << "A::B";
    QTest::newRow("empty path") << "" << 0 << "<null>";
}

// Looks up one path in a tree that holds A::B. The markers "<root>" and "<null>" keep two results
// apart that a comparison of names could not express.
void TestLibrary::pathWalk()
{
    QFETCH(QString, path);
    QFETCH(int, warnings);
    QFETCH(QString, expected);

    Library& library = *_library;
    library.addPackage("A::B");
    // Each ignoreMessage call stands for one message, and a message that does not come fails the
    // test. So the loop also checks that at least this many warnings are given. The calls must
    // precede the lookup.
    for (int i = 0; i < warnings; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Empty sub-package in :"));

    Package* package = library.getPackageWithPath(path);
    if (expected == "<null>")
        QVERIFY(package == nullptr);
    else if (expected == "<root>")
        QCOMPARE(package, library.rootPackage());
    else
        QCOMPARE(package->fullyQualifiedName(), expected);
}

// The suffix rules, by example: a taken "Sensor" is tried as "Sensor_1", "Sensor_2" and so on
// until one is free. A candidate that already ends in a number counts on from it, so "Sensor_007"
// is read as 7 and gives "Sensor_8", the zeros being lost.
void TestLibrary::classNameGeneration_data()
{
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<QString>("expected");

    QTest::newRow("free") << QStringList{} << "Sensor" << "Sensor";
    QTest::newRow("counts from 1") << QStringList{"Sensor"} << "Sensor" << "Sensor_1";
    QTest::newRow("first free") << QStringList{"Sensor", "Sensor_1"} << "Sensor" << "Sensor_2";
    QTest::newRow("counts on from suffix") << QStringList{"Sensor_007"} << "Sensor_007" << "Sensor_8";
    QTest::newRow("cleaned") << QStringList{} << "a:b" << "ab";
    // The candidate consists of characters a name may not hold, so nothing is left and the default
    // "Unnamed class" takes its place. As that name is taken in the package, the result is
    // numbered.
    QTest::newRow("nothing left") << QStringList{"Unnamed class"} << "::\t" << "Unnamed class_1";
    // 2147483647 is the largest 32-bit int. Counting on in an int would overflow, so the number
    // must be held in something wider to reach 2147483648.
    QTest::newRow("past the largest int") << QStringList{"a_2147483647"} << "a_2147483647" << "a_2147483648";
}

void TestLibrary::classNameGeneration()
{
    QFETCH(QStringList, taken);
    QFETCH(QString, candidate);
    QFETCH(QString, expected);

    // The names are taken in package "P" only, which is created by the first class added. In the
    // rows with an empty list the package does not exist when the generator is asked about it.
    for (const QString& name : taken)
        _library->addClass(s_newClass(name, "P"));
    QCOMPARE(_library->generateValidClassName("P", candidate), expected);
    // Another package does not hold the taken names.
    if (!taken.isEmpty())
        QCOMPARE(_library->generateValidClassName("Q", taken.first()), taken.first());
}

// Checks that the missing packages of a class are made from the top down and that each one is
// announced by its parent before something is added to it.
void TestLibrary::addingAClassMakesItsPackagesFirst()
{
    Library& library = *_library;
    // A new document already holds its root and the agent framework's packages.
    const qsizetype packagesBefore = library.packagesAsReference().count();
    QStringList announced;
    // Connects to a package and, whenever a child is announced, to that child too. The function
    // object calls itself through its captured reference, while the package is captured by value
    // because the parameter is gone when the signal arrives. If B were put into A before A was
    // announced, nobody would be listening to A yet and "A <- B" would be missing from the list.
    std::function<void(PackageOrElement*)> follow = [&](PackageOrElement* package) {
        connect(package, &PackageOrElement::packageOrElementAdded, this, [&, package](PackageOrElement* added) {
            announced.append(QStringLiteral("%1 <- %2").arg(package->name(), added->name()));
            follow(added);
        });
    };
    follow(library.rootPackage());

    Class* systemClass = s_newClass("K", "A::B");
    library.addClass(systemClass);

    // The root has an empty name, hence the first entry beginning with a blank.
    QCOMPARE(announced, (QStringList{" <- A", "A <- B", "B <- K"}));
    QCOMPARE(systemClass->fullyQualifiedName(), QStringLiteral("A::B::K"));
    QCOMPARE(library.packagesAsReference().count(), packagesBefore + 2);
    QCOMPARE(library.getClassWithPackageAndName("A::B", "K"), systemClass);
    QCOMPARE(library.getClassWithUUID(systemClass->uuid()), systemClass);
    QVERIFY(library.packageHasClasses("A::B"));
    // Only direct children count: the class lies in A::B, so A itself has no classes.
    QVERIFY(!library.packageHasClasses("A"));
    QVERIFY(library.isPackageNameAlreadyUsedIn("A", "B"));
    QVERIFY(!library.isPackageNameAlreadyUsedIn("A", ""));

    // A sub-package with the class's name is not a class.
    library.addPackage("X");
    // The empty package path stands for the root, where the package X now lies. The lookup has to
    // check the kind of the child as well as its name.
    QVERIFY(library.getClassWithPackageAndName(QString(), "X") == nullptr);
}

// Covers a refused root, a package removed with a mixed subtree, and a package kept because of one
// immutable class in it.
void TestLibrary::removingPackages()
{
    Library& library = *_library;
    const qsizetype packagesBefore = library.packagesAsReference().count();

    // The warning quotes the full name, which is empty for the root. The text is compared exactly
    // here, so a change of wording must be made in the test too.
    QTest::ignoreMessage(QtWarningMsg, "Can not delete package \"\"");
    QVERIFY(!library.removePackageWithUUID(library.rootPackage()->uuid()));
    QVERIFY(library.rootPackage() != nullptr);

    Class* first = s_newClass("First", "P");
    library.addClass(first);
    // The children of P are then a class, a package holding a class, and another class, so the
    // removal has to deal with both kinds side by side and go down a level.
    library.addPackage("P::Sub");
    Class* inner = s_newClass("Inner", "P::Sub");
    library.addClass(inner);
    Class* last = s_newClass("Last", "P");
    library.addClass(last);
    QPointer<Package> package = library.getPackageWithPath("P");
    QPointer<Package> subPackage = library.getPackageWithPath("P::Sub");
    QPointer<Class> firstGuard(first), innerGuard(inner), lastGuard(last);

    QSignalSpy removed(library.rootPackage(), &PackageOrElement::packageOrElementRemoved);
    QVERIFY(library.removePackageWithUUID(package->uuid()));

    // The root tells of P once. The children that go with P are not announced by the root, so a
    // listener must take the loss of a package as the loss of everything in it.
    QCOMPARE(removed.count(), 1);
    // A QPointer turns null when its object is destroyed. As no event loop has run since the call,
    // this shows that the subtree is deleted at once and not through deleteLater.
    QVERIFY(package.isNull() && subPackage.isNull());
    QVERIFY(firstGuard.isNull() && innerGuard.isNull() && lastGuard.isNull());
    QCOMPARE(library.classesAsReference().count(), 0);
    QCOMPARE(library.packagesAsReference().count(), packagesBefore);

    // An immutable class keeps its package.
    Class* builtIn = s_newClass("BuiltIn", "Q");
    builtIn->setimmutable(true);
    library.addClass(builtIn);
    QTest::ignoreMessage(QtWarningMsg, "Can not delete package \"Q\"");
    // One immutable class is enough to keep the whole package, though the package itself was never
    // marked. The class can not be removed directly either, as the next check shows.
    QVERIFY(!library.removePackageWithUUID(library.getPackageWithPath("Q")->uuid()));
    QTest::ignoreMessage(QtWarningMsg, "Can not delete class \"Q::BuiltIn\"");
    QVERIFY(!library.removeClass(builtIn));
}

// A rename has to update the full name and the package path of the whole subtree, tell each node's
// listeners exactly once, and leave a package with the same last name elsewhere untouched. The
// tree includes a chain as deep as paths may be.
void TestLibrary::renamingAPackageRenamesItsSubtree()
{
    Library& library = *_library;
    // Below "top::sub": a chain reaching the depth limit, a branch with a
    // class, and a class; beside it a package that must not change.
    QString deepest = QStringLiteral("top::sub");
    // "top::sub" makes two segments, so counting from 2 brings the path to exactly the limit. With
    // a limit of 256 the loop adds c2 to c255, which are 254 further segments.
    for (int i = 2; i < PackageOrElement::MAX_PACKAGE_PATH_DEPTH; ++i)
        deepest += QStringLiteral("::c%1").arg(i);
    QVERIFY(library.addPackage(deepest) != nullptr);
    QVERIFY(library.addPackage("top::sub::branch::leaf") != nullptr);
    library.addClass(s_newClass("K", "top::sub::branch"));
    library.addClass(s_newClass("L", "top::sub"));
    QVERIFY(library.addPackage("top::other::sub") != nullptr);

    Package* sub = library.getPackageWithPath("top::sub");
    QVERIFY(sub != nullptr);
    // Every node below the renamed one, with its full name before.
    QList<QPair<PackageOrElement*, QString>> below;
    // The subtree is gathered with a list of nodes still to visit. The old full names are stored
    // with the nodes because every later expectation is derived from them.
    QList<PackageOrElement*> pending{sub};
    while (!pending.isEmpty()) {
        for (PackageOrElement* child : pending.takeLast()->packagesAndElementsAsReference()) {
            below.append({child, child->fullyQualifiedName()});
            pending.append(child);
        }
    }
    // The chain below "top::sub" gives the limit minus 2 nodes. The other four are branch, leaf, K
    // and L.
    QCOMPARE(below.size(), PackageOrElement::MAX_PACKAGE_PATH_DEPTH - 2 + 4);
    // A QSignalSpy can not be copied or moved, so the vector holds pointers. The spy at index i
    // listens to the node at index i of the list, and the two must stay in step.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const auto& entry : below)
        spies.push_back(std::make_unique<QSignalSpy>(entry.first, &PackageOrElement::fullyQualifiedNameChanged));
    Package* other = library.getPackageWithPath("top::other::sub");
    QSignalSpy otherSpy(other, &PackageOrElement::fullyQualifiedNameChanged);

    sub->setname("renamed");

    QCOMPARE(sub->fullyQualifiedName(), QStringLiteral("top::renamed"));
    for (qsizetype i = 0; i < below.size(); ++i) {
        const auto& [node, oldName] = below.at(i);
        // The first 8 characters, "top::sub", are cut off and the rest is put behind the new
        // beginning: "top::sub::branch::leaf" leaves "::branch::leaf" and becomes
        // "top::renamed::branch::leaf".
        const QString expected = QStringLiteral("top::renamed") + oldName.mid(QStringLiteral("top::sub").size());
        QCOMPARE(node->fullyQualifiedName(), expected);
        QCOMPARE(node->package(), PackageOrElement::getPackageAndName(expected).first);
        // Each full name is built once.
        QCOMPARE(spies[size_t(i)]->count(), 1);
        if (node->isPackage()) {
            // The lookup must find the same object under the new path and nothing under the old
            // one, so an index by name must not keep the former name.
            QCOMPARE(static_cast<PackageOrElement*>(library.getPackageWithPath(expected)), node);
            QVERIFY(library.getPackageWithPath(oldName) == nullptr);
        } else {
            QCOMPARE(static_cast<PackageOrElement*>(library.getClassWithPackageAndName(node->package(), node->name())),
                     node);
            QVERIFY(library.getClassWithPackageAndName(PackageOrElement::getPackageAndName(oldName).first,
                                                       node->name()) == nullptr);
        }
    }
    QVERIFY(library.getPackageWithPath("top::sub") == nullptr);
    QCOMPARE(other->fullyQualifiedName(), QStringLiteral("top::other::sub"));
    QCOMPARE(otherSpy.count(), 0);
    QCOMPARE(library.getPackageWithPath("top::other::sub"), other);

    // Back to the old name: the old paths are found again, the new ones not.
    sub->setname("sub");
    for (const auto& [node, oldName] : below)
        QCOMPARE(node->fullyQualifiedName(), oldName);
    QCOMPARE(library.getPackageWithPath(deepest)->fullyQualifiedName(), deepest);
    QVERIFY(library.getPackageWithPath("top::renamed") == nullptr);

    // Names much longer and shorter than before, one after the other: each node's full name, its package and
    // what its listeners are told follow every time.
    for (const QString& name : {QStringLiteral("a_name_far_longer_than_any_before_it_was"), QStringLiteral("s"),
                                QStringLiteral("mid"), QStringLiteral("sub")}) {
        // The earlier renames are already counted, so the spies are emptied before each new name
        // to make the count of 1 refer to that rename alone.
        for (const auto& spy : spies)
            spy->clear();
        sub->setname(name);
        for (qsizetype i = 0; i < below.size(); ++i) {
            const auto& [node, oldName] = below.at(i);
            const QString expected = QStringLiteral("top::") + name + oldName.mid(QStringLiteral("top::sub").size());
            QCOMPARE(node->fullyQualifiedName(), expected);
            QCOMPARE(node->package(), PackageOrElement::getPackageAndName(expected).first);
            QCOMPARE(spies[size_t(i)]->count(), 1);
            // The signal carries the new full name as its first argument, so a listener need not
            // read it back from the node.
            QCOMPARE(spies[size_t(i)]->at(0).at(0).toString(), expected);
        }
        const QString deepestNow = QStringLiteral("top::") + name + deepest.mid(QStringLiteral("top::sub").size());
        Package* found = library.getPackageWithPath(deepestNow);
        QVERIFY(found != nullptr);
        QCOMPARE(found->fullyQualifiedName(), deepestNow);
        QVERIFY(library.getPackageWithPath(QStringLiteral("top::") + name + QStringLiteral("::branch::leaf")) != nullptr);
    }

    // A full name set from outside, whatever it holds, is made again from the path and the name by the next rename
    // above, and so is a name changed in between.
    Package* leaf = library.getPackageWithPath("top::sub::branch::leaf");
    Package* branch = library.getPackageWithPath("top::sub::branch");
    QVERIFY((leaf != nullptr) && (branch != nullptr));
    // Values chosen to mislead an update that patches the old text: one without a path, one with
    // more levels than the node has, one that merely begins like the right name and one that
    // merely ends like it. The rename has to build the name from the parent's path and the node's
    // own name instead.
    const QString outsideValues[] = {QStringLiteral("odd"), QStringLiteral("a::b::c::d::e::f::leaf"),
                                     QStringLiteral("top::sub::branch::leafy"), QStringLiteral("x::eaf")};
    for (const QString& outside : outsideValues) {
        leaf->setfullyQualifiedName(outside);
        sub->setname("again");
        QCOMPARE(leaf->fullyQualifiedName(), QStringLiteral("top::again::branch::leaf"));
        // The leaf changes its name while the package above is called "again". The next rename
        // above must use "leaf2", and the name is then set back because the next round expects
        // "leaf".
        leaf->setname("leaf2");
        sub->setname("sub");
        QCOMPARE(leaf->fullyQualifiedName(), QStringLiteral("top::sub::branch::leaf2"));
        leaf->setname("leaf");
        QCOMPARE(branch->fullyQualifiedName(), QStringLiteral("top::sub::branch"));
    }
}

// Checks the ways of listening one after another: QML bindings and a Connections object made
// before the first rename, then a lambda and spies connected between two renames, then listeners
// that have gone.
void TestLibrary::renamingReachesQmlAndListenersConnectedLater()
{
    // Nodes no one listens to send nothing when a package above is renamed:
    // every way of listening must still be heard, whenever it started.
    Library& library = *_library;
    QVERIFY(library.addPackage("top::mid::shown") != nullptr);
    QVERIFY(library.addPackage("top::mid::late") != nullptr);
    library.addClass(s_newClass("K", "top::mid"));
    Package* top = library.getPackageWithPath("top");
    Package* shown = library.getPackageWithPath("top::mid::shown");
    Package* late = library.getPackageWithPath("top::mid::late");
    PackageOrElement* theClass = library.getClassWithPackageAndName("top::mid", "K");
    QVERIFY((top != nullptr) && (shown != nullptr) && (late != nullptr) && (theClass != nullptr));

    QQmlEngine engine;
    QQmlComponent component(&engine);
    // A binding is evaluated again only when the notify signal of a property it read is sent. So
    // the three text properties go stale unless the nodes signal their change, and "told" counts
    // the handler's calls directly.
    component.setData("import QtQml 2.15\n"
                      "QtObject {\n"
                      "    property QtObject node\n"
                      "    property QtObject other\n"
                      "    readonly property string fullName: node ? node.fullyQualifiedName : \"\"\n"
                      "    readonly property string path: node ? node.package : \"\"\n"
                      "    readonly property string otherPath: other ? other.package : \"\"\n"
                      "    property int told: 0\n"
                      "    property Connections handler: Connections {\n"
                      "        target: node\n"
                      "        function onFullyQualifiedNameChanged() { told++ }\n"
                      "    }\n"
                      "}\n",
                      QUrl());
    // The nodes are handed over as initial properties, before the bindings are evaluated for the
    // first time. The viewer is declared after the engine and is therefore destroyed before it.
    // The nodes stay with the library.
    std::unique_ptr<QObject> viewer(component.createWithInitialProperties(
        {{"node", QVariant::fromValue<QObject*>(shown)}, {"other", QVariant::fromValue<QObject*>(theClass)}}));
    QVERIFY2(viewer != nullptr, qPrintable(component.errorString()));

    top->setname("first");
    QCOMPARE(viewer->property("fullName").toString(), QStringLiteral("first::mid::shown"));
    QCOMPARE(viewer->property("path").toString(), QStringLiteral("first::mid"));
    QCOMPARE(viewer->property("otherPath").toString(), QStringLiteral("first::mid"));
    // Counts the rename alone. Setting the target of the handler does not call it.
    QCOMPARE(viewer->property("told").toInt(), 1);
    // Not listened to: its names follow all the same.
    QCOMPARE(late->fullyQualifiedName(), QStringLiteral("first::mid::late"));
    QCOMPARE(late->package(), QStringLiteral("first::mid"));

    // Listened to from now on, by a connection and by a spy.
    QStringList packagesTold;
    connect(late, &PackageOrElement::packageChanged, this, [&](const QString& value) { packagesTold.append(value); });
    QSignalSpy fullNamesTold(late, &PackageOrElement::fullyQualifiedNameChanged);
    QSignalSpy rootFlagTold(late, &Package::isOrvalinkRootPackageChanged);
    top->setname("second");
    QCOMPARE(packagesTold, QStringList{QStringLiteral("second::mid")});
    QCOMPARE(fullNamesTold.count(), 1);
    QCOMPARE(fullNamesTold.at(0).at(0).toString(), QStringLiteral("second::mid::late"));
    // The flag's signal comes with the change of package, although the flag is false before and
    // after. Listeners must not take the signal as proof that the value differs.
    QCOMPARE(rootFlagTold.count(), 1);
    QCOMPARE(viewer->property("fullName").toString(), QStringLiteral("second::mid::shown"));
    QCOMPARE(viewer->property("told").toInt(), 2);

    // A listener that went away leaves the node telling, to no one.
    QObject::disconnect(late, &PackageOrElement::packageChanged, this, nullptr);
    // Destroying the viewer ends its bindings and its handler, so the last rename runs with dead
    // QML listeners on one node and a spy still alive on the other.
    viewer.reset();
    top->setname("third");
    // Still 1, as the lambda was disconnected, while the spy on the full name goes on to count a
    // second notice.
    QCOMPARE(packagesTold.size(), 1);
    QCOMPARE(fullNamesTold.count(), 2);
    QCOMPARE(shown->fullyQualifiedName(), QStringLiteral("third::mid::shown"));
}


// Three rules for a rename or move: the full name is already right when the name is announced, a
// move tells each change once, and a listener may delete other nodes in the middle of the update.
void TestLibrary::renamingTellsTheFullNameFirstAndSurvivesDeletions()
{
    Library& library = *_library;

    // Listeners of a node hear of its new full name before its new name.
    Package* x = library.addPackage("x");
    Package* k = library.addPackage("x::k");
    QSignalSpy belowSpy(k, &PackageOrClass::isOrvalinkPackageOrClassChanged);
    QStringList heard;
    connect(x, &PackageOrElement::fullyQualifiedNameChanged, this, [&heard](const QString& value) {
        heard << QStringLiteral("full ") + value;
    });
    // The handler reads the full name back from the node while the name signal is being sent. If
    // the name were announced first, the recorded text would still show the old full name.
    connect(x, &PackageOrElement::nameChanged, this, [&heard, x](const QString& value) {
        heard << QStringLiteral("name %1 (full %2)").arg(value, x->fullyQualifiedName());
    });
    x->setname(QStringLiteral("orvalink"));
    QCOMPARE(heard, QStringList({"full orvalink", "name orvalink (full orvalink)"}));
    QVERIFY(x->isOrvalinkRootPackage());
    QVERIFY(k->isOrvalinkPackageOrClass());
    // The node below is told that it now lies under the special top-level package. Its own name
    // has not changed.
    QCOMPARE(belowSpy.count(), 1);

    // Moving a package changes its package and full name once each.
    Package* y = library.addPackage("y");
    // The spies are set before the package is taken out, so their counts span both steps of the
    // move. Taking it out and adding it again must together give one notice for the package and
    // one for the full name.
    QSignalSpy packageSpy(k, &PackageOrElement::packageChanged);
    QSignalSpy fullSpy(k, &PackageOrElement::fullyQualifiedNameChanged);
    // The second argument decides over the child's life: false merely detaches it, and from then
    // until the next line no package owns it. With true it would be deleted, as other tests here
    // rely on.
    x->removePackageOrClass(k, false);
    y->addPackageOrClass(k);
    QCOMPARE(k->fullyQualifiedName(), QStringLiteral("y::k"));
    QVERIFY(!k->isOrvalinkPackageOrClass());
    QCOMPARE(packageSpy.count(), 1);
    QCOMPARE(fullSpy.count(), 1);

    // Someone told of the change deletes nodes still waiting for it (a
    // sibling and its subtree, a node below): the rest of the tree follows.
    for (const char* path : {"top::a::a1::a2", "top::b::b1::b2", "top::c::c1"})
        QVERIFY(library.addPackage(path) != nullptr);
    Package* top = library.getPackageWithPath("top");
    QPointer<Package> b = library.getPackageWithPath("top::b");
    QPointer<Package> a2 = library.getPackageWithPath("top::a::a1::a2");
    Package* a1 = library.getPackageWithPath("top::a::a1");
    Package* c1 = library.getPackageWithPath("top::c::c1");
    // The guards are captured by value and show null once their package is gone, so a further call
    // of the handler would not delete twice. Removing b takes its whole subtree, and a2 lies below
    // the very node that is sending the signal. An update that kept plain pointers to the nodes
    // still waiting would touch freed memory.
    connect(library.getPackageWithPath("top::a"), &PackageOrElement::fullyQualifiedNameChanged, this,
            [&library, b, a2] {
                if (!b.isNull())
                    QVERIFY(library.removePackageWithUUID(b->uuid()));
                if (!a2.isNull())
                    QVERIFY(library.removePackageWithUUID(a2->uuid()));
            });
    top->setname(QStringLiteral("renamed"));
    QVERIFY(b.isNull());
    QVERIFY(a2.isNull());
    // a1 lost its only child during the update and c1 comes after the deleted sibling. Both must
    // still get the new beginning of their path.
    QCOMPARE(a1->fullyQualifiedName(), QStringLiteral("renamed::a::a1"));
    QCOMPARE(c1->fullyQualifiedName(), QStringLiteral("renamed::c::c1"));
    QCOMPARE(library.getPackageWithPath("renamed::c::c1"), c1);
    QVERIFY(library.getPackageWithPath("renamed::b") == nullptr);
    QVERIFY(library.getPackageWithPath("top::c::c1") == nullptr);
}

// The flag belongs to a package at the top level with the special name, so the two rows below "a"
// expect it to stay false. The last column counts the notices the package itself sends, which come
// only where the flag really changes.
void TestLibrary::renamingToOrFromOrvalinkTellsTheRootFlag_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<int>("told");

    QTest::newRow("top-level package becomes orvalink") << "x" << "orvalink" << true << 1;
    QTest::newRow("orvalink becomes another top-level package") << "orvalink" << "x" << false << 1;
    QTest::newRow("top-level package keeps not being it") << "x" << "y" << false << 0;
    QTest::newRow("sub-package named orvalink is not it") << "a::x" << "orvalink" << false << 0;
    QTest::newRow("sub-package named orvalink renamed") << "a::orvalink" << "x" << false << 0;
}

void TestLibrary::renamingToOrFromOrvalinkTellsTheRootFlag()
{
    QFETCH(QString, path);
    QFETCH(QString, newName);
    QFETCH(bool, flag);
    QFETCH(int, told);

    Package* package = _library->addPackage(path);
    QVERIFY(package != nullptr);
    Package* below = _library->addPackage(path + QStringLiteral("::k"));
    QVERIFY(below != nullptr);
    // What a binding on the flag would read when told.
    QList<bool> heard;
    // Records the value seen at the moment of the signal. Reading it only after the rename would
    // not show whether the signal came too early.
    connect(package, &PackageOrClass::isOrvalinkRootPackageChanged, this,
            [&heard, package] { heard << package->isOrvalinkRootPackage(); });
    QSignalSpy belowSpy(below, &PackageOrClass::isOrvalinkRootPackageChanged);

    package->setname(newName);

    QCOMPARE(package->isOrvalinkRootPackage(), flag);
    QCOMPARE(heard.size(), told);
    if (told > 0)
        QCOMPARE(heard.last(), flag);
    // A package below changes package, and is told of it as before; never the root itself.
    QCOMPARE(belowSpy.count(), 1);
    QVERIFY(!below->isOrvalinkRootPackage());
    // The node below belongs to the special package exactly when the package above it has the root
    // flag. For "a::orvalink" both are false.
    QCOMPARE(below->isOrvalinkPackageOrClass(), flag);

    // Moving it still tells, once.
    heard.clear();
    Package* other = _library->addPackage(QStringLiteral("other"));
    // Detached and added again under "other", the package is not deleted in between. The list was
    // cleared before, so the single false entry stems from these two steps together, even in rows
    // where the flag was false already.
    qobject_cast<Package*>(package->parentPackage())->removePackageOrClass(package, false);
    other->addPackageOrClass(package);
    QVERIFY(!package->isOrvalinkRootPackage());
    QCOMPARE(heard, QList<bool>{false});
}

// The two sizes are the plain packages alone. Four more children follow in the test, so the
// lookups run over 7 or 44 children before the first removal.
void TestLibrary::childrenAndLookupsWithOrWithoutTheListModel_data()
{
    QTest::addColumn<int>("siblings");
    QTest::addColumn<bool>("modelFirst");

    // Lookups scan a few children and go through an index among many.
    QTest::newRow("few children, model made later") << 3 << false;
    QTest::newRow("few children, model made first") << 3 << true;
    QTest::newRow("many children, model made later") << 40 << false;
    QTest::newRow("many children, model made first") << 40 << true;
}

// One parent without a library goes through renames, removals, outside deletion and double
// listing. The expected list is kept by hand beside it, and the results must not depend on when
// the list model is made.
void TestLibrary::childrenAndLookupsWithOrWithoutTheListModel()
{
    QFETCH(int, siblings);
    QFETCH(bool, modelFirst);

    auto parent = std::make_unique<Package>(ReservedClassType::ORV_CLASS, QStringLiteral("parent-uuid"),
                                            QStringLiteral("parent"));
    // Asking for the model is what creates it. In the other rows the parent works without one
    // until the call further down.
    AbstractZqCustomItemListModel* model = modelFirst ? parent->packagesAndElements() : nullptr;
    const auto newPackage = [&parent](const QString& name) {
        auto* package = new Package(ReservedClassType::ORV_CLASS, QUuid::createUuid().toString(), name);
        parent->addPackageOrClass(package);
        return package;
    };

    QList<PackageOrElement*> expected;
    for (int i = 0; i < siblings; ++i)
        expected << newPackage(QStringLiteral("n%1").arg(i));
    // One name shared by a class and two packages: lookups take the first
    // of the kind asked for, in list order.
    Class* dupClass = s_newClass("dup");
    parent->addPackageOrClass(dupClass);
    Package* firstDup = newPackage(QStringLiteral("dup"));
    Package* secondDup = newPackage(QStringLiteral("dup"));
    expected << dupClass << firstDup << secondDup;
    Class* builtIn = s_newClass("BuiltIn");
    builtIn->setimmutable(true);
    parent->addPackageOrClass(builtIn);
    expected << builtIn;

    QCOMPARE(parent->packagesAndElementsList(), expected);
    QCOMPARE(parent->getPackageWithName("dup"), firstDup);
    QCOMPARE(parent->getElementWithName("dup"), dupClass);
    // The last of the plain packages, "n2" or "n39", is at index siblings - 1 in the expected
    // list. Asking for the last one makes a search by scanning pass the others.
    QCOMPARE(parent->getClassPackageWithName(QStringLiteral("n%1").arg(siblings - 1)), expected.at(siblings - 1));
    QVERIFY(parent->getPackageWithName("BuiltIn") == nullptr);

    // Renaming and removing children moves them in the lookups.
    firstDup->setname("renamed");
    // With the first twin renamed, the second becomes the answer for "dup". Forgetting the old
    // name for the first twin must not drop the name altogether.
    QCOMPARE(parent->getPackageWithName("dup"), secondDup);
    QCOMPARE(parent->getPackageWithName("renamed"), firstDup);
    // Named back, it comes first in list order again, though the index now
    // holds it after its twin.
    firstDup->setname("dup");
    QCOMPARE(parent->getPackageWithName("dup"), firstDup);
    firstDup->setname("renamed");
    // With true as second argument the parent deletes the child. The pointer is used afterwards
    // only to find its row in the expected list, which compares addresses and does not touch the
    // object.
    parent->removePackageOrClass(dupClass, true);
    expected.removeOne(dupClass);
    QVERIFY(parent->getElementWithName("dup") == nullptr);
    QCOMPARE(parent->getClassWithName("BuiltIn"), builtIn);
    // Deleted by someone else, a child leaves the list and the lookups.
    PackageOrElement* deleted = expected.takeFirst();
    // The name is copied first, because the child is gone when the lookup is checked.
    const QString deletedName = deleted->name();
    delete deleted;
    QCOMPARE(parent->packagesAndElementsList(), expected);
    QVERIFY(parent->getPackageWithName(deletedName) == nullptr);

    // Listed twice: both rows are kept.
    parent->addPackageOrClass(secondDup);
    expected << secondDup;
    QCOMPARE(parent->packagesAndElementsList(), expected);

    // The model, whenever it is made, shows the children in their order and
    // follows later changes with the usual notices.
    if (model == nullptr)
        model = parent->packagesAndElements();
    // A second call returns the same model, so a view that holds it and a later caller see the
    // same rows.
    QCOMPARE(parent->packagesAndElements(), model);
    QCOMPARE(model->count(), expected.size());
    for (qsizetype row = 0; row < expected.size(); ++row)
        QCOMPARE(model->get(row), static_cast<QObject*>(expected.at(row)));
    // The spies are placed after the model exists and hold for both variants. One row added and
    // one removed give one notice each.
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    Package* late = newPackage(QStringLiteral("late"));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(parent->getPackageWithName("late"), late);
    parent->removePackageOrClass(late, true);
    QCOMPARE(removed.count(), 1);
    QVERIFY(parent->getPackageWithName("late") == nullptr);
    QCOMPARE(parent->packagesAndElementsList(), expected);

    // A child listed twice and deleted by its parent leaves both rows.
    Package* twice = newPackage(QStringLiteral("twice"));
    // The package is now in two rows. Deleting it through the parent has to take out both,
    // otherwise a row would keep a pointer to a dead object.
    parent->addPackageOrClass(twice);
    parent->removePackageOrClass(twice, true);
    QCOMPARE(parent->packagesAndElementsList(), expected);

    // Destroying the parent deletes its subtree once (a child listed twice
    // included) and leaves the built-in child, detached.
    QPointer<Package> guard(secondDup);
    Package* grandChild = new Package(ReservedClassType::ORV_CLASS, QStringLiteral("g"), QStringLiteral("g"));
    secondDup->addPackageOrClass(grandChild);
    QPointer<Package> grandChildGuard(grandChild);
    parent.reset();
    QVERIFY(guard.isNull());
    QVERIFY(grandChildGuard.isNull());
    // The immutable class survives the parent and has no owner any more, so the test deletes it
    // itself.
    QVERIFY(builtIn->parent() == nullptr);
    delete builtIn;
}

void TestLibrary::flatPackageListWithOrWithoutTheListModel_data()
{
    QTest::addColumn<bool>("modelFirst");

    QTest::newRow("model made later") << false;
    QTest::newRow("model made first") << true;
}

void TestLibrary::flatPackageListWithOrWithoutTheListModel()
{
    QFETCH(bool, modelFirst);

    // Held by a pointer of its own, because the test destroys the library while packages it once
    // listed still live.
    auto library = std::make_unique<Library>();
    AbstractZqCustomItemListModel* model = modelFirst ? library->packages() : nullptr;
    Package* a = library->addPackage("A");
    Package* ab = library->addPackage("A::B");
    Package* c = library->addPackage("C");
    Package* d = library->addPackage("D");
    Package* e = library->addPackage("E");
    Package* f = library->addPackage("F");
    // The list keeps the order of registration with the root first, and a package stands before
    // the ones below it. The expectations further down are made by removing from this list or
    // adding at its end.
    QList<Package*> expected{library->rootPackage(), a, ab, c, d, e, f};
    QCOMPARE(library->packagesList(), expected);

    // Registered again: listed once.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\"C\" is registered already"));
    library->_registerPackage(c);
    QCOMPARE(library->packagesList(), expected);

    // Removed by the library, or deleted by someone else: gone from the
    // list (rows of either half) and from the table by UUID.
    const QString abUuid = ab->uuid();
    QVERIFY(library->tryRemoveEmptyPackage(ab));
    expected.removeOne(ab);
    QCOMPARE(library->packagesList(), expected);
    QVERIFY(library->getPackageWithUUID(abUuid) == nullptr);
    const QString cUuid = c->uuid();
    // Here the root is told to delete the package, not the library. The library must notice the
    // deletion by itself and drop the package from the list and from the table.
    library->rootPackage()->removePackageOrClass(c, true);
    expected.removeOne(c);
    QCOMPARE(library->packagesList(), expected);
    QVERIFY(library->getPackageWithUUID(cUuid) == nullptr);
    QCOMPARE(library->getPackageWithPath("D"), d);

    // The model, whenever it is made, shows the packages in their order and
    // follows later changes with the usual notices.
    if (model == nullptr)
        model = library->packages();
    QCOMPARE(library->packages(), model);
    QCOMPARE(model->count(), expected.size());
    for (qsizetype row = 0; row < expected.size(); ++row)
        QCOMPARE(model->get(row), static_cast<QObject*>(expected.at(row)));
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    Package* late = library->addPackage("Late");
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(library->packagesList().last(), late);
    QVERIFY(library->tryRemoveEmptyPackage(late));
    QCOMPARE(removed.count(), 1);
    // A plain delete must reach the model as well: the count of removed rows goes from 1 to 2.
    delete d;
    expected.removeOne(d);
    QCOMPARE(removed.count(), 2);
    QCOMPARE(library->packagesList(), expected);
    QCOMPARE(model->count(), expected.size());

    // A listed package outside the tree outlives its library, and may be
    // deleted afterwards; one inside another living library's tree is
    // deleted with that library's tree and leaves only its own list.
    auto* loose = new Package(ReservedClassType::ORV_CLASS, library->generatePackageOrClassUUID(QString()),
                              QStringLiteral("Loose"));
    // Registering lists the package without giving it a parent, so the tree does not own it and
    // the test has to delete it.
    library->_registerPackage(loose);
    QCOMPARE(library->packagesList().last(), loose);
    auto other = std::make_unique<Library>();
    Package* otherPackage = other->addPackage("Other");
    library.reset();
    // The order matters: the library that listed the package is gone already, so the deletion must
    // not reach back into its list. The second library serves to show that its own list is
    // unaffected.
    delete loose;
    QCOMPARE(other->packagesList(), (QList<Package*>{other->rootPackage(), otherPackage}));
    delete otherPackage;
    QCOMPARE(other->packagesList(), QList<Package*>{other->rootPackage()});
}

// Each of the four cases is handed to a script once and then left to the garbage collector,
// together with a plain object that shows the collector really deletes what it may.
void TestLibrary::packagesStandingAloneAreNeverCollected()
{
    // Packages of a tree state no ownership towards QML: the engine never
    // deletes an object with a parent. One that stands alone (a root, one
    // taken out of its parent, a built-in one its parent's destruction left)
    // must stay C++'s even after a method gave it to a script.
    Library library;
    Package* inTree = library.addPackage("Kept::InTree");
    Package* detached = library.addPackage("Detached");
    auto* parent = new Package(ReservedClassType::ORV_CLASS, QStringLiteral("parent-uuid"), QStringLiteral("parent"));
    auto* builtIn = new Package(ReservedClassType::ORV_CLASS, QStringLiteral("built-in-uuid"), QStringLiteral("b"));
    builtIn->setimmutable(true);
    parent->addPackageOrClass(builtIn);
    // Control: a plain object alone is the script's once a method returned it.
    QPointer<QObject> plain = new QObject;

    // The index of each package is used below: 0 the root, 1 one inside the tree, 2 the detached
    // one, 3 the built-in one. The plain object comes last in the list given to the script and has
    // no guard in the other list.
    const QList<Package*> packages{library.rootPackage(), inTree, detached, builtIn};
    QList<QPointer<Package>> guards;
    for (Package* package : packages)
        guards << package;
    QList<QObject*> given(packages.cbegin(), packages.cend());
    given << plain.data();
    {
        // The engine lives in an inner block, so that its destruction, which also releases the
        // objects it holds, takes place before the final checks.
        QJSEngine engine;
        ObjectGiver giver(given);
        engine.globalObject().setProperty(QStringLiteral("giver"), engine.newQObject(&giver));
        // The calls run inside a function, so the script keeps no reference to the objects once it
        // has returned and the collector is free to take them. The loop bound is filled in from
        // the list, so the plain object is passed as well.
        const QJSValue result = engine.evaluate(QStringLiteral(
            "(function() { var names = ''; for (var i = 0; i < %1; ++i) names += giver.take(i).objectName; "
            "return names; })()").arg(given.size()));
        QVERIFY2(!result.isError(), qPrintable(result.toString()));

        // The package is taken out of the tree after the script has received it. The ownership
        // must already be settled, since no further call will have the chance to state it.
        library.rootPackage()->removePackageOrClass(detached, false);
        // Leaves the immutable child without a parent, the second way in which a package comes to
        // stand alone after the script has seen it.
        delete parent;
        QVERIFY(builtIn->parent() == nullptr);
        engine.collectGarbage();
        // The collector disposes of a QObject through deleteLater, and no event loop is running
        // here. Without sending these events by hand nothing would be deleted yet and the checks
        // on the packages would prove nothing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(plain.isNull());
        for (qsizetype i = 0; i < guards.size(); ++i)
            QVERIFY2(!guards.at(i).isNull(), qPrintable(packages.at(i)->name()));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The engine is gone now, and the two packages without a parent, at index 2 and 3, must have
    // outlived it too.
    QVERIFY(!guards.at(2).isNull() && !guards.at(3).isNull());
    // The detached package is still registered with the library though it is outside the tree, so
    // it is removed through the library. The built-in one is known to no library and is deleted
    // directly.
    QVERIFY(library.tryRemoveEmptyPackage(detached));
    delete builtIn;
}

void TestLibrary::nodeMemoryIsGivenBackWhateverThreadFreesIt()
{
    // Trees far larger than the room the node pool keeps spare: once deleted,
    // the pool holds what it held before plus at most that room, after every
    // round, so making and deleting trees does not grow the memory held; nodes
    // made by one thread and deleted by another go back as well.
    const std::size_t heldBefore = PackageOrElementPool::heldBytes();
    const std::size_t bound = heldBefore + PackageOrElementPool::spareBytesKept();
    const int treeSize = 30000;
    // Builds a tree with ten children per node, level by level: the parent of node i is node (i -
    // 1) / 10, which already exists. Nodes 1 to 10 go below the top, 11 to 20 below node 1. So
    // 30000 nodes stay within six levels, far from the depth limit for paths.
    const auto makeTree = [](const QString& prefix, int size) {
        auto* top = new Package(ReservedClassType::ORV_CLASS, prefix + QStringLiteral("-top"), prefix);
        std::vector<Package*> made{top};
        for (int i = 1; i < size; ++i) {
            auto* package = new Package(ReservedClassType::ORV_CLASS, prefix + QString::number(i),
                                        QStringLiteral("p%1").arg(i));
            made[std::size_t((i - 1) / 10)]->addPackageOrClass(package);
            made.push_back(package);
        }
        return top;
    };
    for (int round = 0; round < 3; ++round) {
        Package* top = makeTree(QStringLiteral("round"), treeSize);
        // While the tree lives, the pool must hold more than the bound. Otherwise the check after
        // the deletion would pass even if nothing were given back.
        QVERIFY(PackageOrElementPool::heldBytes() > bound);
        // Nodes start on cache lines.
        QCOMPARE(reinterpret_cast<std::uintptr_t>(top) % 64, std::uintptr_t(0));
        for (const PackageOrElement* child : top->packagesAndElementsList())
            QCOMPARE(reinterpret_cast<std::uintptr_t>(child) % 64, std::uintptr_t(0));
        // The tenth child of the top is p10. Its children are the nodes 101 to 110, so the tenth
        // of them is p110, as (110 - 1) / 10 is 10.
        QCOMPARE(top->packagesAndElementsList().at(9)->packagesAndElementsList().at(9)->fullyQualifiedName(),
                 QStringLiteral("round::p10::p110"));
        delete top;
        QVERIFY2(PackageOrElementPool::heldBytes() <= bound, qPrintable(QString::number(round)));
    }

    // Two threads make trees and lone nodes at once; the main thread deletes the trees they hand over, each
    // thread the rest of what it made.
    std::vector<Package*> handedOver[2];
    std::thread makers[2];
    for (int t = 0; t < 2; ++t) {
        // The thread's number is captured by value, because the loop variable changes while the
        // thread is starting. The other captures are references to locals that outlive the
        // threads.
        makers[t] = std::thread([&makeTree, &handedOver, t] {
            const QString prefix = QStringLiteral("thread%1").arg(t);
            for (int round = 0; round < 4; ++round) {
                // The lone nodes are made before the two trees of the round, and deleted between
                // them. Blocks are thus taken and returned in mixed order while the other thread
                // does the same.
                std::vector<Package*> lone;
                for (int i = 0; i < 2000; ++i)
                    lone.push_back(new Package(ReservedClassType::ORV_CLASS, prefix + QString::number(i), prefix));
                handedOver[t].push_back(makeTree(prefix, 5000));
                for (Package* package : lone)
                    delete package;
                delete makeTree(prefix, 3000);
            }
        });
    }
    // No check stands between starting and joining the threads: a failing check returns from the
    // function, and destroying a std::thread that has not been joined ends the program.
    for (std::thread& maker : makers)
        maker.join();
    for (const std::vector<Package*>& trees : handedOver) {
        QCOMPARE(trees.size(), std::size_t(4));
        for (Package* top : trees) {
            QCOMPARE(top->packagesAndElementsList().size(), 10);
            delete top;
        }
    }
    QVERIFY(PackageOrElementPool::heldBytes() <= bound);
}

// Targets are given relative to "X", where the moved package "X::A" lies, except that an empty one
// means the root. The rows run for three trees, as each has a move function of its own.
void TestLibrary::movingAPackageIntoItselfIsRefused_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("moved");

    for (const QString& tree : QStringList{"classes", "scripts", "requirements"})
    {
        QTest::addRow("%s into itself", qPrintable(tree)) << tree << "A" << false;
        QTest::addRow("%s into its child", qPrintable(tree)) << tree << "A::B" << false;
        QTest::addRow("%s below its child", qPrintable(tree)) << tree << "A::B::C" << false;
        // "X::AB" begins with the text "X::A" but is not inside it. A check that compares
        // beginnings without regard to the separator would refuse this move.
        QTest::addRow("%s into a look-alike", qPrintable(tree)) << tree << "AB" << true;
        // The tab is cleaned away, so the target comes down to "X::A" itself. The check has to
        // look at the cleaned path, as the raw text differs from the package's name.
        QTest::addRow("%s into itself, forbidden segment", qPrintable(tree)) << tree << "A::\t" << false;
        QTest::addRow("%s to the root", qPrintable(tree)) << tree << "" << true;
    }
}

void TestLibrary::movingAPackageIntoItselfIsRefused()
{
    QFETCH(QString, tree);
    QFETCH(QString, target);
    QFETCH(bool, moved);

    Library& library = *_library;
    PackageOrElement* moving = nullptr;
    bool result = false;
    if (!moved)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Can not move .*package \"X::A\""));

    if (tree == "classes")
    {
        library.addPackage("X::A::B");
        Package* package = library.getPackageWithPath("X::A");
        moving = package;
        // An empty target is passed on as it is. With the prefix it would read "X::" and no longer
        // mean the root.
        result = library.movePackageOrClassToPackage(target.isEmpty() ? target : "X::" + target, package);
    }
    else if (tree == "scripts")
    {
        library.addScriptPackage("X::A::B");
        ScriptPackage* package = library.getScriptPackageWithPath("X::A");
        moving = package;
        result = library.movePackageOrScriptToPackage(target.isEmpty() ? target : "X::" + target, package);
    }
    else
    {
        library._getOrCreateRequirementPackage("X::A::B");
        RequirementPackage* package = library.getRequirementPackageWithPath("X::A");
        moving = package;
        // The last argument is the position among the new parent's children, and -1 appends. The
        // other two trees take no position.
        result = library.movePackageOrRequirementToPackage(target.isEmpty() ? target : "X::" + target, package, -1);
    }

    QCOMPARE(result, moved);
    if (moved)
    {
        QCOMPARE(moving->package(), target.isEmpty() ? target : "X::" + target);
        // The recorded path and the real parent must agree, since a move has to change both. The
        // child count of 1 shows that B came along.
        QCOMPARE(moving->parentPackage()->fullyQualifiedName(), moving->package());
        QCOMPARE(moving->packagesAndElementsAsReference().count(), 1);
    }
    else
    {
        QCOMPARE(moving->fullyQualifiedName(), QStringLiteral("X::A"));
        QVERIFY(moving->parentPackage() != nullptr);
    }
}

void TestLibrary::movingAPackageBeyondThePathLimitsIsRefused_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<int>("targetDepth");
    QTest::addColumn<bool>("moved");

    // The moved package "X::A" holds a chain 100 packages deep: moved below a package of
    // depth d, its deepest package has d + 100 segments.
    const int limit = int(PackageOrElement::MAX_PACKAGE_PATH_DEPTH);
    for (const QString& tree : QStringList{"classes", "scripts", "requirements"})
    {
        // With a limit of 256, the first row moves below a package of depth 156, so the deepest
        // path has 256 segments and is accepted. The second row uses depth 157, which would give
        // 257.
        QTest::addRow("%s, deepest at the limit", qPrintable(tree)) << tree << limit - 100 << true;
        QTest::addRow("%s, deepest one beyond", qPrintable(tree)) << tree << limit - 99 << false;
    }
}

void TestLibrary::movingAPackageBeyondThePathLimitsIsRefused()
{
    QFETCH(QString, tree);
    QFETCH(int, targetDepth);
    QFETCH(bool, moved);

    Library& library = *_library;
    // "A" and c1 to c99 are the 100 packages that move. "X" stays behind and does not count
    // towards the new depth.
    QString chain = QStringLiteral("X::A");
    for (int i = 1; i < 100; ++i)
        chain += QStringLiteral("::c%1").arg(i);
    // "T" and the segments t1 up to one less than the depth give a path of exactly that many
    // packages. Both paths are within the limits by themselves: only their combination can be too
    // long.
    QString target = QStringLiteral("T");
    for (int i = 1; i < targetDepth; ++i)
        target += QStringLiteral("::t%1").arg(i);
    if (!moved)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Can not move X::A into T::.* Package path refused"));

    PackageOrElement* moving = nullptr;
    bool result = false;
    if (tree == "classes")
    {
        library.addPackage(chain);
        library.addPackage(target);
        Package* package = library.getPackageWithPath("X::A");
        moving = package;
        result = library.movePackageOrClassToPackage(target, package);
    }
    else if (tree == "scripts")
    {
        library.addScriptPackage(chain);
        library.addScriptPackage(target);
        ScriptPackage* package = library.getScriptPackageWithPath("X::A");
        moving = package;
        result = library.movePackageOrScriptToPackage(target, package);
    }
    else
    {
        library._getOrCreateRequirementPackage(chain);
        library._getOrCreateRequirementPackage(target);
        RequirementPackage* package = library.getRequirementPackageWithPath("X::A");
        moving = package;
        result = library.movePackageOrRequirementToPackage(target, package, -1);
    }
    QVERIFY(moving != nullptr);
    QCOMPARE(result, moved);
    // Refused, the package stays where it was; moved, its deepest path is exactly at the limit.
    QCOMPARE(moving->package(), moved ? target : QStringLiteral("X"));
    // Every package here has at most one child of interest, so following the first child leads to
    // the end of the chain, whether it moved or not.
    const PackageOrElement* deepest = moving;
    while (!deepest->packagesAndElementsList().isEmpty())
        deepest = deepest->packagesAndElementsList().first();
    QVERIFY(PackageOrElement::isPackagePathWithinLimits(deepest->fullyQualifiedName()));
    if (moved)
        QCOMPARE(deepest->fullyQualifiedName().count(PackageOrElement::SUB_PACKAGE_SEPARATOR) + 1,
                 qsizetype(PackageOrElement::MAX_PACKAGE_PATH_DEPTH));
}

void TestLibrary::requirementsAreInsertedAndRefusedOnDuplicateUuid()
{
    Library& library = *_library;
    Requirement* first = s_newRequirement(library, "First", "P");
    Requirement* second = s_newRequirement(library, "Second", "P");
    // Position -1 appends and 0 inserts at the front, so the requirement added second comes first
    // in the package.
    library.addPackageOrRequirement(first, -1);
    library.addPackageOrRequirement(second, 0);

    RequirementPackage* package = library.getRequirementPackageWithPath("P");
    QCOMPARE(package->packagesAndElementsAsReference().toList(), (QList<PackageOrElement*>{second, first}));
    QCOMPARE(second->indexInParentPackage(), 0);
    QCOMPARE(first->indexInParentPackage(), 1);
    QVERIFY(library.isRequirementNameAlreadyUsed("First"));
    QCOMPARE(library.generateValidRequirementName("First"), QStringLiteral("First_1"));

    // A second requirement with a UUID already in the library. It is refused with a warning, the
    // first one stays in the table, and the caller remains the owner of the refused object and has
    // to delete it.
    auto* twin = new Requirement(ReservedRequirementType::ORV_REQUIREMENT, first->uuid());
    twin->setname("Twin");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Package or requirement with UUID .* already exists$"));
    library.addPackageOrRequirement(twin, -1);
    QCOMPARE(library.getPackageOrRequirementWithUUID(first->uuid()), first);
    QVERIFY(twin->parent() == nullptr);
    delete twin;

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Requirement with UUID .* doesn't exist$"));
    // The UUID exists but belongs to a package. The function removes requirements only, so it
    // answers as if the UUID were unknown.
    QVERIFY(!library.removeRequirement(package->uuid()));
    QVERIFY(library.removeRequirement(second->uuid()));
    // The index follows the removal: with the one before it gone, the requirement moves from 1 to
    // 0.
    QCOMPARE(first->indexInParentPackage(), 0);
}

void TestLibrary::derivationsReadFromJsonNeverFormACycle()
{
    Library& library = *_library;
    Requirement* a = s_newRequirement(library, "A");
    Requirement* b = s_newRequirement(library, "B");
    Requirement* c = s_newRequirement(library, "C");
    // All three must be in the library before the links are read, since the JSON names them by
    // UUID. A UUID not found is skipped.
    library.addPackageOrRequirements({a, b, c});

    // b derives from a, c from b (an unknown UUID and a duplicate are skipped quietly).
    library.addDerivedToRequirementFromJson(b, {{"derivedFrom", QJsonArray{a->uuid(), "unknown", a->uuid()}}});
    library.addDerivedToRequirementFromJson(c, {{"derivedFrom", QJsonArray{b->uuid()}}});
    QCOMPARE(b->derivedFromAsReference().count(), 1);
    // There is no direct link between the two. The answer comes from following c to b to a, and
    // the reverse question on the next line must agree.
    QVERIFY(c->isDerivedFrom(a));
    QVERIFY(a->isDerivedInto(c));

    // A file that makes a derive from c (or from itself) would close a cycle.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("derivation would make a cycle"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("derivation would make a cycle"));
    // Both entries are refused, one because c already derives from a through b, the other because
    // a requirement can not derive from itself. That is why two warnings are expected.
    library.addDerivedToRequirementFromJson(a, {{"derivedFrom", QJsonArray{c->uuid(), a->uuid()}}});
    QCOMPARE(a->derivedFromAsReference().count(), 0);

    // Restoring links after an undone deletion goes through the same check.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("derivation would make a cycle"));
    // The link is stated from the other end here: the listed requirement a would derive from c,
    // which is the same cycle as before.
    library.addDerivedIntoToRequirement(c, {a->uuid()});
    QCOMPARE(a->derivedFromAsReference().count(), 0);
}

void TestLibrary::pathSegmentsAreCleanedBeforeUse_data()
{
    QTest::addColumn<QString>("tree");
    for (const char* tree : {"classes", "scripts", "requirements", "variables"})
        QTest::newRow(tree) << QString::fromLatin1(tree);
}

void TestLibrary::pathSegmentsAreCleanedBeforeUse()
{
    // Paths as a file or a user may give them: a segment made only of
    // characters that names may not hold names nothing and is skipped.
    QFETCH(QString, tree);
    Library& library = *_library;
    PackageOrElement* root = nullptr;
    // The two functions hide which of the four trees is used, so the checks below are written
    // once. For variables the move function is left empty, and the test ends early on that
    // account.
    std::function<PackageOrElement*(const QString&)> make;
    std::function<bool(const QString&, PackageOrElement*)> move;
    if (tree == "classes")
    {
        root = library.rootPackage();
        make = [&](const QString& path) { return library.addPackage(path); };
        move = [&](const QString& path, PackageOrElement* node) {
            return library.movePackageOrClassToPackage(path, qobject_cast<PackageOrClass*>(node));
        };
    }
    else if (tree == "scripts")
    {
        root = library.rootScriptPackage();
        make = [&](const QString& path) { return library.addScriptPackage(path); };
        move = [&](const QString& path, PackageOrElement* node) {
            return library.movePackageOrScriptToPackage(path, qobject_cast<PackageOrScriptOrReport*>(node));
        };
    }
    else if (tree == "requirements")
    {
        root = library.requirementRootPackage();
        make = [&](const QString& path) { return library._getOrCreateRequirementPackage(path); };
        move = [&](const QString& path, PackageOrElement* node) {
            return library.movePackageOrRequirementToPackage(path, qobject_cast<PackageOrRequirement*>(node), -1);
        };
    }
    else
    {
        root = library.variableRootPackage();
        make = [&](const QString& path) { return library._getOrCreateVariablePackage(path); };
    }

    // A new document may already hold built-in packages at the root.
    const qsizetype rootChildrenBefore = root->packagesAndElementsAsReference().count();
    const QRegularExpression skipped("^Empty sub-package in :");
    QTest::ignoreMessage(QtWarningMsg, skipped);
    PackageOrElement* b = make("A::\t::B");
    QVERIFY(b != nullptr);
    QCOMPARE(b->fullyQualifiedName(), QStringLiteral("A::B"));
    QTest::ignoreMessage(QtWarningMsg, skipped);
    QCOMPARE(make("S::\n")->fullyQualifiedName(), QStringLiteral("S"));

    // Looked up by the cleaned name: the same package both times.
    PackageOrElement* ab = make("a:b");
    QCOMPARE(make("a:b"), ab);
    QCOMPARE(ab->name(), QStringLiteral("ab"));
    QCOMPARE(root->packagesAndElementsAsReference().count(), rootChildrenBefore + 3); // A, S, ab

    // Nothing left: no package, nothing added.
    QTest::ignoreMessage(QtWarningMsg, skipped);
    QTest::ignoreMessage(QtWarningMsg, skipped);
    // Both segments are cleaned to nothing, which gives two warnings and null. The root is not
    // returned, unlike in the lookup of "::" in pathWalk.
    QVERIFY(make("\t::\r") == nullptr);
    QCOMPARE(root->packagesAndElementsAsReference().count(), rootChildrenBefore + 3);

    // Paths beyond the limits (256 packages, 65 536 characters) are refused
    // with a warning before anything is made: 100 000 packages, 1 MB of text.
    // A path at the limits is made.
    const QRegularExpression refused("^Package path refused: it has more than 256 packages or 65536 characters");
    QStringList segments;
    for (int i = 0; i < 256; ++i)
        segments.append(QStringLiteral("L%1").arg(i));
    // L0 to L255 are 256 segments, just within the limit. The depth counts from zero, so the last
    // one is at 255.
    PackageOrElement* deepest = make(segments.join("::"));
    QVERIFY(deepest != nullptr);
    QCOMPARE(deepest->depth(), 255);
    // One segment too many, 100 000 segments, a single segment of 1 048 576 characters, and one of
    // 65 537, a single character over the limit. The number of segments and the length are limited
    // separately, as the last two paths have but one segment.
    for (const QString& path : {QString(segments.join("::") + "::L256"), QStringLiteral("a::").repeated(99999) + "a",
                                QString(1 << 20, QChar('w')), QString(65537, QChar('v'))})
    {
        QTest::ignoreMessage(QtWarningMsg, refused);
        QVERIFY(make(path) == nullptr);
    }
    QCOMPARE(root->packagesAndElementsAsReference().count(), rootChildrenBefore + 4); // and L0
    QVERIFY(make(QString(65536, QChar('v'))) != nullptr);

    if (!move)
        return;
    QTest::ignoreMessage(QtWarningMsg, refused);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Can not move .*the path names no package"));
    // 301 segments are too many. Two warnings come: one from the check of the path and one from
    // the move, which then has no target and leaves the package where it was.
    QVERIFY(!move(QStringLiteral("m::").repeated(300) + "m", b));
    QCOMPARE(b->fullyQualifiedName(), QStringLiteral("A::B"));
    QTest::ignoreMessage(QtWarningMsg, skipped);
    // The second segment is cleaned away, so the target is "S", made earlier in this test.
    QVERIFY(move("S::\t", b));
    QCOMPARE(b->fullyQualifiedName(), QStringLiteral("S::B"));
    QTest::ignoreMessage(QtWarningMsg, skipped);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Can not move .*the path names no package"));
    // A target that is cleaned to nothing is refused. Only a target that was empty from the start
    // means the root, so a garbled path does not carry a package to the top by accident.
    QVERIFY(!move("\t", b));
    QCOMPARE(b->fullyQualifiedName(), QStringLiteral("S::B"));
    QVERIFY(b->parentPackage() != nullptr);
}

void TestLibrary::derivationCycleCheckOnALongChain()
{
    // A chain read in file order, each requirement deriving from the previous
    // one. The walks along it run on a thread with a small stack: a walk that
    // recursed once per link would overflow it.
    constexpr int length = 5000;
    // The requirements belong to the test and are in no library, so nothing but the links connects
    // them.
    std::vector<std::unique_ptr<Requirement>> chain;
    chain.reserve(length);
    for (int i = 0; i < length; ++i)
    {
        chain.push_back(std::make_unique<Requirement>(ReservedRequirementType::ORV_REQUIREMENT,
                                                      QStringLiteral("r%1").arg(i)));
        if (i > 0)
            QVERIFY(chain.back()->addDerivedFrom(chain.at(i - 1).get()));
    }

    Requirement* first = chain.front().get();
    Requirement* last = chain.back().get();
    // Each flag starts with the opposite of what is expected, so the checks fail if the walks do
    // not run.
    bool lastFromFirst = false;
    bool firstIntoLast = false;
    bool firstFromLast = true;
    bool cycleLinked = true;
    QThread walker;
    // 128 KB shared among 5000 links leave about 26 bytes for each, too little for a call per
    // link.
    walker.setStackSize(128 * 1024);
    // The started signal is sent from the new thread, and the direct connection runs the walks
    // right there. Without it they would be queued to the main thread, which owns the QThread
    // object and is blocked in wait. Calling quit ends the thread's event loop so that wait can
    // return.
    QObject::connect(&walker, &QThread::started, &walker, [&] {
        lastFromFirst = last->isDerivedFrom(first);
        firstIntoLast = first->isDerivedInto(last);
        firstFromLast = first->isDerivedFrom(last);
        cycleLinked = first->addDerivedFrom(last);
        QThread::currentThread()->quit();
    }, Qt::DirectConnection);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("derivation would make a cycle"));
    walker.start();
    // Waiting for the thread makes it sound to read the flags, which it wrote without a lock.
    QVERIFY(walker.wait(60000));
    QVERIFY(lastFromFirst);
    QVERIFY(firstIntoLast);
    QVERIFY(!firstFromLast);
    QVERIFY(!cycleLinked);
    // The refused link must leave nothing behind on the requirement.
    QVERIFY(first->derivedFromAsReference().isEmpty());
    // Deleted from the far end, so that no requirement outlives one it points to.
    while (!chain.empty())
        chain.pop_back();
}

void TestLibrary::scriptDeletionChecksTheLibraryBeingEdited()
{
    // A library other than the current document's, then no document at all.
    Library other;
    Script* used = other.createScript(QString(), "Used", "code");
    used->setpackage("P");
    other.addScript(used);
    Script* unused = other.createScript(QString(), "Unused", "code");
    unused->setpackage("Q");
    other.addScript(unused);
    Requirement* requirement = s_newRequirement(other, "R");
    other.addPackageOrRequirement(requirement, -1);
    // The requirement now refers to the script without owning it, which is what makes the script
    // count as used.
    requirement->addScript(used);

    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    SystemDocumentHandler::CanDeleteScriptFlags reasons;
    // The answer is yes even though a reason is reported: being used by a requirement is told to
    // the caller but does not forbid the deletion. The flag has to be read separately.
    QVERIFY(handler.canDeleteScript(used, &reasons));
    QVERIFY(reasons.testFlag(SystemDocumentHandler::CanDeleteScriptFlag::IsUsedByRequirement));

    // After this call the document made in init is not touched again. The library under test is
    // the local one, so the answer must come from the library that holds the script.
    handler.clearCurrentDocument();
    QVERIFY(handler.canDeleteScript(used, &reasons));
    QVERIFY(reasons.testFlag(SystemDocumentHandler::CanDeleteScriptFlag::IsUsedByRequirement));
    QVERIFY(other.removeScriptPackage(other.getScriptPackageWithPath("Q")->uuid()));
    QVERIFY(other.getScriptPackageWithPath("Q") == nullptr);
    QVERIFY(other.removeScriptPackage(other.getScriptPackageWithPath("P")->uuid()));
    // Removing the package deletes the used script, and the requirement must drop its reference
    // instead of keeping a pointer to a deleted object.
    QVERIFY(requirement->scriptsAsReference().isEmpty());
}

void TestLibrary::reportDateTimeOutOfRange_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("valid");

    // The values are milliseconds since the epoch, held in a double as JSON numbers are. Whole
    // numbers of this size are exact in a double, so the conversion back gives the same value.
    QTest::newRow("a run's time") << 1749132202123.0 << true;
    QTest::newRow("before the epoch") << -1000.0 << true;
    QTest::newRow("far beyond any date") << 1e300 << false;
    QTest::newRow("far before any date") << -1e300 << false;
    // This is 2 to the power of 63, one more than the largest signed 64-bit value. Converting it
    // to qint64 is undefined in C++, so the range has to be checked on the double, and with a
    // strict upper bound.
    QTest::newRow("just past 64 bits") << 9223372036854775808.0 << false;
}

void TestLibrary::reportDateTimeOutOfRange()
{
    QFETCH(double, value);
    QFETCH(bool, valid);

    ScriptReport report("script", "r", QDateTime(), QString());
    QList<JsonDocumentError> errors;
    // Name and text are given so that the date is the only thing that can be wrong. The last
    // argument is the beginning of the error messages.
    report.initFromJsonObject({{"name", "run"}, {"datetime", value}, {"report", "text"}}, &errors, "rep");
    QCOMPARE(report.dateTime().isValid(), valid);
    if (valid)
    {
        QVERIFY(errors.isEmpty());
        QCOMPARE(report.dateTime().toMSecsSinceEpoch(), static_cast<qint64>(value));
    }
    else
    {
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().message, QStringLiteral("rep does not have a dateTime or it is invalid."));
    }
}

void TestLibrary::scriptsAndTheirReports()
{
    Library& library = *_library;
    QSignalSpy packagesAdded(library.rootScriptPackage(), &PackageOrElement::packageOrElementAdded);
    Script* script = library.createScript(QString(), "Check", "code");
    script->setpackage("A::B");
    library.addScript(script);

    // The spy listens to the root, which announces A only. B is announced by A, and the count of 3
    // packages on the next line includes the root.
    QCOMPARE(packagesAdded.count(), 1);
    QCOMPARE(library.scriptPackagesAsReference().count(), 3);
    QCOMPARE(script->fullyQualifiedName(), QStringLiteral("A::B::Check"));
    QCOMPARE(library.getScriptWithPackageAndName("A::B", "Check"), script);
    QVERIFY(library.isScriptNameAlreadyUsedIn("A::B", "Check"));

    const QDateTime when(QDate(2025, 6, 5), QTime(14, 3, 22, 123));
    QSignalSpy added(script, &Script::scriptReportAdded);
    // The report is attached to its script at once, but the library does not find it by UUID until
    // addScriptReport registers it. Both steps are needed.
    ScriptReport* report = library.createScriptReport(QString(), script, when, "line\nScript OK\nend\n");
    QCOMPARE(added.count(), 1);
    // Named after the time of the run, colons included.
    QCOMPARE(report->name(), QStringLiteral("Thu Jun 5 14:03:22 2025"));
    QVERIFY(script->reportsAsReference().contains(report));
    QVERIFY(library.getScriptReport(report->uuid()) == nullptr);
    library.addScriptReport(report);
    QCOMPARE(library.getScriptReport(report->uuid()), report);
    QCOMPARE(report->package(), QStringLiteral("A::B"));
    QVERIFY(report->reportIsOk());

    QSignalSpy reportChanged(report, &ScriptReport::reportChanged);
    library.addDataToScriptReport(report->uuid(), "a");
    // Adding empty text changes nothing and sends no signal, so the count stays at 1.
    library.addDataToScriptReport(report->uuid(), "");
    QCOMPARE(reportChanged.count(), 1);
    QTest::ignoreMessage(QtWarningMsg, "ScriptReport with uuid \"nope\" doesn't exist");
    library.addDataToScriptReport("nope", "a");

    // Moving the script takes its reports along.
    QVERIFY(library.movePackageOrScriptToPackage("C", script));
    QCOMPARE(report->package(), QStringLiteral("C"));

    QPointer<ScriptReport> guard(report);
    QSignalSpy removed(script, &Script::scriptReportRemoved);
    // The report leaves the script and the library's list at once, but the object lives on until
    // the event loop handles its deferred deletion. So the guard is still set right after the call
    // and becomes null while QTRY_VERIFY_WITH_TIMEOUT runs events.
    library.deleteScriptReport(report);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(library.scriptReportsAsReference().count(), 0);
    QVERIFY(!guard.isNull());
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 5000);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Can not delete script package \"\"$"));
    QVERIFY(!library.removeScriptPackage(library.rootScriptPackage()->uuid()));
    QVERIFY(!library.removeScript(QString()));
    QVERIFY(!library.removeScript("unknown"));
}

void TestLibrary::reportsGetAUuidOfTheirOwn()
{
    Library& library = *_library;
    Script* script = library.createScript(QString(), "S", "code");
    library.addScript(script);

    // As the system file reader makes them: no UUID until read, none in this file.
    auto* withoutUuid = new ScriptReport(script->uuid(), QString(), QDateTime(), QString());
    withoutUuid->initFromJsonObject({{"name", "R1"}, {"datetime", 1000.0}, {"report", "x"}}, nullptr, QString());
    auto* twin = new ScriptReport(script->uuid(), QString(), QDateTime(), QString());
    twin->initFromJsonObject({{"uuid", "same"}, {"name", "R2"}, {"datetime", 1000.0}}, nullptr, QString());
    auto* other = new ScriptReport(script->uuid(), QString(), QDateTime(), QString());
    other->initFromJsonObject({{"uuid", "same"}, {"name", "R3"}, {"datetime", 1000.0}}, nullptr, QString());
    // The reports are attached to the script first and registered with the library after that,
    // where missing or repeated UUIDs are replaced. The order in the list decides who keeps
    // "same": the first to be registered.
    script->addScriptReports({withoutUuid, twin, other});

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("has no UUID\\. New UUID is"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("has a UUID already in use\\. New UUID is"));
    library.addScriptReports({withoutUuid, twin, other});

    QVERIFY(s_isRandomUuid(withoutUuid->uuid()));
    QCOMPARE(twin->uuid(), QStringLiteral("same"));
    QVERIFY(other->uuid() != twin->uuid());
    for (ScriptReport* report : {withoutUuid, twin, other})
        QCOMPARE(library.getScriptReport(report->uuid()), report);
    QCOMPARE(library.scriptReportsAsReference().count(), 3);
}

void TestLibrary::removingAScriptForgetsItsReports()
{
    Library& library = *_library;
    // One script in a package that stays, one at the root that is removed directly, and one two
    // levels down that goes when the upper package is removed.
    Script* kept = library.createScript(QString(), "Kept", "code");
    kept->setpackage("P");
    library.addScript(kept);
    Script* gone = library.createScript(QString(), "Gone", "code");
    library.addScript(gone);
    Script* inPackage = library.createScript(QString(), "InPackage", "code");
    inPackage->setpackage("Q::R");
    library.addScript(inPackage);

    ScriptReport* keptReport = library.createScriptReport(QString(), kept, QDateTime::currentDateTime(), "k");
    ScriptReport* goneReport = library.createScriptReport(QString(), gone, QDateTime::currentDateTime(), "g");
    ScriptReport* packagedReport = library.createScriptReport(QString(), inPackage, QDateTime::currentDateTime(), "p");
    library.addScriptReports({keptReport, goneReport, packagedReport});
    // The UUIDs are copied now because the scripts and reports they belong to are deleted before
    // the lookups.
    const QString goneUuid = goneReport->uuid();
    const QString packagedUuid = packagedReport->uuid();
    const QString inPackageUuid = inPackage->uuid();

    QVERIFY(library.removeScript(gone));
    QVERIFY(library.getScriptReport(goneUuid) == nullptr);

    // Removing Q reaches the script in Q::R, and the library has to forget its report as well.
    // Otherwise the table would hold a pointer to a deleted report.
    QVERIFY(library.removeScriptPackage(library.getScriptPackageWithPath("Q")->uuid()));
    QVERIFY(library.getScriptReport(packagedUuid) == nullptr);
    QVERIFY(library.getScript(inPackageUuid) == nullptr);

    QCOMPARE(library.scriptReportsAsReference().toList(), QList<ScriptReport*>{keptReport});
    QCOMPARE(library.getScriptReport(keptReport->uuid()), keptReport);
}

void TestLibrary::userSnippets()
{
    Library& library = *_library;
    // The UUID asked for belongs to a predefined snippet, so a random one is drawn. Were it kept,
    // a lookup by UUID could mean either snippet.
    Snippet* snippet = library.createUserSnippet("com.orvalink.tarnel.snippets.add", "Mine", "code");
    QVERIFY(snippet->uuid() != QStringLiteral("com.orvalink.tarnel.snippets.add"));
    QVERIFY(s_isRandomUuid(snippet->uuid()));
    QVERIFY(snippet->isEditable());
    library.addUserSnippet(snippet);
    QCOMPARE(library.getSnippet(snippet->uuid()), snippet);

    QVERIFY(!library.removeUserSnippet(QString()));
    QVERIFY(!library.removeUserSnippet("unknown"));
    // A predefined snippet is found by getSnippet but can not be removed this way, and the count
    // of 6 stays.
    QVERIFY(!library.removeUserSnippet("com.orvalink.tarnel.snippets.add"));
    QCOMPARE(library.predefinedSnippetsAsReference().count(), 6);

    QPointer<Snippet> guard(snippet);
    QVERIFY(library.removeUserSnippet(snippet->uuid()));
    QCOMPARE(library.userSnippetsAsReference().count(), 0);
    // The snippet is out of the library but not yet destroyed, so its UUID can still be read
    // through the guard. The deletion follows when events are processed.
    QVERIFY(library.getSnippet(guard->uuid()) == nullptr);
    QVERIFY(!guard.isNull());
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 5000);
}

void TestLibrary::variables()
{
    Library& library = *_library;
    Variable* variable = library.createVariable(QString());
    variable->setname("speed");
    variable->setpackage("A::B");
    library.addVariable(variable);

    // The root, A and A::B.
    QCOMPARE(library.variablePackagesAsReference().count(), 3);
    QCOMPARE(library.getPackageOrVariableWithUUID(variable->uuid()), variable);
    QCOMPARE(library.getVariableWithPackageAndName("A::B", "speed"), variable);
    QVERIFY(library.isVariableNameAlreadyUsedIn("A::B", "speed"));

    const QString variableUuid = variable->uuid();
    VariablePackage* package = library.getVariablePackageWithPath("A");
    // The UUID is that of a package, so nothing is removed.
    QVERIFY(!library.removeVariable(package->uuid()));
    QPointer<Variable> guard(variable);
    QVERIFY(library.removeVariablePackage(package->uuid()));
    // The variable in A::B goes with the package A, and does so within the call. This differs from
    // snippets and single reports, which are deleted later by the event loop.
    QVERIFY(guard.isNull());
    QCOMPARE(library.variablePackagesAsReference().count(), 1);
    QVERIFY(library.getPackageOrVariableWithUUID(variableUuid) == nullptr);
}

// The verdict line is found by its beginning, whatever the case of its letters, and text may
// follow it. It does not count on the last line of the text: "Script OK" must have another line
// after it, as "end" does in the first row.
void TestLibrary::reportVerdict_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");

    QTest::newRow("verdict before the last line") << "a\nb\nc\nScript OK\nend\n" << true;
    QTest::newRow("any case") << "a\nb\nc\nscript ok: all blocks\nend\n" << true;
    QTest::newRow("verdict on the last line") << "a\nb\nc\nd\nScript OK\n" << false;
    QTest::newRow("one line") << "Script OK\n" << false;
    QTest::newRow("empty") << "" << false;
}

void TestLibrary::reportVerdict()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);

    ScriptReport report("script", "report", QDateTime::currentDateTime(), text);
    QCOMPARE(report.reportIsOk(), ok);
    QSignalSpy okChanged(&report, &ScriptReport::reportIsOkChanged);
    report.setreport(QString());
    QCOMPARE(report.reportIsOk(), false);
    // The signal is sent for a change of the verdict, not for each change of the text. Clearing a
    // report whose verdict was already false sends none.
    QCOMPARE(okChanged.count(), ok ? 1 : 0);
}

void TestLibrary::scriptElementsFromJson()
{
    // A report without date-time keeps an invalid one; report names keep their colons.
    ScriptReport report("script", "r", QDateTime(), QString());
    QList<JsonDocumentError> errors;
    report.initFromJsonObject({{"name", "14:03\tend"}, {"report", "text"}}, &errors, "rep");
    // Two problems are reported, and the absent date is the second of them. An absent date and one
    // out of range give the same message.
    QCOMPARE(errors.size(), 2);
    QCOMPARE(errors.at(1).message, QStringLiteral("rep does not have a dateTime or it is invalid."));
    QVERIFY(!report.dateTime().isValid());
    QVERIFY(report.dateTimeFormat().isEmpty());
    QVERIFY(!report.name().contains('\t'));
    // The tab is dropped but the colon stays, unlike in script names, since reports are named
    // after a time of day.
    QCOMPARE(report.name(), QStringLiteral("14:03end"));

    // A script name loses both, and the bad report elements are reported by index.
    Script script(QString(), QString(), "old code");
    QSignalSpy codeChanged(&script, &Script::codeChanged);
    errors.clear();
    // Three report entries of which only the first is an object. The bad ones are skipped with a
    // message that carries their index, and the good one is still read.
    script.initFromJsonObject({{"uuid", "s"},
                               {"name", "Check:\tit"},
                               {"reports", QJsonArray{QJsonObject{{"name", "ok"}, {"datetime", 1000.0}}, 1, "x"}}},
                              &errors, "scripts[0]");
    QCOMPARE(script.uuid(), QStringLiteral("s"));
    QCOMPARE(script.name(), QStringLiteral("Checkit"));
    // The JSON has no code, and the old text is not kept: reading replaces it with nothing and
    // sends the change signal once.
    QVERIFY(script.code().isEmpty());
    QCOMPARE(codeChanged.count(), 1);
    QCOMPARE(script.reportsAsReference().count(), 1);
    // The script was made without a UUID and got "s" from the JSON. The report carries "s" as
    // well, so the script's UUID has to be read before its reports are made.
    QCOMPARE(script.reportsAsReference().toList().first()->scriptUuid(), QStringLiteral("s"));
    QStringList messages;
    // The const view keeps the range-based loop from detaching the shared Qt list.
    for (const JsonDocumentError& error : std::as_const(errors))
        messages.append(error.message);
    QVERIFY(messages.contains("scripts[0].reports[1] must be an object"));
    QVERIFY(messages.contains("scripts[0].reports[2] must be an object"));

    const QJsonObject scriptJson = script.exportToJsonObject();
    QCOMPARE(scriptJson.value("reports").toArray().size(), 1);
    QCOMPARE(scriptJson.value("reports").toArray().first().toObject().value("datetime").toDouble(), 1000.0);

    ScriptPackage package("p", "P");
    const QJsonObject packageJson = package.exportToJsonObject();
    QCOMPARE(packageJson.value("isPackage"), QJsonValue(true));
    // The key is written even though no description was set, so readers can count on finding it.
    QVERIFY(packageJson.contains("description"));
}

void TestLibrary::scriptComparisonsAndExampleCode()
{
    Script a("a", "Name", "code");
    Script b("b", "Name", "other code");
    QVERIFY(Script::areSame(&a, &a));
    QVERIFY(!Script::areSame(&a, &b));
    // The name in the JSON is cleaned before it is compared, so "Na:me" equals "Name". A UUID is
    // not needed for two scripts to be the same here: name and code decide.
    QVERIFY(Script::areSame(&a, QJsonObject{{"name", "Na:me"}, {"code", "code"}}));
    QVERIFY(!Script::areSame(&a, QJsonObject{{"name", "Name"}, {"code", "other"}}));
    QCOMPARE(a.data(), (QJsonObject{{"script", "a"}}));

    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    const QString code = Script::generateExampleCode("Run CURRENT_DATE");
    // The placeholder in the given title is replaced by today's date, and the date appears a
    // second time in the line on creation. The text is compared to the line break, since the code
    // starts with this comment block.
    QVERIFY(code.startsWith("//\n// Run " + today + "\n//\n// created on " + today + "\n//\n\n"));
    QVERIFY(code.contains("\"My sample block\" {\n"));
    QVERIFY(code.endsWith("}\n\n"));
}

// Supplies the main function with an application object, which the deferred deletions and the
// timed checks above need. The moc file is included below because classes with Q_OBJECT are
// declared in this source file and not in a header.
QTEST_MAIN(TestLibrary)
#include "tst_library.moc"
