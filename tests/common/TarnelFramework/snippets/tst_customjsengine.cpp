// The script engine of snippets and its API: problems reported with their line,
// timers, Base64, creation of the tool instance's IOs, the console, the time
// limit (also for functions connected to signals), the refused network,
// Qt.openUrlExternally() and the objects scripts hand the system-view manager.

#include <QDesktopServices>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTcpServer>
#include <QThread>
#include <QTest>

#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/snippets/customjsengine.h>
#include <TarnelFramework/snippets/customjsengineconsole.h>
#include <TarnelFramework/snippets/customjsenginecontext.h>
#include <TarnelFramework/snippets/customjsengineextension.h>
#include <TarnelFramework/snippets/customjsengineutils.h>
#include <TarnelFramework/systemview/systemviewmanager.h>

namespace {

struct EngineReport
{
    int line;
    QString message;
    QStringList stack;
};

/// An engine with its script problems and console lines collected.
struct EngineFixture
{
    CustomJSEngine engine;
    QList<EngineReport> problems;
    QList<QPair<int, QString>> consoleLines;
    QList<SnippetEngineLogType::Value> consoleTypes;

    EngineFixture()
    {
        QObject::connect(&engine, &CustomJSEngine::javascriptOutput, &engine,
                         [this](int line, QJSValue::ErrorType, const QString& message, const QStringList& stack) {
                             problems.append({line, message, stack});
                         });
        QObject::connect(&engine, &CustomJSEngine::consoleOutput, &engine,
                         [this](int line, SnippetEngineLogType::Value type, const QString& message) {
                             consoleLines.append({line, message});
                             consoleTypes.append(type);
                         });
    }

    QStringList messages() const
    {
        QStringList result;
        for (const EngineReport& report : problems)
            result.append(report.message);
        return result;
    }
};

/// A tool instance of @p family with a plain controller.
SystemViewToolInstance* s_customJSEngineTool(const QString& family = ReservedAgentAndToolFamilies::SNIPPET)
{
    auto* tool = new SystemViewToolInstance(QStringLiteral("tool-1"), family, QStringLiteral("Snippet"));
    tool->setcontroller(new SystemViewToolInstanceController(tool));
    return tool;
}

QStringList s_customJSEngineNames(const ZqCustomItemListModel<SystemViewIO>& ios)
{
    QStringList names;
    for (const SystemViewIO* io : ios.toList())
        names.append(io->name());
    return names;
}

} // namespace

class TestCustomJSEngine : public QObject
{
    Q_OBJECT

private slots:
    void quitAndExitAreRefused();
    void contextAgentAndInstanceLifetime();
    void jsValueToText_data();
    void jsValueToText();
    void prettyStack();
    void timers();
    void timerCallbacks();
    void deletingTheEngineCancelsTimers();
    void base64RoundTrip();
    void createIOsOrderAndTakeOver();
    void createIOsRepeatedAndInvalid();
    void console();
    void serviceCallWhileDisconnected();
    void timeLimitStopsEndlessCode();
    void networkIsRefused();
    void signalHandlersAreStoppedAtTheLimit();
    void openUrlExternallyIsRefusedToScripts();
    void managerMethodsGetObjects();
};


void TestCustomJSEngine::quitAndExitAreRefused()
{
    for (const QString& call : {QStringLiteral("Qt.quit()"), QStringLiteral("Qt.exit(3)")}) {
        EngineFixture fixture;
        QSignalSpy quitSpy(&fixture.engine, &QQmlEngine::quit);
        const QJSValue result = fixture.engine.evaluate(QStringLiteral("var a = 1;\n%1;\nvar after = 5;").arg(call));
        QVERIFY2(!result.isError(), qPrintable(result.toString()));
        QCOMPARE(fixture.problems.size(), 1);
        QCOMPARE(fixture.problems.first().line, 2);
        QCOMPARE(fixture.problems.first().message, QStringLiteral("%1 has no effect when called in a script")
                                                       .arg(call.startsWith(QLatin1String("Qt.quit"))
                                                                ? QStringLiteral("Qt.quit()")
                                                                : QStringLiteral("Qt.exit()")));
        QCOMPARE(fixture.engine.globalObject().property(QStringLiteral("after")).toInt(), 5);
    }
}


void TestCustomJSEngine::contextAgentAndInstanceLifetime()
{
    EngineFixture fixture;
    SystemViewToolInstance* tool = s_customJSEngineTool();
    CustomJSEngineContext* context = fixture.engine.context();
    QVERIFY(context != nullptr);
    QCOMPARE(context->rootObject(), context);
    context->setinstance(tool);

    const QJSValue same = fixture.engine.evaluate(QStringLiteral("var x = 0;\nContext.agent === Context.instance"));
    QVERIFY(same.toBool());
    QCOMPARE(fixture.problems.size(), 1);
    QCOMPARE(fixture.problems.first().line, 2);
    QCOMPARE(fixture.problems.first().message,
             QStringLiteral("Context.agent is deprecated. Please use Context.instance instead"));

    // Scripts cannot replace the context's properties.
    fixture.engine.evaluate(QStringLiteral("Context.instance = null"));
    QCOMPARE(context->instance(), tool);

    QSignalSpy changed(context, &CustomJSEngineContext::instanceChanged);
    delete tool;
    QCOMPARE(changed.count(), 1);
    QCOMPARE(context->instance(), nullptr);
    QVERIFY(fixture.engine.evaluate(QStringLiteral("Context.instance === null")).toBool());
}


void TestCustomJSEngine::jsValueToText_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("text");
    QTest::newRow("nested arrays") << "[[],[1,[2]]]" << "[[],[1,[2]]]";
    QTest::newRow("mixed") << "[1,[2,3],[]]" << "[1,[2,3],[]]";
    QTest::newRow("empty array") << "[]" << "[]";
    QTest::newRow("string") << "\"a\"" << "a";
    QTest::newRow("object") << "({})" << "[object Object]";
    QTest::newRow("number") << "2.5" << "2.5";
}


void TestCustomJSEngine::jsValueToText()
{
    QFETCH(QString, expression);
    QFETCH(QString, text);
    CustomJSEngine engine;
    QCOMPARE(CustomJSEngineExtension::jsValueToText(engine.evaluate(expression)), text);
}


void TestCustomJSEngine::prettyStack()
{
    CustomJSEngine engine;
    const QJSValue error = engine.evaluate(QStringLiteral("function check() {\n  throw new Error('bad');\n}\n"
                                                          "var z = 1;\ncheck();\n"),
                                           QStringLiteral("file:snippet(test)"), 1);
    QVERIFY(error.isError());
    const auto [contextText, stack] = CustomJSEngine::contextAndPrettyPrintStack(error);
    QCOMPARE(contextText, QStringLiteral("- at 'check'"));
    QVERIFY2(stack.contains(QStringLiteral("- at <anonymous> (line 5)")), qPrintable(stack.join(u'|')));

    const QJSValue topLevel = engine.evaluate(QStringLiteral("null.x"));
    QCOMPARE(CustomJSEngine::contextAndPrettyPrintStack(topLevel).first, QStringLiteral("- at <anonymous>"));
    QCOMPARE(CustomJSEngine::contextAndPrettyPrintStack(engine.evaluate(QStringLiteral("1"))).first, QString());
    QCOMPARE(CustomJSEngine::errorMessage(topLevel).isEmpty(), false);
    QCOMPARE(CustomJSEngine::errorMessage(QJSValue(3)), QString());
}


void TestCustomJSEngine::timers()
{
    EngineFixture fixture;
    QJSEngine& engine = fixture.engine;
    const QJSValue ids = engine.evaluate(QStringLiteral("var f = function() {};\n"
                                                        "[setTimeout(f, 100000), setTimeout(f, 100000), "
                                                        "setInterval(f, 100000)]"));
    QCOMPARE(CustomJSEngineExtension::jsValueToText(ids), QStringLiteral("[1,2,3]"));
    // Either function clears either kind, and a cleared id is given out again.
    engine.evaluate(QStringLiteral("clearInterval(2)"));
    QCOMPARE(engine.evaluate(QStringLiteral("setTimeout(f, 100000)")).toInt(), 2);
    QVERIFY(fixture.problems.isEmpty());

    engine.evaluate(QStringLiteral("\nclearTimeout(7)"));
    engine.evaluate(QStringLiteral("clearTimeout(1);\nclearInterval(1)"));
    engine.evaluate(QStringLiteral("clearTimeout(0)"));
    QCOMPARE(fixture.messages(), (QStringList{QStringLiteral("Invalid timer ID '7' in call to 'clearTimeout'"),
                                              QStringLiteral("Invalid timer ID '1' in call to 'clearInterval'"),
                                              QStringLiteral("Invalid timer ID '0' in call to 'clearTimeout'")}));
    QCOMPARE(fixture.problems.at(0).line, 2);
    QCOMPARE(fixture.problems.at(1).line, 2);

    fixture.problems.clear();
    QCOMPARE(engine.evaluate(QStringLiteral("var a;\n\nsetTimeout(5, 10)")).toInt(), -1);
    QCOMPARE(engine.evaluate(QStringLiteral("setInterval('x')")).toInt(), -1);
    QCOMPARE(fixture.messages(),
             (QStringList{QStringLiteral("Argument 'callback' is not callable in call to 'setTimeout'"),
                          QStringLiteral("Argument 'callback' is not callable in call to 'setInterval'")}));
    QCOMPARE(fixture.problems.first().line, 3);
}


void TestCustomJSEngine::timerCallbacks()
{
    EngineFixture fixture;
    QJSEngine& engine = fixture.engine;
    engine.evaluate(QStringLiteral("var got = null; var fired = 0;\n"
                                   "setTimeout(function(a, b) { got = [a, b]; }, 10, 4, 'x');\n"
                                   "setTimeout(function() { fired++; });\n"
                                   "function failing() {\n  throw new Error('in timer');\n}\n"
                                   "setTimeout(failing, 5);\n"));
    auto* utils = fixture.engine.findChild<CustomJSEngineUtils*>();
    QVERIFY(utils != nullptr);
    QTRY_COMPARE(utils->pendingTimerCount(), 0);
    QCOMPARE(CustomJSEngineExtension::jsValueToText(engine.globalObject().property(QStringLiteral("got"))),
             QStringLiteral("[4,x]"));
    QCOMPARE(engine.globalObject().property(QStringLiteral("fired")).toInt(), 1);
    QCOMPARE(fixture.problems.size(), 1);
    QCOMPARE(fixture.problems.first().message, QStringLiteral("Error: in timer - at 'failing'"));
    QCOMPARE(fixture.problems.first().line, 5);

    // An interval runs until cleared, also from its own callback.
    engine.evaluate(QStringLiteral("var n = 0; var id = setInterval(function() { if (++n === 3) clearInterval(id); }, 1);"));
    QTRY_COMPARE(engine.globalObject().property(QStringLiteral("n")).toInt(), 3);
    QTest::qWait(30);
    QCOMPARE(engine.globalObject().property(QStringLiteral("n")).toInt(), 3);
    QCOMPARE(utils->pendingTimerCount(), 0);
    QCOMPARE(fixture.problems.size(), 1);
}


void TestCustomJSEngine::deletingTheEngineCancelsTimers()
{
    int calls = 0;
    {
        CustomJSEngine engine;
        QObject::connect(&engine, &CustomJSEngine::consoleOutput, &engine, [&calls] { ++calls; });
        engine.evaluate(QStringLiteral("setTimeout(function() { log('late'); }, 20); setInterval(log, 5);"));
    }
    QTest::qWait(60);
    QCOMPARE(calls, 0);
}


void TestCustomJSEngine::base64RoundTrip()
{
    CustomJSEngine engine;
    const QString text = QStringLiteral("Été à l'œil 😀 \U00010348 end");
    engine.globalObject().setProperty(QStringLiteral("text"), text);
    QCOMPARE(engine.evaluate(QStringLiteral("atob(btoa(text))")).toString(), text);
    QCOMPARE(engine.evaluate(QStringLiteral("btoa('é')")).toString(), QStringLiteral("w6k="));
    QCOMPARE(engine.evaluate(QStringLiteral("Utils.btoa('ab')")).toString(), QStringLiteral("YWI="));
}


void TestCustomJSEngine::createIOsOrderAndTakeOver()
{
    std::unique_ptr<SystemViewToolInstance> tool(s_customJSEngineTool());
    SystemViewToolInstanceController* controller = tool->controller();
    SystemViewIO* firstX = nullptr;
    {
        EngineFixture fixture;
        fixture.engine.context()->setinstance(tool.get());
        fixture.engine.evaluate(QStringLiteral("Orv.createInput('x', IOValueType.INTEGER, 3);\n"
                                               "Orv.createInput('y', IOValueType.STRING);\n"
                                               "Orv.createInput('z', IOValueType.DOUBLE);\n"
                                               "Orv.createOutput('x', IOValueType.BOOL);"));
        QVERIFY2(fixture.problems.isEmpty(), qPrintable(fixture.messages().join(u'|')));
        QCOMPARE(s_customJSEngineNames(controller->inputsAsReference()),
                 (QStringList{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}));
        QCOMPARE(s_customJSEngineNames(controller->outputsAsReference()), QStringList{QStringLiteral("x")});
        firstX = controller->getInput(QStringLiteral("x"));
        QCOMPARE(firstX->currentValue().toInt(), 3);
    }
    // The host clears the flag before the next evaluation.
    for (SystemViewIO* io : controller->inputsAsReference().toList())
        io->setisInRunningInstance(false);
    EngineFixture fixture;
    fixture.engine.context()->setinstance(tool.get());
    const QJSValue same =
        fixture.engine.evaluate(QStringLiteral("Orv.createInput('z', IOValueType.INTEGER);\n"
                                               "var x = Orv.createInput('x', IOValueType.STRING, 'v'); x"));
    QCOMPARE(same.toQObject(), firstX);
    QCOMPARE(s_customJSEngineNames(controller->inputsAsReference()),
             (QStringList{QStringLiteral("z"), QStringLiteral("x"), QStringLiteral("y")}));
    QCOMPARE(firstX->valueType(), IOValueType::STRING);
    QCOMPARE(firstX->currentValue().toString(), QStringLiteral("v"));
    QVERIFY(!controller->getInput(QStringLiteral("y"))->isInRunningInstance());
    QVERIFY(controller->getInput(QStringLiteral("z"))->isInRunningInstance());
}


void TestCustomJSEngine::createIOsRepeatedAndInvalid()
{
    std::unique_ptr<SystemViewToolInstance> tool(s_customJSEngineTool());
    for (const bool strict : {true, false}) {
        tool->controller()->clearIOs();
        EngineFixture fixture;
        fixture.engine.setstrictMode(strict);
        fixture.engine.context()->setinstance(tool.get());
        const QJSValue results = fixture.engine.evaluate(
            QStringLiteral("var a = Orv.createInput('x', IOValueType.INTEGER);\n"
                           "[a === Orv.createInput('x', IOValueType.INTEGER),\n"
                           " Orv.createInput('x', IOValueType.STRING) === null]"));
        QCOMPARE(CustomJSEngineExtension::jsValueToText(results), QStringLiteral("[true,true]"));
        const QStringList expected =
            strict ? QStringList{QStringLiteral("Input 'x' with type 'INTEGER' already exists with same type"),
                                 QStringLiteral("Input 'x' already exists with a different type ('STRING') and "
                                                "cannot be overwritten")}
                   : QStringList{};
        QCOMPARE(fixture.messages(), expected);
    }

    EngineFixture fixture;
    fixture.engine.context()->setinstance(tool.get());
    std::unique_ptr<SystemViewToolInstance> other(s_customJSEngineTool());
    fixture.engine.globalObject().setProperty(QStringLiteral("other"), fixture.engine.newQObject(other.get()));
    const QJSValue nulls = fixture.engine.evaluate(
        QStringLiteral("[Orv.createOutput(other, 'o', IOValueType.INTEGER),\n"
                       " Orv.createInput('', IOValueType.INTEGER),\n"
                       " Orv.createInput('n', 42)]"));
    QCOMPARE(CustomJSEngineExtension::jsValueToText(nulls), QStringLiteral("[null,null,null]"));
    QCOMPARE(fixture.messages(), (QStringList{QStringLiteral("Can not create output in another instance"),
                                              QStringLiteral("Argument 'name' is empty"),
                                              QStringLiteral("Invalid IOValueType '42'")}));
    QCOMPARE(fixture.problems.at(1).line, 2);

    std::unique_ptr<SystemViewToolInstance> notSnippet(s_customJSEngineTool(QStringLiteral("some.other.family")));
    EngineFixture foreign;
    foreign.engine.context()->setinstance(notSnippet.get());
    QVERIFY(foreign.engine.evaluate(QStringLiteral("Orv.createInput('x', IOValueType.INTEGER)")).isNull());
    QCOMPARE(foreign.messages(), QStringList{QStringLiteral("Can only add an input to a snippet")});
    QCOMPARE(notSnippet->controller()->inputsAsReference().count(), 0);

    // An engine whose script has no instance (none given, or deleted since).
    EngineFixture alone;
    QCOMPARE(CustomJSEngineExtension::jsValueToText(alone.engine.evaluate(
                 QStringLiteral("[Orv.createInput('x', IOValueType.INTEGER), Orv.createOutput(null, 'y', 1)]"))),
             QStringLiteral("[null,null]"));
    QCOMPARE(alone.messages(), (QStringList{QStringLiteral("The script has no instance to add an input to"),
                                            QStringLiteral("The script has no instance to add an output to")}));
}


void TestCustomJSEngine::console()
{
    EngineFixture fixture;
    fixture.engine.evaluate(QStringLiteral("var a;\nlog(\"a\", [1, 2], {});\nConsole.warn('w');\n"
                                           "assert(false);\nassert(true, 'no');\ninfo('i');\nConsole.info('j');\n"
                                           "Console._debug(['d'])"));
    QCOMPARE(fixture.consoleLines,
             (QList<QPair<int, QString>>{{2, QStringLiteral("a [1,2] [object Object]")},
                                         {3, QStringLiteral("w")},
                                         {4, QStringLiteral("Assertion failed")},
                                         {6, QStringLiteral("i")},
                                         {7, QStringLiteral("j")},
                                         {-1, QStringLiteral("d")}}));
    QCOMPARE(fixture.consoleTypes,
             (QList<SnippetEngineLogType::Value>{SnippetEngineLogType::CONSOLE_LOG, SnippetEngineLogType::CONSOLE_WARN,
                                                 SnippetEngineLogType::CONSOLE_ASSERT, SnippetEngineLogType::CONSOLE_INFO,
                                                 SnippetEngineLogType::CONSOLE_INFO,
                                                 SnippetEngineLogType::CONSOLE_DEBUG}));
    QVERIFY(fixture.problems.isEmpty());
}


void TestCustomJSEngine::serviceCallWhileDisconnected()
{
    EngineFixture fixture;
    const QJSValue result = fixture.engine.evaluate(
        QStringLiteral("var r = Orv._callService('agent', 'service', [1]);\nOrv.callService('agent', 's', 1);\nr"));
    QCOMPARE(result.toBool(), false);
    QCOMPARE(fixture.messages(),
             (QStringList{QStringLiteral("Can not call service because Tarnel is not connected"),
                          QStringLiteral("Can not call service because Tarnel is not connected")}));
    QCOMPARE(fixture.problems.at(1).line, 2);
}


void TestCustomJSEngine::timeLimitStopsEndlessCode()
{
    EngineFixture fixture;
    fixture.engine.setscriptTimeLimit(200);
    QElapsedTimer clock;
    clock.start();
    const QJSValue stopped = fixture.engine.evaluateGuarded(QStringLiteral("var i = 0;\nwhile (true) { i++; }"));
    QVERIFY(stopped.isError());
    QCOMPARE(stopped.toString(), QStringLiteral("Error: The script was stopped after running for 200 ms"));
    QVERIFY(clock.elapsed() < 5000);
    // The engine runs again normally afterwards.
    QCOMPARE(fixture.engine.evaluateGuarded(QStringLiteral("1 + 1")).toInt(), 2);

    // An endless timer callback is stopped and reported; the timer is gone.
    fixture.engine.evaluateGuarded(QStringLiteral("setTimeout(function() { for (;;) {} }, 1)"));
    QTRY_COMPARE(fixture.problems.size(), 1);
    QVERIFY2(fixture.problems.first().message.contains(QLatin1String("stopped after running for 200 ms")),
             qPrintable(fixture.problems.first().message));
    QCOMPARE(fixture.engine.findChild<CustomJSEngineUtils*>()->pendingTimerCount(), 0);
    QCOMPARE(fixture.engine.evaluateGuarded(QStringLiteral("2 + 2")).toInt(), 4);
}


void TestCustomJSEngine::networkIsRefused()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    EngineFixture fixture;
    fixture.engine.globalObject().setProperty(QStringLiteral("url"),
                                              QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort()));
    fixture.engine.evaluate(QStringLiteral("var state = 'pending';\nvar xhr = new XMLHttpRequest();\n"
                                           "xhr.onreadystatechange = function() {\n"
                                           "  if (xhr.readyState === XMLHttpRequest.DONE) state = 'done ' + xhr.status;\n"
                                           "};\nxhr.open('GET', url);\nxhr.send();"));
    QTRY_COMPARE(fixture.engine.globalObject().property(QStringLiteral("state")).toString(), QStringLiteral("done 0"));
    QVERIFY(!server.waitForNewConnection(200));
}

void TestCustomJSEngine::signalHandlersAreStoppedAtTheLimit()
{
    EngineFixture fixture;
    fixture.engine.setscriptTimeLimit(200);
    QObject emitter;
    QJSEngine::setObjectOwnership(&emitter, QJSEngine::CppOwnership);
    fixture.engine.globalObject().setProperty(QStringLiteral("emitter"), fixture.engine.newQObject(&emitter));
    fixture.engine.evaluateGuarded(QStringLiteral("var calls = 0;\n"
                                                  "emitter.objectNameChanged.connect(function(name) {\n"
                                                  "  calls++;\n"
                                                  "  if (name === 'endless') { for (;;) {} }\n"
                                                  "});"));

    // The event loop held up by C++ alone, past the limit: the next handler still runs.
    QTest::qWait(50);
    QThread::msleep(700);
    emitter.setObjectName(QStringLiteral("short"));
    QCOMPARE(fixture.engine.globalObject().property(QStringLiteral("calls")).toInt(), 1);

    // An endless handler is stopped, the program goes on and the problem is reported once.
    QElapsedTimer clock;
    clock.start();
    emitter.setObjectName(QStringLiteral("endless"));
    QVERIFY(clock.elapsed() < 5000);
    QTRY_COMPARE(fixture.problems.size(), 1);
    QCOMPARE(fixture.problems.first().message, QStringLiteral("The script was stopped after running for 200 ms"));
    QTest::qWait(300);
    QCOMPARE(fixture.problems.size(), 1);

    // The engine and its handlers work again.
    QCOMPARE(fixture.engine.evaluateGuarded(QStringLiteral("2 + 2")).toInt(), 4);
    emitter.setObjectName(QStringLiteral("again"));
    QCOMPARE(fixture.engine.globalObject().property(QStringLiteral("calls")).toInt(), 3);
    QCOMPARE(fixture.problems.size(), 1);
}


/// Receives the URLs the desktop would open (QDesktopServices' handler of a scheme).
class CustomJSEngineUrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl& url) { urls.append(url); }
};


void TestCustomJSEngine::openUrlExternallyIsRefusedToScripts()
{
    CustomJSEngineUrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("tarneltest"), &catcher, "open");
    {
        EngineFixture fixture;
        const QJSValue opened = fixture.engine.evaluateGuarded(
            QStringLiteral("var x = 1;\nQt.openUrlExternally('tarneltest:snippet')"));
        QCOMPARE(opened.toBool(), false);
        QCOMPARE(fixture.messages(),
                 QStringList{QStringLiteral("Qt.openUrlExternally() has no effect when called in a script")});
        QCOMPARE(fixture.problems.first().line, 2);
        QVERIFY(catcher.urls.isEmpty());

        // The program's own QML still opens URLs while snippet engines exist.
        QQmlEngine programEngine;
        QCOMPARE(programEngine.evaluate(QStringLiteral("Qt.openUrlExternally('tarneltest:program')")).toBool(), true);
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl(QStringLiteral("tarneltest:program"))});
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("tarneltest"));
}

QTEST_MAIN(TestCustomJSEngine)

#include "tst_customjsengine.moc"


void TestCustomJSEngine::managerMethodsGetObjects()
{
    // The system-view manager holds that the objects its methods take exist: a
    // script handing one null, undefined or an object deleted since gets a
    // problem at its line and the call is not made.
    EngineFixture fixture;
    std::unique_ptr<SystemViewToolInstance> tool(s_customJSEngineTool());
    fixture.engine.globalObject().setProperty(QStringLiteral("tool"), fixture.engine.newQObject(tool.get()));
    const QJSValue results = fixture.engine.evaluateGuarded(
        QStringLiteral("var kept = tool;\n"
                       "[SystemViewManager.turnOnInstance(null),\n"
                       " SystemViewManager.deleteInstance(undefined),\n"
                       " SystemViewManager.changeInstanceClass(null, null),\n"
                       " SystemViewManager.isOverlappedBySiblings(tool)]"));
    QCOMPARE(CustomJSEngineExtension::jsValueToText(results), QStringLiteral("[undefined,undefined,undefined,false]"));
    QCOMPARE(fixture.messages(),
             (QStringList{QStringLiteral("Argument 1 of 'SystemViewManager.turnOnInstance' is no object"),
                          QStringLiteral("Argument 1 of 'SystemViewManager.deleteInstance' is no object"),
                          QStringLiteral("Argument 1 of 'SystemViewManager.changeInstanceClass' is no object")}));
    QCOMPARE(fixture.problems.at(0).line, 2);
    QCOMPARE(fixture.problems.at(2).line, 4);

    tool.reset();
    fixture.problems.clear();
    QVERIFY(fixture.engine.evaluateGuarded(QStringLiteral("SystemViewManager.lockInstance(kept)")).isUndefined());
    QCOMPARE(fixture.messages(),
             QStringList{QStringLiteral("Argument 1 of 'SystemViewManager.lockInstance' is no object")});

    // Properties, signals and methods without objects are the manager's own.
    SystemViewManager& manager = SystemViewManager::instance();
    const bool showLinks = manager.showLinks();
    fixture.problems.clear();
    const QJSValue own = fixture.engine.evaluateGuarded(
        QStringLiteral("var changes = 0;\n"
                       "SystemViewManager.showLinksChanged.connect(function() { ++changes; });\n"
                       "SystemViewManager.showLinks = !SystemViewManager.showLinks;\n"
                       "SystemViewManager.unselectAllInAllViews();\n"
                       "[changes, SystemViewManager.showLinks, SystemViewManager.isConnected]"));
    QVERIFY2(fixture.problems.isEmpty(), qPrintable(fixture.messages().join(u'|')));
    QCOMPARE(CustomJSEngineExtension::jsValueToText(own),
             QStringLiteral("[1,%1,false]").arg(showLinks ? QStringLiteral("false") : QStringLiteral("true")));
    QCOMPARE(manager.showLinks(), !showLinks);
    manager.setshowLinks(showLinks);
}
