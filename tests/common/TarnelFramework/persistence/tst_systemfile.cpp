// The system file: what the writer puts in it, the loader, saving and opening
// files, and the round trip of load and save.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/resource.h>
#include <unistd.h>

#include <TarnelFramework/document/library/detailedtype.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/package.h>
#include <TarnelFramework/document/library/script.h>
#include <TarnelFramework/document/library/scriptpackage.h>
#include <TarnelFramework/document/library/snippet.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbasegroupinstance.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewrootinstance.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/handler/systemdocumenthelpers.h>
#include <TarnelFramework/handler/systemfiletext.h>
#include <TarnelFramework/plugins/pluginmanager.h>

#include "persistencetestlibrary.h"
#include "systemfilegenerator.h"

// Feeds JSON through SystemDocumentHandler and SystemDocumentHelpers and compares the resulting
// documents, error messages and written files with expected ones. Most cases build or read a JSON
// object, load it into a SystemDocument, install that document in the handler singleton and export
// it again. The export works on whichever document is installed, so that singleton is state shared
// by all the cases, and each case that installs a document sets it back to null. The plugins are
// loaded once before the first case and stay loaded until the last.
Q_IMPORT_PLUGIN(PersistenceDisplayPlugin)

using PersistenceTest::PUMP_UUID;
using PersistenceTest::PROBE_UUID;
using PersistenceTest::TANK_UUID;

// Qt Test runs the private slots in the order of their declaration; a slot whose name ends in
// _data fills the table for the slot of the same name, which then runs once per row. The helpers
// above the slots section are plain private functions, so the test runner does not call them as
// tests.
class TestSystemFile : public QObject
{
    Q_OBJECT

private:
    /// Installs @p document for the duration of @p body, then uninstalls it.
    template <typename F>
    static void withInstalled(SystemDocument* document, F body)
    {
        // toJsonDocument() takes no document argument and exports the installed one, so a document
        // has to be installed before anything can be written from it.
        SystemDocumentHandler::instance().setdocument(document);
        body();
        // This runs even when a QCOMPARE or QVERIFY inside a lambda body fails, because those
        // macros return from the lambda and not from this function. Callers pass documents that
        // live on their stack, so the handler must drop the pointer before they go out of scope.
        SystemDocumentHandler::instance().setdocument(nullptr);
    }

    // Exports the whole document and picks out its library section. A missing section would give
    // an empty object and not an error, since value() and toObject() fall back to empty values.
    static QJsonObject libraryJsonOf(SystemDocument* document)
    {
        QJsonObject library;
        withInstalled(document, [&] {
            library = SystemDocumentHandler::instance().toJsonDocument().object().value(SystemDocument::JSON_KEY_LIBRARY).toObject();
        });
        return library;
    }

    /// Loads @p input into a new document, installs it, and returns its system file as written and parsed again;
    /// @p sameAsTree tells whether the saved text is, byte for byte, the indented text of toJsonDocument().
    static QJsonObject loadAndSave(const QJsonObject& input, QList<JsonDocumentError>& errors,
                                   bool* sameAsTree = nullptr)
    {
        SystemDocumentHandler& handler = SystemDocumentHandler::instance();
        // The last argument names the main view to make current; the empty string selects the
        // first one. The caller gets ownership of the returned document, which is why it is
        // deleted below.
        SystemDocument* document = handler.loadDocumentFromSystemJson(QJsonDocument(input), errors, QString());
        // The loader gives null when the root is not an object. The empty object returned here is
        // what roundTrip() tests for with isEmpty().
        if (document == nullptr)
            return {};
        // Both writers below read from the handler, so the document must be installed before
        // either of them runs.
        handler.setdocument(document);
        int depth = 0;
        // The text writer produces the bytes directly and reports through depth how deeply they
        // nest. The next line builds the same document as a JSON tree, and the two results check
        // each other.
        const QByteArray text = SystemFileText::write(handler, &depth);
        const QByteArray tree = handler.toJsonDocument().toJson(QJsonDocument::Indented);
        // Two things must hold: equal bytes, and a reported depth equal to the one counted by
        // jsonDepth() on the parsed text. An empty root object would count 1, and a root with an
        // empty "library" object 2.
        if (sameAsTree)
            *sameAsTree = (text == tree) && (depth == jsonDepth(QJsonDocument::fromJson(text).object()));
        // The difference is logged even when the caller passed no sameAsTree and so would not
        // notice it. At most the first 4000 bytes of each text are printed, so a difference
        // further on does not show in the log.
        if (text != tree)
            qWarning().noquote() << "saved:\n" << text.left(4000) << "\n---- tree:\n" << tree.left(4000);
        // Uninstall first, then delete: in the other order the handler would hold a pointer to a
        // destroyed document.
        handler.setdocument(nullptr);
        delete document;
        // The result comes from the written text and not from the tree, so callers compare what a
        // reader of the saved file would get.
        return QJsonDocument::fromJson(text).object();
    }

    /// Levels of objects and arrays in @p value, @p value included.
    static int jsonDepth(const QJsonValue& value)
    {
        // Holds the deepest level among the children and stays 0 for an empty container. For {"a":
        // [1]} the number gives 0, the array 1 and the object 2.
        int depth = 0;
        if (value.isObject())
        {
            const QJsonObject object = value.toObject();
            for (auto it = object.constBegin(); it != object.constEnd(); ++it)
                depth = std::max(depth, jsonDepth(it.value()));
        }
        else if (value.isArray())
        {
            for (const QJsonValue& element : value.toArray())
                depth = std::max(depth, jsonDepth(element));
        }
        else
        {
            // Strings, numbers, booleans and null add no level, so they return before the + 1 at
            // the end.
            return 0;
        }
        return depth + 1;
    }

    /// A system file around a fixture that holds one section or views, by the fixture's name.
    static QJsonObject systemFileAroundFixture(const QString& name, const QJsonValue& content)
    {
        // The start of the fixture's name decides where its content goes:
        // "detailed_types_doubled_uuid.json" becomes the library's "detailedTypes" section,
        // "classes_members.json" its "classes". A new fixture for a library section must begin
        // with one of these prefixes, or it is taken for a saved view.
        for (const auto& [prefix, key] : {std::pair{"detailed_types", "detailedTypes"}, std::pair{"scripts", "scripts"},
                                          std::pair{"snippets", "snippets"}, std::pair{"classes", "classes"},
                                          std::pair{"requirements", "requirements"}})
        {
            if (name.startsWith(QLatin1String(prefix)))
                return {{"library", QJsonObject{{QLatin1String(key), content}}}};
        }
        // Saved views refer to Pump, Probe and Tank: agent classes with the inputs in and level
        // and the outputs out and flow.
        QJsonArray classes;
        // The order matters to roundTrip_data(), which takes element 0 of this array as Pump and
        // adds a description to it.
        for (const auto& [uuid, className] : {std::pair{PUMP_UUID, "Pump"}, std::pair{PROBE_UUID, "Probe"},
                                              std::pair{TANK_UUID, "Tank"}})
        {
            // Gives both ends the same value type, INTEGER, so a fixture can map any of the
            // outputs to any of the inputs without a difference in type.
            const auto ios = [](const char* first, const char* second) {
                return QJsonArray{QJsonObject{{"name", first}, {"type", "INTEGER"}},
                                  QJsonObject{{"name", second}, {"type", "INTEGER"}}};
            };
            classes.append(QJsonObject{{"uuid", uuid},
                                       {"plugin", "orvalink_class"},
                                       {"className", className},
                                       {"definition", QJsonObject{{"inputs", ios("in", "level")},
                                                                  {"outputs", ios("out", "flow")}}}});
        }
        // A fixture may hold one view or an array of views. An array is used as it is, a single
        // view is wrapped in an array of one, because the loader accepts "systemViews" as an array
        // only.
        return {{"library", QJsonObject{{"classes", classes}}},
                {"systemViews", content.isArray() ? content.toArray() : QJsonArray{content}}};
    }

    /// The fixture file @p name, put in a system file, loaded and saved (see loadAndSave()).
    static QJsonObject loadAndSaveFixture(const QString& name, QList<JsonDocumentError>& errors, bool* sameAsTree)
    {
        // PERSISTENCE_FIXTURES is a string literal set at build time, joined here with the "/"
        // next to it. The bare name is passed on as well, since its prefix selects the section.
        return loadAndSave(
            systemFileAroundFixture(name, PersistenceTest::readValue(QStringLiteral(PERSISTENCE_FIXTURES "/") + name)),
            errors, sameAsTree);
    }

private slots:
    void initTestCase()
    {
        // Plugins are initialised, then loaded, and only then can a tool be looked up. If the
        // check below fails, Qt Test runs none of the test functions, so no case works with
        // missing plugins.
        PluginManager::instance().initPlugins();
        PluginManager::instance().loadPlugins();
        QVERIFY(PluginManager::instance().getSystemViewToolPlugin(PersistenceTest::DISPLAY_TOOL));
    }

    // Runs once after the last test function, so a document in any of the cases can count on the
    // plugins.
    void cleanupTestCase() { PluginManager::instance().unloadPlugins(); }

    // A new document has nothing of its own in the library or the extensions, yet both keys are
    // written, with empty objects. The sections inside the library are left out when there is
    // nothing to put in them.
    void emptyDocumentWritesTheThreeRootKeys()
    {
        SystemDocument document(true);
        QJsonObject root;
        withInstalled(&document, [&] { root = SystemDocumentHandler::instance().toJsonDocument().object(); });
        // QJsonObject::keys() returns the keys sorted, so the expected list is alphabetical and
        // says nothing more about the order.
        QCOMPARE(root.keys(), (QStringList{"extensions", "library", "systemViews"}));
        QCOMPARE(root.value("library").toObject(), QJsonObject());
        QCOMPARE(root.value("extensions").toObject(), QJsonObject());
        const QJsonArray views = root.value("systemViews").toArray();
        QCOMPARE(views.size(), 1);
        // A main view is saved without a UUID of its own, unlike the instances placed inside it.
        QVERIFY(!views.at(0).toObject().contains("uuid"));
    }

    // Shows that the key depends on the library's list while the array holds only types that are
    // in use. With no type in the list the key is missing; with one type that nothing links to,
    // the key is there with an empty array. roundTrip() has to allow for this difference.
    void detailedTypesKeyFollowsTheList()
    {
        PersistenceTest::Library fixture;
        QVERIFY(!libraryJsonOf(&fixture.document).contains(Library::JSON_KEY_DETAILED_TYPES));

        auto* unused = new DetailedType();
        unused->setname(QStringLiteral("Unused"));
        // No input, output or attribute refers to this type, so it makes the list non-empty
        // without giving the writer anything to write.
        fixture.document.library()->addDetailedType(unused);
        const QJsonObject library = libraryJsonOf(&fixture.document);
        QVERIFY(library.contains(Library::JSON_KEY_DETAILED_TYPES));
        QCOMPARE(library.value(Library::JSON_KEY_DETAILED_TYPES).toArray(), QJsonArray());
    }

    // A link to a detailed type the library does not hold is read with a message and kept on the IO; a save
    // leaves it out, with a warning, so that the next load has nothing to report. A sound link stays.
    void danglingDetailedTypeLinksAreNotSaved()
    {
        const QString known = QStringLiteral("d7d70000-0000-4000-8000-00000000000a");
        // Differs from the known UUID in the last digit and is not in the library's
        // "detailedTypes", so links to it cannot be resolved.
        const QString missing = QStringLiteral("d7d70000-0000-4000-8000-00000000000b");
        // Three links: a sound one on "level", and two dangling ones, on the input "raw" and on
        // the attribute "mode", so that both lists of the definition are covered.
        const QJsonObject definition{
            {"inputs", QJsonArray{QJsonObject{{"name", "level"}, {"type", "INTEGER"}, {"detailed_type", known}},
                                  QJsonObject{{"name", "raw"}, {"type", "INTEGER"}, {"detailed_type", missing}}}},
            {"attributes", QJsonArray{QJsonObject{{"name", "mode"}, {"type", "STRING"}, {"detailed_type", missing}}}}};
        const QJsonObject input{
            {"library",
             QJsonObject{{"detailedTypes", QJsonArray{QJsonObject{{"uuid", known}, {"name", "Level"}, {"specific\x61tion", "0..9"}}}},
                         {"classes", QJsonArray{QJsonObject{{"uuid", PUMP_UUID},
                                                            {"plugin", "orvalink_class"},
                                                            {"className", "Tank"},
                                                            {"package", "plant"},
                                                            {"definition", definition}}}}}}};

        QList<JsonDocumentError> errors;
        // The expected warnings must be announced before the save that prints them. Qt Test also
        // fails the case if an announced message does not come, so this checks the warnings and
        // does not just silence them. For "inputs raw" the pattern asks for the text "of
        // plant::Tank inputs raw does not exist", anchored at both ends.
        for (const char* kind : {"inputs raw", "attributes mode"})
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Detailed type %1 of plant::Tank %2 does "
                                                                                 "not exist in the library: the link is not "
                                                                                 "saved$").arg(missing, kind)));
        const QJsonObject saved = loadAndSave(input, errors);
        // The messages of the loader come in reading order, inputs before attributes, and name the
        // class with its package.
        QCOMPARE(PersistenceTest::messages(errors),
                 (QStringList{"Input plant::Tank.raw has an invalid detailed type. UUID unknown.",
                              "Attribute plant::Tank.mode has an invalid detailed type. UUID unknown."}));
        const QJsonObject savedDefinition = saved.value("library").toObject().value("classes").toArray().at(0)
                                                .toObject().value("definition").toObject();
        const QJsonArray inputs = savedDefinition.value("inputs").toArray();
        QCOMPARE(inputs.at(0).toObject().value("detailed_type").toString(), known);
        // The key must be gone altogether. An empty "detailed_type" would be one more value for
        // the next load to judge.
        QVERIFY(!inputs.at(1).toObject().contains("detailed_type"));
        QVERIFY(!savedDefinition.value("attributes").toArray().at(0).toObject().contains("detailed_type"));

        errors.clear();
        // The first save has dropped the bad links, so a second pass must report nothing and
        // change nothing. No warning is announced for it.
        const QJsonObject again = loadAndSave(saved, errors);
        QCOMPARE(PersistenceTest::messages(errors), QStringList());
        QCOMPARE(again, saved);
    }

    // An input or output read without a known value type keeps it (UNKNOWN) and is saved with it; the next
    // load reads it back as it was, without a message, and mappings on it stay.
    void unknownValueTypesReadBackSilently()
    {
        // Two ways to lack a known type: "in" has no "type" at all, and "out" has FLOAT, which is
        // not accepted as a type. "level" is sound and stands beside them for contrast.
        const QJsonObject definition{
            {"inputs", QJsonArray{QJsonObject{{"name", "in"}}, QJsonObject{{"name", "level"}, {"type", "INTEGER"}}}},
            {"outputs", QJsonArray{QJsonObject{{"name", "out"}, {"type", "FLOAT"}}}}};
        // Two instances of the same class are joined by one mapping, from b's "in" to a's "out".
        // Both of its ends are the ill-typed ones, so the mapping would be lost if such inputs or
        // outputs were dropped.
        const QJsonObject input{
            {"library", QJsonObject{{"classes", QJsonArray{QJsonObject{{"uuid", PUMP_UUID},
                                                                       {"plugin", "orvalink_class"},
                                                                       {"className", "Pump"},
                                                                       {"definition", definition}}}}}},
            {"systemViews",
             QJsonArray{QJsonObject{
                 {"name", "Main"},
                 {"children", QJsonArray{QJsonObject{{"uuid", "1e000000-0000-4000-8000-000000000001"},
                                                     {"class", PUMP_UUID}, {"name", "a"}, {"x", 0}, {"y", 0},
                                                     {"agent", QJsonObject()}},
                                         QJsonObject{{"uuid", "1e000000-0000-4000-8000-000000000002"},
                                                     {"class", PUMP_UUID}, {"name", "b"}, {"x", 300}, {"y", 0},
                                                     {"agent", QJsonObject()}}}},
                 {"links", QJsonObject{{"mappings", QJsonArray{QJsonObject{{"from", "b"}, {"fromInput", "in"},
                                                                           {"to", "a"}, {"toOutput", "out"}}}}}}}}}};

        QList<JsonDocumentError> errors;
        const QJsonObject saved = loadAndSave(input, errors);
        // The first load does report, and only the number of messages is fixed here; it is the
        // second load that must be silent.
        QCOMPARE(errors.size(), 2);
        const QJsonObject savedDefinition = saved.value("library").toObject().value("classes").toArray().at(0)
                                                .toObject().value("definition").toObject();
        QCOMPARE(savedDefinition.value("inputs").toArray().at(0).toObject().value("type").toString(), "UNKNOWN");
        // FLOAT is not kept as text: the saved type is UNKNOWN, the same as for the input that had
        // no type.
        QCOMPARE(savedDefinition.value("outputs").toArray().at(0).toObject().value("type").toString(), "UNKNOWN");
        const QJsonArray mappings = saved.value("systemViews").toArray().at(0).toObject().value("links").toObject()
                                        .value("mappings").toArray();
        // The mapping outlives the change of type of both its ends.
        QCOMPARE(mappings.size(), 1);

        errors.clear();
        const QJsonObject again = loadAndSave(saved, errors);
        // UNKNOWN in a file is therefore a value that the loader accepts, different from a missing
        // type or one it does not know.
        QCOMPARE(PersistenceTest::messages(errors), QStringList());
        QCOMPARE(again, saved);
    }

    // A package needs its own entry if it has something to say, such as a description, or if
    // nothing else would bring it back, as with an empty leaf. Packages that are implied by the
    // path of a child or of a class get no entry.
    void packagesAreWrittenOnlyWhenTheyCarrySomething()
    {
        PersistenceTest::Library fixture;
        Library* library = fixture.document.library();
        // "plant" has a child and nothing of its own; "plant::deep" is empty; "notes" has a description.
        library->addPackage(QStringLiteral("plant::deep"));
        library->addPackage(QStringLiteral("notes"))->setdescription(QStringLiteral("kept"));
        library->addPackage(QStringLiteral("notes::a::b"));
        // Now "notes::a" holds a class and a child but has no data of its own. The class names the
        // package and "notes::a::b" contains its path, so it can be left out of the file.
        fixture.pump->setpackage(QStringLiteral("notes::a"));

        const QJsonArray classes = libraryJsonOf(&fixture.document).value(Library::JSON_KEY_CLASSES).toArray();
        QStringList names;
        // Lower than any real depth, so the first package passes the check. Depth is the count of
        // "::": 0 for "notes", 1 for "plant::deep", 2 for "notes::a::b".
        int lastPackageDepth = -1;
        bool classSeen = false;
        for (const QJsonValue& value : classes)
        {
            const QJsonObject object = value.toObject();
            const QString uuid = object.value("uuid").toString();
            // Packages and classes share the "classes" array. The fixture's three classes are told
            // apart by their UUIDs, and whatever else is found must be a package of the library.
            const bool isClass = uuid == PUMP_UUID || uuid == PROBE_UUID || uuid == TANK_UUID;
            if (isClass)
            {
                classSeen = true;
                continue;
            }
            // The file keeps all packages ahead of the classes, and shallower ones ahead of deeper
            // ones, so a parent with an entry is read before what it contains.
            QVERIFY2(!classSeen, "a package follows a class");
            Package* package = library->getPackageWithUUID(uuid);
            QVERIFY(package);
            const int depth = package->fullyQualifiedName().count(QStringLiteral("::"));
            QVERIFY2(depth >= lastPackageDepth, "a package follows a deeper one");
            lastPackageDepth = depth;
            names.append(package->fullyQualifiedName());
        }
        // The order among packages of the same depth is not the subject here, so the names are
        // sorted before the comparison; siblingPackagesKeepTheirOrder() covers that order.
        names.sort();
        // Of the five packages, "plant" and "notes::a" are missing because the entries of others
        // imply them.
        QCOMPARE(names, (QStringList{"notes", "notes::a::b", "plant::deep"}));
    }

    // Many sibling packages at each depth, with and without a reload: the same bytes every time.
    void siblingPackagesKeepTheirOrder()
    {
        SystemDocument document(true);
        Library* library = document.library();
        // 7 and 40 have no common factor, so (i * 7) % 40 takes each value from 0 to 39 once, in a
        // scattered order: 00, 07, 14, 21, 28, 35, 02 and so on. The names are thus unique but not
        // created in alphabetical order.
        for (int i = 0; i < 40; ++i)
        {
            const QString name = QStringLiteral("top%1").arg((i * 7) % 40, 2, 10, QLatin1Char('0'));
            // The description gives the outer package data of its own. Without it the package
            // would be implied by its "inner" child and get no entry, and the count of 120 below
            // would not hold.
            library->addPackage(name)->setdescription(QStringLiteral("at the top"));
            library->addPackage(name + QStringLiteral("::inner"))->setdescription(QStringLiteral("one down"));
            library->addScriptPackage(QStringLiteral("scripts%1").arg(i));
        }
        // Lists the names from both arrays in file order. An entry has its name under "className"
        // or under "name"; joining the two works for either, since a missing key gives an empty
        // string.
        const auto namesIn = [](const QJsonObject& file) {
            QStringList names;
            const QJsonObject json = file.value(SystemDocument::JSON_KEY_LIBRARY).toObject();
            for (const QString& key : {Library::JSON_KEY_CLASSES, Library::JSON_KEY_SCRIPTS})
            {
                for (const QJsonValue& value : json.value(key).toArray())
                    names.append(value.toObject().value("className").toString() + value.toObject().value("name").toString());
            }
            return names;
        };
        QByteArray saved;
        withInstalled(&document, [&] {
            saved = SystemDocumentHandler::instance().toJsonDocument().toJson(QJsonDocument::Indented);
            // Two exports in a row of an unchanged document must agree, so the order may not
            // depend on anything that varies between calls.
            QCOMPARE(SystemDocumentHandler::instance().toJsonDocument().toJson(QJsonDocument::Indented), saved);
        });
        const QStringList order = namesIn(QJsonDocument::fromJson(saved).object());
        // Three entries per turn of the loop, an outer package, its inner one and a script
        // package, give 40 * 3 = 120.
        QCOMPARE(order.size(), 120);
        QList<JsonDocumentError> errors;
        QJsonObject current = loadAndSave(QJsonDocument::fromJson(saved).object(), errors);
        QCOMPARE(PersistenceTest::messages(errors), QStringList());
        // Only the names are compared with the first save and not the bytes, because the
        // descriptions change their form once when they are read.
        QCOMPARE(namesIn(current), order);
        // Read back, descriptions are rich text: from then on, every save gives the same bytes.
        const QByteArray reloaded = QJsonDocument(current).toJson(QJsonDocument::Indented);
        for (int round = 0; round < 3; ++round)
        {
            // The list of errors is not cleared between rounds, so the check after the loop covers
            // the messages of all of them.
            current = loadAndSave(current, errors);
            QCOMPARE(QJsonDocument(current).toJson(QJsonDocument::Indented), reloaded);
        }
        QCOMPARE(PersistenceTest::messages(errors), QStringList());
    }

    // Covers which script packages get an entry and what is written for a snippet. The package
    // "full" gets none, because the script in it already names it; "empty" would be lost without
    // one.
    void scriptPackagesAndSnippets()
    {
        SystemDocument document(true);
        Library* library = document.library();
        library->addScriptPackage(QStringLiteral("empty"));
        Script* script = library->createScript(QString(), QStringLiteral("Check"), QStringLiteral("1;"));
        // The package is set before the script is added, and "full" is never added to the library
        // by hand.
        script->setpackage(QStringLiteral("full"));
        library->addScript(script);
        library->addUserSnippet(library->createUserSnippet(QString(), QStringLiteral("mine"), QStringLiteral("x();")));

        const QJsonObject json = libraryJsonOf(&document);
        const QJsonArray scripts = json.value(Library::JSON_KEY_SCRIPTS).toArray();
        // One entry for the empty package and one for the script. The package comes first, as
        // packages do among the classes.
        QCOMPARE(scripts.size(), 2);
        QCOMPARE(scripts.at(0).toObject().value("name").toString(), QStringLiteral("empty"));
        QCOMPARE(scripts.at(1).toObject().value("name").toString(), QStringLiteral("Check"));

        const QJsonArray snippets = json.value(Library::JSON_KEY_SNIPPETS).toArray();
        // Only the user's snippet is saved. The library of such a document also has predefined
        // snippets, which do not belong in the file.
        QCOMPARE(snippets.size(), 1);
        // The keys are the complete set, in the sorted order of keys(). The "uuid" is there
        // although the snippet was created with an empty one.
        QCOMPARE(snippets.at(0).toObject().keys(), (QStringList{"code", "name", "uuid"}));
        QCOMPARE(snippets.at(0).toObject().value("code").toString(), QStringLiteral("x();"));
    }

    // saveToFile() returns an empty string on success and the error text otherwise. Each failing
    // save is followed by a look at what was there before, and the case ends with a save that
    // succeeds on the same path.
    void failedSaveKeepsTheOldFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        SystemDocument document(true);
        withInstalled(&document, [&] {
            SystemDocumentHandler& handler = SystemDocumentHandler::instance();
            // The folder does not exist, and saving does not create it.
            QVERIFY(!handler.saveToFile(dir.filePath("missing/folder/a.orvsystem")).isEmpty());

            const QString path = dir.filePath("old.orvsystem");
            const QByteArray old("{\"old\": true}\n");
            {
                // The inner block closes the file at its end, so the old content is on disk before
                // a save is tried.
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(old);
            }
            // A folder in the way of the file is refused like any other failed save.
            QVERIFY(QDir(dir.path()).mkdir("taken.orvsystem"));
            QVERIFY(!handler.saveToFile(dir.filePath("taken.orvsystem")).isEmpty());
            // The refused save has neither removed the folder nor put a file in its place.
            QVERIFY(QFileInfo(dir.filePath("taken.orvsystem")).isDir());

            // Permissions do not bind the superuser: only checked for other users.
            if (::geteuid() != 0)
            {
                // The file itself is made read-only while its folder stays writable. A save that
                // replaced the file by renaming a new one over it could succeed here, so the check
                // fixes that the file's own permissions count.
                QFile::setPermissions(path, QFile::ReadOwner);
                const QString error = handler.saveToFile(path);
                QVERIFY2(error.contains(QStringLiteral("old.orvsystem")), qPrintable(error));
                QFile file(path);
                QVERIFY(file.open(QIODevice::ReadOnly));
                QCOMPARE(file.readAll(), old);
            }

            // A successful save: indented by four spaces, readable again.
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            // An empty error string means success. The permissions were given back just before,
            // since the path is still the one made read-only above.
            QCOMPARE(handler.saveToFile(path), QString());
            QFile saved(path);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            const QByteArray text = saved.readAll();
            // "extensions" is the first of the root keys in sorted order; four spaces in front of
            // it show one level of indentation.
            QVERIFY(text.contains("\n    \"extensions\""));
            QString readError;
            // The file read back must equal the tree of the document that is still installed, so
            // nothing is lost between the export and the disk.
            QCOMPARE(SystemDocumentHandler::readSystemFile(path, &readError), handler.toJsonDocument().object());
            QCOMPARE(readError, QString());
        });
    }

    // A file system that fills up (here: the process's file size limit) takes part of the file or
    // fails the last flush: the old file stays whole and the message is the system's own.
    void saveOnAFullFileSystemKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("codeSize");
        // The size of the code decides when the limit is hit. A small file fits the buffer and
        // fails when that is flushed, a large one fails while it is still being written.
        QTest::newRow("within the write buffer") << 0;
        QTest::newRow("larger than the write buffer") << 200000;
    }

    void saveOnAFullFileSystemKeepsTheOldFile()
    {
        QFETCH(int, codeSize);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        SystemDocument document(true);
        Library* library = document.library();
        // qMax turns the size 0 of the first row into one character, so the snippet has some code
        // in both rows.
        library->addUserSnippet(library->createUserSnippet(QString(), QStringLiteral("long"),
                                                           QString(qMax(codeSize, 1), QLatin1Char('x'))));
        withInstalled(&document, [&] {
            SystemDocumentHandler& handler = SystemDocumentHandler::instance();
            // Measured before the limit is set. It serves for the limit below and for checking the
            // size of the complete file at the end.
            const qsizetype size = handler.toJsonDocument().toJson(QJsonDocument::Indented).size();
            const QString path = dir.filePath("old.orvsystem");
            const QByteArray old("{\"old\": true}\n");
            {
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(old);
            }
            struct rlimit before;
            QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
            // Going over the limit raises SIGXFSZ, whose default action ends the process. With the
            // signal ignored, the write fails with EFBIG instead and the handler gets an error to
            // report.
            const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
            // Works on a copy and lowers the soft limit only. The hard limit stays, so the process
            // may raise the soft one again afterwards without special rights.
            struct rlimit limited = before;
            // Half the file's size is too little whatever the row: a file of 1000 bytes would be
            // stopped at 500.
            limited.rlim_cur = rlim_t(size / 2);
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
            // Nothing between setting and lifting the limit may leave the lambda. A failing check
            // here would return with the limit still in force for the rest of the process.
            const QString error = handler.saveToFile(path);
            ::setrlimit(RLIMIT_FSIZE, &before);
            // The limit and the signal handler are both restored before the first check of the
            // result, because a failing check returns at once.
            std::signal(SIGXFSZ, previousHandler);

            QVERIFY2(error.contains(QStringLiteral("old.orvsystem")), qPrintable(error));
            // The reason must be the system's own text for EFBIG in the local encoding, and not a
            // general message about a failed save.
            QVERIFY2(error.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(error));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), old);
            // Hidden files are listed too, so a temporary file left behind by the failed save
            // would show up.
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.orvsystem")});
            // Room again: the same save goes through.
            QCOMPARE(handler.saveToFile(path), QString());
            // The file on disk has exactly as many bytes as the indented tree measured before the
            // limit was set.
            QCOMPARE(QFileInfo(path).size(), size);
        });
    }

    void openingABrokenFileNamesPathAndParserMessage_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        // The first two rows fail in the parser, whose message gives an offset. The array in the
        // third is valid JSON, so it is refused by the check for an object at the root.
        QTest::newRow("cut in the middle") << QByteArray("{\"library\": {\"classes\": [") << QString("offset");
        QTest::newRow("not json") << QByteArray("\x01\x02 garbage") << QString("offset");
        QTest::newRow("array root") << QByteArray("[]") << QString("not an object");
    }

    // Besides the message, this checks that a failed opening is free of side effects: the
    // installed document and a change count of 1 must be the same at the end as at the start.
    void openingABrokenFileNamesPathAndParserMessage()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        // The open document and its change state are not touched by a failed opening.
        SystemDocument current(true);
        SystemDocumentHandler& handler = SystemDocumentHandler::instance();
        handler.setdocument(&current);
        // Makes the count 1, so that a reset to 0 by the failed opening would be noticed.
        handler.increaseChangesCount();
        // A failing check returns early, so the clean-up sits in a guard. It is declared after the
        // document and so runs before the document is destroyed, which leaves the handler without
        // a pointer to it.
        const auto restore = qScopeGuard([&handler] {
            handler.setdocument(nullptr);
            handler.resetChangesCount();
        });
        QTemporaryDir dir;
        const QString path = dir.filePath("broken.orvsystem");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // The content must be out of the buffer before the file is read, and again before it is
        // copied further down.
        file.close();
        QString error;
        // A failure is reported by an empty object together with an error text. An empty object
        // alone could also come from a file that holds {}.
        QCOMPARE(SystemDocumentHandler::readSystemFile(path, &error), QJsonObject());
        QVERIFY2(error.contains(QStringLiteral("broken.orvsystem")) && error.contains(expected), qPrintable(error));

        // The same string receives the next message. It must now name the absent file, so a stale
        // text from the call above would not pass.
        SystemDocumentHandler::readSystemFile(dir.filePath("absent.orvsystem"), &error);
        QVERIFY(error.contains(QStringLiteral("absent.orvsystem")));
        // Place markers in the path stay as they are in the message.
        const QString markedPath = dir.filePath("broken%0%1.orvsystem");
        // If the path were put into a pattern first and further values filled in with arg() after
        // it, its %0 and %1 would be replaced. The name is chosen to show that.
        QVERIFY(QFile::copy(path, markedPath));
        SystemDocumentHandler::readSystemFile(markedPath, &error);
        QVERIFY2(error.contains(QStringLiteral("broken%0%1.orvsystem")) && error.contains(expected), qPrintable(error));
        QCOMPARE(handler.document(), &current);
        QCOMPARE(handler.changesCount(), 1);
        QVERIFY(handler.hasChanges());
    }

    // Goes from the root inwards: a wrong root gives no document at all, while a wrong section is
    // reported and skipped. In every document that is returned there is at least one main view and
    // a current one.
    void loaderRootAndSections()
    {
        SystemDocumentHandler& handler = SystemDocumentHandler::instance();
        QList<JsonDocumentError> errors;
        QCOMPARE(handler.loadDocumentFromSystemJson(QJsonDocument(QJsonArray()), errors, QString()), nullptr);
        QCOMPARE(PersistenceTest::messages(errors), QStringList{"Root value of JSON structure must be an object"});

        // An empty root: one new main view, current.
        errors.clear();
        // The caller owns what the loader returns. The check for a null parent below belongs to
        // this: with a parent, the document would have a second owner.
        std::unique_ptr<SystemDocument> empty(handler.loadDocumentFromSystemJson(QJsonDocument(QJsonObject()), errors, "x"));
        QVERIFY(empty);
        QCOMPARE(errors.size(), 0);
        QCOMPARE(empty->mainSystemViewsAsReference().count(), 1);
        QCOMPARE(empty->currentSystemView(), empty->mainSystemViewsAsReference().toList().at(0));
        QCOMPARE(empty->parent(), nullptr);
        // The library of an empty file is compared with that of a new document and not with fixed
        // numbers, which would change with the contents a library starts with.
        SystemDocument fresh(false);
        QCOMPARE(empty->library()->classesAsReference().count(), fresh.library()->classesAsReference().count());
        QCOMPARE(empty->library()->packagesAsReference().count(), fresh.library()->packagesAsReference().count());

        // Sections of the wrong kind are reported; the rest is still read.
        errors.clear();
        // Four root keys, two messages: the unknown key "other" is passed over without a word. The
        // two views give the name argument something to choose between.
        const QJsonObject wrongKinds{{"library", QJsonArray()},
                                     {"extensions", QJsonObject{{"no.such.tag", QJsonObject()}}},
                                     {"systemViews", QJsonArray{QJsonObject{{"name", "One"}}, QJsonObject{{"name", "Two"}}}},
                                     {"other", 1}};
        std::unique_ptr<SystemDocument> read(handler.loadDocumentFromSystemJson(QJsonDocument(wrongKinds), errors, "Two"));
        QCOMPARE(PersistenceTest::messages(errors),
                 (QStringList{"library must be an object",
                              "extensions.no.such.tag extension tag does not correspond to any known extension. It will "
                              "not be loaded."}));
        QCOMPARE(read->mainSystemViewsAsReference().count(), 2);
        // "Two" is the second view, so this shows a choice by name and not the fallback to the
        // first.
        QCOMPARE(read->currentSystemView()->name(), QStringLiteral("Two"));

        // A name that matches no view, or none, selects the first one.
        for (const QString& name : {QStringLiteral("Three"), QString()})
        {
            // The same input is loaded again with another name. The messages it adds to the list
            // are cleared after the loop.
            std::unique_ptr<SystemDocument> other(handler.loadDocumentFromSystemJson(QJsonDocument(wrongKinds), errors, name));
            QCOMPARE(other->currentSystemView()->name(), QStringLiteral("One"));
        }

        errors.clear();
        std::unique_ptr<SystemDocument> noViews(handler.loadDocumentFromSystemJson(
            QJsonDocument(QJsonObject{{"extensions", QJsonArray()}, {"systemViews", QJsonObject()}}), errors, QString()));
        QCOMPARE(PersistenceTest::messages(errors),
                 (QStringList{"extensions must be an object", "systemViews must be an array"}));
        // "systemViews" of the wrong kind counts like a missing one, so a new main view is made.
        QCOMPARE(noViews->mainSystemViewsAsReference().count(), 1);
        QVERIFY(noViews->currentSystemView());
    }

    // The handler's library() follows the installed document. Loading builds a separate document
    // with a library of its own and must leave that shortcut alone, both with nothing installed
    // and with another document open.
    void loaderLeavesTheLibraryShortcutAsItWas()
    {
        SystemDocumentHandler& handler = SystemDocumentHandler::instance();
        const QJsonDocument json(QJsonObject{{"library", QJsonObject{{"classes", QJsonArray{QJsonObject{
                                                                         {"uuid", "c1000000-0000-4000-8000-000000000009"},
                                                                         {"plugin", "orvalink_class"},
                                                                         {"className", "Read"}}}}}}});
        QList<JsonDocumentError> errors;
        // Needs every earlier case to have uninstalled its document.
        QCOMPARE(handler.library(), nullptr);
        std::unique_ptr<SystemDocument> loose(handler.loadDocumentFromSystemJson(json, errors, QString()));
        QCOMPARE(handler.library(), nullptr);

        SystemDocument current(true);
        handler.setdocument(&current);
        // Loads the same JSON a second time while another document is open. The class has the same
        // UUID in both loaded documents without a message, since UUIDs are compared within one
        // library.
        std::unique_ptr<SystemDocument> loaded(handler.loadDocumentFromSystemJson(json, errors, QString()));
        QCOMPARE(handler.library(), current.library());
        QCOMPARE(handler.document(), &current);
        QVERIFY(loaded->library()->getClassWithUUID("c1000000-0000-4000-8000-000000000009"));
        // The class went to the library of the loaded document and not to the one the shortcut
        // points at.
        QCOMPARE(current.library()->getClassWithUUID("c1000000-0000-4000-8000-000000000009"), nullptr);

        // Installing the loaded document points the shortcut at its library.
        handler.setdocument(loaded.get());
        QCOMPARE(handler.library(), loaded->library());
        // Both documents are destroyed at the end of this function, so the handler has to let go
        // of the loaded one first.
        handler.setdocument(nullptr);
        QCOMPARE(handler.library(), nullptr);
        QCOMPARE(errors.size(), 0);
    }

    // Makes one row per fixture file, two generated files and one with difficult values. A pair
    // x.input.json and x.saved.json is a whole system file with its expected result; other
    // fixtures hold one section and are wrapped by systemFileAroundFixture().
    void roundTrip_data()
    {
        QTest::addColumn<QJsonObject>("input");
        // For the input/reference pairs: the saved file and the messages of the first load.
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QStringList>("messages");
        QDirIterator fixtures(QStringLiteral(PERSISTENCE_FIXTURES), {"*.json"}, QDir::Files,
                              QDirIterator::Subdirectories);
        QStringList paths;
        while (fixtures.hasNext())
            paths.append(fixtures.next());
        // Directory iteration has no fixed order; sorting gives the rows the same order on each
        // run.
        paths.sort();
        for (const QString& path : std::as_const(paths))
        {
            const QString name = QFileInfo(path).fileName();
            // The .saved.json files are results to compare with and not inputs. They are reached
            // from their .input.json partner below.
            if (name.endsWith(".saved.json"))
                continue;
            const QJsonValue content = PersistenceTest::readValue(path);
            if (name.endsWith(".input.json"))
            {
                // From x.input.json this makes x.saved.json, and the messages are read from
                // x.saved.json.messages. That last file does not match *.json, so the iterator
                // does not pick it up.
                QString reference = path;
                reference.replace(".input.json", ".saved.json");
                QTest::newRow(qPrintable(name))
                    << content.toObject() << reference
                    << PersistenceTest::readValue(reference + ".messages").toVariant().toStringList();
            }
            else
            {
                // An empty reference tells roundTrip() that there is no expected file. The
                // messages of the first load are then not checked, so fixtures with faults in them
                // can be used here.
                QTest::newRow(qPrintable(name)) << systemFileAroundFixture(name, content) << QString() << QStringList();
            }
        }
        QTest::newRow("generated 1000") << SystemFileGenerator::generate(1000, 1) << QString() << QStringList();
        QTest::newRow("generated 1000 with containers")
            << SystemFileGenerator::generateWithContainers(1000, 1) << QString() << QStringList();

        // Texts and numbers whose JSON form needs care: escapes, characters beyond ASCII (one outside
        // the basic plane, one lone surrogate), integers, fractions, tiny and huge values.
        const QString awkward = QStringLiteral("\"quoted\" back\\slash\ttab\x01 \u00e9t\u00e9 \u20ac ") + QChar(0xD83D)
            + QChar(0xDE00) + QChar(0xD800) + QStringLiteral(" \u4e2d");
        // The name "awkward" matches none of the prefixes, so the object becomes a saved view next
        // to the three classes. The mapping refers to an instance by a name with a character
        // beyond ASCII, so it holds only if that name is read and written alike in both places.
        QJsonObject awkwardFile = systemFileAroundFixture(
            QStringLiteral("awkward"),
            QJsonObject{{"name", QStringLiteral("Vue \u00e9 ") + QChar(0x20AC)},
                        {"children", QJsonArray{QJsonObject{{"uuid", "0a000000-0000-4000-8000-000000000001"},
                                                            {"class", PUMP_UUID},
                                                            {"name", QStringLiteral("pompe\u00e9")},
                                                            {"x", 0.1},
                                                            {"y", -1e-7},
                                                            {"comment", awkward},
                                                            {"agent", QJsonObject()}},
                                                QJsonObject{{"uuid", "0a000000-0000-4000-8000-000000000002"},
                                                            {"class", TANK_UUID},
                                                            {"name", "tank"},
                                                            {"x", 123456789.25},
                                                            {"y", 4503599627370496.0 * 4},
                                                            {"agent", QJsonObject()}}}},
                        {"links", QJsonObject{{"mappings", QJsonArray{QJsonObject{{"from", "tank"},
                                                                                  {"fromInput", "in"},
                                                                                  {"to", QStringLiteral("pompe\u00e9")},
                                                                                  {"toOutput", "out"}}}}}}});
        // value() and toObject() return copies. Each changed level, the class, the array and the
        // library, therefore has to be put back into the one above it, or the description would
        // not reach the file.
        QJsonObject library = awkwardFile.value("library").toObject();
        QJsonArray classes = library.value("classes").toArray();
        QJsonObject pump = classes.at(0).toObject();
        pump.insert("description", awkward);
        classes.replace(0, pump);
        library.insert("classes", classes);
        awkwardFile.insert("library", library);
        QTest::newRow("awkward texts and numbers") << awkwardFile << QString() << QStringList();
    }

    // Loads and saves twice. The first pass may repair the input and report on it; its result must
    // then be stable, so the second pass has to return the same file and report nothing.
    void roundTrip()
    {
        QFETCH(QJsonObject, input);
        QFETCH(QString, reference);
        QFETCH(QStringList, messages);
        QList<JsonDocumentError> errors;
        bool sameAsTree = false;
        const QJsonObject first = loadAndSave(input, errors, &sameAsTree);
        // loadAndSave() gives an empty object when the loader returns no document. Without this
        // check, two failed loads would compare as equal.
        QVERIFY(!first.isEmpty());
        QVERIFY2(sameAsTree, "the saved text differs from the indented JSON tree of the document");
        if (!reference.isEmpty())
        {
            // Rows with a reference fix the wording and the order of the messages too, one string
            // per message.
            QCOMPARE(PersistenceTest::messages(errors), messages);
            const QJsonObject expected = PersistenceTest::readObject(reference);
            if (first != expected)
            {
                // On a mismatch the actual result is left in the temporary folder under the
                // reference's file name, where it can be compared with the reference or replace it
                // after an intended change of format.
                QFile actual(QDir::temp().filePath(QFileInfo(reference).fileName()));
                if (actual.open(QIODevice::WriteOnly))
                    actual.write(QJsonDocument(first).toJson(QJsonDocument::Indented));
                QFAIL(qPrintable("the saved file differs from the reference; it is written to " + actual.fileName()));
            }
        }
        QList<JsonDocumentError> again;
        QJsonObject second = loadAndSave(first, again);
        // Detailed types that nothing uses are written as an empty "detailedTypes" array; it
        // reads back as no detailed type, which is written as no such key: both say the same.
        QJsonObject secondLibrary = second.value("library").toObject();
        // A missing key gives an undefined value, which is not equal to an empty array, so this
        // applies only if the first file really has the key. If the second file has types where
        // the first has none, the comparison below still fails.
        if (first.value("library").toObject().value("detailedTypes") == QJsonArray()
            && !secondLibrary.contains("detailedTypes"))
        {
            secondLibrary.insert("detailedTypes", QJsonArray());
            second.insert("library", secondLibrary);
        }
        // Logs both files in full, since QCOMPARE does not say where two objects differ.
        if (first != second)
            qWarning().noquote() << QJsonDocument(first).toJson() << "\n----\n" << QJsonDocument(second).toJson();
        QCOMPARE(second, first);
        // Unlike the first load, this one is checked in each row: a file the writer has made must
        // load without a message.
        QCOMPARE(PersistenceTest::messages(again), QStringList());
    }

    // The writer writes plain class instances and links member by member and leaves the others to their own
    // export: every member of both kinds, side by side in one view, comes out as the JSON tree has it.
    void instancesWrittenMemberByMember()
    {
        QList<JsonDocumentError> errors;
        bool sameAsTree = false;
        // The return value is the parsed text, and sameAsTree compares that text with the tree.
        // The checks below then make sure that the members were there at all, since a member
        // missing from both would pass the comparison.
        const QJsonObject saved = loadAndSaveFixture(QStringLiteral("instance_members.json"), errors, &sameAsTree);
        QCOMPARE(PersistenceTest::messages(errors), QStringList());
        QVERIFY2(sameAsTree, "the saved text differs from the indented JSON tree of the document");

        const QJsonObject view = saved.value("systemViews").toArray().at(0).toObject();
        const QJsonArray top = view.value("children").toArray();
        QCOMPARE(top.size(), 3);
        const QJsonObject lit = top.at(0).toObject();
        // The values compared are those of the first top instance: integers, text with quotes and
        // accents, and fractions that have to come out of the text as the same numbers.
        QCOMPARE(lit.value("color"), QJsonValue(3));
        QCOMPARE(lit.value("icon"), QJsonValue(2));
        QCOMPARE(lit.value("comment").toString(), QStringLiteral("note \u00e9t\u00e9 \"quoted\""));
        QCOMPARE(lit.value("simulationTime"), QJsonValue(1234));
        QCOMPARE(lit.value("x"), QJsonValue(0.1));
        QCOMPARE(lit.value("width"), QJsonValue(300.75));
        // A group of one keeps its member's own z; a group of two writes their stacking order.
        const QJsonObject holder = top.at(1).toObject();
        QVERIFY(holder.value("childrenViewport").isObject());
        const QJsonObject only = holder.value("children").toArray().at(0).toObject();
        // With one member there is nothing to stack, so the 0.5 stays.
        QCOMPARE(only.value("z"), QJsonValue(0.5));
        QVERIFY(only.value("childrenViewport").isObject());
        const QJsonArray inner = only.value("children").toArray();
        QCOMPARE(inner.size(), 2);
        // An empty "agent" object is written as such and differs from no "agent" key, which is
        // what the second member has. Both forms must be kept apart.
        QCOMPARE(inner.at(0).toObject().value("agent"), QJsonValue(QJsonObject()));
        // In the group of two, the second member gets 0.01 as its place in the stacking order.
        QCOMPARE(inner.at(1).toObject().value("z"), QJsonValue(0.01));
        QVERIFY(!inner.at(1).toObject().contains("agent"));
        // An agent with a known instance goes through the instance's own export.
        QCOMPARE(top.at(2).toObject().value("agent").toObject().value("instances").toArray().size(), 1);

        const QJsonArray others = view.value("links").toObject().value("others").toArray();
        QCOMPARE(others.size(), 2);
        QCOMPARE(others.at(0).toObject().value("sourceIO"), QJsonValue(QJsonObject{{"name", "out"}, {"type", "OUTPUT"}}));
        // The end of a link can be a trigger, which has a type but no name. Comparing the whole
        // object shows that no empty "name" is written for it.
        QCOMPARE(others.at(1).toObject().value("destinationIO"), QJsonValue(QJsonObject{{"type", "TRIGGER_IN"}}));
    }

    // Agent classes are written member by member too: each kind of constraint, descriptions of IOs, services,
    // replies and arguments, replies with and without arguments, and a class with an empty definition come out as
    // the JSON tree has them.
    void classesWrittenMemberByMember()
    {
        QList<JsonDocumentError> errors;
        bool sameAsTree = false;
        const QJsonObject saved = loadAndSaveFixture(QStringLiteral("classes_members.json"), errors, &sameAsTree);
        QVERIFY2(sameAsTree, "the saved text differs from the indented JSON tree of the document");

        QJsonObject valve;
        QJsonObject empty;
        // The two classes are found by name, so the check does not depend on their places in the
        // array. If one is missing, its object stays empty and the comparisons below fail.
        for (const QJsonValue& entry : saved.value("library").toObject().value("classes").toArray())
        {
            const QString name = entry.toObject().value("className").toString();
            if (name == "Valve")
                valve = entry.toObject();
            else if (name == "Empty")
                empty = entry.toObject();
        }
        QCOMPARE(valve.value("version"), QJsonValue("2.1"));
        QCOMPARE(valve.value("color"), QJsonValue(5));
        QCOMPARE(empty.value("definition"), QJsonValue(QJsonObject()));
        const QJsonObject definition = valve.value("definition").toObject();
        QStringList constraints;
        for (const QJsonValue& input : definition.value("inputs").toArray())
            constraints.append(input.toObject().value("constraint").toString());
        // One text per kind of constraint: a lower bound, an upper bound, a range and a pattern.
        // The fifth input has no constraint, and toString() on the missing value gives the empty
        // string.
        QCOMPARE(constraints, (QStringList{"min -3", "max 2.5", "[0.5,7]", "~ ^[a-z]+\\d$", ""}));
        // Descriptions become rich text when they are read, so the check looks for the words
        // inside and not for an equal string.
        QVERIFY(definition.value("inputs").toArray().at(0).toObject().value("description").toString().contains("lower bound"));
        // The comparison is with a complete object, so an extra key, such as an empty description,
        // would fail it.
        QCOMPARE(definition.value("attributes").toArray().at(0), QJsonValue(QJsonObject{{"name", "mode"}, {"type", "STRING"}}));

        const QJsonArray services = definition.value("services").toArray();
        QCOMPARE(services.size(), 2);
        const QJsonObject open = services.at(0).toObject();
        QVERIFY(open.value("arguments").toArray().at(0).toObject().value("description").toString().contains("between"));
        QCOMPARE(open.value("arguments").toArray().at(1), QJsonValue(QJsonObject{{"name", "who"}, {"type", "STRING"}}));
        const QJsonArray replies = open.value("replies").toArray();
        QCOMPARE(replies.size(), 2);
        QCOMPARE(replies.at(0).toObject().value("arguments"),
                 QJsonValue(QJsonArray{QJsonObject{{"name", "ok"}, {"type", "BOOL"}}}));
        // A reply without arguments is written without the key and not with an empty array. The
        // service "close" below shows the same for arguments and replies.
        QCOMPARE(replies.at(1), QJsonValue(QJsonObject{{"name", "failed"}}));
        QCOMPARE(services.at(1), QJsonValue(QJsonObject{{"name", "close"}}));
    }

    // Calls the section's reader directly, so the messages carry the prefix passed to it, "t", and
    // the index of the element. Doubles are looked for in two places: among the elements read so
    // far and in the library.
    void detailedTypesReader()
    {
        SystemDocument document(true);
        const QJsonArray array =
            PersistenceTest::readValue(QStringLiteral(PERSISTENCE_FIXTURES "/detailed_types_doubled_uuid.json")).toArray();
        // Guards the indices below: the messages refer to elements 2 to 5, so a fixture that was
        // changed or not found fails here first.
        QCOMPARE(array.size(), 6);
        const QString uuid = QStringLiteral("d7d70000-0000-4000-8000-000000000001");

        QList<JsonDocumentError> errors;
        const auto read = SystemDocumentHelpers::parseLibraryDetailedTypes(&document, array, &errors, "t");
        // Of the six elements one is read and four are reported. The remaining one repeats the
        // UUID with nothing different and is skipped without a message.
        QCOMPARE(read.first.size(), 1);
        // The second part of the result gives the same object by UUID, for resolving links to it.
        QCOMPARE(read.second.value(uuid), read.first.at(0));
        QCOMPARE(PersistenceTest::messages(errors),
                 (QStringList{
                     QStringLiteral("t[2].uuid a a detailed type with the same UUID (%1) and a different specific\x61tion "
                                    "is already defined").arg(uuid),
                     QStringLiteral("t[3].uuid a detailed type with the same UUID (%1) and specific\x61tion is already "
                                    "defined with another name (Level)").arg(uuid),
                     QStringLiteral("t[4].uuid must not be empty. A detailed type must have an UUID"),
                     QStringLiteral("t[5] must be an object")}));

        // Against the library: equal is silent, another definition text gets the single "a".
        document.library()->addDetailedTypes(read.first);
        errors.clear();
        // Element 0 equals what the library now holds and element 2 conflicts with it. Neither is
        // returned, and only the conflict is reported.
        QVERIFY(SystemDocumentHelpers::parseLibraryDetailedTypes(&document, QJsonArray{array.at(0), array.at(2)},
                                                                 &errors, "t")
                    .first.isEmpty());
        QCOMPARE(PersistenceTest::messages(errors),
                 QStringList{QStringLiteral("t[1].uuid a detailed type with the same UUID (%1) and a different "
                                            "specific\x61tion is already defined").arg(uuid)});
    }

    // Reads scripts and their packages in one call. A package that is only named by a script gets
    // a placeholder, which a later entry for that package replaces. The names in the result show
    // how clashes are settled.
    void scriptsReader()
    {
        SystemDocument document(true);
        Library* library = document.library();
        const QJsonArray array =
            PersistenceTest::readValue(QStringLiteral(PERSISTENCE_FIXTURES "/scripts_name_clash_and_late_package.json"))
                .toArray();
        QCOMPARE(array.size(), 6);
        QList<JsonDocumentError> errors;
        const LibraryParsingResult result =
            SystemDocumentHelpers::parseLibraryPackagesAndScripts(&document, array, &errors, "s");

        QStringList scripts;
        for (Script* script : result.scripts)
            scripts.append(script->fullyQualifiedName());
        // Names must be unique within one package only: "c::Check" keeps its name next to
        // "a::b::Check", while the second "Check" in "a::b" becomes "Check_1". The scripts stay in
        // reading order.
        QCOMPARE(scripts, (QStringList{"a::b::Check", "c::Check", "a::b::Check_1"}));

        // The real "a" replaced its placeholder; every package comes before deeper ones.
        QStringList packages;
        qsizetype depth = 0;
        for (ScriptPackage* package : result.scriptPackages)
        {
            // The count of "::" may not fall from one package to the next, so parents come first:
            // "a" and "c" with 0, then "a::b" with 1.
            QVERIFY(package->fullyQualifiedName().count("::") >= depth);
            depth = package->fullyQualifiedName().count("::");
            packages.append(package->fullyQualifiedName());
            if (package->fullyQualifiedName() == "a")
                QCOMPARE(package->uuid(), QStringLiteral("5c000000-0000-4000-8000-000000000004"));
        }
        QCOMPARE(packages.size(), 3);
        // Compared as sets, since the order of "a" and "c", which have the same depth, is left
        // open. The size check before it rules out a package returned twice, which a set would
        // hide.
        QCOMPARE(QSet<QString>(packages.begin(), packages.end()), (QSet<QString>{"a", "c", "a::b"}));

        // Three different outcomes: a name clash renames the script and keeps it, a UUID already
        // in use drops the later script, and so does a missing UUID.
        QCOMPARE(PersistenceTest::messages(errors),
                 (QStringList{
                     "s[2] Package 'a::b' already contains a script named 'Check'. script with UUID "
                     "(5c000000-0000-4000-8000-000000000003) is renamed 'Check_1'",
                     "s[4] can not create script (a::b, Other) with UUID 5c000000-0000-4000-8000-000000000001. This "
                     "UUID is already used by a script with the same package and a different name (Check)",
                     "s[5] script does not have an UUID"}));

        // Added to the library, the scripts land in the packages read; one package per path.
        library->addScriptPackages(result.scriptPackages);
        // The packages are added first, so that the scripts find them by path and no second
        // package is made for the same one.
        library->addScripts(result.scripts);
        QCOMPARE(library->scriptPackagesAsReference().count(), 3 + 1); // with the root
        // The package "a" holds one thing, the package "a::b"; the scripts are one level further
        // down. This shows that the entry read from the file, and not a placeholder, has become
        // the parent.
        QCOMPARE(library->getScriptPackageWithUUID("5c000000-0000-4000-8000-000000000004")
                     ->packagesAndElementsAsReference()
                     .count(),
                 1);
    }

    // Covers the snippet readers for both key formats, first on an empty set of user snippets and
    // then against a library that already holds some.
    void snippetsReader()
    {
        SystemDocument document(true);
        Library* library = document.library();
        const QJsonArray array =
            PersistenceTest::readValue(QStringLiteral(PERSISTENCE_FIXTURES "/snippets_doubled_uuid_and_wrong_key.json"))
                .toArray();
        QCOMPARE(array.size(), 5);

        QList<JsonDocumentError> errors;
        const QList<Snippet*> snippets = SystemDocumentHelpers::parseLibrarySnippets(&document, array, &errors, "s");
        QStringList names;
        for (Snippet* snippet : snippets)
            names.append(snippet->name());
        // Two of the five elements are read and the other three give one message each.
        QCOMPARE(names, (QStringList{"first", "third"}));
        const QStringList messages = PersistenceTest::messages(errors);
        QCOMPARE(messages.size(), 3);
        // Only the beginning is compared here: the place of the fault, element 1 and its "uuid".
        QVERIFY2(messages.at(0).startsWith("s[1].uuid "), qPrintable(messages.at(0)));
        QCOMPARE(messages.at(1), QStringLiteral("s[2].uuid must not be empty. A snippet must have an UUID"));
        QCOMPARE(messages.at(2), QStringLiteral("s[3] must be an object"));

        // The previous-generation key: only the element with "identity" is read.
        errors.clear();
        const QList<Snippet*> old = SystemDocumentHelpers::parseTarnelV3Snippets(&document, array, &errors, "s");
        QCOMPARE(old.size(), 1);
        QCOMPARE(old.at(0)->uuid(), QStringLiteral("5a1e0000-0000-4000-8000-000000000002"));
        // These go to the library, while the list from the older format is never added to
        // anything, so the test deletes it itself on the next line.
        library->addUserSnippets(snippets);
        qDeleteAll(old);

        // Against the library: equal user snippet skipped silently, predefined UUID never created,
        // same code under another name, different code.
        Snippet* predefined = library->predefinedSnippetsAsReference().toList().value(0);
        // value(0) gives null for an empty list where at(0) would stop the program, so a library
        // without predefined snippets fails here in an orderly way.
        QVERIFY(predefined);
        const QJsonArray again{
            QJsonObject{{"uuid", snippets.at(0)->uuid()}, {"name", "first"}, {"code", "a();"}},
            QJsonObject{{"uuid", predefined->uuid()}, {"name", "mine"}, {"code", "x"}},
            QJsonObject{{"uuid", snippets.at(0)->uuid()}, {"name", "renamed"}, {"code", "a();"}},
            QJsonObject{{"uuid", snippets.at(1)->uuid()}, {"name", "third"}, {"code", "changed"}},
        };
        errors.clear();
        QVERIFY(SystemDocumentHelpers::parseLibrarySnippets(&document, again, &errors, "s").isEmpty());
        // The message indices start at 1 because element 0, equal to the stored snippet, is passed
        // over in silence.
        QCOMPARE(PersistenceTest::messages(errors),
                 (QStringList{
                     QStringLiteral("s[1].uuid UUID %1 is reserved to a predefined snippet").arg(predefined->uuid()),
                     QStringLiteral("s[2].uuid a snippet with the same UUID (%1) and code is already defined with "
                                    "another name (first)")
                         .arg(snippets.at(0)->uuid()),
                     QStringLiteral("s[3].uuid a snippet with the same UUID (%1) and a different code is already "
                                    "defined")
                         .arg(snippets.at(1)->uuid())}));
    }

    // Hostile saved views: each is read with its message, into instances that each own their UUID.
    void hostileViewFiles_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("messageParts");
        QTest::addColumn<int>("instances");
        QTest::addColumn<int>("links");
        // Messages are matched by the parts given here and in this order. Two of the four
        // instances repeat a UUID already taken; they are kept, not dropped, so all four are
        // counted.
        QTest::newRow("repeated instance UUIDs")
            << "repeated_instance_uuids.json"
            << QStringList{"UUID 'c0ffee00-0000-4000-8000-00000000000a' is already used by another instance; instance 'B'",
                           "UUID 'c0ffee00-0000-4000-8000-00000000000a' is already used by another instance; instance 'C'"}
            << 4 << 0;
        // A value far outside the view is brought back to 1e+07 with its sign kept, and the
        // instance remains. The columns after the messages are the numbers of instances and links.
        QTest::newRow("geometry beyond the view")
            << "geometry_beyond_the_view.json"
            << QStringList{"width is out of range (1e+308); it is brought to 1e+07",
                           "x is out of range (1e+308); it is brought to 1e+07",
                           "y is out of range (-1e+308); it is brought to -1e+07"}
            << 1 << 0;
        // No message is expected and one link must be there: a UUID in upper case finds its
        // instance as the lower-case form does.
        QTest::newRow("links naming upper-case UUIDs") << "links_with_upper_case_uuids.json" << QStringList() << 2 << 1;
    }

    // Works on the loaded document without installing it in the handler, since nothing is exported
    // to a system file here. The geometry is put to use at the end by drawing the view.
    void hostileViewFiles()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, messageParts);
        QFETCH(int, instances);
        QFETCH(int, links);
        const QJsonObject input = systemFileAroundFixture(
            fixture, PersistenceTest::readValue(QStringLiteral(PERSISTENCE_FIXTURES "/") + fixture));
        QList<JsonDocumentError> errors;
        std::unique_ptr<SystemDocument> document(
            SystemDocumentHandler::instance().loadDocumentFromSystemJson(QJsonDocument(input), errors, QString()));
        QVERIFY(document);
        const QStringList messages = PersistenceTest::messages(errors);
        // The sizes are compared first; this also makes the index into messages valid for the loop
        // that follows.
        QCOMPARE(messages.size(), messageParts.size());
        for (qsizetype index = 0; index < messageParts.size(); ++index)
            QVERIFY2(messages.at(index).contains(messageParts.at(index)), qPrintable(messages.at(index)));
        SystemView* view = document->mainSystemViewsAsReference().toList().at(0);
        QList<SystemViewBaseInstance*> all;
        // Collects the instances level by level: each one taken from the front is recorded, and a
        // group appends its own members at the end. The root itself is not in the list, so the
        // expected counts leave it out.
        QList<SystemViewBaseInstance*> pending = view->rootInstance()->instancesByCreationOrder();
        while (!pending.isEmpty()) {
            SystemViewBaseInstance* instance = pending.takeFirst();
            all.append(instance);
            if (auto* group = qobject_cast<SystemViewBaseGroupInstance*>(instance))
                pending.append(group->instancesByCreationOrder());
        }
        QCOMPARE(all.size(), instances);
        for (SystemViewBaseInstance* instance : std::as_const(all))
            QCOMPARE(view->getInstanceByUuid(instance->uuid()), instance);
        // The links are counted on the view as a whole, so one that could not be resolved while
        // reading would be missing here.
        QCOMPARE(view->links().size(), links);
        // What was read draws: the image export rounds finite sizes.
        QTemporaryDir dir;
        QVERIFY(view->exportAsSVG(dir.filePath(QStringLiteral("hostile.svg")), SystemViewThemePalette()));
    }
};

// QTEST_MAIN supplies main() with an application object for the tests. The class is declared in a
// .cpp file, so its generated meta-object code has to be included here, after the class; without
// it the Q_OBJECT class would not link.
QTEST_MAIN(TestSystemFile)
#include "tst_systemfile.moc"
