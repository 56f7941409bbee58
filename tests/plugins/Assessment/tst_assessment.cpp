// The assessment agent classes, loaded as the program loads them: the two plug-ins and
// their classes, the definitions they are built from, the copies every document holds
// (new, loaded while another is open, imported into, replaced), what a saved file keeps
// of them, and the instances placed from the plug-ins.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/package.h>
#include <TarnelFramework/document/library/reply.h>
#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/library/serviceargument.h>
#include <TarnelFramework/document/library/systemdocumenticon.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewclassinstancecontroller.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelsystemviewclassplugin.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/undoredo/undoredo.h>

namespace {

// Returns a reference to the reserved constant, not a copy. The tests use this UUID both to find
// the plug-in and to find its class in a document's library, since QCOMPARE in
// pluginsBuildTheirClasses holds the two equal.
const QString& s_assessmentUi()
{
    return ReservedAgentAndToolFamilies::ASSESSMENT_UI_CLASS_UUID;
}

const QString& s_assessmentCore()
{
    return ReservedAgentAndToolFamilies::ASSESSMENT_CORE_CLASS_UUID;
}

// Asks the manager afresh at each call, so nothing is cached here. Most callers dereference the
// result at once; they can because initTestCase checks both UUIDs, and Qt Test runs no test
// function when initTestCase fails.
TarnelSystemViewClassPlugin* s_assessmentPlugin(const QString& uuid)
{
    return PluginManager::instance().getSystemViewClassPlugin(uuid);
}

// "name:TYPE" of each argument, comma-separated.
template <typename List>
QString s_assessmentArguments(const List& arguments)
{
    // Arguments keep their order, so comparing two results checks names, types and order together.
    // For example, a STRING "host" followed by an INTEGER "port" gives "host:STRING,port:INTEGER".
    // An empty list gives an empty string, which is what the rows without arguments in
    // definitions() expect.
    QStringList parts;
    for (ServiceArgument* argument : arguments)
        parts.append(argument->name() + QLatin1Char(':') + IOValueType::instance().enumToString(argument->valueType()));
    return parts.join(QLatin1Char(','));
}

// Same text form as s_assessmentArguments, so a class with the single BOOL output
// "is_database_connected" gives "is_database_connected:BOOL".
QString s_assessmentIOs(const QList<IO*>& ios)
{
    QStringList parts;
    for (IO* io : ios)
        parts.append(io->name() + QLatin1Char(':') + IOValueType::instance().enumToString(io->valueType()));
    return parts.join(QLatin1Char(','));
}

// The built-in class of @p uuid in @p document, placed as a library class should be.
bool s_assessmentCopyIsPlaced(SystemDocument* document, const QString& uuid)
{
    // Checks the link between class and package from both ends: the class names the package as its
    // parent, and the package lists the class. The library's own class list must hold it too, and
    // the copy must be immutable.
    Library& library = document->libraryAsReference();
    Class* copy = library.getClassWithUUID(uuid);
    Package* package = library.getPackageWithPath(ReservedAgentAndToolFamilies::ORVALINK_ASSESSMENT_PACKAGE);
    // The two null tests come first, so a missing class or package makes the function return false
    // before either pointer is dereferenced.
    return (copy != nullptr) && (package != nullptr) && (copy->parent() == package)
           && package->packagesAndElementsAsReference().contains(copy) && copy->immutable()
           && library.classesAsReference().contains(copy);
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order they are
// declared here, not the order they are defined below. The plug-ins and their classes live through
// the whole run and are shared by every test, while init() gives each test a new document and an
// empty undo history.
class TestAssessment : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before everything else, so the plug-ins are loaded a single time. A test that
    // alters a plug-in's class therefore has to put it back, or be the last to need it.
    void initTestCase();
    void init();
    void cleanup();

    // Supplies the rows for the test function of the same name, which runs once per row, with
    // init() and cleanup() around each run.
    void pluginsBuildTheirClasses_data();
    void pluginsBuildTheirClasses();
    void definitions();
    void newDocumentsHaveTheirOwnCopies();
    void copiesFollowTheirPluginClass();
    void savedFilesKeepNoBuiltInClass();
    void loadingWhileAnotherDocumentIsOpen();
    void importIntoTheCurrentSystem();
    void instancesFromThePlugins();
    // Must stay the last test declared: it deletes the class of the core plug-in and does not
    // bring it back, and the tests above need that class.
    void classDeletedOutsideThePlugin();

private:
    static SystemDocumentHandler& handler() { return SystemDocumentHandler::instance(); }
    // Looks the view up at each call, so it follows the handler when a test installs another
    // document. A view pointer kept across setdocument() would still belong to the earlier
    // document.
    static SystemView* view() { return handler().document()->currentSystemView(); }
    /// An instance of @p uuid's plug-in placed on the current view through the handler, undoably.
    static SystemViewClassInstance* placeInstance(const QString& uuid);
    /// The current document written to a file of the temporary folder, read back as JSON.
    QJsonDocument saveCurrent();

    // Holds both the redirected settings and the saved document. The folder is removed with its
    // content when the test object is destroyed.
    QTemporaryDir _dir;
};

void TestAssessment::initTestCase()
{
    // The folder has to exist before the settings paths below are pointed at it.
    QVERIFY(_dir.isValid());
    // Settings go to the temporary folder.
    QStandardPaths::setTestModeEnabled(true);
    // Both formats are redirected, and this is done before the plug-ins are loaded, because
    // setPath() has no effect on QSettings objects that already exist.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _dir.path());
    // QSettings objects made without arguments take their location from these two names, so they
    // are set before any plug-in code can run.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_assessment"));
    // The class type of agents is known before the plug-ins build their classes from it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Unknown class plugin type|Failed to|Something went wrong")));
    PluginManager& manager = PluginManager::instance();
    // The macro must expand to a string literal, since QStringLiteral accepts nothing else. The
    // folder is registered before the manager is asked to initialise and load, so that both steps
    // can take it into account.
    manager.addPluginPath(QStringLiteral(ASSESSMENT_PLUGIN_DIR));
    manager.initPlugins();
    manager.loadPlugins();
    QVERIFY(s_assessmentPlugin(s_assessmentUi()) != nullptr);
    QVERIFY(s_assessmentPlugin(s_assessmentCore()) != nullptr);
}

void TestAssessment::init()
{
    // Patterns given to failOnWarning() last only for the test function that is running, so the
    // one set in initTestCase no longer applies and has to be registered again for each test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Something went wrong")));
    // The history is emptied before the document is replaced, so that a step recorded by an
    // earlier test cannot be undone against the new document.
    UndoRedo::instance().clear();
    handler().setdocument(handler().createEmptySystemDocument());
    // Comes after setdocument(), so anything counted while the document was being installed does
    // not carry over into the test.
    handler().resetChangesCount();
}

void TestAssessment::cleanup()
{
    UndoRedo::instance().clear();
    // After clearCurrentDocument() this pointer is only compared, not dereferenced, so it does not
    // matter whether the document still exists.
    SystemDocument* document = handler().document();
    handler().clearCurrentDocument();
    QVERIFY(handler().document() == nullptr || handler().document() != document);
}

SystemViewClassInstance* TestAssessment::placeInstance(const QString& uuid)
{
    // The handler returns the UUID of the new instance rather than the object, so the instance is
    // looked up in the view afterwards. The result is null if the view has no instance of that
    // UUID or if it is of another type, which is why the callers check it.
    const QString instanceUuid = handler().createInstanceFromPlugin(view(), view()->rootInstance(), QPointF(40, 40),
                                                                    false, s_assessmentPlugin(uuid), true, {});
    return qobject_cast<SystemViewClassInstance*>(view()->getInstanceByUuid(instanceUuid));
}

QJsonDocument TestAssessment::saveCurrent()
{
    // The same file name is used at every call, so a later save replaces the earlier file. The
    // returned JSON is held in memory and is not affected by that.
    const QString path = _dir.filePath(QStringLiteral("assessment.json"));
    const QString error = handler().saveToFile(path);
    if (!error.isEmpty())
        qWarning() << error;
    QString readError;
    const QJsonObject json = SystemDocumentHandler::readSystemFile(path, &readError);
    return QJsonDocument(json);
}

void TestAssessment::pluginsBuildTheirClasses_data()
{
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<QString>("pluginName");
    QTest::addColumn<QString>("className");
    // The icon travels as an int, and the test casts the class's icon to int in the same way. The
    // type named in QFETCH must match the column's type exactly.
    QTest::addColumn<int>("icon");
    QTest::addColumn<QUrl>("itemUrl");

    QTest::newRow("ScorePanel") << s_assessmentUi() << "Assessment UI" << "ui"
                                << static_cast<int>(SystemDocumentIcon::ICON_11)
                                << QUrl(QStringLiteral("qrc:/qml/ScorePanel/AssessmentUISystemViewItem.qml"));
    // The empty QUrl says that this plug-in names no view item of its own. instancesFromThePlugins
    // shows the effect: its instances are drawn with the general ClassInstanceViewItem.qml.
    QTest::newRow("ScoreEngine") << s_assessmentCore() << "Assessment Core" << "core"
                                 << static_cast<int>(SystemDocumentIcon::ICON_23) << QUrl();
}

void TestAssessment::pluginsBuildTheirClasses()
{
    QFETCH(QString, uuid);
    QFETCH(QString, pluginName);
    QFETCH(QString, className);
    QFETCH(int, icon);
    QFETCH(QUrl, itemUrl);

    TarnelSystemViewClassPlugin* plugin = s_assessmentPlugin(uuid);
    // A failing QVERIFY or QCOMPARE returns from the current function, so each null check here
    // also guards the dereferences that follow it.
    QVERIFY(plugin != nullptr);
    QVERIFY(PluginManager::instance().systemViewPluginsAsReference().contains(plugin));
    QCOMPARE(plugin->name(), pluginName);
    QCOMPARE(plugin->uuid(), uuid);
    QVERIFY(!plugin->isInToolbar());
    QVERIFY(plugin->canOpenLibrary());
    QVERIFY(!plugin->canOpenCodeGeneration());
    QVERIFY(plugin->canOpenPalette());
    QCOMPARE(plugin->systemViewItemUrl(), itemUrl);
    QVERIFY(plugin->willCreatePureAgentInstance());

    // The plug-in keeps its class: no library holds it.
    Class* systemClass = plugin->classObject();
    QVERIFY(systemClass != nullptr);
    QCOMPARE(systemClass->parent(), nullptr);
    QCOMPARE(systemClass->uuid(), uuid);
    QCOMPARE(systemClass->plugin(), QStringLiteral("orvalink_class"));
    QCOMPARE(systemClass->name(), className);
    // The class states its package path even though it has no parent. In a document's copy, the
    // package at that path is the parent as well, as s_assessmentCopyIsPlaced requires.
    QCOMPARE(systemClass->package(), ReservedAgentAndToolFamilies::ORVALINK_ASSESSMENT_PACKAGE);
    QCOMPARE(plugin->className(), className);
    QCOMPARE(systemClass->version(), QStringLiteral("1.0.0"));
    QCOMPARE(static_cast<int>(systemClass->icon()), icon);
    QVERIFY(systemClass->instanceIsAgentByDefault());
    QVERIFY(!systemClass->instanceCanChangeIsAgent());
    QVERIFY(!systemClass->instanceCanHaveChildren());
}

void TestAssessment::definitions()
{
    // Reads the plug-ins' own classes, not a document's copies; newDocumentsHaveTheirOwnCopies
    // compares the two. The counts below are exact, so adding, removing or describing a service in
    // a definition means updating them here.
    Class* ui = s_assessmentPlugin(s_assessmentUi())->classObject();
    Class* core = s_assessmentPlugin(s_assessmentCore())->classObject();

    QCOMPARE(s_assessmentIOs(ui->getInputs()),
             QStringLiteral("is_database_connected:BOOL,record_progress:DOUBLE,gdx_global_state:STRING,gdx_time:DATA"));
    QVERIFY(ui->getOutputs().isEmpty());
    QVERIFY(ui->getAttributes().isEmpty());
    QCOMPARE(s_assessmentIOs(core->getOutputs()), QStringLiteral("is_database_connected:BOOL"));
    QVERIFY(core->getInputs().isEmpty());
    QVERIFY(core->getAttributes().isEmpty());

    const QList<Service*> uiServices = ui->getServices();
    QCOMPARE(uiServices.size(), 84);
    QSet<QString> uiNames;
    int uiDescribed = 0;
    for (Service* service : uiServices) {
        uiNames.insert(service->name());
        // The services of the user-interface class carry no replies. They are themselves the
        // answers to the core services, as the second loop checks.
        QVERIFY2(service->repliesAsReference().isEmpty(), qPrintable(service->name()));
        uiDescribed += service->description().isEmpty() ? 0 : 1;
    }
    // The set drops duplicates, so having as many names as services proves that each name is used
    // once. This matters because getService() below looks services up by name alone.
    QCOMPARE(uiNames.size(), 84);
    QCOMPARE(uiDescribed, 44);

    const QList<Service*> coreServices = core->getServices();
    QCOMPARE(coreServices.size(), 136);
    int withReply = 0;
    int coreDescribed = 0;
    for (Service* service : coreServices) {
        coreDescribed += service->description().isEmpty() ? 0 : 1;
        const auto& replies = service->repliesAsReference();
        // At most one reply is allowed, so taking the first one below covers them all.
        QVERIFY2(replies.count() <= 1, qPrintable(service->name()));
        if (replies.isEmpty())
            continue;
        ++withReply;
        // A reply is answered by the service of the same name of the user-interface agent, with its arguments.
        Reply* reply = replies.toList().first();
        Service* answer = ui->getService(reply->name());
        QVERIFY2(answer != nullptr, qPrintable(reply->name()));
        // Compares the arguments as text, so a renamed, retyped or reordered argument on either
        // side fails. For instance, "success:BOOL,error:STRING" does not match
        // "error:STRING,success:BOOL".
        QCOMPARE(s_assessmentArguments(reply->argumentsAsReference()),
                 s_assessmentArguments(answer->argumentsAsReference()));
    }
    // With 136 services in all, 66 with a reply leaves 70 that expect no answer.
    QCOMPARE(withReply, 66);
    QCOMPARE(coreDescribed, 11);

    // The telling rows.
    const struct
    {
        // In each row, an empty string means that the service takes no arguments, and a null reply
        // means that it must have none. The last two rows are of that kind.
        const char* service;
        const char* arguments;
        const char* reply;
        const char* replyArguments;
    } rows[] = {
        {"connect_database", "host:STRING,port:INTEGER,keyspace:STRING,db_login:STRING,db_password:STRING",
         "connected_database", "success:BOOL,error:STRING"},
        {"create_attachment", "owner_uuid:STRING,name:STRING,first_chunk:DATA", "attachment_created",
         "owner_uuid:STRING,uuid:STRING,name:STRING"},
        {"download_attachment_chunk", "attachment_uuid:STRING,chunk_index:INTEGER", "attachment_chunk_downloaded",
         "attachment_uuid:STRING,chunk:DATA"},
        {"get_dataset_data", "dataset_uuid:STRING,from_index:INTEGER,to_index:INTEGER", "receive_dataset_data",
         "data:STRING"},
        {"disconnect_database", "", nullptr, nullptr},
        {"user_logout", "", nullptr, nullptr},
    };
    for (const auto& row : rows) {
        Service* service = core->getService(QLatin1String(row.service));
        QVERIFY2(service != nullptr, row.service);
        QCOMPARE(s_assessmentArguments(service->argumentsAsReference()), QLatin1String(row.arguments));
        if (row.reply == nullptr) {
            QVERIFY2(service->repliesAsReference().isEmpty(), row.service);
            // Leaves before the reply's strings are used, since both are null in these rows.
            continue;
        }
        Reply* reply = service->getReply(QLatin1String(row.reply));
        QVERIFY2(reply != nullptr, row.reply);
        QCOMPARE(s_assessmentArguments(reply->argumentsAsReference()), QLatin1String(row.replyArguments));
    }
}

void TestAssessment::newDocumentsHaveTheirOwnCopies()
{
    SystemDocument* first = handler().document();
    // This document is never installed in the handler; the unique_ptr owns it. That lets the test
    // destroy it further down while the current document stays open.
    std::unique_ptr<SystemDocument> second(handler().createEmptySystemDocument());
    for (const QString& uuid : {s_assessmentUi(), s_assessmentCore()}) {
        Class* pluginClass = s_assessmentPlugin(uuid)->classObject();
        Class* firstCopy = first->libraryAsReference().getClassWithUUID(uuid);
        Class* secondCopy = second->libraryAsReference().getClassWithUUID(uuid);
        QVERIFY(s_assessmentCopyIsPlaced(first, uuid));
        QVERIFY(s_assessmentCopyIsPlaced(second.get(), uuid));
        // Three separate objects are required: one for each document and the plug-in's own. A
        // shared object could have only one parent and would go away with whichever document was
        // destroyed first.
        QVERIFY(firstCopy != secondCopy);
        QVERIFY(firstCopy != pluginClass && secondCopy != pluginClass);
        QCOMPARE(pluginClass->parent(), nullptr);

        // A copy is the plug-in's class in every respect the library shows.
        QCOMPARE(firstCopy->plugin(), pluginClass->plugin());
        QCOMPARE(firstCopy->fullyQualifiedName(), pluginClass->fullyQualifiedName());
        QCOMPARE(firstCopy->version(), pluginClass->version());
        QCOMPARE(firstCopy->icon(), pluginClass->icon());
        // The JSON export compares the whole content, services and arguments included, beyond the
        // single properties above.
        QCOMPARE(firstCopy->exportToJsonObject(), pluginClass->exportToJsonObject());
        QCOMPARE(firstCopy->instanceIsAgentByDefault(), true);
        QCOMPARE(firstCopy->instanceCanChangeIsAgent(), false);
        QCOMPARE(firstCopy->instanceCanHaveChildren(), false);
    }
    Package* package =
        first->libraryAsReference().getPackageWithPath(ReservedAgentAndToolFamilies::ORVALINK_ASSESSMENT_PACKAGE);
    QVERIFY(package->immutable());
    QCOMPARE(static_cast<int>(package->icon()), static_cast<int>(SystemDocumentIcon::ICON_2));
    // A fresh document has nothing to save.
    QVERIFY(!handler().hasNonUndoableChanges());

    // The copies go with their document; the other document's stay in place.
    QPointer<Class> secondUi = second->libraryAsReference().getClassWithUUID(s_assessmentUi());
    second.reset();
    QVERIFY(secondUi.isNull());
    QVERIFY(s_assessmentCopyIsPlaced(first, s_assessmentUi()));
    QVERIFY(s_assessmentCopyIsPlaced(first, s_assessmentCore()));
    QVERIFY(s_assessmentPlugin(s_assessmentUi())->classObject() != nullptr);
}

void TestAssessment::savedFilesKeepNoBuiltInClass()
{
    // One instance of each class is placed, so the file has a reason to refer to both.
    QVERIFY(placeInstance(s_assessmentUi()) != nullptr);
    QVERIFY(placeInstance(s_assessmentCore()) != nullptr);
    const QJsonDocument saved = saveCurrent();
    QVERIFY(saved.isObject());
    const QByteArray text = saved.toJson(QJsonDocument::Compact);
    // Instances name their classes by UUID; the classes themselves are not written.
    QVERIFY(text.contains(s_assessmentUi().toUtf8()));
    // A missing key gives an empty array at the end of this chain, and the loop then has nothing
    // to reject; a file with no class list at all also satisfies the rule.
    const QJsonArray classes = saved.object()
                                   .value(SystemDocument::JSON_KEY_LIBRARY)
                                   .toObject()
                                   .value(Library::JSON_KEY_CLASSES)
                                   .toArray();
    for (const QJsonValue& entry : classes) {
        const QString uuid = entry.toObject().value(QStringLiteral("uuid")).toString();
        // Only the two built-in classes are ruled out. Other classes may appear in the list, and
        // their UUID is printed if the check fails.
        QVERIFY2(uuid != s_assessmentUi() && uuid != s_assessmentCore(), qPrintable(uuid));
    }
}

void TestAssessment::loadingWhileAnotherDocumentIsOpen()
{
    SystemViewClassInstance* placed = placeInstance(s_assessmentUi());
    QVERIFY(placed != nullptr);
    // The UUID is written to the file with the instance, so the same value finds its counterpart
    // in the loaded document.
    const QString placedUuid = placed->uuid();
    const QJsonDocument saved = saveCurrent();

    // The loader builds the new document while the current one is still installed.
    SystemDocument* current = handler().document();
    // A QPointer rather than a plain pointer, because the current document is deleted later in
    // this test and its class must be seen to go with it.
    QPointer<Class> currentUi = current->libraryAsReference().getClassWithUUID(s_assessmentUi());
    QList<JsonDocumentError> errors;
    SystemDocument* loaded = handler().loadDocumentFromSystemJson(saved, errors, QString());
    QVERIFY(loaded != nullptr);
    // The conditional is needed because the message may be evaluated even when the check passes,
    // and first() must not be called on an empty list.
    QVERIFY2(errors.isEmpty(), qPrintable(errors.isEmpty() ? QString() : errors.first().message));
    QVERIFY(s_assessmentCopyIsPlaced(current, s_assessmentUi()));
    QVERIFY(s_assessmentCopyIsPlaced(loaded, s_assessmentUi()));
    Class* loadedUi = loaded->libraryAsReference().getClassWithUUID(s_assessmentUi());
    // The two copies share a UUID but are different objects, so a lookup by UUID has to go through
    // the library of the right document.
    QVERIFY(loadedUi != currentUi);
    QCOMPARE(loadedUi->uuid(), currentUi->uuid());

    // Its instance is bound to its own copy.
    auto* reloaded = qobject_cast<SystemViewClassInstance*>(loaded->currentSystemView()->getInstanceByUuid(placedUuid));
    QVERIFY(reloaded != nullptr);
    QCOMPARE(reloaded->classObject(), loadedUi);
    // Four is the number of inputs of the user-interface class, as listed in definitions().
    QCOMPARE(reloaded->inputsAsReference().count(), 4);
    QVERIFY(reloaded->controller() != nullptr);

    // The old document goes, the new one is installed: its classes stay where they are.
    handler().setdocument(loaded);
    delete current;
    QVERIFY(currentUi.isNull());
    QVERIFY(s_assessmentCopyIsPlaced(loaded, s_assessmentUi()));
    QVERIFY(s_assessmentCopyIsPlaced(loaded, s_assessmentCore()));
    QCOMPARE(reloaded->classObject(), loadedUi);
}

void TestAssessment::importIntoTheCurrentSystem()
{
    QVERIFY(placeInstance(s_assessmentCore()) != nullptr);
    const QJsonDocument saved = saveCurrent();

    // A fresh current system receives the saved one.
    SystemDocument* previous = handler().document();
    handler().setdocument(handler().createEmptySystemDocument());
    delete previous;
    SystemDocument* current = handler().document();
    Library& library = current->libraryAsReference();
    // Both pointers and the class count are taken before the import. Finding the same pointers and
    // the same count afterwards proves that the import reused the existing copies, neither
    // replacing them nor adding duplicates.
    Class* ui = library.getClassWithUUID(s_assessmentUi());
    Class* core = library.getClassWithUUID(s_assessmentCore());
    const qsizetype classCount = library.classesAsReference().count();

    QList<JsonDocumentError> errors;
    QVERIFY(handler().createInstanceWithContentOfSystemJson(saved, false, QStringLiteral("Imported"), nullptr,
                                                            QPointF(0, 0), true, true, false, &errors));
    QVERIFY(errors.isEmpty());
    QCOMPARE(library.getClassWithUUID(s_assessmentUi()), ui);
    QCOMPARE(library.getClassWithUUID(s_assessmentCore()), core);
    QCOMPARE(library.classesAsReference().count(), classCount);
    QVERIFY(s_assessmentCopyIsPlaced(current, s_assessmentUi()));
    QVERIFY(s_assessmentCopyIsPlaced(current, s_assessmentCore()));

    // The imported instance uses the current library's copy.
    int bound = 0;
    for (SystemViewClassInstance* classInstance : view()->classInstancesAsReference()) {
        QCOMPARE(classInstance->classObject(), core);
        ++bound;
    }
    QCOMPARE(bound, 1);

    // Undone and redone, the classes stay.
    UndoRedo::instance().undo();
    UndoRedo::instance().redo();
    QCOMPARE(library.getClassWithUUID(s_assessmentCore()), core);
    QVERIFY(s_assessmentCopyIsPlaced(current, s_assessmentCore()));
}

void TestAssessment::instancesFromThePlugins()
{
    Library& library = handler().document()->libraryAsReference();

    // Placed first, so it is the last of the two to be undone below.
    SystemViewClassInstance* ui = placeInstance(s_assessmentUi());
    QVERIFY(ui != nullptr);
    QCOMPARE(ui->classObject(), library.getClassWithUUID(s_assessmentUi()));
    SystemViewClassInstanceController* controller = ui->controller();
    QVERIFY(controller != nullptr);
    // No header for this type is included here, so its type is checked by name through the
    // meta-object.
    QCOMPARE(QLatin1String(controller->metaObject()->className()), QLatin1String("ScorePanelController"));
    QCOMPARE(controller->instance(), ui);
    QVERIFY(controller->definesMinimumHeight());
    QCOMPARE(controller->minimumHeight(), ui->computeMinHeightFromIoCount(4, 0));
    // The instance is never lower than 100. If four inputs needed 80, the minimum would be 100; if
    // they needed 140, it would be 140.
    QCOMPARE(ui->minimumHeight(), std::max(ui->computeMinHeightFromIoCount(4, 0), 100.0));
    QCOMPARE(SystemViewManager::instance().getInstanceViewUrl(ui),
             QUrl(QStringLiteral("qrc:/qml/ScorePanel/AssessmentUISystemViewItem.qml")));

    // Inputs a running agent adds leave the height to the class's inputs.
    ui->addAgentIO(ui->createAgentIO(IOType::INPUT, QStringLiteral("extra_a"), IOValueType::INTEGER), -1);
    ui->addAgentIO(ui->createAgentIO(IOType::INPUT, QStringLiteral("extra_b"), IOValueType::INTEGER), -1);
    QCOMPARE(ui->minimumHeight(), std::max(ui->computeMinHeightFromIoCount(4, 0), 100.0));

    SystemViewClassInstance* core = placeInstance(s_assessmentCore());
    QVERIFY(core != nullptr);
    QCOMPARE(core->classObject(), library.getClassWithUUID(s_assessmentCore()));
    QCOMPARE(core->controller(), nullptr);
    QCOMPARE(SystemViewManager::instance().getInstanceViewUrl(core),
             QUrl(QStringLiteral("qrc:/qml/Tarnel/SystemView/ClassInstanceViewItem.qml")));

    for (SystemViewClassInstance* instance : {ui, core}) {
        QVERIFY(instance->isAgent());
        QVERIFY(!instance->canChangeIsAgent());
        QVERIFY(!instance->canHaveInstances());
    }

    // Undone and redone, the instances come back bound to the document's copies.
    const QString uiUuid = ui->uuid();
    // Steps are undone in reverse: the first undo takes back the core instance, the second the
    // user-interface one. The inputs added above must not count as steps, or two undos would not
    // reach that far.
    UndoRedo::instance().undo();
    UndoRedo::instance().undo();
    QVERIFY(view()->getInstanceByUuid(uiUuid) == nullptr);
    // A single redo brings back just the instance that was placed first; the core instance stays
    // undone.
    UndoRedo::instance().redo();
    auto* again = qobject_cast<SystemViewClassInstance*>(view()->getInstanceByUuid(uiUuid));
    QVERIFY(again != nullptr);
    QCOMPARE(again->classObject(), library.getClassWithUUID(s_assessmentUi()));
}

void TestAssessment::copiesFollowTheirPluginClass()
{
    // A document copies the plug-in's class as it is when the document is made, however many were made
    // before: a change of the class itself, or deep in one of its services, reaches the next copies.
    Class* pluginClass = s_assessmentPlugin(s_assessmentUi())->classObject();
    // Taking the pointer by reference also accepts a temporary document, as in the comparison
    // below, where the document lives until the whole expression has been evaluated. The class
    // returned is valid only as long as its document.
    const auto copyIn = [](const std::unique_ptr<SystemDocument>& document) {
        return document->libraryAsReference().getClassWithUUID(s_assessmentUi());
    };
    ServiceArgument* argument = nullptr;
    // Takes the first argument of the first service that has one. It sits two levels below the
    // class, so a copy that shared or skipped nested objects would show up.
    for (Service* service : pluginClass->getServices()) {
        if (!service->argumentsAsReference().isEmpty()) {
            argument = service->argumentsAsReference().toList().first();
            break;
        }
    }
    QVERIFY(argument != nullptr);
    // The three original values are kept so that the shared class can be restored at the end.
    const QString argumentName = argument->name();
    const SystemDocumentIcon::Value icon = pluginClass->icon();
    const QString version = pluginClass->version();

    std::unique_ptr<SystemDocument> before(handler().createEmptySystemDocument());
    const QJsonObject original = copyIn(before)->exportToJsonObject();
    // With nothing changed in between, a further document must get an identical copy.
    QCOMPARE(copyIn(std::unique_ptr<SystemDocument>(handler().createEmptySystemDocument()))->exportToJsonObject(),
             original);

    argument->setname(argumentName + QStringLiteral("_renamed"));
    std::unique_ptr<SystemDocument> renamed(handler().createEmptySystemDocument());
    QCOMPARE(copyIn(renamed)->exportToJsonObject(), pluginClass->exportToJsonObject());
    // Shows that the rename is visible in the export; without this, the comparison above could
    // pass on an export that leaves argument names out.
    QVERIFY(copyIn(renamed)->exportToJsonObject() != original);

    pluginClass->seticon(SystemDocumentIcon::ICON_5);
    pluginClass->setversion(QStringLiteral("9.9.9"));
    std::unique_ptr<SystemDocument> changed(handler().createEmptySystemDocument());
    QCOMPARE(copyIn(changed)->icon(), SystemDocumentIcon::ICON_5);
    QCOMPARE(copyIn(changed)->version(), QStringLiteral("9.9.9"));
    // The copies made before keep what they were made with.
    QCOMPARE(copyIn(before)->exportToJsonObject(), original);

    // The plug-in's class is shared with the tests that run after this one, so all three changes
    // are taken back. The last copy must equal the first, which confirms that nothing was left
    // behind.
    argument->setname(argumentName);
    pluginClass->seticon(icon);
    pluginClass->setversion(version);
    std::unique_ptr<SystemDocument> restored(handler().createEmptySystemDocument());
    QCOMPARE(copyIn(restored)->exportToJsonObject(), original);
}

void TestAssessment::classDeletedOutsideThePlugin()
{
    TarnelSystemViewClassPlugin* plugin = s_assessmentPlugin(s_assessmentCore());
    // Has to be registered before the delete that triggers the warning. It keeps the pattern set
    // in init() from failing the test, and it also makes the test fail if the warning does not
    // appear.
    QTest::ignoreMessage(QtWarningMsg, "Something went wrong: class has been deleted outside our plugin");
    delete plugin->classObject();
    // The plug-in notices the deletion and returns null from then on, rather than a dangling
    // pointer or a rebuilt class.
    QCOMPARE(plugin->classObject(), nullptr);

    // Documents made afterwards go without that class; the other plug-in's is still there.
    std::unique_ptr<SystemDocument> document(handler().createEmptySystemDocument());
    QCOMPARE(document->libraryAsReference().getClassWithUUID(s_assessmentCore()), nullptr);
    QVERIFY(s_assessmentCopyIsPlaced(document.get(), s_assessmentUi()));
}

// Supplies main(), which creates the application object and runs the slots. The moc include after
// it is needed because a class with Q_OBJECT is defined in a source file, not a header.
QTEST_MAIN(TestAssessment)

#include "tst_assessment.moc"
