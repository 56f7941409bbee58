// The snippet engine: when a snippet is evaluated again, and the bounded log of
// what its script wrote or did wrong.

#include <QSignalSpy>
#include <QTest>

#include <TarnelFramework/document/library/snippet.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/snippets/customjsengine.h>
#include <TarnelFramework/snippets/snippetengine.h>

namespace {

/// Plays the host of a snippet tool instance: a plain controller, and the
/// instance's IOs released at the start of each evaluation.
struct SnippetHostFixture
{
    // Members are destroyed in reverse order, so the spies and the engine go before the tool
    // instance the engine points at. A test may reset it earlier to see the engine lose its
    // instance.
    std::unique_ptr<SystemViewToolInstance> tool;
    SnippetEngine engine;
    // The spies attach while the members are built, before any instance or snippet is set, so
    // their counts cover every evaluation from the first one.
    QSignalSpy started{&engine, &SnippetEngine::evaluationStarted};
    QSignalSpy finished{&engine, &SnippetEngine::evaluationFinished};
    QSignalSpy updated{&engine, &SnippetEngine::logsUpdated};

    SnippetHostFixture()
        : tool(new SystemViewToolInstance(QStringLiteral("tool-1"), ReservedAgentAndToolFamilies::SNIPPET,
                                          QStringLiteral("Snippet")))
    {
        tool->setcontroller(new SystemViewToolInstanceController(tool.get()));
        // The slot runs directly inside the emission, so the IOs are released before the engine
        // goes on with the evaluation. With the engine as context, the connection ends when the
        // engine does.
        QObject::connect(&engine, &SnippetEngine::evaluationStarted, &engine, [this] {
            SystemViewToolInstanceController* controller = tool->controller();
            for (SystemViewIO* io : controller->inputsAsReference().toList())
                io->setisInRunningInstance(false);
            for (SystemViewIO* io : controller->outputsAsReference().toList())
                io->setisInRunningInstance(false);
        });
    }

    // The text of each log entry in log order, oldest first, so a test can compare the whole log
    // at once.
    QStringList contents() const
    {
        QStringList result;
        for (const SnippetEngineLog* log : engine.logsAsReference().toList())
            result.append(log->content());
        return result;
    }
};

} // namespace

// Each test builds its own host, hands it an instance and a snippet, and reads the outcome from
// the signal spies and the log. Evaluation happens inside setsnippet() and setcode(), so the
// results are checked right after the call, without an event loop.
class TestSnippetEngine : public QObject
{
    Q_OBJECT

private slots:
    void evaluatesOnChanges();
    void nullInstanceClearsWithoutEvaluating();
    void uncaughtErrorEntry();
    void logIsBounded();
    void signalHandlerErrorsAreLogged();
    void endlessSnippetIsStopped();
    void endlessSignalHandlerIsStopped();
};


// Follows one engine through the changes that do and do not start an evaluation, and compares the
// two ways the log is emptied.
void TestSnippetEngine::evaluatesOnChanges()
{
    SnippetHostFixture host;
    Snippet snippet(QStringLiteral("s1"), QStringLiteral("Test"), QStringLiteral("info('one');"), false);
    host.engine.setinstance(host.tool.get());
    // An instance alone starts nothing; the evaluation waits until a snippet is set as well.
    QCOMPARE(host.started.count(), 0);
    host.engine.setsnippet(&snippet);
    QCOMPARE(host.started.count(), 1);
    QCOMPARE(host.finished.count(), 1);
    // The first argument of evaluationFinished tells whether the script ran to its end without an
    // error.
    QCOMPARE(host.finished.first().first().toBool(), true);
    QCOMPARE(host.contents(), QStringList{QStringLiteral("[line 1] one")});
    QCOMPARE(host.engine.logsAsReference().toList().first()->typeAsString(), QStringLiteral("INFO"));

    // Setting the snippet that is already set is no change, so the count stays at 1.
    host.engine.setsnippet(&snippet);
    QCOMPARE(host.started.count(), 1);

    // A code change re-evaluates at once; the old entries go without logsUpdated.
    host.updated.clear();
    // The QPointer turns null when its object is deleted. It shows that a new evaluation replaces
    // the script engine, and that the old one is gone by the time setcode() returns, not at some
    // later event.
    QPointer<CustomJSEngine> oldEngine = host.engine.engine();
    // This code writes nothing, so an empty log afterwards can only mean that the entry "one" was
    // removed.
    snippet.setcode(QStringLiteral("var a;"));
    QCOMPARE(host.started.count(), 2);
    QVERIFY(oldEngine.isNull());
    QCOMPARE(host.engine.logsAsReference().count(), 0);
    QCOMPARE(host.updated.count(), 0);

    // log() puts the script line in front of its text, while Console._log() takes a list and adds
    // no line, hence "bare" without a prefix.
    snippet.setcode(QStringLiteral("log('x');\nConsole._log(['bare'])"));
    QCOMPARE(host.contents(), (QStringList{QStringLiteral("[line 1] x"), QStringLiteral("bare")}));
    host.updated.clear();
    // Clearing on request is announced once, unlike the clearing that is part of an evaluation.
    host.engine.clearLogs();
    QCOMPARE(host.engine.logsAsReference().count(), 0);
    QCOMPARE(host.updated.count(), 1);
}


void TestSnippetEngine::nullInstanceClearsWithoutEvaluating()
{
    SnippetHostFixture host;
    Snippet first(QStringLiteral("s1"), QStringLiteral("A"), QStringLiteral("log(1)"), false);
    Snippet second(QStringLiteral("s2"), QStringLiteral("B"), QStringLiteral("log(2)"), false);
    host.engine.setinstance(host.tool.get());
    host.engine.setsnippet(&first);
    QVERIFY(host.engine.engine() != nullptr);
    // Deleting the tool instance sets the engine's instance to null by itself; nobody calls
    // setinstance() again.
    host.tool.reset();
    QCOMPARE(host.engine.instance(), nullptr);
    // The engine stays until the next evaluation.
    QVERIFY(host.engine.engine() != nullptr);
    // The evaluation of the first snippet left one entry in each spy; they are emptied so that the
    // zeros below speak of the second snippet alone.
    host.started.clear();
    host.finished.clear();
    // Without an instance the new snippet still drops the script engine and the entry "1" of the
    // first snippet, but nothing runs and neither signal is sent.
    host.engine.setsnippet(&second);
    QCOMPARE(host.engine.engine(), nullptr);
    QCOMPARE(host.engine.logsAsReference().count(), 0);
    QCOMPARE(host.started.count(), 0);
    QCOMPARE(host.finished.count(), 0);
}


void TestSnippetEngine::uncaughtErrorEntry()
{
    SnippetHostFixture host;
    Snippet snippet(QStringLiteral("s1"), QStringLiteral("Failing"),
                    QStringLiteral("function check() {\n  null.x;\n}\nvar a = 1;\ncheck();"), false);
    host.engine.setinstance(host.tool.get());
    host.engine.setsnippet(&snippet);
    QCOMPARE(host.finished.first().first().toBool(), false);
    QCOMPARE(host.engine.logsAsReference().count(), 1);
    const SnippetEngineLog* entry = host.engine.logsAsReference().toList().first();
    QCOMPARE(entry->type(), SnippetEngineLogType::JAVASCRIPT);
    QCOMPARE(entry->lineNumber(), 2);
    QVERIFY2(entry->content().startsWith(QLatin1String("[line 2] TypeError: ")), qPrintable(entry->content()));
    QVERIFY2(entry->content().contains(QLatin1String(" - at 'check'\n- at <anonymous> (line 5)")),
             qPrintable(entry->content()));

    // An error at the top level has a single frame, so the entry is one line. It is also the only
    // one, since the entry of the previous code was cleared.
    snippet.setcode(QStringLiteral("var b;\nthrow new Error('top');"));
    QCOMPARE(host.contents(), QStringList{QStringLiteral("[line 2] Error: top - at <anonymous>")});
}


void TestSnippetEngine::logIsBounded()
{
    SnippetHostFixture host;
    // Console._log() adds no line prefix, so each entry's text is just its number and shows which
    // entries were kept.
    Snippet snippet(QStringLiteral("s1"), QStringLiteral("Many"),
                    QStringLiteral("for (var i = 1; i <= 260; ++i) Console._log([i]);"), false);
    host.engine.setinstance(host.tool.get());
    host.engine.setsnippet(&snippet);
    const QList<SnippetEngineLog*>& logs = host.engine.logsAsReference().toList();
    QCOMPARE(logs.size(), SnippetEngine::LOGS_MAXIMUM);
    // The oldest entries are dropped first: of 1 to 260 the entries 11 to 260 remain, which makes
    // 250.
    QCOMPARE(logs.first()->content(), QStringLiteral("11"));
    QCOMPARE(logs.last()->content(), QStringLiteral("260"));
    // One signal per entry written; dropping an old entry sends none of its own.
    QCOMPARE(host.updated.count(), 260);
}


void TestSnippetEngine::signalHandlerErrorsAreLogged()
{
    SnippetHostFixture host;
    Snippet snippet(QStringLiteral("s1"), QStringLiteral("Handler"),
                    QStringLiteral("var input = Orv.createInput('in', IOValueType.INTEGER);\n"
                                   "input.written.connect(function() {\n"
                                   "  throw new Error('handler failed');\n"
                                   "});"),
                    false);
    host.engine.setinstance(host.tool.get());
    host.engine.setsnippet(&snippet);
    // The evaluation only connects the handler, so it succeeds; the error comes later, when the
    // input is written.
    QCOMPARE(host.finished.first().first().toBool(), true);
    SystemViewIO* input = host.tool->controller()->getInput(QStringLiteral("in"));
    QVERIFY(input != nullptr);
    // The handler runs inside write(), so its error is in the log when the call returns. This
    // needs the script engine to stay alive after the evaluation.
    input->write(5);
    QCOMPARE(host.engine.logsAsReference().count(), 1);
    const SnippetEngineLog* entry = host.engine.logsAsReference().toList().first();
    QCOMPARE(entry->type(), SnippetEngineLogType::JAVASCRIPT);
    // The throw statement is on the third line of the snippet, so errors in handlers keep their
    // place in the script.
    QCOMPARE(entry->lineNumber(), 3);
    QVERIFY2(entry->content().contains(QLatin1String("handler failed")), qPrintable(entry->content()));
}


void TestSnippetEngine::endlessSnippetIsStopped()
{
    SnippetHostFixture host;
    Snippet snippet(QStringLiteral("s1"), QStringLiteral("Endless"), QStringLiteral("var a;\nwhile (true) {}"), false);
    host.engine.setinstance(host.tool.get());
    QElapsedTimer clock;
    clock.start();
    host.engine.setsnippet(&snippet);
    // setsnippet() returns only once the script has been stopped. The extra 3000 ms leave room for
    // a slow machine.
    QVERIFY(clock.elapsed() < CustomJSEngine::SCRIPT_TIME_LIMIT_MS + 3000);
    QCOMPARE(host.finished.first().first().toBool(), false);
    QCOMPARE(host.engine.logsAsReference().count(), 1);
    QVERIFY2(host.contents().first().contains(QLatin1String("stopped after running for")),
             qPrintable(host.contents().first()));
}

void TestSnippetEngine::endlessSignalHandlerIsStopped()
{
    SnippetHostFixture host;
    Snippet snippet(QStringLiteral("s1"), QStringLiteral("Handler"),
                    QStringLiteral("var input = Orv.createInput('in', IOValueType.INTEGER);\n"
                                   "input.written.connect(function() {\n"
                                   "  var value = input.currentValue;\n"
                                   "  if (value == 1) { for (;;) {} }\n"
                                   "  log('written ' + value);\n"
                                   "});"),
                    false);
    host.engine.setinstance(host.tool.get());
    host.engine.setsnippet(&snippet);
    QCOMPARE(host.finished.first().first().toBool(), true);
    // Set after the evaluation, because each evaluation makes a new script engine and the limit
    // belongs to that engine. The short limit keeps the test quick.
    host.engine.engine()->setscriptTimeLimit(200);
    SystemViewIO* input = host.tool->controller()->getInput(QStringLiteral("in"));
    QVERIFY(input != nullptr);

    input->write(1);
    // Unlike an ordinary handler error, this entry is waited for with the event loop running, so
    // it may arrive after write() has returned.
    QTRY_COMPARE(host.engine.logsAsReference().count(), 1);
    QCOMPARE(host.contents(), QStringList{QStringLiteral("The script was stopped after running for 200 ms")});
    const SnippetEngineLog* entry = host.engine.logsAsReference().toList().first();
    QCOMPARE(entry->type(), SnippetEngineLogType::JAVASCRIPT);
    QCOMPARE(entry->content(), QStringLiteral("The script was stopped after running for 200 ms"));

    // The snippet goes on reacting to its input.
    input->write(2);
    QCOMPARE(host.contents().last(), QStringLiteral("[line 5] written 2"));
}

QTEST_MAIN(TestSnippetEngine)

#include "tst_snippetengine.moc"
