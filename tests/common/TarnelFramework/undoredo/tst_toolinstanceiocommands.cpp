// Commands that delete or rename one IO of a tool instance together with the
// tool's new data, as one undo step.
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/link_commands.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/toolinstance_io_commands.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "../systemview/systemviewtestinstances.h"

namespace {

/// Two inputs and an output; its data may set the tool's width; records the data it is told.
class IOToolController : public SystemViewToolInstanceController
{
    Q_OBJECT

public:
    // The creation order matters: the tests compare input names as an ordered list, with "first"
    // before "in".
    explicit IOToolController(SystemViewToolInstance* instance)
        : SystemViewToolInstanceController(instance)
    {
        createInput(QStringLiteral("first"), IOValueType::INTEGER);
        // The one DOUBLE of the three, so the value type check after an undo notices an input
        // recreated with its neighbours' type.
        createInput(QStringLiteral("in"), IOValueType::DOUBLE);
        createOutput(QStringLiteral("out"), IOValueType::INTEGER);
    }

    QList<QJsonObject> dataUpdates;

    void updateFromData(const QJsonObject& data, bool initializing) override
    {
        // Initial data is not recorded, so dataUpdates can be compared with a list holding just
        // the command's data.
        if (initializing)
            return;
        dataUpdates.append(data);
        // Data without "width" leaves the size alone. Going back to such data therefore does not
        // shrink the tool again through this method.
        if (data.contains("width"))
            instance()->setsize(data.value("width").toDouble(), instance()->height());
    }
};

// Keeps the list order, so comparing the result checks positions as well as names.
QStringList s_toolinstanceio_names(const ZqCustomItemListModel<SystemViewIO>& list)
{
    QStringList names;
    for (const SystemViewIO* io : list)
        names.append(io->name());
    return names;
}

} // namespace

class TestToolInstanceIOCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void deleteInputWithItsLinks();
    void deleteWhatTheToolDoesNotHave();
    void renameOutputWithWiderData();

private:
    static SystemDocumentHandler& handler() { return SystemDocumentHandler::instance(); }
    static UndoRedo& stack() { return UndoRedo::instance(); }

    // Needs the type and view from init(). The output "out" of that type is where the links in the
    // tests start.
    SystemViewClassInstance* make(const QString& name)
    {
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), _type);
        instance->setname(name);
        _view->addInstance(instance, nullptr);
        return instance;
    }

    TestClassType* _type = nullptr;
    SystemView* _view = nullptr;
    SystemViewToolInstance* _tool = nullptr;
    IOToolController* _controller = nullptr;
};


void TestToolInstanceIOCommands::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_toolinstanceiocommands"));
}


void TestToolInstanceIOCommands::init()
{
    // The stack is a singleton shared by the tests; renameOutputWithWiderData() counts its steps
    // and needs it empty at the start.
    stack().clear();
    _type = new TestClassType(QStringLiteral("Pump"));
    _type->addIO(IOType::OUTPUT, QStringLiteral("out"));
    handler().setdocument(handler().createEmptySystemDocument());
    handler().resetChangesCount();
    _view = handler().document()->currentSystemView();
    QVERIFY(_view != nullptr);
    _tool = new SystemViewToolInstance(TarnelUtils::generateUUID(), QStringLiteral("test.tool"), QStringLiteral("Tool"));
    _controller = new IOToolController(_tool);
    _tool->setcontroller(_controller);
    // The baseline that an undo has to bring back. The controller is already set, so the tool has
    // its IOs by now.
    _tool->initdata(QJsonObject{{"v", 1}});
    _view->addInstance(_tool, nullptr);
    // The pattern matches any non-empty message, so from here on a warning fails the test unless
    // it was announced with ignoreMessage().
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
}


void TestToolInstanceIOCommands::cleanup()
{
    // The commands were built with pointers to the tool, its IOs and the view, so they go before
    // the document. The type goes after the instances that were made with it.
    stack().clear();
    handler().clearCurrentDocument();
    delete _type;
    _type = nullptr;
    _view = nullptr;
    _tool = nullptr;
    _controller = nullptr;
}


void TestToolInstanceIOCommands::deleteInputWithItsLinks()
{
    SystemViewClassInstance* s1 = make("s1");
    SystemViewClassInstance* s2 = make("s2");
    SystemViewIO* in = _controller->getInput("in");
    SystemViewLink* l1 = _view->createLink(s1, s1->outputsAsReference().toList().first(), _tool, in);
    SystemViewLink* l2 = _view->createLink(s2, s2->outputsAsReference().toList().first(), _tool, in);
    const QJsonObject dataAfter{{"v", 2}};

    // The macro turns three commands into one undo step. The links go before the input they end
    // at; an undo runs backwards, so the input is there again when the links return.
    stack().beginMacro("Delete tool instance system view io and associated links");
    stack().push(new DeleteLinkCommand(_view, l1));
    stack().push(new DeleteLinkCommand(_view, l2));
    stack().push(new ToolInstanceDeleteIOCommand(_tool, in, dataAfter, 1));
    stack().endMacro();
    QCOMPARE(s_toolinstanceio_names(_controller->inputsAsReference()), QStringList({"first"}));
    QVERIFY(_view->links().isEmpty());
    QCOMPARE(_tool->data(), dataAfter);
    QCOMPARE(_controller->dataUpdates, QList<QJsonObject>{dataAfter});

    stack().undo();
    QCOMPARE(s_toolinstanceio_names(_controller->inputsAsReference()), QStringList({"first", "in"}));
    // Looked up again by name, so the test does not rely on the undo bringing back the same object
    // as before.
    SystemViewIO* restored = _controller->getInput("in");
    QCOMPARE(restored->valueType(), IOValueType::DOUBLE);
    QCOMPARE(_tool->data(), QJsonObject({{"v", 1}}));
    // Both ends are checked: the restored input must know its two links, and the view must list
    // them.
    QCOMPARE(restored->linksCount(), 2);
    QCOMPARE(_view->links().size(), 2);

    // The redo has to work on the input and links that the undo brought back.
    stack().redo();
    QCOMPARE(s_toolinstanceio_names(_controller->inputsAsReference()), QStringList({"first"}));
    QVERIFY(_view->links().isEmpty());
}


void TestToolInstanceIOCommands::deleteWhatTheToolDoesNotHave()
{
    SystemViewIO* in = _controller->getInput("in");
    auto* command = new ToolInstanceDeleteIOCommand(_tool, in, QJsonObject{{"v", 2}}, 1);
    // The command was built while the input was called "in". After this rename the tool has no
    // input of that name, so the push must change neither the IOs nor the data.
    in->setname("renamed");
    // Has to come before the push, because init() made warnings fail the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("doesn't have a system view io named in +in SystemView"));
    stack().push(command);
    QCOMPARE(s_toolinstanceio_names(_controller->inputsAsReference()), QStringList({"first", "renamed"}));
    QCOMPARE(_tool->data(), QJsonObject({{"v", 1}}));
}


void TestToolInstanceIOCommands::renameOutputWithWiderData()
{
    const QRectF before = _tool->geometry();
    SystemViewIO* out = _controller->getOutput("out", false);
    const QJsonObject dataAfter{{"v", 1}, {"width", before.width() + 100}};

    stack().push(new ToolInstanceRenameIOCommand(_tool, out, "a much longer output", dataAfter));
    QCOMPARE(out->name(), QStringLiteral("a much longer output"));
    QCOMPARE(_tool->data(), dataAfter);
    // The extra 100 arrives through the new data: the controller reads "width" from it and resizes
    // the tool.
    QCOMPARE(_tool->width(), before.width() + 100);

    stack().undo();
    QCOMPARE(out->name(), QStringLiteral("out"));
    QCOMPARE(_tool->data(), QJsonObject({{"v", 1}}));
    // The restored data {"v": 1} has no width, so the controller does not resize here; the undo
    // itself has to bring the old geometry back.
    QCOMPARE(_tool->geometry(), before);

    // The same name with unchanged data is still one step that changes nothing.
    stack().push(new ToolInstanceRenameIOCommand(_tool, out, "out", _tool->data()));
    // The undone rename was still waiting for a redo, and the push replaced it. That is why the
    // count is 1 and not 2.
    QCOMPARE(stack().count(), 1);
    QCOMPARE(out->name(), QStringLiteral("out"));
}

QTEST_MAIN(TestToolInstanceIOCommands)
#include "tst_toolinstanceiocommands.moc"
