// Undo commands on the user snippets of the library, and the sorted snippet
// list for QML.

#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <TarnelFramework/document/models/qmlsortfiltersnippets.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/snippet.h>
#include <TarnelFramework/document/library/snippetcommands.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseresizablegroupinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/undoredo/undoredo.h>

namespace {

/// Grows its tool by 50 units of height per line of the snippet's code, and never shrinks it
/// (what a snippet tool does when its code gains outputs).
class GrowingSnippetToolController : public SystemViewToolInstanceController
{
    Q_OBJECT

public:
    // Stands in for a tool whose size follows the snippet's code. As it never shrinks, setting the
    // old code back does not bring the old height back; the undo command has to do that itself.
    GrowingSnippetToolController(SystemViewToolInstance* tool, Snippet* snippet)
        : SystemViewToolInstanceController(tool)
    {
        // The controller is the context object, so the connection ends when either it or the
        // snippet is destroyed.
        connect(snippet, &Snippet::codeChanged, this, [this, snippet]() {
            // Lines are line feeds plus one: "a\nb\nc\nd\ne\nf" has five line feeds, hence six
            // lines and a height of 300.
            const double wanted = 50.0 * (snippet->code().count(QLatin1Char('\n')) + 1);
            if (wanted > instance()->height())
                instance()->setsize(instance()->width(), wanted);
        });
    }
};

// Reads "name" as a Qt property, so an object that is not a snippet but has such a property would
// show up in the result too.
QStringList s_snippetCommandsNames(const ZqSortFilterProxyModel& proxy)
{
    QStringList names;
    for (QObject* object : proxy.toQObjectList())
        names.append(object->property("name").toString());
    return names;
}

} // namespace

class TestSnippetCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void createKeepsTheUuidItReceived();
    void deleteAndUndoRestoresTheSnippet();
    void renames();
    void predefinedSnippetsAreRefused();
    void codeChangeRestoresMovedGeometries();
    void proxyOrder();

private:
    // Handler and undo stack are single instances shared by the tests, which is why init() has to
    // empty them.
    static SystemDocumentHandler& handler() { return SystemDocumentHandler::instance(); }
    static UndoRedo& stack() { return UndoRedo::instance(); }
    // Creates the snippet through the undo stack, so each call leaves one step there and a single
    // undo() takes the snippet away again. The uuid is read after the push, when the command has
    // settled on it.
    Snippet* userSnippet(const QString& name, const QString& code = QStringLiteral("x"))
    {
        auto* command = new CreateSnippetCommand(QString(), name, code);
        stack().push(command);
        return _library->getSnippet(command->uuid());
    }

    // Holds the settings written during the tests and is removed together with the test object.
    QTemporaryDir _settingsDir;
    Library* _library = nullptr;
};

void TestSnippetCommands::initTestCase()
{
    QVERIFY(_settingsDir.isValid());
    // Paths and application names are set here, before the first document is created, because
    // QSettings::setPath() has no effect on QSettings objects that already exist.
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _settingsDir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_snippetcommands"));
}

void TestSnippetCommands::init()
{
    stack().clear();
    handler().setdocument(handler().createEmptySystemDocument());
    handler().resetChangesCount();
    _library = handler().library();
    QVERIFY(_library != nullptr);
}

void TestSnippetCommands::cleanup()
{
    // The stack goes first: its commands can be given views and tools of the document that is
    // cleared next.
    stack().clear();
    handler().clearCurrentDocument();
    _library = nullptr;
}

void TestSnippetCommands::createKeepsTheUuidItReceived()
{
    // An empty uuid: a fresh one, kept across undo and redo.
    auto* created = new CreateSnippetCommand(QString(), QStringLiteral("S"), QStringLiteral("code"));
    stack().push(created);
    const QString uuid = created->uuid();
    QVERIFY(!uuid.isEmpty());
    QCOMPARE(_library->getSnippet(uuid)->name(), QStringLiteral("S"));
    QCOMPARE(_library->userSnippetsAsReference().count(), 1);
    stack().undo();
    QVERIFY(_library->getSnippet(uuid) == nullptr);
    QCOMPARE(_library->userSnippetsAsReference().count(), 0);
    stack().redo();
    // Redo must bring the snippet back under its first uuid, or later commands that name it by
    // uuid would no longer find it.
    QCOMPARE(created->uuid(), uuid);
    QCOMPARE(_library->getSnippet(uuid)->code(), QStringLiteral("code"));
    // Push, undo and redo add up to one change, so an undo takes its change back instead of
    // counting as another.
    QCOMPARE(handler().changesCount(), 1);

    // A taken uuid: a fresh one, returned after the push.
    auto* again = new CreateSnippetCommand(uuid, QStringLiteral("T"), QString());
    stack().push(again);
    // The given uuid already belongs to "S", so the command picks another and leaves "S"
    // untouched. A caller therefore has to ask the command for the uuid and not rely on the one it
    // passed in.
    QVERIFY(again->uuid() != uuid);
    QCOMPARE(_library->getSnippet(again->uuid())->name(), QStringLiteral("T"));
    QCOMPARE(_library->getSnippet(uuid)->name(), QStringLiteral("S"));
}

void TestSnippetCommands::deleteAndUndoRestoresTheSnippet()
{
    Snippet* snippet = userSnippet(QStringLiteral("S"), QStringLiteral("var a = 1;"));
    const QString uuid = snippet->uuid();
    // The QPointer turns null when the snippet is destroyed, which allows the check below without
    // touching a dead object.
    QPointer<Snippet> deleted(snippet);
    stack().push(new DeleteSnippetCommand(snippet));
    QVERIFY(_library->getSnippet(uuid) == nullptr);
    QCOMPARE(_library->userSnippetsAsReference().count(), 0);
    // The object may be destroyed only once the event loop runs, so the check is repeated until it
    // holds or times out.
    QTRY_VERIFY(deleted.isNull());

    stack().undo();
    // Looked up again by uuid: undo builds a new object, and the old pointer must not be used any
    // more.
    Snippet* back = _library->getSnippet(uuid);
    QVERIFY(back != nullptr);
    QCOMPARE(back->name(), QStringLiteral("S"));
    QCOMPARE(back->code(), QStringLiteral("var a = 1;"));
    QVERIFY(!back->isPredefined());
    QCOMPARE(_library->userSnippetsAsReference().toList(), QList<Snippet*>{back});
}

void TestSnippetCommands::renames()
{
    Snippet* snippet = userSnippet(QStringLiteral("S"));
    const int base = stack().count();

    auto* same = new UpdateSnippetNameCommand(snippet, QStringLiteral("S"));
    // The command already finds in its constructor that the name is unchanged, and the stack does
    // not keep an obsolete command.
    QVERIFY(same->isObsolete());
    stack().push(same);
    QCOMPARE(stack().count(), base);

    // The colon goes; undo gives back the exact previous name.
    stack().push(new UpdateSnippetNameCommand(snippet, QStringLiteral("a:b")));
    QCOMPARE(snippet->name(), QStringLiteral("ab"));
    stack().push(new UpdateSnippetNameCommand(snippet, QStringLiteral("c")));
    // Two renames in a row stay two steps and are not merged, so each can be undone by itself.
    QCOMPARE(stack().count(), base + 2);
    stack().undo();
    QCOMPARE(snippet->name(), QStringLiteral("ab"));
    stack().undo();
    QCOMPARE(snippet->name(), QStringLiteral("S"));

    // Two code changes are two steps too.
    stack().push(new UpdateSnippetCodeCommand(snippet, QStringLiteral("one"), {}));
    stack().push(new UpdateSnippetCodeCommand(snippet, QStringLiteral("two"), {}));
    stack().undo();
    QCOMPARE(snippet->code(), QStringLiteral("one"));
    stack().undo();
    // "x" is the default code given by userSnippet().
    QCOMPARE(snippet->code(), QStringLiteral("x"));
}

void TestSnippetCommands::predefinedSnippetsAreRefused()
{
    // value(0) yields null for an empty list, so a library without predefined snippets fails at
    // the next check and not by an invalid access.
    Snippet* predefined = _library->predefinedSnippetsAsReference().toList().value(0);
    QVERIFY(predefined != nullptr);
    const QString name = predefined->name();
    const QString code = predefined->code();
    const QString uuid = predefined->uuid();

    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(QStringLiteral("Snippet \"%1\" is not editable, we can not rename it \"Other\"")
                                        .arg(uuid)));
    // The push itself is allowed; the command only warns and leaves the snippet as it was. The
    // warning has to be announced beforehand.
    stack().push(new UpdateSnippetNameCommand(predefined, QStringLiteral("Other")));
    QTest::ignoreMessage(
        QtWarningMsg, qPrintable(QStringLiteral("Snippet \"%1\" is not editable, we can not modify its code").arg(uuid)));
    stack().push(new UpdateSnippetCodeCommand(predefined, QStringLiteral("other"), {}));
    QCOMPARE(predefined->name(), name);
    QCOMPARE(predefined->code(), code);

    // A snippet that no longer exists: a warning, nothing else.
    Snippet* gone = userSnippet(QStringLiteral("Gone"));
    // Copied now because the undo below removes the snippet, after which the pointer may no longer
    // be followed.
    const QString goneUuid = gone->uuid();
    // Built while the snippet still exists and pushed after it is gone, so the command has to find
    // its snippet by uuid when it runs.
    auto* rename = new UpdateSnippetNameCommand(gone, QStringLiteral("New"));
    stack().undo();
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Snippet \"%1\" does not exist").arg(goneUuid)));
    stack().push(rename);
}

void TestSnippetCommands::codeChangeRestoresMovedGeometries()
{
    SystemView* view = handler().document()->currentSystemView();
    QVERIFY(view != nullptr);
    Snippet* snippet = userSnippet(QStringLiteral("S"), QStringLiteral("one line"));

    auto* group = new SystemViewBaseResizableGroupInstance(TarnelUtils::generateUUID());
    // The group enters the view first, since the tool is then added as its child.
    view->addInstance(group);
    group->setposition(100, 100);
    auto* tool = new SystemViewToolInstance(TarnelUtils::generateUUID(), QStringLiteral("snippet.tool"),
                                            QStringLiteral("Snippet"));
    tool->setcontroller(new GrowingSnippetToolController(tool, snippet));
    view->addInstance(tool, group);
    tool->setposition(10, 10);
    // 50 is also the height the controller wants for the one line of code, so the test starts from
    // a settled size.
    tool->setsize(100, 50);
    const QRectF toolBefore = tool->geometry();
    const QRectF groupBefore = group->geometry();

    // The code grows the tool, and the group around it.
    auto* grow = new UpdateSnippetCodeCommand(snippet, QStringLiteral("a\nb\nc\nd\ne\nf"), {{view, {tool}}});
    // One entry for the single view. Only the tool was passed in; the command added the enclosing
    // group itself, as the group changes along with its content.
    QCOMPARE(grow->geometries().size(), 1);
    QCOMPARE(grow->geometries().first().second.size(), 2); // the tool, then its group
    stack().push(grow);
    QCOMPARE(tool->height(), 300.0);
    QVERIFY(group->geometry() != groupBefore);
    const QRectF groupAfter = group->geometry();
    QCOMPARE(grow->geometries().first().second.size(), 2);

    stack().undo();
    QCOMPARE(snippet->code(), QStringLiteral("one line"));
    // The old code asks for a height of 50 and the controller ignores that at 300, so this holds
    // only because the command puts the saved geometry back.
    QCOMPARE(tool->geometry(), toolBefore);
    QCOMPARE(group->geometry(), groupBefore);
    stack().redo();
    QCOMPARE(tool->height(), 300.0);
    // Redo must land on the same group geometry as the first run and not grow it a second time.
    QCOMPARE(group->geometry(), groupAfter);

    // A change that moves nothing keeps no geometry after its first redo.
    auto* still = new UpdateSnippetCodeCommand(snippet, QStringLiteral("a"), {{view, {tool}}});
    // Before the push the command holds the geometries of what might move. One line asks for 50
    // and the tool already stands at 300, so nothing moves and they are dropped.
    QVERIFY(!still->geometries().isEmpty());
    stack().push(still);
    QVERIFY(still->geometries().isEmpty());
}

void TestSnippetCommands::proxyOrder()
{
    for (const char* name : {"Lima", "kilo", "Zulu", "alpha"})
        userSnippet(QString::fromLatin1(name));

    ZqCustomItemListModel<QObject> mixed;
    QObject notASnippet;
    // Sorted by name this object would come first; it is missing from the expected list because
    // the proxy leaves out objects that are not snippets.
    notASnippet.setProperty("name", QStringLiteral("Aardvark"));
    mixed.append(&notASnippet);
    QStringList predefinedNames;
    for (Snippet* snippet : _library->predefinedSnippetsAsReference())
        predefinedNames.append(snippet->name());
    // User snippets are listed before predefined ones in the source, which must not matter.
    for (Snippet* snippet : _library->userSnippetsAsReference())
        mixed.append(snippet);
    for (Snippet* snippet : _library->predefinedSnippetsAsReference())
        mixed.append(snippet);
    QVERIFY(!predefinedNames.isEmpty());

    auto* proxy = new QmlSortFilterSnippets();
    proxy->setSourceModel(&mixed);
    std::sort(predefinedNames.begin(), predefinedNames.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    // Predefined snippets come first, then the user's, each group sorted without regard to case.
    // With case, "Lima" and "Zulu" would come before "alpha" and "kilo".
    const QStringList expected = predefinedNames + QStringList{QStringLiteral("alpha"), QStringLiteral("kilo"),
                                                               QStringLiteral("Lima"), QStringLiteral("Zulu")};
    QCOMPARE(s_snippetCommandsNames(*proxy), expected);
    // Deleted while the model it reads from still exists.
    delete proxy;
}

QTEST_MAIN(TestSnippetCommands)
#include "tst_snippetcommands.moc"
