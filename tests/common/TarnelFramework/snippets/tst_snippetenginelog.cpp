// The script log of snippets: the kinds of its lines and the text of an entry,
// built from the message, the script line and the stack.

#include <cstdio>
#include <cstdlib>

#include <QSignalSpy>
#include <QTest>

#include <TarnelFramework/logs/abstractlog.h>
#include <TarnelFramework/snippets/snippetenginelog.h>
#include <TarnelFramework/snippets/snippetenginelogtype.h>

namespace {

// --- Use of the kinds' wrapper after exit-time destruction -----------------
// Registered before the wrapper exists, so that it runs after its destructor.

bool s_snippetLogTypeWasLive = false;
// Built before the exit check below is registered, so it is still alive when that check runs and
// can take the warnings.
QStringList s_snippetLogLateWarnings;

// Keeps warnings and drops all other messages, so the exit check can compare exactly what the
// wrapper logged.
void s_collectSnippetLogLateWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        s_snippetLogLateWarnings.append(message);
}

// Runs during exit, when QtTest has already given its result. It therefore prints its own result
// line and sets the exit status itself.
void s_checkSnippetLogTypeAfterExit()
{
    // When no test ran, for example when the executable only lists its functions, the wrapper was
    // never made and there is nothing to check.
    if (!s_snippetLogTypeWasLive)
        return;
    qInstallMessageHandler(s_collectSnippetLogLateWarnings);
    QStringList failures;
    if (SnippetEngineLogType::exists() || !SnippetEngineLogType::isDestroyed())
        failures << QStringLiteral("destroyed flag not set");
    if (SnippetEngineLogType::qmlSingleton(nullptr, nullptr) != nullptr)
        failures << QStringLiteral("qmlSingleton did not return null");
    // One warning in all is expected, from the qmlSingleton() call. So exists() and isDestroyed()
    // must answer without logging after the destruction.
    if (s_snippetLogLateWarnings != QStringList{QStringLiteral("Trying to access destroyed singleton SnippetEngineLogType")})
        failures << QStringLiteral("logged %1").arg(s_snippetLogLateWarnings.join(QLatin1String(" | ")));
    if (!failures.isEmpty()) {
        std::fprintf(stderr, "FAIL! SnippetEngineLogType after exit: %s\n",
                     qPrintable(failures.join(QLatin1String("; "))));
        // Calling exit() again from an exit handler is undefined, and the status returned by main
        // can no longer be changed. _Exit() ends the process at once with a failure status; stderr
        // is not buffered, so the message is already out.
        std::_Exit(EXIT_FAILURE);
    }
    std::fprintf(stdout, "PASS   : SnippetEngineLogType after exit\n");
}

// The comma expression registers the check during static initialisation, before main, and yields 0
// for the constant. Exit handlers run in reverse order, so whatever is built later is destroyed
// earlier.
const int s_snippetLogAfterExitCheck = (std::atexit(s_checkSnippetLogTypeAfterExit), 0);

} // namespace

// The tables give the expected texts and the test functions build entries from them. No snippet is
// run here: entries are made directly from a kind, a message, a line and a stack.
class TstSnippetEngineLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void typeTexts_data();
    void typeTexts();
    void typeWrapper();
    void entryContent_data();
    void entryContent();

};

void TstSnippetEngineLog::initTestCase()
{
    s_snippetLogTypeWasLive = true;
    // Called only to create the wrapper. This happens inside main and thus after the exit check
    // was registered, an order which that check depends on.
    SnippetEngineLogType::instance();
}

// The key is the enumerator's name and the text is what an entry shows. They are not derived from
// each other: CONSOLE_WARN shows WARNING, and JAVASCRIPT shows CODE.
void TstSnippetEngineLog::typeTexts_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("log") << 0 << QStringLiteral("CONSOLE_LOG") << QStringLiteral("LOG");
    QTest::newRow("debug") << 1 << QStringLiteral("CONSOLE_DEBUG") << QStringLiteral("DEBUG");
    QTest::newRow("info") << 2 << QStringLiteral("CONSOLE_INFO") << QStringLiteral("INFO");
    QTest::newRow("warn") << 3 << QStringLiteral("CONSOLE_WARN") << QStringLiteral("WARNING");
    QTest::newRow("error") << 4 << QStringLiteral("CONSOLE_ERROR") << QStringLiteral("ERROR");
    QTest::newRow("assert") << 5 << QStringLiteral("CONSOLE_ASSERT") << QStringLiteral("ASSERT");
    QTest::newRow("code") << 6 << QStringLiteral("JAVASCRIPT") << QStringLiteral("CODE");
    // The values next to both ends of the range, 7 and -1, give empty strings for the key and the
    // text.
    QTest::newRow("no such value") << 7 << QString() << QString();
    QTest::newRow("negative") << -1 << QString() << QString();
}

void TstSnippetEngineLog::typeTexts()
{
    QFETCH(int, value);
    QFETCH(QString, key);
    QFETCH(QString, text);
    SnippetEngineLogType& wrapper = SnippetEngineLogType::instance();
    QCOMPARE(wrapper.enumToString(value), text);
    QCOMPARE(wrapper.enumToKey(value), key);

    // An entry of that kind shows the same text.
    if (!key.isEmpty()) {
        // Only rows with a key reach this point, so the cast never makes an enumerator that does
        // not exist.
        const SnippetEngineLog entry(QDateTime::currentDateTime(), SnippetEngineLogType::Value(value),
                                     QStringLiteral("m"), 1, {});
        QCOMPARE(entry.typeAsInt(), value);
        QCOMPARE(entry.typeAsString(), text);
        QCOMPARE(entry.type(), SnippetEngineLogType::Value(value));
    }
}

void TstSnippetEngineLog::typeWrapper()
{
    SnippetEngineLogType& wrapper = SnippetEngineLogType::instance();
    const QList<SnippetEngineLogType::Value> values = wrapper.allValues();
    QCOMPARE(values.size(), 7);
    QCOMPARE(values.constFirst(), SnippetEngineLogType::CONSOLE_LOG);
    QCOMPARE(values.constLast(), SnippetEngineLogType::JAVASCRIPT);
    // Starts as true, so the first call has to write false itself, and the second has to set it
    // back to true.
    bool ok = true;
    QCOMPARE(SnippetEngineLogType::safeEnumFromKey(QString(), SnippetEngineLogType::CONSOLE_WARN, &ok),
             SnippetEngineLogType::CONSOLE_WARN);
    QVERIFY(!ok);
    // The fallback differs from the expected kind, so the result can only come from the key.
    QCOMPARE(SnippetEngineLogType::safeEnumFromKey(QStringLiteral("JAVASCRIPT"), SnippetEngineLogType::CONSOLE_WARN,
                                                   &ok),
             SnippetEngineLogType::JAVASCRIPT);
    QVERIFY(ok);
    // Both are reachable from QML.
    const QMetaObject& meta = SnippetEngineLogType::staticMetaObject;
    // indexOfMethod() returns -1 for a method the meta-object does not list, and QML can call only
    // listed ones. The signature must be written in normalised form, without spaces or argument
    // names.
    QVERIFY(meta.indexOfMethod("allValues()") >= 0);
    QVERIFY(meta.indexOfMethod("enumToString(int)") >= 0);
}

void TstSnippetEngineLog::entryContent_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QStringList>("stack");
    QTest::addColumn<QString>("content");
    // The frames arrive as finished lines; the entry only joins them with line breaks below the
    // message.
    const QStringList stack{QStringLiteral("- at 'check' (line 3)"), QStringLiteral("- at <anonymous> (line 7)")};
    QTest::newRow("no line, no stack") << -1 << QStringList() << QStringLiteral("boom");
    // Line numbers start at 1, so 0 and -1 both mean that no line is known and give no prefix.
    QTest::newRow("line 0, no stack") << 0 << QStringList() << QStringLiteral("boom");
    QTest::newRow("no line, stack") << 0 << stack
                                    << QStringLiteral("boom\n- at 'check' (line 3)\n- at <anonymous> (line 7)");
    QTest::newRow("line, no stack") << 12 << QStringList() << QStringLiteral("[line 12] boom");
    QTest::newRow("line, stack") << 2 << stack
                                 << QStringLiteral("[line 2] boom\n- at 'check' (line 3)\n- at <anonymous> (line 7)");
}

void TstSnippetEngineLog::entryContent()
{
    QFETCH(int, line);
    QFETCH(QStringList, stack);
    QFETCH(QString, content);
    const QDateTime when(QDate(2026, 12, 17), QTime(1, 2, 3));
    const SnippetEngineLog entry(when, SnippetEngineLogType::JAVASCRIPT, QStringLiteral("boom"), line, stack);
    QCOMPARE(entry.content(), content);
    // The number is returned as it was given, even 0 or -1, which the content leaves out.
    QCOMPARE(entry.lineNumber(), line);
    QCOMPARE(entry.dateTime(), when);
    QCOMPARE(entry.typeAsString(), QStringLiteral("CODE"));

    // A message holding placeholders is shown as it is.
    const SnippetEngineLog placeholders(when, SnippetEngineLogType::CONSOLE_LOG, QStringLiteral("%1 and %2 %3"), line,
                                        {});
    QVERIFY2(placeholders.content().endsWith(QLatin1String("%1 and %2 %3")), qPrintable(placeholders.content()));
}

QTEST_GUILESS_MAIN(TstSnippetEngineLog)

#include "tst_snippetenginelog.moc"
