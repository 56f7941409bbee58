// Undoable editing of the library through the document handler: classes and
// packages (creation, copies, moves, renaming and restyling) and variables.

#include <QTest>

#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/reservedclasstype.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/package.h>
#include <TarnelFramework/document/library/variable.h>
#include <TarnelFramework/document/library/variablepackage.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "tarneltestplugins.h"

namespace {

// Keeps the order of the list, so comparing the result with a QStringList checks the order of the
// inputs or outputs as well as their names.
QStringList s_libraryEditingNames(const QList<IO*>& ios)
{
    QStringList names;
    for (IO* io : ios)
        names.append(io->name());
    return names;
}

} // namespace

// The tests share the handler and undo stack singletons, and init() gives each test a new document
// and an empty stack. Absolute checks such as stack().count() == 1 rely on that. Where the setup
// itself pushes commands, a test notes the count first and checks the difference.
class TestLibraryEditing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TarnelTestPlugins::ensureLoaded(); }
    void init();
    void cleanup();

    void createClassMakesMissingPackagesInOneStep();
    void createClassInsideTheCallersMacro();
    void duplicatePackageCopiesTheTree();
    void copiesTakeTheSourceAsItWasAsked();
    void noPackageIsCopiedOrMovedIntoItself();
    void moveClassToNewPackage();
    void renameAndRestyle();
    void variablesWithTheirPackages();

private:
    SystemDocumentHandler& handler() { return SystemDocumentHandler::instance(); }
    UndoRedo& stack() { return UndoRedo::instance(); }
    // Refetched by init() for each test and null between tests, because it belongs to the document
    // that the handler holds at that moment.
    Library* _library = nullptr;
};


void TestLibraryEditing::init()
{
    // Commands recorded for the previous document go before that document is replaced, so none of
    // them can be undone against the new one.
    stack().clear();
    handler().setdocument(new SystemDocument());
    // Gives the tests a zero to return to: one of them expects changesCount() to be 0 again after
    // an undo.
    handler().resetChangesCount();
    _library = handler().library();
    // A failure here makes Qt Test skip the test function, so no test runs with a null library.
    QVERIFY(_library != nullptr);
}


void TestLibraryEditing::cleanup()
{
    // Qt Test calls this after a failed test too, so an early return from a QVERIFY leaves no
    // commands or document to the next one.
    stack().clear();
    handler().clearCurrentDocument();
    _library = nullptr;
}


void TestLibraryEditing::createClassMakesMissingPackagesInOneStep()
{
    // Neither A nor A::B exists yet, so the handler has to create A, then A::B, then the class.
    Class* created = handler().createClass(QString(), QStringLiteral("C"), QStringLiteral("A::B"),
                                           SystemDocumentColor::RED, SystemDocumentIcon::ICON_CLASS);
    QVERIFY(created != nullptr);
    QCOMPARE(created->plugin(), ReservedClassType::ORV_CLASS);
    QCOMPARE(created->fullyQualifiedName(), QStringLiteral("A::B::C"));

    // One entry on the stack holds three child commands: two packages and the class. A single undo
    // therefore takes back all of them.
    QCOMPARE(stack().count(), 1);
    QCOMPARE(stack().command(0)->childCount(), 3);
    Package* a = _library->getPackageWithPath(QStringLiteral("A"));
    Package* b = _library->getPackageWithPath(QStringLiteral("A::B"));
    QVERIFY(a != nullptr && b != nullptr);
    QCOMPARE(b->parent(), a);
    // Packages made on the way get grey and the package icon. The red and the class icon asked for
    // belong to the class alone.
    for (Package* package : {a, b})
    {
        QCOMPARE(package->color(), SystemDocumentColor::GREY);
        QCOMPARE(package->icon(), SystemDocumentIcon::ICON_PACKAGE);
        QCOMPARE(package->plugin(), ReservedClassType::ORV_CLASS);
    }
    // Noted before the undo, since the objects are looked up anew after the redo instead of
    // through a, b and created.
    const QStringList uuids{a->uuid(), b->uuid(), created->uuid()};

    stack().undo();
    QVERIFY(!_library->packageExists(QStringLiteral("A")));
    // Path lookups alone could miss an element that lost its package but is still registered by
    // UUID, so each of the three is checked.
    for (const QString& uuid : uuids)
        QVERIFY(!_library->hasPackageOrClassWithUUID(uuid));
    QCOMPARE(handler().changesCount(), 0);

    stack().redo();
    // A redo that made packages with new UUIDs would still satisfy a check by path. Comparing the
    // UUIDs shows that the same identities come back.
    QCOMPARE(_library->getPackageWithPath(QStringLiteral("A"))->uuid(), uuids.at(0));
    QCOMPARE(_library->getPackageWithPath(QStringLiteral("A::B"))->uuid(), uuids.at(1));
    Class* again = _library->getClassWithUUID(uuids.at(2));
    QVERIFY(again != nullptr);
    QCOMPARE(again->fullyQualifiedName(), QStringLiteral("A::B::C"));
    // Red differs from the grey of the packages, so this shows that the redo also replays the
    // attributes of the class.
    QCOMPARE(again->color(), SystemDocumentColor::RED);
}


void TestLibraryEditing::createClassInsideTheCallersMacro()
{
    stack().beginMacro(QStringLiteral("Outer"));
    // The last argument is passed only here, where a macro is already open. The commands for A,
    // A::B and C then go straight into that macro.
    QVERIFY(handler().createClass(QString(), QStringLiteral("A::B::C"), SystemDocumentColor::GREY,
                                  SystemDocumentIcon::ICON_CLASS, true)
            != nullptr);
    stack().endMacro();
    QCOMPARE(stack().count(), 1);
    const QUndoCommand* outer = stack().command(0);
    QCOMPARE(outer->text(), QStringLiteral("Outer"));
    QCOMPARE(outer->childCount(), 3);
    // With a macro of its own, createClass would leave one child under "Outer" with three commands
    // below it. Three childless children show that nothing was nested.
    for (int i = 0; i < outer->childCount(); ++i)
        QCOMPARE(outer->child(i)->childCount(), 0);
}


void TestLibraryEditing::duplicatePackageCopiesTheTree()
{
    // Blue sets this class apart from its grey siblings, so the colour check on Q::C1 further down
    // shows that attributes are copied too.
    Class* c1 = handler().createClass(QString(), QStringLiteral("P::C1"), SystemDocumentColor::BLUE,
                                      SystemDocumentIcon::ICON_CLASS);
    Class* c2 = handler().createClass(QString(), QStringLiteral("P::C2"), SystemDocumentColor::GREY,
                                      SystemDocumentIcon::ICON_CLASS);
    Class* c3 = handler().createClass(QString(), QStringLiteral("P::S::C3"), SystemDocumentColor::GREY,
                                      SystemDocumentIcon::ICON_CLASS);
    QVERIFY(c1 && c2 && c3);
    Package* p = _library->getPackageWithPath(QStringLiteral("P"));
    // The tree has five elements: the packages P and P::S and the classes C1, C2 and C3.
    QStringList sourceUuids{p->uuid(), _library->getPackageWithPath(QStringLiteral("P::S"))->uuid(), c1->uuid(),
                            c2->uuid(), c3->uuid()};
    const int before = stack().count();

    // The copy is placed beside its source under the same parent, with all its content, as a
    // single undo step.
    Package* copy = handler().duplicatePackage(p, QStringLiteral("Q"));
    QVERIFY(copy != nullptr);
    QCOMPARE(stack().count(), before + 1);
    QCOMPARE(stack().undoText(), QStringLiteral("Copy package"));
    QCOMPARE(copy->fullyQualifiedName(), QStringLiteral("Q"));
    QCOMPARE(copy->parent(), p->parent());

    const QStringList copiedPaths{QStringLiteral("Q::C1"), QStringLiteral("Q::C2"), QStringLiteral("Q::S::C3")};
    QStringList copyUuids{copy->uuid(), _library->getPackageWithPath(QStringLiteral("Q::S"))->uuid()};
    for (const QString& path : copiedPaths)
    {
        // Splits at the last separator: "Q::S::C3" gives the package "Q::S" and the name "C3", the
        // two keys of the class lookup.
        const auto packageAndName = PackageOrElement::getPackageAndName(path);
        Class* copied = _library->getClassWithPackageAndName(packageAndName.first, packageAndName.second);
        QVERIFY2(copied != nullptr, qPrintable(path));
        copyUuids.append(copied->uuid());
    }
    QCOMPARE(_library->getClassWithPackageAndName(QStringLiteral("Q"), QStringLiteral("C1"))->color(),
             SystemDocumentColor::BLUE);
    for (const QString& uuid : std::as_const(copyUuids))
        QVERIFY(!sourceUuids.contains(uuid));
    // The set drops duplicates, so equal sizes mean that the five copies have five different
    // UUIDs. The loop above only compared them with the sources.
    QCOMPARE(QSet<QString>(copyUuids.begin(), copyUuids.end()).size(), copyUuids.size());

    stack().undo();
    QVERIFY(!_library->packageExists(QStringLiteral("Q")));
    // The class deepest in the source tree is still registered, so undoing the copy took nothing
    // from P.
    QVERIFY(_library->getClassWithUUID(c3->uuid()) != nullptr);

    // An empty package is one command without a macro.
    Package* empty = handler().createPackage(QString(), QStringLiteral("E"), SystemDocumentColor::GREY,
                                             SystemDocumentIcon::ICON_PACKAGE);
    // Taken after createPackage(), whose push already discarded the undone copy of P. Taken
    // earlier, the count would still include that command.
    const int beforeEmpty = stack().count();
    QVERIFY(handler().duplicatePackage(empty, QStringLiteral("E2")) != nullptr);
    QCOMPARE(stack().count(), beforeEmpty + 1);
    // Commands are numbered from zero, so the count before the call is the index of the command
    // that the call pushed.
    QCOMPARE(stack().command(beforeEmpty)->childCount(), 0);
}


void TestLibraryEditing::copiesTakeTheSourceAsItWasAsked()
{
    Class* source = handler().createClass(QString(), QStringLiteral("P::Pump"), SystemDocumentColor::GREY,
                                          SystemDocumentIcon::ICON_CLASS);
    QVERIFY(source != nullptr);
    source->createIO(IOType::INPUT, QStringLiteral("speed"), IOValueType::DOUBLE, -1);
    source->createIO(IOType::OUTPUT, QStringLiteral("flow"), IOValueType::INTEGER, -1);
    Class* copy = handler().duplicateClass(source, QStringLiteral("Pump2"));
    QVERIFY(copy != nullptr);
    // The undo below takes the copy out of the library, so it is found again by UUID and not
    // through the old pointer.
    const QString copyUuid = copy->uuid();
    // Only a name is given, and the copy lands in the package of its source.
    QCOMPARE(copy->fullyQualifiedName(), QStringLiteral("P::Pump2"));
    QCOMPARE(s_libraryEditingNames(copy->getInputs()), QStringList{QStringLiteral("speed")});
    QCOMPARE(s_libraryEditingNames(copy->getOutputs()), QStringList{QStringLiteral("flow")});

    // A later change of the source does not reach the copy when it is redone.
    stack().undo();
    QVERIFY(_library->getClassWithUUID(copyUuid) == nullptr);
    // This change goes past the undo stack. A pushed command would discard the undone copy and
    // leave redo() with nothing to do.
    source->createIO(IOType::INPUT, QStringLiteral("pressure"), IOValueType::DOUBLE, -1);
    stack().redo();
    copy = _library->getClassWithUUID(copyUuid);
    QVERIFY(copy != nullptr);
    // The source now has the inputs speed and pressure, yet the copy has only speed: the redo uses
    // the state captured when the copy was asked for.
    QCOMPARE(s_libraryEditingNames(copy->getInputs()), QStringList{QStringLiteral("speed")});
}


void TestLibraryEditing::noPackageIsCopiedOrMovedIntoItself()
{
    // Creates P as well as P::S, so P has a descendant to serve as a forbidden target.
    QVERIFY(handler().createPackage(QString(), QStringLiteral("P::S"), SystemDocumentColor::GREY,
                                    SystemDocumentIcon::ICON_PACKAGE)
            != nullptr);
    QVERIFY(handler().createPackage(QString(), QStringLiteral("PX"), SystemDocumentColor::GREY,
                                    SystemDocumentIcon::ICON_PACKAGE)
            != nullptr);
    Package* p = _library->getPackageWithPath(QStringLiteral("P"));
    Package* s = _library->getPackageWithPath(QStringLiteral("P::S"));
    Package* px = _library->getPackageWithPath(QStringLiteral("PX"));
    const int before = stack().count();
    const qint64 changes = handler().changesCount();

    // Each ignoreMessage() covers one message, has to come before the call that logs it, and fails
    // the test if the message never arrives. So every refusal below has its own.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot copy package")));
    QCOMPARE(handler().copyPackageInto(p, s, QStringLiteral("Copy")), nullptr);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot copy package")));
    QCOMPARE(handler().copyPackageInto(p, p, QStringLiteral("Copy")), nullptr);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot move package")));
    // The target P::S::T does not exist yet. The refusal has to come before missing packages are
    // created, which the check on P::S::T below confirms.
    handler().movePackageToPackage(p, QStringLiteral("P::S::T"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot move package")));
    handler().movePackageToPackage(p, QStringLiteral("P"));
    // Four refused calls leave no command, not even an empty macro, and no counted change.
    QCOMPARE(stack().count(), before);
    QCOMPARE(handler().changesCount(), changes);
    QVERIFY(!_library->packageExists(QStringLiteral("P::S::T")));

    // A sibling whose name begins with the source's is no part of it.
    QVERIFY(handler().copyPackageInto(p, px, QStringLiteral("Copy")) != nullptr);
    // The subpackage S came along, so the whole tree was copied. A plain prefix test would have
    // refused this, as "PX" begins with "P".
    QVERIFY(_library->packageExists(QStringLiteral("PX::Copy::S")));
    // Now p itself moves and stands in PX beside its own copy; the same object is used, with a new
    // path.
    handler().movePackageToPackage(p, QStringLiteral("PX"));
    QCOMPARE(p->fullyQualifiedName(), QStringLiteral("PX::P"));
}


void TestLibraryEditing::moveClassToNewPackage()
{
    Class* systemClass = handler().createClass(QString(), QStringLiteral("C"), QString(), SystemDocumentColor::GREY,
                                               SystemDocumentIcon::ICON_CLASS);
    QVERIFY(handler().createPackage(QString(), QStringLiteral("X"), SystemDocumentColor::GREY,
                                    SystemDocumentIcon::ICON_PACKAGE)
            != nullptr);
    const int before = stack().count();

    // X exists and X::Y does not, so the macro has two children: creating X::Y and moving the
    // class.
    handler().moveClassToPackage(systemClass, QStringLiteral("X::Y"));
    QCOMPARE(stack().count(), before + 1);
    QCOMPARE(stack().undoText(), QStringLiteral("Move to new package"));
    QCOMPARE(stack().command(before)->childCount(), 2);
    QCOMPARE(systemClass->fullyQualifiedName(), QStringLiteral("X::Y::C"));

    stack().undo();
    // A move changes the class in place, so the pointer stays usable through undo and redo.
    QCOMPARE(systemClass->fullyQualifiedName(), QStringLiteral("C"));
    // The undo removes only the package that this macro created. X was there before and stays.
    QVERIFY(!_library->packageExists(QStringLiteral("X::Y")));
    QVERIFY(_library->packageExists(QStringLiteral("X")));

    stack().redo();
    // The redo put the class back into X::Y, so this call takes it out of a nested package to the
    // root.
    handler().moveClassToPackage(systemClass, QString());
    QCOMPARE(systemClass->fullyQualifiedName(), QStringLiteral("C"));
}


void TestLibraryEditing::renameAndRestyle()
{
    Class* systemClass = handler().createClass(QString(), QStringLiteral("P::Old"), SystemDocumentColor::GREY,
                                               SystemDocumentIcon::ICON_CLASS);
    Package* package = _library->getPackageWithPath(QStringLiteral("P"));
    const QString uuid = systemClass->uuid();
    // Setup created P and the class. Resetting the count and the stack here lets the checks below
    // start from zero.
    handler().resetChangesCount();
    stack().clear();

    // Unchanged values push nothing and count nothing.
    handler().updatePackageOrClassColor(systemClass, SystemDocumentColor::GREY);
    handler().updateClassName(systemClass, QStringLiteral("Old"));
    handler().updatePackageOrClassDescription(package, package->description());
    QCOMPARE(stack().count(), 0);
    QVERIFY(!handler().hasChanges());

    handler().updateClassName(systemClass, QStringLiteral("New"));
    QCOMPARE(systemClass->name(), QStringLiteral("New"));
    stack().undo();
    QCOMPARE(systemClass->name(), QStringLiteral("Old"));
    // The rename stays applied from here on. It is the one command left beneath the four updates
    // that follow.
    stack().redo();
    QCOMPARE(systemClass->name(), QStringLiteral("New"));
    QCOMPARE(systemClass->uuid(), uuid);

    // A package's restyling finds the package, not a class of the same UUID space.
    handler().updatePackageOrClassColor(package, SystemDocumentColor::RED);
    handler().updatePackageOrClassIcon(package, SystemDocumentIcon::ICON_CLASS);
    handler().updatePackageOrClassVersion(systemClass, QStringLiteral("2.0"));
    handler().updatePackageName(package, QStringLiteral("Q"));
    QCOMPARE(package->color(), SystemDocumentColor::RED);
    QCOMPARE(package->icon(), SystemDocumentIcon::ICON_CLASS);
    QCOMPARE(systemClass->version(), QStringLiteral("2.0"));
    // Only the package was renamed, yet the path of the class follows it.
    QCOMPARE(systemClass->fullyQualifiedName(), QStringLiteral("Q::New"));
    // One undo for each of the four updates above; the earlier rename of the class to "New" is not
    // undone.
    for (int i = 0; i < 4; ++i)
        stack().undo();
    QCOMPARE(package->color(), SystemDocumentColor::GREY);
    QCOMPARE(package->icon(), SystemDocumentIcon::ICON_PACKAGE);
    QCOMPARE(systemClass->version(), QString());
    QCOMPARE(systemClass->fullyQualifiedName(), QStringLiteral("P::New"));
    // Five applied changes less four undone ones leave the rename, which also explains the path
    // P::New.
    QCOMPARE(handler().changesCount(), 1);
}

void TestLibraryEditing::variablesWithTheirPackages()
{
    Variable* variable = handler().createVariable(QStringLiteral("v"), QStringLiteral("V1::V2"));
    QVERIFY(variable != nullptr);
    QCOMPARE(variable->fullyQualifiedName(), QStringLiteral("V1::V2::v"));
    QCOMPARE(stack().count(), 1);
    QCOMPARE(stack().undoText(), QStringLiteral("Create variable package"));
    // The children are the packages V1 and V1::V2 and then the variable, all taken back by one
    // undo.
    QCOMPARE(stack().command(0)->childCount(), 3);
    const QStringList uuids{_library->getVariablePackageWithPath(QStringLiteral("V1"))->uuid(),
                            _library->getVariablePackageWithPath(QStringLiteral("V1::V2"))->uuid(), variable->uuid()};

    stack().undo();
    for (const QString& uuid : uuids)
        QCOMPARE(_library->getPackageOrVariableWithUUID(uuid), nullptr);
    stack().redo();
    QCOMPARE(_library->getVariablePackageWithPath(QStringLiteral("V1"))->uuid(), uuids.at(0));
    QCOMPARE(_library->getVariablePackageWithPath(QStringLiteral("V1::V2"))->uuid(), uuids.at(1));
    // The lookup returns a type common to packages and variables, so the cast is what shows that
    // this UUID names a variable again.
    QVERIFY(qobject_cast<Variable*>(_library->getPackageOrVariableWithUUID(uuids.at(2))) != nullptr);

    // The root package takes a variable without a macro.
    QVERIFY(handler().createVariable(QStringLiteral("top"), QString()) != nullptr);
    QCOMPARE(stack().count(), 2);
    QCOMPARE(stack().command(1)->childCount(), 0);

    // A package that received an element outside its command stays, with a warning.
    VariablePackage* package = handler().createVariablePackage(QStringLiteral("W"), QString());
    QVERIFY(package != nullptr);
    // Built and added through the library itself, so the stack knows nothing of it and the
    // creation of W remains the command to undo next.
    Variable* extra = _library->createVariable(QString());
    extra->setname(QStringLiteral("extra"));
    extra->setpackage(QStringLiteral("W"));
    _library->addVariable(extra);
    // Undoing the creation of W would take away the package that holds "extra". The command is
    // expected to warn and keep W.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to remove package with uuid")));
    stack().undo();
    QCOMPARE(_library->getVariablePackageWithPath(QStringLiteral("W")), package);
    // Redone, the creation finds the package still there and makes no second one.
    stack().redo();
    QCOMPARE(_library->getVariablePackageWithPath(QStringLiteral("W")), package);
    int sameName = 0;
    // Counts among the children of the parent, because a lookup by path returns one match and
    // would hide a second W.
    for (PackageOrElement* child : package->parentPackage()->packagesAndElementsAsReference().toList())
        sameName += (child->name() == QStringLiteral("W")) ? 1 : 0;
    QCOMPARE(sameName, 1);
}

// Q_OBJECT is used in a .cpp file, so the moc output has to be included here, after the class it
// describes.
QTEST_MAIN(TestLibraryEditing)
#include "tst_libraryediting.moc"
