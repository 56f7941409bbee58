// The document handler: installing and clearing documents, change counting,
// its value lists and the deletion checks of classes, packages and scripts;
// and the system document's name and file path.

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <TarnelFramework/document/reservedclasstype.h>
#include <TarnelFramework/document/reservedrequirementtype.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/package.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>
#include <TarnelFramework/undoredo/undoredo.h>

namespace {

/// Renames a script of the current document, finding it again by UUID at every
/// step as the document commands do.
class RenameScriptCommand : public SystemDocumentUndoCommand
{
public:
    RenameScriptCommand(const QString& scriptUuid, const QString& oldName, const QString& newName)
        : _scriptUuid(scriptUuid)
        , _oldName(oldName)
        , _newName(newName)
    {
    }

protected:
    void _redo() override { _rename(_newName); }
    void _undo() override { _rename(_oldName); }

private:
    // Runs for redo and undo alike. With no current document, or with a document that lacks the
    // script, it quietly does nothing, so the command can stay on the stack after its document has
    // gone.
    void _rename(const QString& name)
    {
        Library* library = SystemDocumentHandler::instance().library();
        Script* script = (library != nullptr) ? library->getScript(_scriptUuid) : nullptr;
        if (script != nullptr)
            script->setname(name);
    }

    // The UUID and both names are fixed at construction, so the command can swing between undo and
    // redo any number of times without reading the script's present name.
    const QString _scriptUuid;
    const QString _oldName;
    const QString _newName;
};

} // namespace

// QtTest calls the private slots by name and runs cleanup() after every test function and every
// data row. The handler and the undo stack are singletons shared by the tests, so each test counts
// on that cleanup for an empty handler with a count of zero.
class TestDocumentHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    // A slot ending in _data fills the table for the slot of the same name without the suffix, so
    // the two must be renamed together.
    void changeCounting_data();
    void changeCounting();
    void undoPastTheSavePointShowsChanges();
    void installingDocuments();
    void clearingForgetsEverything();
    void newDocuments();
    void newDocumentsHoldTheAgentFrameworkPackages();
    void documentNameFollowsItsFile_data();
    void documentNameFollowsItsFile();
    void valueLists();
    void deletionOfClassesAndPackages();
    void deletionOfScripts();
};

void TestDocumentHandler::initTestCase()
{
    // The undo stack reads its limit from the settings when it is first used.
    QStandardPaths::setTestModeEnabled(true);
    // QSettings builds its default location from these two names, so they have to be set before
    // anything touches UndoRedo::instance().
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_documenthandler"));
}

void TestDocumentHandler::cleanup()
{
    // The application shell's order: the stack first, then the document.
    UndoRedo::instance().clear();
    // Deletes the document still installed and sets the change count, the non-undoable flag and
    // the view index back to their start, which the next test or row takes for granted.
    SystemDocumentHandler::instance().clearCurrentDocument();
}

void TestDocumentHandler::changeCounting_data()
{
    // Steps: '+' increase, '-' decrease, 'r' reset, 'N' non-undoable on, 'n' non-undoable off.
    QTest::addColumn<QString>("steps");
    // QFETCH and the row data must match the column type exactly, hence the qint64(...) around the
    // plain numbers in the rows.
    QTest::addColumn<qint64>("count");
    QTest::addColumn<bool>("hasChanges");
    // Counts emissions of hasChangesChanged, which is raised when the boolean flips and not at
    // every change of the count.
    QTest::addColumn<int>("hasChangesSignals");

    QTest::newRow("one change") << "+" << qint64(1) << true << 1;
    QTest::newRow("done then undone") << "+-" << qint64(0) << false << 2;
    QTest::newRow("more changes, one signal") << "+++" << qint64(3) << true << 1;
    QTest::newRow("saved") << "++r" << qint64(0) << false << 2;
    // The count is signed: '+' gives 1 (changes, first signal), 'r' gives 0 (none, second), '-'
    // gives -1 (changes again, third). Clamping at zero would make a document that was undone past
    // its save look unchanged.
    QTest::newRow("undo after save") << "+r-" << qint64(-1) << true << 3;
    QTest::newRow("non-undoable only") << "N" << qint64(0) << true << 1;
    QTest::newRow("non-undoable and back") << "Nn" << qint64(0) << false << 2;
    // The flag alone keeps hasChanges true while the count goes 0, 1, 0, so the one signal comes
    // from 'N'.
    QTest::newRow("non-undoable outlives the count") << "N+-" << qint64(0) << true << 1;
    QTest::newRow("reset clears both") << "N+r" << qint64(0) << false << 2;
}

void TestDocumentHandler::changeCounting()
{
    QFETCH(QString, steps);
    QFETCH(qint64, count);
    QFETCH(bool, hasChanges);
    QFETCH(int, hasChangesSignals);

    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    QSignalSpy changed(&handler, &SystemDocumentHandler::hasChangesChanged);
    for (const QChar step : steps)
    {
        // A letter without a case here changes nothing, so a new kind of step needs a case as well
        // as a mention in the list above the table.
        switch (step.toLatin1())
        {
        case '+': handler.increaseChangesCount(); break;
        case '-': handler.decreaseChangesCount(); break;
        case 'r': handler.resetChangesCount(); break;
        case 'N': handler.sethasNonUndoableChanges(true); break;
        case 'n': handler.sethasNonUndoableChanges(false); break;
        }
        // The invariant holds after every step.
        QCOMPARE(handler.hasChanges(), handler.hasNonUndoableChanges() || (handler.changesCount() != 0));
    }
    QCOMPARE(handler.changesCount(), count);
    QCOMPARE(handler.hasChanges(), hasChanges);
    QCOMPARE(changed.count(), hasChangesSignals);
}

void TestDocumentHandler::undoPastTheSavePointShowsChanges()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // The handler takes the document over: clearing it in cleanup() deletes it.
    handler.setdocument(handler.createEmptySystemDocument());
    Script* script = handler.library()->createScript(QString(), "Before", "code");
    handler.library()->addScript(script);
    // Edits made straight on the library are not counted; the count moves when commands run
    // through the undo stack.
    QCOMPARE(handler.changesCount(), qint64(0));
    QVERIFY(!handler.hasChanges());

    UndoRedo& stack = UndoRedo::instance();
    QSignalSpy changed(&handler, &SystemDocumentHandler::hasChangesChanged);
    // Pushing carries the command out at once, so the name and the count have already changed
    // without a call to redo().
    stack.push(new RenameScriptCommand(script->uuid(), "Before", "After"));
    QCOMPARE(script->name(), QStringLiteral("After"));
    QCOMPARE(handler.changesCount(), qint64(1));
    QVERIFY(handler.hasChanges());

    // Saved, then the saved change is undone: the document differs from its file again.
    handler.resetChangesCount();
    QVERIFY(!handler.hasChanges());
    stack.undo();
    QCOMPARE(script->name(), QStringLiteral("Before"));
    QCOMPARE(handler.changesCount(), qint64(-1));
    QVERIFY(handler.hasChanges());
    // The difference from the file shows in the negative count alone; undoing does not raise the
    // non-undoable flag.
    QVERIFY(!handler.hasNonUndoableChanges());

    // Redone back to the save point: no changes left.
    stack.redo();
    QCOMPARE(script->name(), QStringLiteral("After"));
    QCOMPARE(handler.changesCount(), qint64(0));
    QVERIFY(!handler.hasChanges());
    // One signal for each flip: push (true), reset (false), undo (true), redo (false).
    QCOMPARE(changed.count(), 4);

    // A command that finds nothing to change still counts, both ways.
    handler.clearCurrentDocument();
    // The document is gone and the count is back at 0, but the stack still holds the command. Its
    // rename finds no library, yet the undo takes the count to -1 and the redo returns it to 0.
    stack.undo();
    QCOMPARE(handler.changesCount(), qint64(-1));
    stack.redo();
    QCOMPARE(handler.changesCount(), qint64(0));
}

void TestDocumentHandler::installingDocuments()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    QSignalSpy documentChanged(&handler, &SystemDocumentHandler::documentChanged);
    QSignalSpy viewChanged(&handler, &SystemDocumentHandler::currentSystemViewChanged);
    QSignalSpy viewNameChanged(&handler, &SystemDocumentHandler::currentSystemViewNameChanged);

    // Installing null while nothing is installed is no change, just as installing the same
    // document twice is none further down.
    handler.setdocument(nullptr);
    QCOMPARE(documentChanged.count(), 0);

    auto* first = new SystemDocument();
    handler.setdocument(first);
    QCOMPARE(handler.document(), first);
    QCOMPARE(handler.library(), first->library());
    QCOMPARE(documentChanged.count(), 1);
    handler.setdocument(first);
    QCOMPARE(documentChanged.count(), 1);

    Q_EMIT first->currentSystemViewChanged();
    // One signal came from installing the document and one was passed on from it. The name signal
    // is separate and is not raised by the forwarded one, which is why it stands at 2 after two
    // installations.
    QCOMPARE(viewChanged.count(), 2);

    // Replacing a document does not delete the old one, so this test frees both itself: the first
    // with delete, the second through the unique_ptr.
    std::unique_ptr<SystemDocument> second(new SystemDocument());
    handler.setdocument(second.get());
    QCOMPARE(documentChanged.count(), 2);
    QCOMPARE(viewChanged.count(), 3);
    QCOMPARE(viewNameChanged.count(), 2);
    QCOMPARE(handler.library(), second->library());

    // The previous document still exists and no longer speaks through the handler.
    Q_EMIT first->currentSystemViewChanged();
    QCOMPARE(viewChanged.count(), 3);
    // The destruction of a document that has been replaced must not be mistaken for the loss of
    // the current one.
    delete first;
    QCOMPARE(handler.document(), second.get());

    // A document deleted behind the handler's back is dropped.
    second.reset();
    // The handler notices the destruction, empties its pointers and emits documentChanged once
    // more, so nobody is left holding a dangling document.
    QVERIFY(handler.document() == nullptr);
    QVERIFY(handler.library() == nullptr);
    QCOMPARE(documentChanged.count(), 3);
}

void TestDocumentHandler::clearingForgetsEverything()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // QPointer turns null when its object is deleted, which lets the test see that clearing
    // destroys the document and does not merely let go of it.
    QPointer<SystemDocument> document = handler.createEmptySystemDocument();
    handler.setdocument(document);
    handler.increaseChangesCount();
    handler.sethasNonUndoableChanges(true);
    // Two indexes are taken so that the 1 expected after clearing proves a restart; without them a
    // fresh counter would give 1 anyway.
    handler.getNewSystemViewInstanceIndex();
    handler.getNewSystemViewInstanceIndex();

    QSignalSpy nonUndoableChanged(&handler, &SystemDocumentHandler::hasNonUndoableChangesChanged);
    QSignalSpy hasChangesChanged(&handler, &SystemDocumentHandler::hasChangesChanged);
    handler.clearCurrentDocument();

    QVERIFY(document.isNull());
    QVERIFY(handler.document() == nullptr);
    QVERIFY(handler.library() == nullptr);
    QVERIFY(!handler.hasChanges());
    QVERIFY(!handler.hasNonUndoableChanges());
    // The flag falls back to false without its own signal. A listener learns of the clearing from
    // hasChangesChanged, raised once although both the count and the flag were reset.
    QCOMPARE(nonUndoableChanged.count(), 0);
    QCOMPARE(hasChangesChanged.count(), 1);
    QCOMPARE(handler.getNewSystemViewInstanceIndex(), quint64(1));
}

void TestDocumentHandler::newDocuments()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.sethasNonUndoableChanges(true);
    std::unique_ptr<SystemDocument> document(handler.createEmptySystemDocument());
    QCOMPARE(document->name(), QStringLiteral("new_system"));
    QVERIFY(document->systemFilePath().isEmpty());
    // Creating a document does not install it: the caller owns it until it is passed to
    // setdocument(). The handler's change state is reset by the creation all the same.
    QVERIFY(handler.document() == nullptr);
    // A fresh document differs from no file.
    QVERIFY(!handler.hasNonUndoableChanges());
    QCOMPARE(document->library()->parent(), document.get());

    // release() gives up ownership, as from here on the handler deletes the document when it is
    // cleared.
    handler.setdocument(document.release());
    handler.setDocumentName("renamed");
    QCOMPARE(handler.document()->name(), QStringLiteral("renamed"));
}

void TestDocumentHandler::newDocumentsHoldTheAgentFrameworkPackages()
{
    SystemDocument document;
    Library& library = document.libraryAsReference();
    const std::pair<QString, SystemDocumentIcon::Value> reserved[] = {
        {QStringLiteral("orvalink"), SystemDocumentIcon::ICON_ORV},
        {QStringLiteral("orvalink::assessment"), SystemDocumentIcon::ICON_2},
        {QStringLiteral("orvalink::data"), SystemDocumentIcon::ICON_ORV_DATA},
        {QStringLiteral("orvalink::network"), SystemDocumentIcon::ICON_ORV_NETWORK},
    };
    for (const auto& [path, icon] : reserved) {
        Package* package = library.getPackageWithPath(path);
        QVERIFY2(package != nullptr, qPrintable(path));
        QVERIFY(package->immutable());
        QCOMPARE(package->icon(), icon);
        QVERIFY(package->isOrvalinkPackageOrClass());
    }
    // The four packages of the table plus one more, so another built-in package means changing
    // both the table and this number.
    QCOMPARE(library.packagesAsReference().count(), 5);
    QCOMPARE(library.getPackageWithPath(QStringLiteral("orvalink::network"))->parent(),
             library.getPackageWithPath(QStringLiteral("orvalink")));
    QVERIFY(library.getPackageWithPath(QStringLiteral("orvalink"))->isOrvalinkRootPackage());

    Class* recorder = new Class(QString(), QStringLiteral("recorder-class"));
    recorder->setname(ReservedAgentAndToolFamilies::RECORDER_CLASS_NAME);
    recorder->setpackage(ReservedAgentAndToolFamilies::ORVALINK_DATA_PACKAGE);
    library.addClass(recorder);
    QCOMPARE(recorder->fullyQualifiedName(), ReservedAgentAndToolFamilies::RECORDER_FQN);
    QVERIFY(recorder->isOrvalinkPackageOrClass());
    // Sharing the first letters is not enough: "orvalinkX" begins with "orvalink" but is a
    // different package, so a bare prefix comparison would fail here.
    QVERIFY(!library.addPackage(QStringLiteral("orvalinkX"))->isOrvalinkPackageOrClass());
}

void TestDocumentHandler::documentNameFollowsItsFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");

    // Only the part after the last dot is cut, so the inner ".final" stays in the name.
    QTest::newRow("last extension dropped") << "/data/systems/plant.final.orvsystem" << "plant.final";
    QTest::newRow("no extension") << "/data/plant" << "plant";
    QTest::newRow("empty path") << "" << "";
}

void TestDocumentHandler::documentNameFollowsItsFile()
{
    QFETCH(QString, path);
    QFETCH(QString, name);

    SystemDocument document;
    // A path set beforehand makes the empty row a real change too; otherwise "" could equal the
    // initial path and no signal would come. The spy is created afterwards so that this call is
    // not counted.
    document.setsystemFilePath("/elsewhere/previous.orvsystem");
    QSignalSpy pathChanged(&document, &SystemDocument::systemFilePathChanged);
    document.setsystemFilePath(path);
    QCOMPARE(document.name(), name);
    QCOMPARE(document.systemFilePath(), path);
    QCOMPARE(pathChanged.count(), 1);
    document.setsystemFilePath(path);
    QCOMPARE(pathChanged.count(), 1);
}

void TestDocumentHandler::valueLists()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // The palette is the full list of 10 colours less NONE and DARK_GREY, which gives 8.
    QCOMPARE(handler.defaultColorPalette()->rowCount(), 8);
    QVERIFY(!handler.defaultColorPalette()->containsEnumValue(SystemDocumentColor::NONE));
    QVERIFY(!handler.defaultColorPalette()->containsEnumValue(SystemDocumentColor::DARK_GREY));
    QCOMPARE(handler.allColors()->rowCount(), 10);
    QCOMPARE(handler.allIcons()->rowCount(), 45);
    QCOMPARE(handler.inputTypes()->rowCount(), 6);
    QCOMPARE(handler.outputTypes()->rowCount(), 6);
    QCOMPARE(handler.attributeTypes()->rowCount(), 5);
    QCOMPARE(handler.serviceArgumentTypes()->rowCount(), 5);
    // IMPULSION is valid for inputs but not for attributes or service arguments, whose lists hold
    // 5 types against 6.
    QVERIFY(handler.inputTypes()->containsEnumValue(IOValueType::IMPULSION));
    QVERIFY(!handler.attributeTypes()->containsEnumValue(IOValueType::IMPULSION));
    QVERIFY(!handler.serviceArgumentTypes()->containsEnumValue(IOValueType::IMPULSION));
}

void TestDocumentHandler::deletionOfClassesAndPackages()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    Library library;

    // The reasons start with a flag that does not apply, to show that the answer for the root
    // package replaces what the caller passed in.
    SystemDocumentHandler::CanDeletePackageFlags packageReasons = SystemDocumentHandler::CanDeletePackageFlag::HasImmutableClass;
    QVERIFY(!handler.canDeletePackage(library.rootPackage(), &packageReasons));
    QCOMPARE(packageReasons, SystemDocumentHandler::CanDeletePackageFlag::IsRootPackage);

    Package* empty = library.addPackage("Empty");
    packageReasons = {};
    QVERIFY(handler.canDeletePackage(empty, &packageReasons));
    QCOMPARE(packageReasons, SystemDocumentHandler::CanDeletePackageFlags());

    auto* builtIn = new Class(ReservedClassType::ORV_CLASS, "built-in");
    builtIn->setname("BuiltIn");
    builtIn->setpackage("Tools::Deep");
    builtIn->setimmutable(true);
    library.addClass(builtIn);
    auto* plain = new Class(ReservedClassType::ORV_CLASS, "plain");
    plain->setname("Plain");
    plain->setpackage("Tools");
    library.addClass(plain);

    // Here the flag set beforehand survives and IsImmutable is added to it, so a caller of
    // canDeleteClass() must pass empty flags to get just the reasons of that call.
    SystemDocumentHandler::CanDeleteClassFlags classReasons = SystemDocumentHandler::CanDeleteClassFlag::HasRunningInstance;
    QVERIFY(!handler.canDeleteClass(builtIn, &classReasons));
    QCOMPARE(classReasons, SystemDocumentHandler::CanDeleteClassFlag::HasRunningInstance
                               | SystemDocumentHandler::CanDeleteClassFlag::IsImmutable);
    QVERIFY(handler.canDeleteClass(plain));

    packageReasons = {};
    // "Tools" itself holds the deletable class; the immutable one sits a level below in
    // "Tools::Deep". The check therefore has to descend into subpackages.
    QVERIFY(!handler.canDeletePackage(library.getPackageWithPath("Tools"), &packageReasons));
    QCOMPARE(packageReasons, SystemDocumentHandler::CanDeletePackageFlag::HasImmutableClass);
}

void TestDocumentHandler::deletionOfScripts()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.setdocument(new SystemDocument());
    Library& library = *handler.library();

    Script* running = library.createScript(QString(), "Running", "code");
    running->setpackage("P");
    library.addScript(running);
    Script* verified = library.createScript(QString(), "Verified", "code");
    verified->setpackage("P::Q");
    library.addScript(verified);
    auto* requirement = new Requirement(ReservedRequirementType::ORV_REQUIREMENT, "r");
    requirement->setname("R");
    library.addPackageOrRequirement(requirement, -1);
    requirement->addScript(verified);
    requirement->addScript(running);
    running->setisRunning(true);
    QVERIFY(!running->isRunnable());

    using ScriptFlag = SystemDocumentHandler::CanDeleteScriptFlag;
    using PackageFlag = SystemDocumentHandler::CanDeleteScriptPackageFlag;
    SystemDocumentHandler::CanDeleteScriptFlags scriptReasons;
    QVERIFY(!handler.canDeleteScript(running, &scriptReasons));
    QCOMPARE(scriptReasons, ScriptFlag::IsRunning | ScriptFlag::IsUsedByRequirement);
    // Use by a requirement is reported but does not forbid deletion, whereas running does.
    // IsRunning from the previous call is gone, so this check overwrites the flags.
    QVERIFY(handler.canDeleteScript(verified, &scriptReasons));
    QCOMPARE(scriptReasons, ScriptFlag::IsUsedByRequirement);

    // With "Running" taken out of the requirement, the used-by-requirement flag for "P" can come
    // only from "Verified" in "P::Q", which proves that nested packages are examined.
    requirement->removeScript(running);
    SystemDocumentHandler::CanDeleteScriptPackageFlags packageReasons;
    ScriptPackage* package = library.getScriptPackageWithPath("P");
    QVERIFY(!handler.canDeleteScriptPackage(package, &packageReasons));
    QCOMPARE(packageReasons, PackageFlag::HasRunningScript | PackageFlag::HasScriptUsedByRequirement);
    QVERIFY(!handler.canDeleteScriptPackage(library.rootScriptPackage(), &packageReasons));
    QCOMPARE(packageReasons, PackageFlag::IsRootPackage);

    // The library asks the same question before it removes a package.
    QTest::ignoreMessage(QtWarningMsg, "Can not delete script package \"P\"");
    // The expected warning must be announced before this call, and the test fails if it does not
    // appear. A refused removal leaves the package in place for the second attempt.
    QVERIFY(!library.removeScriptPackage(package->uuid()));
    running->setisRunning(false);
    // Once nothing runs, the remaining use by the requirement does not stop the removal. It takes
    // the nested "P::Q" along, and the requirement's own list loses "Verified" as well.
    QVERIFY(library.removeScriptPackage(package->uuid()));
    QCOMPARE(library.scriptsAsReference().count(), 0);
    QCOMPARE(requirement->scriptsAsReference().count(), 0);
}

// Supplies main() with an application object. The class with Q_OBJECT is declared in a .cpp, so
// its moc output has to be included below it.
QTEST_MAIN(TestDocumentHandler)
#include "tst_documenthandler.moc"
