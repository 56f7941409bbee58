// Undoable editing of user snippets through the document handler: creation,
// duplication, import, renaming, and the two edits that also change the views
// (deleting a used snippet, changing its code). The snippet tool is a static
// test plug-in whose controller makes one output per line of the code.

#include <QFile>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtPlugin>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/snippet.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>
#include <TarnelFramework/snippets/snippetengine.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "../../systemview/systemviewtestinstances.h"

/// One input "in" and one output per non-empty line of the snippet's code, rebuilt when
/// the code changes; the tool grows with its outputs and never shrinks.
class LineOutputsController : public SystemViewToolInstanceController
{
    Q_OBJECT

public:
    using SystemViewToolInstanceController::SystemViewToolInstanceController;

    // Finds the snippet by the UUID in the data on each call, but moves the signal connection only
    // when the found object differs from the stored one. Repeated calls with the same snippet
    // therefore never stack up connections, which would run rebuild several times for one code
    // change. The first call and later ones need the same work, so initializing is not used.
    void updateFromData(const QJsonObject& data, bool initializing) override
    {
        Q_UNUSED(initializing)
        Library* library = SystemDocumentHandler::instance().library();
        Snippet* snippet = library ? library->getSnippet(data.value(Snippet::DATA_KEY_SNIPPET).toString()) : nullptr;
        if (snippet != _snippet) {
            // A snippet destroyed in the meantime has already turned the QPointer null, and Qt has
            // dropped its connections, so only a living former snippet needs the disconnect.
            // Without it, a change to the former snippet's code would go on triggering rebuilds
            // here.
            if (_snippet)
                disconnect(_snippet, nullptr, this, nullptr);
            _snippet = snippet;
            if (snippet)
                connect(snippet, &Snippet::codeChanged, this, &LineOutputsController::rebuild);
        }
        // Runs even when the snippet is unchanged. With no document, or a UUID the library does
        // not know, the snippet is null, the list of lines is empty and all outputs are removed;
        // the input stays.
        rebuild();
    }

    // Adds the output names to the instance data, so the exported data changes whenever the code
    // adds or drops a line. The undo test relies on this to tell the tool's former state from its
    // new one.
    QJsonObject exportData() const override
    {
        QJsonObject data = instanceData();
        QJsonArray names;
        for (SystemViewIO* output : outputsAsReference())
            names.append(output->name());
        data.insert(QStringLiteral("outputs"), names);
        return data;
    }

    // Brings the outputs in line with the code by difference rather than from scratch: an output
    // whose name is still a line keeps its object. Going from "x\ny" to "x\nz\nw" deletes y,
    // leaves x alone and creates z with index 1 and w with index 2. The input is created once and
    // never removed.
    void rebuild()
    {
        if (getInput(QStringLiteral("in")) == nullptr)
            createInput(QStringLiteral("in"), IOValueType::INTEGER);
        const QStringList lines = _snippet ? _snippet->code().split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
        // Walks a separate list because deleteIO changes the controller's own outputs during the
        // loop.
        for (SystemViewIO* output : outputsAsReference().toList()) {
            if (!lines.contains(output->name()))
                deleteIO(output);
        }
        // The lookup by name also covers repeated lines: the second "x" of "x\nx" finds the output
        // made for the first, so names stay unique.
        for (int i = 0; i < lines.size(); ++i) {
            if (getOutput(lines.at(i), false) == nullptr)
                createOutput(lines.at(i), IOValueType::INTEGER, i);
        }
        // Two lines ask for a height of at least 200, three for at least 300. Going back from
        // three lines to two leaves the height at 300, so a rebuild alone cannot bring the old
        // size back; an undo has to restore the geometry itself.
        setinstanceHeight(std::max(instanceHeight(), 100.0 * lines.size()));
    }

private:
    // Not owned. The QPointer becomes null when the snippet is destroyed, and rebuild then treats
    // the tool as having no code.
    QPointer<Snippet> _snippet;
};

// Offers the test controller to the framework under the reserved snippet family, so that tool
// instances the framework builds itself get the same line-based outputs as those built by the
// tests.
class LineOutputsSnippetPlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    LineOutputsSnippetPlugin() { setname(QStringLiteral("Snippet")); }
    QString uuid() const override { return ReservedAgentAndToolFamilies::SNIPPET; }

protected:
    // Creates the controller only; the caller still has to pass it the instance's data before any
    // output exists, as tool() does with updateFromData.
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override
    {
        return new LineOutputsController(instance);
    }
};

// Registers the plug-in with Qt's static plug-ins, as there is no library file for a loader to
// find. initTestCase then checks that PluginManager knows it.
Q_IMPORT_PLUGIN(LineOutputsSnippetPlugin)

class TestSnippetEditing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void creationDuplicationAndImport();
    void renaming();
    void useIsFoundInEveryView();
    void deletingAUsedSnippet();
    void deletingAnUnusedSnippet();
    void changingTheCodeRelinksWhatRemains();
    void changingTheCodeWithARealSnippetEngine();

private:
    static UndoRedo& stack() { return UndoRedo::instance(); }
    static SystemDocumentHandler& handler() { return SystemDocumentHandler::instance(); }
    // The stack's index is the number of commands currently applied, so the last one applied sits
    // at index - 1. After an undo this gives the text of the step before the undone one.
    static QString lastStep() { return stack().text(stack().index() - 1); }

    // Creates the snippet through the handler, which pushes a step, then sets the code on the
    // object directly. Tests take their baseline from stack().count() after calling this, not
    // before. A document must be open, since otherwise the returned UUID is empty and there is no
    // snippet to set the code on.
    Snippet* snippet(const QString& name, const QString& code)
    {
        const QString uuid = handler().createEmptySnippet(name);
        Snippet* created = _library->getSnippet(uuid);
        created->setcode(code);
        return created;
    }
    /// A snippet tool made as the plug-in makes it, in @p view.
    SystemViewToolInstance* tool(SystemView* view, const QString& snippetUuid, const QString& family)
    {
        auto* instance = new SystemViewToolInstance(TarnelUtils::generateUUID(), family, QStringLiteral("Snippet"));
        // The data has to be in place before the controller is updated, because instance->data()
        // is where it finds the snippet's UUID.
        instance->initdata(QJsonObject{{Snippet::DATA_KEY_SNIPPET, snippetUuid}});
        // Only the snippet family gets a controller here. It is filled before the instance joins
        // the view, so callers can ask for an output by name as soon as this returns.
        if (family == ReservedAgentAndToolFamilies::SNIPPET) {
            auto* controller = new LineOutputsController(instance);
            instance->setcontroller(controller);
            controller->updateFromData(instance->data(), true);
        }
        view->addInstance(instance);
        instance->setposition(300, 0);
        return instance;
    }
    // Makes an instance of _type, whose "in" and "out" are the ends that the tests link to the
    // tool.
    SystemViewClassInstance* agent(SystemView* view, const QString& name)
    {
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), _type);
        instance->setname(name);
        view->addInstance(instance);
        return instance;
    }
    // Compares the IO objects themselves and the direction, not names. A link still attached to a
    // replaced output of the same name would not match, so callers fetch the IOs anew after each
    // edit. Gives null when there is no such link.
    static SystemViewLink* linkBetween(SystemView* view, SystemViewBaseIO* source, SystemViewBaseIO* destination)
    {
        for (SystemViewLink* link : view->links()) {
            if (link->sourceIO() == source && link->destinationIO() == destination)
                return link;
        }
        return nullptr;
    }
    // Keeps the controller's order, so comparing the result with a list checks the order of the
    // outputs as well as their names.
    static QStringList outputNames(SystemViewToolInstance* instance)
    {
        QStringList names;
        for (SystemViewIO* output : instance->controller()->outputsAsReference())
            names.append(output->name());
        return names;
    }

    // Holds the settings and the XML files written by the tests, and is removed along with the
    // test object.
    QTemporaryDir _dir;
    // This pointer and the two below are set by init and reset by cleanup for each test, because
    // each test works on a new document. Nothing in this class deletes them.
    Library* _library = nullptr;
    TestClassType* _type = nullptr;
    SystemView* _view = nullptr;
};

// Redirects the standard paths and both settings formats before the plug-ins are loaded, so that
// settings read or written during loading do not touch the user's own.
void TestSnippetEditing::initTestCase()
{
    QVERIFY(_dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _dir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_snippetediting"));
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
    // A failure here makes Qt Test skip the test functions, which could not build snippet tools
    // through the framework without this plug-in.
    QVERIFY(PluginManager::instance().getSystemViewToolPlugin(ReservedAgentAndToolFamilies::SNIPPET));
}

void TestSnippetEditing::cleanupTestCase()
{
    PluginManager::instance().unloadPlugins();
}

// Runs before each test function. The undo stack is emptied before the document is replaced, so no
// command recorded on the former document can be undone on the new one.
void TestSnippetEditing::init()
{
    stack().clear();
    handler().setdocument(handler().createEmptySystemDocument());
    handler().resetChangesCount();
    _library = handler().library();
    _type = new TestClassType(QStringLiteral("Pump"));
    _type->addIO(IOType::INPUT, QStringLiteral("in"));
    _type->addIO(IOType::OUTPUT, QStringLiteral("out"));
    _library->addClass(_type);
    _view = handler().document()->currentSystemView();
    QVERIFY(_view != nullptr);
}

// Runs after each test, failed ones included, and empties the stack while the document its
// commands worked on is still there.
void TestSnippetEditing::cleanup()
{
    stack().clear();
    handler().clearCurrentDocument();
    _library = nullptr;
    _type = nullptr;
    _view = nullptr;
}

void TestSnippetEditing::creationDuplicationAndImport()
{
    const QString emptyUuid = handler().createEmptySnippet(QStringLiteral("S"));
    Snippet* s = _library->getSnippet(emptyUuid);
    QVERIFY(s != nullptr);
    // A snippet created "empty" starts with the example code, not with an empty string.
    QCOMPARE(s->code(), Snippet::basicExampleCode());

    const QString copyUuid = handler().duplicateSnippet(s);
    Snippet* copy = _library->getSnippet(copyUuid);
    QVERIFY(copy != nullptr && copyUuid != emptyUuid);
    QCOMPARE(copy->name(), QStringLiteral("S_copy"));
    QCOMPARE(copy->code(), s->code());

    // An XML file whose UUID the library already uses.
    const QString path = _dir.filePath(QStringLiteral("s.xml"));
    // The second argument writes the UUID into the file. That makes the import below meet a UUID
    // already in the library, and it must answer with a new one instead of replacing S.
    QVERIFY(s->exportToXmlFile(path, true));
    const QString imported = handler().importSnippetFromXml(path, nullptr);
    QVERIFY(!imported.isEmpty() && imported != emptyUuid);
    QCOMPARE(_library->getSnippet(imported)->name(), QStringLiteral("S"));
    // One step each for the creation, the duplication and the import.
    QCOMPARE(stack().count(), 3);

    // A file that is no snippet: its errors and a warning, nothing pushed.
    const QString broken = _dir.filePath(QStringLiteral("broken.xml"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<notasnippet/>");
    file.close();
    QStringList errors;
    // The expected warning has to be announced before the call that emits it; the test also fails
    // if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Failed to import snippet from \"%1\"").arg(broken)));
    QVERIFY(handler().importSnippetFromXml(broken, &errors).isEmpty());
    QVERIFY(!errors.isEmpty());
    QCOMPARE(stack().count(), 3);

    // Without a document nothing is created.
    handler().clearCurrentDocument();
    QTest::ignoreMessage(QtWarningMsg, "No current document");
    QVERIFY(handler().createEmptySnippet(QStringLiteral("T")).isEmpty());
}

void TestSnippetEditing::renaming()
{
    Snippet* s = snippet(QStringLiteral("S"), QStringLiteral("a"));
    const int steps = stack().count();
    handler().resetChangesCount();
    // Giving a snippet the name it already has must neither push a step nor count as a change to
    // the document.
    handler().updateSnippetName(s, QStringLiteral("S"));
    QCOMPARE(stack().count(), steps);
    QCOMPARE(handler().changesCount(), 0);

    handler().updateSnippetName(s, QStringLiteral("T"));
    handler().updateSnippetName(s, QStringLiteral("U"));
    // Two renames in a row stay two steps. If they were merged, the undo below would lead back to
    // S rather than to T.
    QCOMPARE(stack().count(), steps + 2);
    stack().undo();
    QCOMPARE(s->name(), QStringLiteral("T"));
}

void TestSnippetEditing::useIsFoundInEveryView()
{
    Snippet* s = snippet(QStringLiteral("S"), QStringLiteral("a"));
    // Another tool family naming the snippet does not use it.
    tool(_view, s->uuid(), QStringLiteral("test.other"));
    QVERIFY(!handler().isSnippetUsed(s));

    // A pattern view's snippet tool does.
    SystemView* pattern = handler().document()->createPatternSystemView(_type);
    QVERIFY(pattern != nullptr);
    // The main view holds only the tool of the other family, so a positive answer can come from
    // the pattern view alone.
    tool(pattern, s->uuid(), ReservedAgentAndToolFamilies::SNIPPET);
    QVERIFY(handler().isSnippetUsed(s));
}

void TestSnippetEditing::deletingAUsedSnippet()
{
    Snippet* s = snippet(QStringLiteral("S"), QStringLiteral("x"));
    const QString uuid = s->uuid();
    SystemViewToolInstance* mainTool = tool(_view, uuid, ReservedAgentAndToolFamilies::SNIPPET);
    SystemViewClassInstance* a = agent(_view, QStringLiteral("a"));
    handler().createLink(mainTool, mainTool->getOutput(QStringLiteral("x")), a, a->getInput(QStringLiteral("in")));
    QCOMPARE(_view->links().size(), 1);
    SystemView* pattern = handler().document()->createPatternSystemView(_type);
    SystemViewToolInstance* patternTool = tool(pattern, uuid, ReservedAgentAndToolFamilies::SNIPPET);
    // The UUIDs are kept because deletion takes the tools out of their views; from then on the
    // test finds them by UUID and no longer uses the old pointers.
    const QString mainToolUuid = mainTool->uuid();
    const QString patternToolUuid = patternTool->uuid();
    const int steps = stack().count();

    handler().deleteSnippet(s);
    // The snippet, the tools in both views and the link go in a single step, so a single undo must
    // bring all of them back.
    QCOMPARE(stack().count(), steps + 1);
    QCOMPARE(lastStep(), QStringLiteral("Delete snippet"));
    QVERIFY(_library->getSnippet(uuid) == nullptr);
    QVERIFY(_view->getInstanceByUuid(mainToolUuid) == nullptr);
    QVERIFY(pattern->getInstanceByUuid(patternToolUuid) == nullptr);
    QVERIFY(_view->links().isEmpty());
    QVERIFY(_view->getInstanceByUuid(a->uuid()) == a);

    stack().undo();
    QVERIFY(_library->getSnippet(uuid) != nullptr);
    auto* restored = qobject_cast<SystemViewToolInstance*>(_view->getInstanceByUuid(mainToolUuid));
    QVERIFY(restored != nullptr);
    QVERIFY(pattern->getInstanceByUuid(patternToolUuid) != nullptr);
    QCOMPARE(_view->links().size(), 1);
    // The agent was never removed, so its pointer still serves as one end of the link, while the
    // output has to come from the restored tool.
    QVERIFY(linkBetween(_view, restored->getOutput(QStringLiteral("x")), a->getInput(QStringLiteral("in"))));
    QVERIFY(handler().isSnippetUsed(_library->getSnippet(uuid)));
}

void TestSnippetEditing::deletingAnUnusedSnippet()
{
    Snippet* s = snippet(QStringLiteral("S"), QStringLiteral("x"));
    const int steps = stack().count();
    handler().deleteSnippet(s);
    QCOMPARE(stack().count(), steps + 1);
    QCOMPARE(lastStep(), QStringLiteral("Delete snippet"));
    // The step is a parent command. With no tool using the snippet, the deletion of the snippet is
    // its only child and no view edit is added.
    QCOMPARE(stack().command(stack().index() - 1)->childCount(), 1);
}

void TestSnippetEditing::changingTheCodeRelinksWhatRemains()
{
    Snippet* s = snippet(QStringLiteral("S"), QStringLiteral("x\ny"));
    SystemViewToolInstance* t = tool(_view, s->uuid(), ReservedAgentAndToolFamilies::SNIPPET);
    SystemViewClassInstance* a = agent(_view, QStringLiteral("a"));
    SystemViewClassInstance* b = agent(_view, QStringLiteral("b"));
    handler().createLink(t, t->getOutput(QStringLiteral("x")), a, a->getInput(QStringLiteral("in")));
    handler().createLink(t, t->getOutput(QStringLiteral("y")), b, b->getInput(QStringLiteral("in")));
    handler().createLink(a, a->getOutput(QStringLiteral("out")), t, t->getInput(QStringLiteral("in")));
    QCOMPARE(_view->links().size(), 3);
    // Taken with two outputs, x and y, as the state that the undo has to reproduce exactly.
    const QRectF geometryBefore = t->geometry();
    const QJsonObject dataBefore = t->exportData();

    // The same code: nothing.
    const int steps = stack().count();
    handler().updateSnippetCode(s, s->code());
    QCOMPARE(stack().count(), steps);

    // Output y goes, z and w come: y's link is dropped, the others come back.
    handler().updateSnippetCode(s, QStringLiteral("x\nz\nw"));
    // Of the three links, x to a and a to the tool's input survive, while y to b loses its output.
    // The new code, the rebuilt outputs and the links together count as one step.
    QCOMPARE(stack().count(), steps + 1);
    QCOMPARE(lastStep(), QStringLiteral("Update snippet code"));
    QCOMPARE(outputNames(t), (QStringList{QStringLiteral("x"), QStringLiteral("z"), QStringLiteral("w")}));
    QCOMPARE(_view->links().size(), 2);
    QVERIFY(linkBetween(_view, t->getOutput(QStringLiteral("x")), a->getInput(QStringLiteral("in"))));
    QVERIFY(linkBetween(_view, a->getOutput(QStringLiteral("out")), t->getInput(QStringLiteral("in"))));
    QVERIFY(t->height() > geometryBefore.height());
    QVERIFY(t->exportData() != dataBefore);

    // One undo: old code, former data and size, every link.
    stack().undo();
    QCOMPARE(s->code(), QStringLiteral("x\ny"));
    QCOMPARE(outputNames(t), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    // The controller never shrinks the tool, so this holds only if the undo puts back the saved
    // geometry after the outputs are rebuilt.
    QCOMPARE(t->geometry(), geometryBefore);
    QCOMPARE(t->exportData(), dataBefore);
    QCOMPARE(_view->links().size(), 3);
    QVERIFY(linkBetween(_view, t->getOutput(QStringLiteral("y")), b->getInput(QStringLiteral("in"))));

    stack().redo();
    QCOMPARE(outputNames(t), (QStringList{QStringLiteral("x"), QStringLiteral("z"), QStringLiteral("w")}));
    QCOMPARE(_view->links().size(), 2);
}

void TestSnippetEditing::changingTheCodeWithARealSnippetEngine()
{
    Snippet* s = snippet(QStringLiteral("E"), QStringLiteral("Orv.createOutput('o1', IOValueType.INTEGER);\n"
                                                             "Orv.createOutput('o2', IOValueType.INTEGER);"));
    auto* t = new SystemViewToolInstance(TarnelUtils::generateUUID(), ReservedAgentAndToolFamilies::SNIPPET,
                                         QStringLiteral("Snippet"));
    t->initdata(QJsonObject{{Snippet::DATA_KEY_SNIPPET, s->uuid()}});
    // The plain base controller makes no outputs from the code by itself, so those seen in this
    // test come from the engine running the script.
    t->setcontroller(new SystemViewToolInstanceController(t));
    _view->addInstance(t);

    // The host of the tool: every IO released when an evaluation starts, the
    // IOs the code no longer creates deleted when it ends.
    SnippetEngine engine;
    // Connected before the engine gets its snippet, so that the first evaluation already goes
    // through both handlers. Clearing the flags marks the IOs as candidates for removal; one that
    // the script creates again must have its flag set by the end of the evaluation to be kept.
    connect(&engine, &SnippetEngine::evaluationStarted, this, [t] {
        for (SystemViewIO* io : t->controller()->inputsAsReference().toList())
            io->setisInRunningInstance(false);
        for (SystemViewIO* io : t->controller()->outputsAsReference().toList())
            io->setisInRunningInstance(false);
    });
    connect(&engine, &SnippetEngine::evaluationFinished, this, [t] {
        // Only outputs are removed. Inputs had their flag cleared as well but are left in place.
        for (SystemViewIO* io : t->controller()->outputsAsReference().toList()) {
            if (!io->isInRunningInstance())
                t->controller()->deleteIO(io);
        }
    });
    engine.setinstance(t);
    engine.setsnippet(s);
    // No event loop runs between setting the snippet and this check, so the evaluation has to be
    // complete when setsnippet returns. The checks after the code update, the undo and the redo
    // depend on the same.
    QCOMPARE(outputNames(t), (QStringList{QStringLiteral("o1"), QStringLiteral("o2")}));

    SystemViewClassInstance* a = agent(_view, QStringLiteral("a"));
    SystemViewClassInstance* b = agent(_view, QStringLiteral("b"));
    handler().createLink(t, t->getOutput(QStringLiteral("o1")), a, a->getInput(QStringLiteral("in")));
    handler().createLink(t, t->getOutput(QStringLiteral("o2")), b, b->getInput(QStringLiteral("in")));
    QCOMPARE(_view->links().size(), 2);
    const int steps = stack().count();

    handler().updateSnippetCode(s, QStringLiteral("Orv.createOutput('o1', IOValueType.INTEGER);"));
    // The script runs again as part of the update and o2 is deleted by the handler above, yet none
    // of this may add steps of its own.
    QCOMPARE(stack().count(), steps + 1);
    QCOMPARE(outputNames(t), QStringList{QStringLiteral("o1")});
    QCOMPARE(_view->links().size(), 1);
    QVERIFY(linkBetween(_view, t->getOutput(QStringLiteral("o1")), a->getInput(QStringLiteral("in"))));

    stack().undo();
    QCOMPARE(s->code(), QStringLiteral("Orv.createOutput('o1', IOValueType.INTEGER);\n"
                                       "Orv.createOutput('o2', IOValueType.INTEGER);"));
    // The undo has to evaluate the old code before restoring the links, since the link to b needs
    // an output o2 to attach to.
    QCOMPARE(outputNames(t), (QStringList{QStringLiteral("o1"), QStringLiteral("o2")}));
    QCOMPARE(_view->links().size(), 2);
    QVERIFY(linkBetween(_view, t->getOutput(QStringLiteral("o1")), a->getInput(QStringLiteral("in"))));
    QVERIFY(linkBetween(_view, t->getOutput(QStringLiteral("o2")), b->getInput(QStringLiteral("in"))));

    stack().redo();
    QCOMPARE(outputNames(t), QStringList{QStringLiteral("o1")});
    QCOMPARE(_view->links().size(), 1);
}

QTEST_MAIN(TestSnippetEditing)
#include "tst_snippetediting.moc"
