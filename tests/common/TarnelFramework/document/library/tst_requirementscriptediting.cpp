// Undoable editing of requirements, verification scripts and their packages
// through the document handler, and the recording of run reports.

#include <QSignalSpy>
#include <QTest>

#include <TarnelFramework/document/reservedrequirementtype.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/requirement.h>
#include <TarnelFramework/document/library/requirementpackage.h>
#include <TarnelFramework/document/library/script.h>
#include <TarnelFramework/document/library/scriptpackage.h>
#include <TarnelFramework/document/library/scriptreport.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/undoredo/systemdocument/library/requirementcommands.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "tarneltestplugins.h"

namespace {

// Collects the names of the direct children in package order, without descending into
// sub-packages, so a comparison with a list checks both which children exist and where they stand.
QStringList s_requirementScriptEditingNames(const PackageOrElement* package)
{
    QStringList names;
    for (PackageOrElement* child : package->packagesAndElementsAsReference().toList())
        names.append(child->name());
    return names;
}

// Reads the uuids in the order of the model. Derivation links are compared by uuid and not by
// pointer, because a uuid can still be compared after an undo or redo has replaced the object
// behind it.
QStringList s_requirementScriptEditingUuids(ZqCustomItemListModel<Requirement>& requirements)
{
    QStringList uuids;
    for (Requirement* requirement : requirements.toList())
        uuids.append(requirement->uuid());
    return uuids;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init() before and cleanup()
// after each test function. The handler and the undo stack are singletons, so whatever a test
// leaves in them would reach the next one if these two did not reset it.
class TestRequirementScriptEditing : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, ahead of the first init(), so the plugins are loaded before any document is made.
    void initTestCase() { TarnelTestPlugins::ensureLoaded(); }
    void init();
    void cleanup();

    void createRequirementMakesMissingPackagesInOneStep();
    void copyRequirementKeepsItsLinks();
    void copyRequirementPackageCopiesTheTree();
    void deleteRequirementPackageInOneStep();
    void deleteRequirementRestoresPlaceAndLinks();
    void derivationAndScriptLinks();
    void moveRenameAndDescribeRequirements();

    void createEmptyScriptLeavesItsPackages();
    void copyScriptsAndScriptPackages();
    void noPackageIsCopiedOrMovedIntoItself();
    void moveScriptToNewPackage();
    void updateScriptTexts();
    void reportsAreRecordedOutsideTheUndoStack();

private:
    SystemDocumentHandler& handler() { return SystemDocumentHandler::instance(); }
    UndoRedo& stack() { return UndoRedo::instance(); }
    // Finds a requirement by name alone, whatever its package. The tests use it to fetch a fresh
    // pointer after an undo or redo.
    Requirement* requirement(const QString& name) { return _library->getRequirementWithName(name); }
    RequirementPackage* requirementPackage(const QString& path) { return _library->getRequirementPackageWithPath(path); }
    // The handler returns the uuid of the new script, which is turned into a pointer here. With
    // the default empty path the script lands in the root package, so its qualified name is just
    // its name.
    Script* newScript(const QString& name, const QString& packagePath = QString())
    {
        return _library->getScript(handler().createEmptyScript(name, packagePath));
    }

    // Borrowed from the handler's current document: set by init() and valid until cleanup() closes
    // that document.
    Library* _library = nullptr;
};


void TestRequirementScriptEditing::init()
{
    // The stack goes first, so that no command made for an earlier document is left when the new
    // one is installed.
    stack().clear();
    handler().setdocument(new SystemDocument());
    // Comes after the document is set, so that the change count of each test starts from zero.
    handler().resetChangesCount();
    _library = handler().library();
    // A failure here makes Qt Test skip the test function, which would otherwise dereference a
    // null library.
    QVERIFY(_library != nullptr);
}


void TestRequirementScriptEditing::cleanup()
{
    // Qt Test calls cleanup() after a failed test too, so a test that returns early at a QVERIFY
    // does not need to tidy up. The commands are dropped before the document they work on.
    stack().clear();
    handler().clearCurrentDocument();
    _library = nullptr;
}


// Creating a requirement in a path that exists only in part must give one undo step holding both
// the missing package and the requirement, while the part that existed stays out of that step.
void TestRequirementScriptEditing::createRequirementMakesMissingPackagesInOneStep()
{
    QVERIFY(handler().createRequirementPackage(QString(), QStringLiteral("A"), QString()) != nullptr);
    // The count before an edit is also the index at which the next command lands, so
    // command(before) below is the one just pushed. This holds as long as no undone commands are
    // waiting on the stack.
    const int before = stack().count();

    Requirement* created = handler().createRequirement(QString(), QStringLiteral("R"), QStringLiteral("A::B"));
    QVERIFY(created != nullptr);
    QCOMPARE(created->fullyQualifiedName(), QStringLiteral("A::B::R"));
    QCOMPARE(stack().count(), before + 1);
    QCOMPARE(stack().undoText(), QStringLiteral("Create requirement package"));
    // A exists already, so the macro holds two children: one for package B and one for requirement
    // R. Had A been created again, there would be three.
    QCOMPARE(stack().command(before)->childCount(), 2);
    RequirementPackage* b = requirementPackage(QStringLiteral("A::B"));
    QVERIFY(b != nullptr);
    // The package made on the way gets the same reserved plugin as the requirement it was made
    // for.
    QCOMPARE(b->plugin(), ReservedRequirementType::ORV_REQUIREMENT);
    QCOMPARE(created->plugin(), ReservedRequirementType::ORV_REQUIREMENT);
    // The uuids are kept as strings because the pointers must not be used once undo has removed
    // the objects.
    const QString packageUuid = b->uuid();
    const QString requirementUuid = created->uuid();

    stack().undo();
    QCOMPARE(requirementPackage(QStringLiteral("A::B")), nullptr);
    QCOMPARE(_library->getPackageOrRequirementWithUUID(requirementUuid), nullptr);
    // A was created by its own earlier command, so undoing the macro must not take it away.
    QVERIFY(requirementPackage(QStringLiteral("A")) != nullptr);

    stack().redo();
    // Redo has to bring back the same uuids and not draw new ones, since other objects and
    // commands find these elements by uuid.
    QCOMPARE(requirementPackage(QStringLiteral("A::B"))->uuid(), packageUuid);
    QCOMPARE(requirement(QStringLiteral("R"))->uuid(), requirementUuid);

    // An empty path puts the element at the end of the root package, without a macro.
    Requirement* top = handler().createRequirement(QString(), QStringLiteral("Top"), QString());
    QVERIFY(top != nullptr);
    // No children means a plain command and not a macro: there was no package to create along with
    // it.
    QCOMPARE(stack().command(stack().count() - 1)->childCount(), 0);
    RequirementPackage* root = _library->requirementRootPackage();
    QCOMPARE(root->packagesAndElementsAsReference().toList().last(), top);
    QCOMPARE(top->indexInParentPackage(), root->packagesAndElementsAsReference().count() - 1);
}


// A copy takes over the derivation links in both directions as well as the scripts, and all of it
// is undone in one step.
void TestRequirementScriptEditing::copyRequirementKeepsItsLinks()
{
    Requirement* r1 = handler().createRequirement(QString(), QStringLiteral("R1"), QString());
    Requirement* source = handler().createRequirement(QString(), QStringLiteral("Src"), QStringLiteral("P"));
    Requirement* r2 = handler().createRequirement(QString(), QStringLiteral("R2"), QString());
    Script* script = newScript(QStringLiteral("S"));
    QVERIFY(r1 && source && r2 && script);
    // The first argument is the derived requirement and the second its origin, so these two calls
    // build the chain R1 to Src to R2, with Src in the middle having a link on either side.
    handler().addDerivedFromRequirement(source, r1);
    handler().addDerivedFromRequirement(r2, source);
    handler().addScriptInRequirement(source, script);
    // Descriptions are rich text, as the editor writes them.
    handler().updatePackageOrRequirementDescription(source, TarnelUtils::ensureHtmlDescription(QStringLiteral("hold")));

    // The source lies in P and the copy goes to the root, so the qualified name checked below
    // shows that the target package was used and not the source's own.
    Requirement* copy = handler().copyRequirementInto(source, _library->requirementRootPackage(),
                                                      QStringLiteral("Copy"));
    QVERIFY(copy != nullptr);
    QVERIFY(copy->uuid() != source->uuid());
    QCOMPARE(copy->fullyQualifiedName(), QStringLiteral("Copy"));
    QCOMPARE(copy->description(), source->description());
    QCOMPARE(s_requirementScriptEditingUuids(copy->derivedFromAsReference()), QStringList{r1->uuid()});
    // The copy is added to R2 as a second origin, behind the source. R2 itself is changed by the
    // copying, which is why undo has to restore it too.
    QCOMPARE(s_requirementScriptEditingUuids(r2->derivedFromAsReference()),
             (QStringList{source->uuid(), copy->uuid()}));
    QVERIFY(copy->hasScript(script));
    const QString copyUuid = copy->uuid();

    stack().undo();
    QCOMPARE(_library->getPackageOrRequirementWithUUID(copyUuid), nullptr);
    // If undo removed just the copy, R2 would still refer to a requirement that is gone. The next
    // line checks the opposite direction, where R1 must list the source alone.
    QCOMPARE(s_requirementScriptEditingUuids(r2->derivedFromAsReference()), QStringList{source->uuid()});
    QCOMPARE(s_requirementScriptEditingUuids(r1->derivedIntoAsReference()), QStringList{source->uuid()});

    stack().redo();
    // The old pointer is not used again, as the copy was taken out of the library by the undo. It
    // is looked up by name, and its uuid must be the earlier one.
    copy = requirement(QStringLiteral("Copy"));
    QVERIFY(copy != nullptr);
    QCOMPARE(copy->uuid(), copyUuid);
    QCOMPARE(s_requirementScriptEditingUuids(r2->derivedFromAsReference()), (QStringList{source->uuid(), copyUuid}));
    QVERIFY(copy->hasScript(script));
}


// Duplicating a package copies its requirements and sub-packages at every level shown here, places
// the result beside the original and counts as one undo step.
void TestRequirementScriptEditing::copyRequirementPackageCopiesTheTree()
{
    // Package P does not exist yet and is made by this call. The tree becomes P with Req and Sub,
    // and Sub with Deep.
    QVERIFY(handler().createRequirement(QString(), QStringLiteral("Req"), QStringLiteral("P")) != nullptr);
    QVERIFY(handler().createRequirementPackage(QString(), QStringLiteral("Sub"), QStringLiteral("P")) != nullptr);
    QVERIFY(handler().createRequirement(QString(), QStringLiteral("Deep"), QStringLiteral("P::Sub")) != nullptr);
    RequirementPackage* p = requirementPackage(QStringLiteral("P"));
    const int before = stack().count();

    RequirementPackage* copy = handler().duplicateRequirementPackage(p, QStringLiteral("P2"));
    QVERIFY(copy != nullptr);
    QCOMPARE(stack().count(), before + 1);
    QCOMPARE(stack().undoText(), QStringLiteral("Copy requirement package"));
    QCOMPARE(copy->parentPackage(), p->parentPackage());
    // Requirement names are unique in the library: copies get numbered names, packages keep theirs.
    const QStringList copiedNames = s_requirementScriptEditingNames(copy);
    // Two children in the order of the original: the requirement first, then the sub-package.
    QCOMPARE(copiedNames.size(), 2);
    QVERIFY(copiedNames.at(0) != QStringLiteral("Req"));
    QVERIFY(copiedNames.at(0).startsWith(QStringLiteral("Req")));
    QCOMPARE(copiedNames.at(1), QStringLiteral("Sub"));
    RequirementPackage* copiedSub = requirementPackage(QStringLiteral("P2::Sub"));
    QVERIFY(copiedSub != nullptr);
    // Deep was copied as well. Just the number is checked, because the copy of Deep has a name of
    // its own.
    QCOMPARE(s_requirementScriptEditingNames(copiedSub).size(), 1);
    QVERIFY(copiedSub->uuid() != requirementPackage(QStringLiteral("P::Sub"))->uuid());

    stack().undo();
    QCOMPARE(requirementPackage(QStringLiteral("P2")), nullptr);
    // The original keeps its children and their order, so the copying did not move anything out of
    // it.
    QCOMPARE(s_requirementScriptEditingNames(p), (QStringList{QStringLiteral("Req"), QStringLiteral("Sub")}));

    // An empty package is one command without a macro.
    RequirementPackage* empty = handler().createRequirementPackage(QString(), QStringLiteral("E"), QString());
    const int beforeEmpty = stack().count();
    QVERIFY(handler().duplicateRequirementPackage(empty, QStringLiteral("E2")) != nullptr);
    QCOMPARE(stack().count(), beforeEmpty + 1);
    QCOMPARE(stack().command(beforeEmpty)->childCount(), 0);
}


// Deleting a package removes its requirements and the links that reach them from outside, and a
// single undo brings back the contents, order, uuids and links.
void TestRequirementScriptEditing::deleteRequirementPackageInOneStep()
{
    Requirement* first = handler().createRequirement(QString(), QStringLiteral("First"), QStringLiteral("D"));
    Requirement* second = handler().createRequirement(QString(), QStringLiteral("Second"), QStringLiteral("D"));
    Requirement* outside = handler().createRequirement(QString(), QStringLiteral("Outside"), QString());
    // Two kinds of link are set up: Outside to Second crosses the border of the package, while
    // Second to First lies wholly within it. Both must survive deletion and undo.
    handler().addDerivedFromRequirement(outside, second);
    handler().addDerivedFromRequirement(second, first);
    RequirementPackage* d = requirementPackage(QStringLiteral("D"));
    // The order matters for the checks after the undo: 0 is the package, 1 is First and 2 is
    // Second.
    const QStringList uuids{d->uuid(), first->uuid(), second->uuid()};
    const qsizetype index = d->indexInParentPackage();
    const int before = stack().count();

    handler().deleteRequirementPackage(d);
    QCOMPARE(stack().count(), before + 1);
    QCOMPARE(stack().undoText(), QStringLiteral("Delete package"));
    const QUndoCommand* macro = stack().command(before);
    // One command for each of the two requirements and a last one for the package. QUndoCommand
    // undoes its children in reverse, so the package is back before the requirements that have to
    // be put into it.
    QCOMPARE(macro->childCount(), 3);
    QVERIFY(dynamic_cast<const DeleteRequirementCommand*>(macro->child(0)) != nullptr);
    QVERIFY(dynamic_cast<const DeleteRequirementCommand*>(macro->child(1)) != nullptr);
    QVERIFY(dynamic_cast<const DeleteRequirementPackageCommand*>(macro->child(2)) != nullptr);
    for (const QString& uuid : uuids)
        QCOMPARE(_library->getPackageOrRequirementWithUUID(uuid), nullptr);
    // Outside remains in the library but must not keep a link to the deleted Second.
    QVERIFY(outside->derivedFromAsReference().isEmpty());

    stack().undo();
    // All three pointers are fetched anew, since the objects they pointed to were deleted from the
    // library.
    d = requirementPackage(QStringLiteral("D"));
    QVERIFY(d != nullptr);
    QCOMPARE(d->uuid(), uuids.at(0));
    // The package returns to its former index and is not simply appended to its parent.
    QCOMPARE(d->indexInParentPackage(), index);
    QCOMPARE(s_requirementScriptEditingNames(d), (QStringList{QStringLiteral("First"), QStringLiteral("Second")}));
    first = requirement(QStringLiteral("First"));
    second = requirement(QStringLiteral("Second"));
    QCOMPARE(first->uuid(), uuids.at(1));
    QCOMPARE(second->uuid(), uuids.at(2));
    // The link within the package needs both ends restored first. It also shows that the link was
    // recorded although Second and First were deleted by different commands.
    QCOMPARE(s_requirementScriptEditingUuids(second->derivedFromAsReference()), QStringList{first->uuid()});
    QCOMPARE(s_requirementScriptEditingUuids(outside->derivedFromAsReference()), QStringList{second->uuid()});

    // An empty package is one command and no macro; the root is never deleted.
    RequirementPackage* empty = handler().createRequirementPackage(QString(), QStringLiteral("E"), QString());
    const int beforeEmpty = stack().count();
    handler().deleteRequirementPackage(empty);
    QCOMPARE(stack().count(), beforeEmpty + 1);
    QCOMPARE(stack().command(beforeEmpty)->childCount(), 0);
    // The expected message has to be announced before the call that emits it. Qt Test fails the
    // test if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot delete the root requirement")));
    handler().deleteRequirementPackage(_library->requirementRootPackage());
    QCOMPARE(stack().count(), beforeEmpty + 1);

    SystemDocumentHandler::CanDeleteRequirementPackageFlags reasons;
    QVERIFY(!handler().canDeleteRequirementPackage(_library->requirementRootPackage(), &reasons));
    QCOMPARE(reasons, SystemDocumentHandler::CanDeleteRequirementPackageFlag::IsRootPackage);
    // The flags are preset so that the check below can tell an untouched argument from a cleared
    // one: when deletion is allowed, the call leaves the flags as they were.
    reasons = SystemDocumentHandler::CanDeleteRequirementPackageFlags(0x40);
    QVERIFY(handler().canDeleteRequirementPackage(d, &reasons));
    QCOMPARE(reasons, SystemDocumentHandler::CanDeleteRequirementPackageFlags(0x40));
}


// A requirement in the middle of both its package and a derivation chain is deleted, so that undo
// has to restore a position, links on both sides and a script link.
void TestRequirementScriptEditing::deleteRequirementRestoresPlaceAndLinks()
{
    Requirement* origin = handler().createRequirement(QString(), QStringLiteral("Origin"), QStringLiteral("P"));
    Requirement* middle = handler().createRequirement(QString(), QStringLiteral("Middle"), QStringLiteral("P"));
    Requirement* last = handler().createRequirement(QString(), QStringLiteral("Last"), QStringLiteral("P"));
    Script* script = newScript(QStringLiteral("Check"));
    handler().addDerivedFromRequirement(middle, origin);
    handler().addDerivedFromRequirement(last, middle);
    handler().addScriptInRequirement(middle, script);
    const QString uuid = middle->uuid();
    const int before = stack().count();

    handler().deleteRequirement(middle);
    QCOMPARE(stack().count(), before + 1);
    QCOMPARE(stack().undoText(), QStringLiteral("Delete requirement"));
    // The macro has a single child although three links disappear with the requirement: the links
    // are not separate commands, so undoing that child has to restore them.
    QCOMPARE(stack().command(before)->childCount(), 1);
    QVERIFY(last->derivedFromAsReference().isEmpty());
    QVERIFY(origin->derivedIntoAsReference().isEmpty());
    // The script was merely linked to the requirement and outlives it.
    QVERIFY(_library->getScript(script->uuid()) != nullptr);

    stack().undo();
    middle = requirement(QStringLiteral("Middle"));
    QVERIFY(middle != nullptr);
    QCOMPARE(middle->uuid(), uuid);
    // Index 1 lies between Origin at 0 and Last at 2. A requirement that was just appended would
    // come back at 2.
    QCOMPARE(middle->indexInParentPackage(), 1);
    QCOMPARE(s_requirementScriptEditingNames(requirementPackage(QStringLiteral("P"))),
             (QStringList{QStringLiteral("Origin"), QStringLiteral("Middle"), QStringLiteral("Last")}));
    QCOMPARE(s_requirementScriptEditingUuids(middle->derivedFromAsReference()), QStringList{origin->uuid()});
    // The link is held by Last, which was never deleted, so undo has to change this other
    // requirement as well.
    QCOMPARE(s_requirementScriptEditingUuids(last->derivedFromAsReference()), QStringList{uuid});
    QVERIFY(middle->hasScript(script));
}


// Edits of links that change nothing must not reach the undo stack, and real ones must keep both
// directions of a derivation in step through undo and redo.
void TestRequirementScriptEditing::derivationAndScriptLinks()
{
    Requirement* a = handler().createRequirement(QString(), QStringLiteral("A"), QString());
    Requirement* b = handler().createRequirement(QString(), QStringLiteral("B"), QString());
    Requirement* c = handler().createRequirement(QString(), QStringLiteral("C"), QString());
    Script* script = newScript(QStringLiteral("S"));
    // Builds the chain A to B to C, in which C is derived from B and B from A.
    handler().addDerivedFromRequirement(b, a);
    handler().addDerivedFromRequirement(c, b);
    handler().addScriptInRequirement(a, script);
    const int before = stack().count();
    const qint64 changes = handler().changesCount();

    // Links that exist already, or do not exist for a removal, push nothing; nor do
    // a requirement derived from itself and a link that would close a cycle.
    handler().addDerivedFromRequirement(b, a);
    // The direction counts: B is derived from A, but A is not derived from B, so there is nothing
    // to remove here.
    handler().removeDerivedFromRequirement(a, b);
    handler().addScriptInRequirement(a, script);
    handler().removeScriptInRequirement(b, script);
    // One announced message covers one warning, so the same pattern is announced again for the
    // second refused link.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("derivation would make a cycle")));
    handler().addDerivedFromRequirement(a, a);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("derivation would make a cycle")));
    // C already leads back to A by way of B, so deriving A from C would close the circle A, B, C,
    // A. The check therefore has to follow the whole chain and not just the direct origins.
    handler().addDerivedFromRequirement(a, c);
    QCOMPARE(stack().count(), before);
    // The change count is checked besides the stack, because some edits count as a change without
    // pushing a command.
    QCOMPARE(handler().changesCount(), changes);
    QVERIFY(a->derivedFromAsReference().isEmpty());

    handler().removeDerivedFromRequirement(c, b);
    handler().removeScriptInRequirement(a, script);
    QVERIFY(c->derivedFromAsReference().isEmpty());
    QVERIFY(b->derivedIntoAsReference().isEmpty());
    QVERIFY(!a->hasScript(script));
    // Two removals were made, so two undos are needed: the first restores the script link, the
    // second the derivation.
    stack().undo();
    stack().undo();
    QCOMPARE(s_requirementScriptEditingUuids(c->derivedFromAsReference()), QStringList{b->uuid()});
    QCOMPARE(s_requirementScriptEditingUuids(b->derivedIntoAsReference()), QStringList{c->uuid()});
    QVERIFY(a->hasScript(script));
    // Redo repeats the older of the two removals, the derivation, so C loses its origin again
    // while the script stays linked.
    stack().redo();
    QVERIFY(c->derivedFromAsReference().isEmpty());

    // A link whose requirement is gone only warns.
    handler().addDerivedFromRequirement(c, a);
    // The undone command that links C to A stays on the stack and can be redone. C is then removed
    // directly through the library, with no command of its own, so the redo finds its requirement
    // missing.
    stack().undo();
    // Read before the removal, after which the pointer must not be used.
    const QString cUuid = c->uuid();
    _library->removeRequirement(cUuid);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Requirement \"%1\" does not exist in library")
                                                              .arg(cUuid)));
    stack().redo();
    // The link has two ends, and the surviving one must not be changed by half: A lists B alone
    // and nothing for the missing C.
    QCOMPARE(s_requirementScriptEditingUuids(a->derivedIntoAsReference()), QStringList{b->uuid()});
}


// Moves, renames and new descriptions push a command if they change something, and undo puts a
// moved requirement back at its old index.
void TestRequirementScriptEditing::moveRenameAndDescribeRequirements()
{
    Requirement* r = handler().createRequirement(QString(), QStringLiteral("R"), QStringLiteral("X"));
    QVERIFY(handler().createRequirement(QString(), QStringLiteral("Y1"), QStringLiteral("Y")) != nullptr);
    QVERIFY(handler().createRequirement(QString(), QStringLiteral("Y2"), QStringLiteral("Y")) != nullptr);
    QVERIFY(handler().createRequirementPackage(QString(), QStringLiteral("Inner"), QStringLiteral("X")) != nullptr);
    RequirementPackage* x = requirementPackage(QStringLiteral("X"));
    const int before = stack().count();

    // Its own place, a package into itself and the same texts push nothing.
    handler().movePackageOrRequirementToPackage(r, QStringLiteral("X"), r->indexInParentPackage());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot move requirement package")));
    // Inner lies inside X, so the move would hang the package below itself. It is refused with a
    // warning.
    handler().movePackageOrRequirementToPackage(x, QStringLiteral("X::Inner"), 0);
    handler().updatePackageOrRequirementName(r, QStringLiteral("R"));
    handler().updatePackageOrRequirementDescription(r, r->description());
    QCOMPARE(stack().count(), before);

    // Index 1 puts R between Y1 and Y2, which shows that the index is used and R is not just
    // appended.
    handler().movePackageOrRequirementToPackage(r, QStringLiteral("Y"), 1);
    QCOMPARE(s_requirementScriptEditingNames(requirementPackage(QStringLiteral("Y"))),
             (QStringList{QStringLiteral("Y1"), QStringLiteral("R"), QStringLiteral("Y2")}));
    stack().undo();
    // R returns to index 0, in front of Inner.
    QCOMPARE(s_requirementScriptEditingNames(x), (QStringList{QStringLiteral("R"), QStringLiteral("Inner")}));

    handler().updatePackageOrRequirementName(r, QStringLiteral("Renamed"));
    // The same method serves packages and requirements; here it is given a package.
    handler().updatePackageOrRequirementDescription(x, QStringLiteral("<p>about X</p>"));
    QCOMPARE(r->name(), QStringLiteral("Renamed"));
    QCOMPARE(x->description(), QStringLiteral("<p>about X</p>"));
    // The undos run backwards: the description of X first, then the name of R. The single redo
    // that follows therefore brings back the name alone.
    stack().undo();
    stack().undo();
    QCOMPARE(r->name(), QStringLiteral("R"));
    QCOMPARE(x->description(), QString());
    stack().redo();
    QCOMPARE(r->name(), QStringLiteral("Renamed"));
}


// Packages that are made because a script's path is missing are not part of the undo step. They
// stay after an undo, and the document then has changes although its change count is zero.
void TestRequirementScriptEditing::createEmptyScriptLeavesItsPackages()
{
    // Undoing edits that made no package on the way gives a document without changes.
    QVERIFY(!handler().createScriptPackage(QStringLiteral("Existing")).isEmpty());
    QVERIFY(!handler().createScriptPackage(QStringLiteral("Other")).isEmpty());
    // Makes the two packages part of the starting state, so that the three undos below lead back
    // to exactly this point.
    stack().clear();
    handler().resetChangesCount();
    const QString inExisting = handler().createEmptyScript(QStringLiteral("Here"), QStringLiteral("Existing"));
    QVERIFY(!inExisting.isEmpty());
    ScriptPackage* existing = _library->getScriptPackageWithPath(QStringLiteral("Existing"));
    // An empty path means the root package. This leaves Existing empty before it is moved itself.
    handler().moveScriptToScriptPackage(_library->getScript(inExisting), QString());
    handler().moveScriptPackageToScriptPackage(existing, QStringLiteral("Other"));
    QCOMPARE(existing->fullyQualifiedName(), QStringLiteral("Other::Existing"));
    stack().undo();
    stack().undo();
    stack().undo();
    // Three edits and three undos, with no package made along the way, so nothing is left that
    // differs from the starting state.
    QVERIFY(!handler().hasChanges());
    // A package moved into a path that did not exist leaves that path's packages behind.
    handler().moveScriptPackageToScriptPackage(existing, QStringLiteral("M1::M2"));
    QCOMPARE(existing->fullyQualifiedName(), QStringLiteral("M1::M2::Existing"));
    stack().undo();
    // The package is back in its place, yet M1 and M2 remain, and that alone is enough for
    // hasChanges() below to hold.
    QCOMPARE(existing->fullyQualifiedName(), QStringLiteral("Existing"));
    QVERIFY(_library->getScriptPackageWithPath(QStringLiteral("M1::M2")) != nullptr);
    QVERIFY(handler().hasChanges());
    stack().clear();
    handler().resetChangesCount();

    const QString uuid = handler().createEmptyScript(QStringLiteral("Check"), QStringLiteral("P1::P2"));
    QVERIFY(!uuid.isEmpty());
    Script* script = _library->getScript(uuid);
    QVERIFY(script != nullptr);
    QCOMPARE(script->fullyQualifiedName(), QStringLiteral("P1::P2::Check"));
    QCOMPARE(script->code(), Script::generateExampleCode(QStringLiteral("Check")));
    // Making P1 and P2 neither pushes a command nor adds to the change count, so both numbers are
    // 1 and not 3.
    QCOMPARE(stack().count(), 1);
    QCOMPARE(handler().changesCount(), 1);

    stack().undo();
    QCOMPARE(_library->getScript(uuid), nullptr);
    QVERIFY(_library->getScriptPackageWithPath(QStringLiteral("P1::P2")) != nullptr);
    // Back at the start of the history, the packages left make the document differ from its file.
    QCOMPARE(handler().changesCount(), 0);
    QVERIFY(handler().hasChanges());
    stack().redo();
    // The script comes back under its old uuid, in the packages that the undo had left in place.
    QCOMPARE(_library->getScript(uuid)->fullyQualifiedName(), QStringLiteral("P1::P2::Check"));

    // A package that received a script in the meantime stays when its creation is undone.
    const QString packageUuid = handler().createScriptPackage(QStringLiteral("Q1::Q2"));
    QVERIFY(!packageUuid.isEmpty());
    QCOMPARE(_library->getScriptPackageWithUUID(packageUuid)->fullyQualifiedName(), QStringLiteral("Q1::Q2"));
    // This script is added through the library and not the handler, so the stack knows nothing of
    // it and the next undo is the one for the package. Its package is set before it is added.
    Script* extra = _library->createScript(QString(), QStringLiteral("extra"), QString());
    extra->setpackage(QStringLiteral("Q1::Q2"));
    _library->addScript(extra);
    stack().undo();
    // Removing Q2 now would take the extra script with it, so the undo leaves the package in
    // place.
    QVERIFY(_library->getScriptPackageWithUUID(packageUuid) != nullptr);
    // Redone, the creation finds its package still there and makes no second one.
    stack().redo();
    ScriptPackage* q1 = _library->getScriptPackageWithPath(QStringLiteral("Q1"));
    QCOMPARE(s_requirementScriptEditingNames(q1), QStringList{QStringLiteral("Q2")});
    // The opposite case: this package is still empty when its creation is undone, so it does go
    // away.
    const QString emptyUuid = handler().createScriptPackage(QStringLiteral("Lone"), QString());
    stack().undo();
    QCOMPARE(_library->getScriptPackageWithUUID(emptyUuid), nullptr);
}


// Copies of scripts take the code but not the reports, and copying a package copies its
// sub-packages as nested macros within one undo step.
void TestRequirementScriptEditing::copyScriptsAndScriptPackages()
{
    Script* source = newScript(QStringLiteral("S1"), QStringLiteral("P"));
    QVERIFY(source != nullptr);
    handler().updateScriptCode(source, QStringLiteral("check something\n"));
    // Gives the source a report, without which the check that the copy has none would prove
    // nothing.
    handler().createScriptReport(source, QDateTime::currentDateTime(), QStringLiteral("ran\n"));
    QVERIFY(newScript(QStringLiteral("S2"), QStringLiteral("P::Sub")) != nullptr);
    ScriptPackage* p = _library->getScriptPackageWithPath(QStringLiteral("P"));

    Script* copy = handler().duplicateScript(source, QStringLiteral("S1 copy"));
    QVERIFY(copy != nullptr);
    QVERIFY(copy->uuid() != source->uuid());
    // The copy stays in the package of its source; only the name differs.
    QCOMPARE(copy->fullyQualifiedName(), QStringLiteral("P::S1 copy"));
    QCOMPARE(copy->code(), source->code());
    QVERIFY(copy->reportsAsReference().isEmpty());
    const QString copyUuid = copy->uuid();
    stack().undo();
    QCOMPARE(_library->getScript(copyUuid), nullptr);
    stack().redo();
    QCOMPARE(_library->getScript(copyUuid)->name(), QStringLiteral("S1 copy"));
    stack().undo();

    // Here index() is needed and not count(): three commands are done and the duplicate is undone,
    // so the index is 3 but the count is 4. The next push drops the undone command and lands at 3,
    // which makes the count 4 again, or before + 1.
    const int before = stack().index();
    ScriptPackage* packageCopy = handler().duplicateScriptPackage(p, QStringLiteral("P2"));
    QVERIFY(packageCopy != nullptr);
    QCOMPARE(stack().count(), before + 1);
    QCOMPARE(stack().undoText(), QStringLiteral("Copy script package"));
    // The sub-package's copy is a macro of its own inside the outer one.
    const QUndoCommand* macro = stack().command(before);
    // The three children stand for P2 itself, its script S1 and the nested macro for Sub. The two
    // children of the nested macro stand for Sub and its script S2.
    QCOMPARE(macro->childCount(), 3);
    QCOMPARE(macro->child(2)->childCount(), 2);
    // The scripts keep their names, unlike copied requirements, so S1 now exists in both P and P2.
    QCOMPARE(s_requirementScriptEditingNames(packageCopy), (QStringList{QStringLiteral("S1"), QStringLiteral("Sub")}));
    QVERIFY(_library->getScriptWithPackageAndName(QStringLiteral("P2::Sub"), QStringLiteral("S2")) != nullptr);

    stack().undo();
    QCOMPARE(_library->getScriptPackageWithPath(QStringLiteral("P2")), nullptr);
    // S1 and S2 are left. The single copy made earlier had already been undone.
    QCOMPARE(_library->scriptsAsReference().count(), 2);
}


void TestRequirementScriptEditing::noPackageIsCopiedOrMovedIntoItself()
{
    // The same refusal for requirement and script packages: a warning and no undo step.
    QVERIFY(handler().createRequirementPackage(QString(), QStringLiteral("RS"), QStringLiteral("RP")) != nullptr);
    QVERIFY(!handler().createScriptPackage(QStringLiteral("SP::SS")).isEmpty());
    RequirementPackage* rp = requirementPackage(QStringLiteral("RP"));
    RequirementPackage* rs = requirementPackage(QStringLiteral("RP::RS"));
    ScriptPackage* sp = _library->getScriptPackageWithPath(QStringLiteral("SP"));
    ScriptPackage* ss = _library->getScriptPackageWithPath(QStringLiteral("SP::SS"));
    QVERIFY(rp && rs && sp && ss);
    const int before = stack().count();
    const qint64 changes = handler().changesCount();

    const QRegularExpression refusal(QStringLiteral("^Cannot (copy|move) (requirement|script) package"));
    // One announced message for each refused call below: four copies and three moves. A missing
    // warning fails the test just as an unexpected result would.
    for (int i = 0; i < 7; ++i)
        QTest::ignoreMessage(QtWarningMsg, refusal);
    // The target is first a child of the package and then the package itself. Both have to be
    // refused, as the copy would become part of what is being copied.
    QCOMPARE(handler().copyRequirementPackageInto(rp, rs, QStringLiteral("C")), nullptr);
    QCOMPARE(handler().copyRequirementPackageInto(rp, rp, QStringLiteral("C")), nullptr);
    QCOMPARE(handler().copyScriptPackageInto(sp, ss, QStringLiteral("C")), nullptr);
    QCOMPARE(handler().copyScriptPackageInto(sp, sp, QStringLiteral("C")), nullptr);
    // T does not exist, so this move would normally create it first. The refusal has to come
    // before that, which the lookup of this path at the end of the block checks.
    handler().movePackageOrRequirementToPackage(rp, QStringLiteral("RP::RS::T"), 0);
    handler().moveScriptPackageToScriptPackage(sp, QStringLiteral("SP::SS"));
    handler().moveScriptPackageToScriptPackage(sp, QStringLiteral("SP"));
    QCOMPARE(stack().count(), before);
    QCOMPARE(handler().changesCount(), changes);
    QCOMPARE(requirementPackage(QStringLiteral("RP::RS::T")), nullptr);

    // Moving a script package to its current place still pushes a command, which does nothing.
    handler().moveScriptPackageToScriptPackage(ss, QStringLiteral("SP"));
    // This differs from requirements, where a move to the same place pushes nothing. Code that
    // counts undo steps must not treat the two alike.
    QCOMPARE(stack().count(), before + 1);
    QCOMPARE(ss->fullyQualifiedName(), QStringLiteral("SP::SS"));
    handler().moveScriptPackageToScriptPackage(ss, QString());
    QCOMPARE(ss->fullyQualifiedName(), QStringLiteral("SS"));
    // Undoes the move to the root alone. The command that did nothing is still on the stack below
    // it.
    stack().undo();
    QCOMPARE(ss->fullyQualifiedName(), QStringLiteral("SP::SS"));
}


// Moving a script into a missing package makes the package within the same undo step, so undo
// removes it again. This is unlike creating a script or moving a package, where such packages
// stay.
void TestRequirementScriptEditing::moveScriptToNewPackage()
{
    Script* script = newScript(QStringLiteral("S"));
    QVERIFY(!handler().createScriptPackage(QStringLiteral("X")).isEmpty());
    const int before = stack().count();

    handler().moveScriptToScriptPackage(script, QStringLiteral("X::Y"));
    QCOMPARE(stack().count(), before + 1);
    QCOMPARE(stack().undoText(), QStringLiteral("Move to new script package"));
    // X exists, so the two children are the creation of Y and the move of the script.
    QCOMPARE(stack().command(before)->childCount(), 2);
    QCOMPARE(script->fullyQualifiedName(), QStringLiteral("X::Y::S"));

    stack().undo();
    QCOMPARE(script->fullyQualifiedName(), QStringLiteral("S"));
    QCOMPARE(_library->getScriptPackageWithPath(QStringLiteral("X::Y")), nullptr);
    stack().redo();
    handler().moveScriptToScriptPackage(script, QStringLiteral("X"));
    // The target package exists this time, so the move is a plain command without children.
    QCOMPARE(stack().command(stack().count() - 1)->childCount(), 0);
    QCOMPARE(script->fullyQualifiedName(), QStringLiteral("X::S"));
}


// The setters for code, name and description skip values that are already set, and each real
// change is one undo step.
void TestRequirementScriptEditing::updateScriptTexts()
{
    Script* script = newScript(QStringLiteral("S"), QStringLiteral("P"));
    ScriptPackage* package = _library->getScriptPackageWithPath(QStringLiteral("P"));
    const QString code = script->code();
    // Creating the script pushed a command and counted as a change. Both are cleared so that the
    // checks below can compare with zero.
    stack().clear();
    handler().resetChangesCount();

    handler().updateScriptCode(script, code);
    handler().updateScriptName(script, QStringLiteral("S"));
    handler().updateScriptPackageName(package, QStringLiteral("P"));
    handler().updateScriptPackageDescription(package, package->description());
    QCOMPARE(stack().count(), 0);
    QVERIFY(!handler().hasChanges());

    // Connected after the calls that change nothing and before the real edits, so the count covers
    // one edit and its undo.
    QSignalSpy codeSpy(script, &Script::codeChanged);
    handler().updateScriptCode(script, QStringLiteral("new code\n"));
    handler().updateScriptName(script, QStringLiteral("T"));
    handler().updateScriptPackageName(package, QStringLiteral("Q"));
    handler().updateScriptPackageDescription(package, QStringLiteral("about Q"));
    QCOMPARE(script->code(), QStringLiteral("new code\n"));
    // Both renames show in this one name: Q comes from the package and T from the script, which
    // follows its package without being touched.
    QCOMPARE(script->fullyQualifiedName(), QStringLiteral("Q::T"));
    QCOMPARE(package->description(), QStringLiteral("about Q"));
    for (int i = 0; i < 4; ++i)
        stack().undo();
    QCOMPARE(script->code(), code);
    QCOMPARE(script->fullyQualifiedName(), QStringLiteral("P::S"));
    QCOMPARE(package->description(), QString());
    // One signal for the new code and one for its undo. The rename of the script must not emit it.
    QCOMPARE(codeSpy.count(), 2);
    QCOMPARE(handler().changesCount(), 0);
}


// Run reports are data and not edits: they mark the document as changed but cannot be undone, so
// they never get in the way of the user's undo history.
void TestRequirementScriptEditing::reportsAreRecordedOutsideTheUndoStack()
{
    Script* script = newScript(QStringLiteral("S"));
    stack().clear();
    handler().resetChangesCount();

    const QString uuid = handler().createScriptReport(script, QDateTime::currentDateTime(), QStringLiteral("start\n"));
    QVERIFY(!uuid.isEmpty());
    QCOMPARE(handler().changesCount(), 1);
    ScriptReport* report = _library->getScriptReport(uuid);
    QSignalSpy reportSpy(report, &ScriptReport::reportChanged);
    // The text is appended as it is, with no separator added, so the line breaks have to come from
    // the caller.
    handler().addDataToScriptReport(uuid, QStringLiteral("more\n"));
    QCOMPARE(report->report(), QStringLiteral("start\nmore\n"));
    QCOMPARE(reportSpy.count(), 1);
    // Recording the report counted as one change, and adding data to it does not count again,
    // however often output arrives.
    QCOMPARE(handler().changesCount(), 1);
    QCOMPARE(stack().count(), 0);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^ScriptReport with uuid \"nope\" doesn't exist")));
    // An unknown uuid gives a warning and nothing else, so output that arrives for a report that
    // is gone does no harm.
    handler().addDataToScriptReport(QStringLiteral("nope"), QStringLiteral("x"));
}

// Supplies main() and runs the class above. As that class is declared in a source file and uses
// Q_OBJECT, the moc output has to be included below it, or its meta-object code would be missing
// at link time.
QTEST_MAIN(TestRequirementScriptEditing)
#include "tst_requirementscriptediting.moc"
