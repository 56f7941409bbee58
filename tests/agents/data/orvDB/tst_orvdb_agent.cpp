// The orvDB program itself: its command line and exit statuses, and its
// services, inputs and sub-agents driven over the bus (loopback only) by a
// test agent, against a private MariaDB server and an SQLite file.
#include "buspeer.h"
#include "testdatabaseserver.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// One run of the program, with its own home folder unless given one.
class AgentRun
{
public:
    // Starts the program and returns without waiting; callers go on with waitEntered() for a run
    // that joins the bus, or exitCode() for one that should end by itself.
    AgentRun(const QString &name, const QStringList &arguments, const QString &home,
             const QMap<QString, QString> &environment = {})
        : m_name(name)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        // Left in place, this variable would lead configuration lookups out of the home folder
        // given here.
        env.remove("XDG_CONFIG_HOME");
        // Applied last, so an entry given by the caller wins over the inherited value and even
        // over HOME.
        for (auto it = environment.begin(); it != environment.end(); ++it)
            env.insert(it.key(), it.value());
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        QStringList all = arguments;
        // An empty name leaves the option out, as for the --help and --bogus runs, which test the
        // bare command line.
        if (!name.isEmpty())
            all << "--name" << name;
        m_process.start(QStringLiteral(ORVDB_PROGRAM), all);
    }
    // A failed QVERIFY returns from the test function at once. Killing the process here keeps an
    // agent of a failed test from staying on the bus during the tests that follow.
    ~AgentRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // The agent counts as entered once the tester can find a uuid under its name. The name must
    // therefore not be held by an earlier run that is still visible.
    bool waitEntered(int timeoutMs = 20000)
    {
        return BusPeer::waitFor([this] { return !uuid().isEmpty(); }, timeoutMs);
    }
    QString uuid() const { return BusPeer::instance().agentUuid(m_name); }
    qint64 pid() const { return m_process.processId(); }
    void write(const QByteArray &text) { m_process.write(text); }

    // Ends the run as a user would (SIGTERM); returns the exit code, -100
    // when it did not end in time.
    int terminate(int timeoutMs = 20000)
    {
        m_process.terminate();
        return exitCode(timeoutMs);
    }
    // Exit codes of a normal end lie between 0 and 255 on Unix, so -100 cannot be mistaken for
    // one. It stands for a run that timed out or crashed.
    int exitCode(int timeoutMs = 20000)
    {
        // The state is tested first because waitForFinished() returns false for a process that has
        // already ended, which would look like a timeout.
        if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(timeoutMs))
            return -100;
        if (m_process.exitStatus() != QProcess::NormalExit)
            return -100;
        return m_process.exitCode();
    }
    // readAll() hands out each piece of output once. Collecting the pieces in m_output lets a test
    // call this repeatedly and search the whole text each time. The text is complete only after
    // exitCode() or terminate() has seen the run end.
    QString output()
    {
        m_output += QString::fromUtf8(m_process.readAll());
        return m_output;
    }

private:
    QString m_name;
    QProcess m_process;
    QString m_output;
};

// Leaves --allowRawSql out, so each test that needs the permission has to add it and the tests of
// refusals get none by default.
QStringList mariaDbArguments()
{
    return {"--device", "lo", "--datasource", TestDatabaseServer::MariaDbSource, "--dbname",
            TestDatabaseServer::DatabaseName, "--user", "root"};
}

// Looks an input or output up by name in a definition as published on the bus; kind is "inputs" or
// "outputs". A null string means there is no such entry, which the tests also use to check that
// something is absent.
QString ioType(const QJsonObject &definition, const QString &kind, const QString &name)
{
    for (const QJsonValue &io : definition.value(kind).toArray())
        if (io.toObject().value("name").toString() == name)
            return io.toObject().value("type").toString();
    return QString();
}

// Tests share one bus and reuse sub-agent names such as box and shelf. Without this wait at the
// end of a test, the next one could find a sub-agent that is about to vanish and take it for its
// own.
bool waitGone(const QStringList &names)
{
    return BusPeer::waitFor([&] {
        const QStringList present = BusPeer::instance().agentNames();
        for (const QString &name : names)
            if (present.contains(name))
                return false;
        return true;
    }, 20000);
}

} // namespace

// Qt Test runs the slots in the order they are declared, all against the same server and the same
// bus peer. The tables product, shelf and box are created once and must be left as they were,
// since later tests compare their exact rows.
class TestOrvDbAgent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void commandLineExits();
    void defaultDevice_data();
    void defaultDevice();
    void services();
    void rawSqlRefusedWithoutPermission();
    void tableSubAgent();
    void namedQuerySubAgent();
    void savedListAcrossRestart();
    void savedListKeptWhenDatabaseMissing();
    void sqliteDataSource();
    void passwordNeverPublished();
    void subAgentNamesAndCap();
    void failingNamedQueryRefused();
    void failedSaveIsAFailure();
    // Last: it stops and restarts the server.
    void reconnectAfterServerRestart();

private:
    // Works on its own copy of the list. It is usable only after initTestCase() has set m_port;
    // the runs meant to end before they join the bus do without it.
    QStringList withBusPort(QStringList arguments) const
    {
        return arguments << "--port" << QString::number(m_port);
    }

    TestDatabaseServer m_server;
    // Shared home for runs whose files are not looked at. Tests that read a saved list or a log
    // make a home of their own, so nothing left by another run can influence them.
    QTemporaryDir m_home;
    unsigned m_port = 0;
};

void TestOrvDbAgent::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
    // These statements print nothing, and sql() returns an empty but non-null string for that;
    // null alone means failure. product has three differently typed columns, shelf has four rows,
    // and box stays empty.
    QVERIFY(!m_server.sql("CREATE TABLE product (id INT PRIMARY KEY, label VARCHAR(20), "
                          "price DECIMAL(8,2));"
                          "INSERT INTO product VALUES (1, 'pen', 1.50), (2, 'ink', 12.00);"
                          "CREATE TABLE shelf (n INT PRIMARY KEY, place TEXT);"
                          "INSERT INTO shelf VALUES (1,'a'),(2,'b'),(3,'c'),(4,'d');"
                          "CREATE TABLE box (k INT PRIMARY KEY)")
                 .isNull());
    // A port of our own, so that concurrent test runs never meet.
    m_port = 20000 + unsigned(::getpid() % 20000);
    // The port lies between 20000 and 39999: process 45123, for example, gives 45123 % 20000 =
    // 5123 and so port 25123. Agents reach this peer only when started with the same number, which
    // withBusPort() adds.
    QVERIFY(BusPeer::instance().start("orvdb_tester", m_port));
}

void TestOrvDbAgent::cleanupTestCase()
{
    BusPeer::instance().stop();
    m_server.stop();
}

void TestOrvDbAgent::commandLineExits()
{
    AgentRun help("", {"--help"}, m_home.path());
    QCOMPARE(help.exitCode(), 0);
    QVERIFY(help.output().startsWith("Usage examples:\n"));
    QVERIFY(help.output().contains("--password : the password for the user \n"));

    AgentRun unknown("", {"--bogus"}, m_home.path());
    QVERIFY(unknown.exitCode() != 0);
    // The exact status is left open, but the -100 of exitCode() is also non-zero; without this
    // line a hang or a crash would pass as a proper refusal.
    QVERIFY(unknown.exitCode() != -100);
    QVERIFY(unknown.output().contains("Usage examples:\n"));

    // A database that cannot be opened is a failure.
    AgentRun noDatabase("DBnone", {"--verbose", "--device", "lo", "--datasource", "NoSuchSource"},
                        m_home.path());
    // NoSuchSource is in none of the sections written to odbc.ini, so the connection fails at the
    // data source itself, whatever the state of the server.
    QCOMPARE(noDatabase.exitCode(), 1);
    QVERIFY(noDatabase.output().contains("Error SQLConnect "));

    // "~" is the home folder.
    AgentRun noCertificate("DBcert", {"--verbose", "--device", "lo", "--orvCert", "~/missing.cert",
                                      "--publicCerts", "~/certs"},
                           m_home.path());
    // Differs from the status 1 of the database failure above. A process that ends with -1 is also
    // seen as 255, because only the low eight bits reach the parent.
    QCOMPARE(noCertificate.exitCode(), 255);
    // QProcess passes arguments on without a shell, so nothing but the program can have turned "~"
    // into the home folder. The message has to show the full path.
    QVERIFY2(noCertificate.output().contains(
                 QStringLiteral("Could not find Orvalink certificate file '%1/missing.cert': exiting")
                     .arg(m_home.path())),
             qPrintable(noCertificate.output()));
}

void TestOrvDbAgent::defaultDevice_data()
{
    QTest::addColumn<QString>("devices");
    QTest::addColumn<QString>("expected");
    // The devices are given through the library's test hook, never taken
    // from the machine; the data source does not exist, so every run ends
    // right after the device was chosen.
    QTest::newRow("loopback and one other")
        << "lo=127.0.0.1,veth9=10.9.9.9"
        << "using veth9 as default network device (this is the only one available that is not the loopback)";
    QTest::newRow("no device") << "" << "No network device found: aborting.";
    // With the loopback set aside two candidates remain, and the program must not pick one of them
    // by itself. In the first row only veth9 remains, so there it is chosen.
    QTest::newRow("several") << "lo=127.0.0.1,veth8=10.8.8.8,veth9=10.9.9.9"
                             << "No network device passed as command line parameter and several are available.";
}

void TestOrvDbAgent::defaultDevice()
{
    QFETCH(QString, devices);
    QFETCH(QString, expected);
    AgentRun run("DBdev", {"--verbose", "--datasource", "NoSuchSource"}, m_home.path(),
                 {{"ORV_TEST_NET_DEVICES", devices}});
    // Waiting for the end comes before reading the output; otherwise the expected message might
    // not have been printed yet.
    const int code = run.exitCode();
    QVERIFY2(run.output().contains(expected), qPrintable(run.output()));
    // Whether the device or the database failed, the status says so.
    QCOMPARE(code, 1);
}

// Walks through the services by agent name. Every reply starts with a status, 0 for success and -1
// for failure, followed by a message; services that return data put it in third place.
void TestOrvDbAgent::services()
{
    AgentRun agent("DBsvc", withBusPort(mariaDbArguments() << "--allowRawSql"), m_home.path());
    QVERIFY2(agent.waitEntered(), qPrintable(agent.output()));
    BusPeer &peer = BusPeer::instance();

    // Three column names meet only two types. The third name is dropped without an error, which is
    // why the column list read from the server below holds a and b but no c.
    auto reply = peer.call("DBsvc", "createTable", {"t", "a/b/c", "INT/TEXT", "a"});
    QVERIFY(reply);
    QCOMPARE(reply->service, QString("created"));
    QCOMPARE(reply->arguments, (QVariantList{0, "Table created successfully"}));
    QCOMPARE(m_server.sql("SELECT column_name FROM information_schema.columns WHERE table_schema = "
                          "'mydbtest' AND table_name = 't' ORDER BY ordinal_position"),
             QString("a\nb\n"));

    // The number limits how many columns of a row are returned: with 2, the row 1,2,3 comes back
    // as "1/2", its values joined by a slash and the row closed by a newline.
    reply = peer.call("DBsvc", "sendQuery", {"SELECT 1,2,3", 2});
    QVERIFY(reply);
    QCOMPARE(reply->service, QString("sent"));
    QCOMPARE(reply->arguments, (QVariantList{0, "Query successfully sent", "1/2\n"}));

    reply = peer.call("DBsvc", "listTables", {});
    QVERIFY(reply);
    QCOMPARE(reply->service, QString("tablesList"));
    QCOMPARE(reply->arguments.value(0).toInt(), 0);
    // Splitting into lines makes this a comparison of whole names; a plain text search for "t"
    // would already succeed on the t in "product".
    QVERIFY(reply->arguments.value(2).toString().split('\n').contains("t"));

    reply = peer.call("DBsvc", "listColumns", {"t"});
    QVERIFY(reply);
    QCOMPARE(reply->arguments, (QVariantList{0, "Columns successfully listed", "a\nb\n"}));

    // Dropping a table that does not exist is reported with the statement that was sent, and the
    // agent goes on: the next call drops the real table.
    reply = peer.call("DBsvc", "deleteTable", {"nope"});
    QVERIFY(reply);
    QCOMPARE(reply->service, QString("deleted"));
    QCOMPARE(reply->arguments.value(0).toInt(), -1);
    QVERIFY(reply->arguments.value(1).toString().startsWith("Error Executing Query 'DROP TABLE `nope`' "));

    reply = peer.call("DBsvc", "deleteTable", {"t"});
    QVERIFY(reply);
    QCOMPARE(reply->arguments, (QVariantList{0, "Table deleted successfully"}));
    QCOMPARE(agent.terminate(), 0);
}

void TestOrvDbAgent::rawSqlRefusedWithoutPermission()
{
    AgentRun agent("DBsafe", withBusPort(mariaDbArguments()), m_home.path());
    QVERIFY2(agent.waitEntered(), qPrintable(agent.output()));
    BusPeer &peer = BusPeer::instance();

    auto reply = peer.call("DBsafe", "sendQuery", {"DROP TABLE box", 0});
    QVERIFY(reply);
    QCOMPARE(reply->arguments.value(0).toInt(), -1);
    QVERIFY(reply->arguments.value(1).toString().startsWith("Refused"));
    reply = peer.call("DBsafe", "deleteTable", {"box"});
    QVERIFY(reply);
    QCOMPARE(reply->arguments.value(0).toInt(), -1);
    reply = peer.call("DBsafe", "createTable", {"t2", "a", "INT", ""});
    QVERIFY(reply);
    QCOMPARE(reply->arguments.value(0).toInt(), -1);
    // Asked of the server directly, not of the agent, so this shows the real effect of the refused
    // DROP TABLE and not just what the reply claimed.
    QCOMPARE(m_server.sql("SHOW TABLES LIKE 'box'"), QString("box\n"));
    QCOMPARE(m_server.sql("SHOW TABLES LIKE 't2'"), QString());

    // Reading stays open to every peer.
    reply = peer.call("DBsafe", "listTables", {});
    QVERIFY(reply);
    QCOMPARE(reply->arguments.value(0).toInt(), 0);

    // A named query is SQL of the peer's: refused; the table opened after
    // it shows that the refusal was handled.
    // So is a change of the connection: had the data source become the
    // SQLite one, the table opened next would have no typed columns.
    QVERIFY(peer.setInput(agent.uuid(), "create_named_query", "sneaky/SELECT 1"));
    QVERIFY(peer.setInput(agent.uuid(), "datasource", TestDatabaseServer::SqliteSource, "SET_OUTPUT"));
    QVERIFY(peer.setInput(agent.uuid(), "show_table_mysql", "box"));
    QVERIFY(BusPeer::waitFor([&] { return !peer.agentUuid("box").isEmpty(); }));
    // box appearing is not enough: its definition may arrive later than its name, so the typed
    // column is waited for separately.
    QVERIFY(BusPeer::waitFor([&] { return ioType(peer.definition("box"), "outputs", "k") == "INTEGER"; }));
    QVERIFY(!peer.agentNames().contains("sneaky"));
    QCOMPARE(agent.terminate(), 0);
    QVERIFY(waitGone({"box"}));
}

void TestOrvDbAgent::tableSubAgent()
{
    BusPeer &peer = BusPeer::instance();
    // The links are set up before the agent exists, so its first values cannot be missed. The
    // first name is the tester's own input, under which values() later returns what arrived.
    QVERIFY(peer.follow("cur", "product", "current_row"));
    QVERIFY(peer.follow("lbl", "product", "label"));
    QVERIFY(peer.follow("line", "product", "per_line"));
    QVERIFY(peer.follow("all", "product", "all_at_once"));

    AgentRun agent("DBtab", withBusPort(mariaDbArguments() << "--allowRawSql"), m_home.path());
    QVERIFY2(agent.waitEntered(), qPrintable(agent.output()));
    // Asked for before product on purpose. Once product is up, this request has had its turn, so
    // the absence of no_such_table further down is a real result and not merely a matter of time.
    QVERIFY(peer.setInput(agent.uuid(), "show_table_mysql", "no_such_table"));
    QVERIFY(peer.setInput(agent.uuid(), "show_table_mysql", "product"));
    // The sub-agent's definition may reach us in several updates: wait for every
    // IO checked below, not only the first one.
    QVERIFY(BusPeer::waitFor([&] {
        const QJsonObject d = peer.definition("product");
        return ioType(d, "outputs", "price") == "DOUBLE" && ioType(d, "inputs", "price") == "DOUBLE"
               && ioType(d, "inputs", "label") == "STRING" && ioType(d, "inputs", "first") == "IMPULSION"
               && ioType(d, "inputs", "insert") == "STRING" && ioType(d, "outputs", "current_row") == "STRING";
    }));
    QVERIFY(!peer.agentNames().contains("no_such_table"));

    const QJsonObject definition = peer.definition("product");
    // The SQL types map to three bus types: INT gives INTEGER, VARCHAR gives STRING and DECIMAL
    // gives DOUBLE.
    QCOMPARE(ioType(definition, "outputs", "id"), QString("INTEGER"));
    QCOMPARE(ioType(definition, "outputs", "label"), QString("STRING"));
    QCOMPARE(ioType(definition, "outputs", "price"), QString("DOUBLE"));
    QCOMPARE(ioType(definition, "inputs", "label"), QString("STRING"));
    QCOMPARE(ioType(definition, "inputs", "price"), QString("DOUBLE"));
    // The primary key can be read but not written: id has an output, yet no input of that name,
    // unlike label and price.
    QCOMPARE(ioType(definition, "inputs", "id"), QString());
    QCOMPARE(ioType(definition, "inputs", "first"), QString("IMPULSION"));
    QCOMPARE(ioType(definition, "inputs", "insert"), QString("STRING"));
    QCOMPARE(ioType(definition, "outputs", "current_row"), QString("STRING"));

    const QString product = peer.agentUuid("product");
    // Returns the value at position count, starting from 1, and waits for it to arrive; it is not
    // simply the newest one. After a timeout the text is null, so the QCOMPARE around it fails and
    // shows what was expected. The positions hold because no earlier test opens product.
    const auto lastValue = [&](const QString &input, int count) {
        QString text;
        BusPeer::waitFor([&] {
            const auto values = peer.values(input);
            if (values.size() < count)
                return false;
            text = values.at(count - 1).text;
            return true;
        });
        return text;
    };
    QVERIFY(peer.setInput(product, "first", ""));
    // One step of the cursor feeds both current_row and the output of each column. The price keeps
    // its two decimals here because the row is sent as text, although the price output itself is a
    // DOUBLE.
    QCOMPARE(lastValue("cur", 1), QString("id : 1 | label : pen | price : 1.50"));
    QCOMPARE(lastValue("lbl", 1), QString("pen"));
    QVERIFY(peer.setInput(product, "next", ""));
    QCOMPARE(lastValue("cur", 2), QString("id : 2 | label : ink | price : 12.00"));
    QCOMPARE(lastValue("lbl", 2), QString("ink"));
    // product has two rows, so this second "next" moves past the last one. The end shows as the
    // text NULL in current_row, not as silence.
    QVERIFY(peer.setInput(product, "next", ""));
    QCOMPARE(lastValue("cur", 3), QString("NULL"));

    // Setting the condition is enough to have the matching rows sent. The text goes beyond a plain
    // condition: the ORDER BY in it fixes the order that the next checks rely on.
    QVERIFY(peer.setInput(product, "condition", "id >= 1 ORDER BY id"));
    QCOMPARE(lastValue("all", 1), QString("id:1 | label:pen | price:1.50\nid:2 | label:ink | price:12.00\n"));
    // The same two rows arrive as two messages on per_line but as one on all_at_once. This is read
    // without waiting, so it counts on the lines having come in before the all_at_once value
    // awaited above.
    QCOMPARE(peer.values("line").size(), 2);
    QCOMPARE(peer.values("line").at(1).text, QString("id:2 | label:ink | price:12.00\n"));

    // Goes to the sub-agent itself, by uuid. The rows come with " : " between name and value as in
    // current_row, whereas the condition outputs use a bare ":".
    const auto rows = peer.call(product, "listRows", {});
    QVERIFY(rows);
    QCOMPARE(rows->service, QString("rowsList"));
    QCOMPARE(rows->arguments.value(0).toInt(), 0);
    QCOMPARE(rows->arguments.value(2).toString(),
             QString("id : 1 | label : pen | price : 1.50\nid : 2 | label : ink | price : 12.00\n"));
    QCOMPARE(agent.terminate(), 0);
    QVERIFY(waitGone({"product"}));
}

void TestOrvDbAgent::namedQuerySubAgent()
{
    BusPeer &peer = BusPeer::instance();
    QVERIFY(peer.follow("cheapAll", "cheap", "all_at_once"));
    AgentRun agent("DBquery", withBusPort(mariaDbArguments() << "--allowRawSql"), m_home.path());
    QVERIFY2(agent.waitEntered(), qPrintable(agent.output()));

    // The query keeps its "/" (a division) whole.
    QVERIFY(peer.setInput(agent.uuid(), "create_named_query",
                          "cheap/SELECT * FROM product WHERE price/2 < 5"));
    QVERIFY(BusPeer::waitFor([&] {
        return ioType(peer.definition("cheap"), "outputs", "price") == "DOUBLE";
    }));
    // A star query is typed like its table but takes no column values.
    QCOMPARE(ioType(peer.definition("cheap"), "inputs", "price"), QString());
    // Without an insert input the result of a query stays read-only on the bus, even where its
    // columns are typed like those of the table.
    QCOMPARE(ioType(peer.definition("cheap"), "inputs", "insert"), QString());

    // The condition filters the query's rows.
    QVERIFY(peer.setInput(peer.agentUuid("cheap"), "condition", "id > 0"));
    QVERIFY(BusPeer::waitFor([&] { return !peer.values("cheapAll").isEmpty(); }));
    // Both rows satisfy id > 0, so the query's own WHERE must still be at work: the pen gives
    // 1.50/2 = 0.75, below 5, and the ink 12.00/2 = 6, which is not. Had the condition replaced
    // that WHERE, the ink would be listed too.
    QCOMPARE(peer.values("cheapAll").constFirst().text, QString("id:1 | label:pen | price:1.50\n"));

    QVERIFY(peer.setInput(agent.uuid(), "delete_named_query", "cheap"));
    QVERIFY(waitGone({"cheap"}));
    QCOMPARE(agent.terminate(), 0);
}

void TestOrvDbAgent::savedListAcrossRestart()
{
    QTemporaryDir home;
    BusPeer &peer = BusPeer::instance();
    // The file name ends with the agent's name, so only a run with the same name and the same home
    // finds the list again.
    const QString savedFile = home.filePath("Documents/.tmp_save_table_DBsave");
    const QStringList subAgents{"shelf", "box", "pair"};
    {
        AgentRun agent("DBsave", withBusPort(mariaDbArguments() << "--allowRawSql" << "--interactiveloop"),
                       home.path());
        QVERIFY2(agent.waitEntered(), qPrintable(agent.output()));
        QVERIFY(peer.setInput(agent.uuid(), "show_table_mysql", "shelf"));
        QVERIFY(peer.setInput(agent.uuid(), "show_table_mysql", "box"));
        QVERIFY(peer.setInput(agent.uuid(), "create_named_query", "pair/SELECT n,place\nFROM shelf"));
        QVERIFY(BusPeer::waitFor([&] {
            for (const QString &name : subAgents)
                if (peer.agentUuid(name).isEmpty())
                    return false;
            return true;
        }));
        // With --interactiveloop the program takes commands from its standard input. The first
        // line is echoed with its words separated by " + ", and /quit ends the run with status 0,
        // without any signal.
        agent.write("/help me now\n/quit\n");
        QCOMPARE(agent.exitCode(), 0);
        QVERIFY(agent.output().contains("Received command: help + me + now\n"));
    }
    QFile file(savedFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The entries stand in the order they were opened, a table as its bare name and a query as
    // name/SQL. The line break inside the query is stored as a backslash and an n, since a real
    // one would split the entry in two.
    QCOMPARE(file.readAll(), QByteArray("shelf\nbox\npair/SELECT n,place\\nFROM shelf\n"));
    file.close();
    // Both runs use the same sub-agent names. If the first set were still visible, the wait after
    // the second start could succeed without anything having been restored.
    QVERIFY(waitGone(subAgents));

    AgentRun again("DBsave", withBusPort(mariaDbArguments() << "--allowRawSql"), home.path());
    QVERIFY2(BusPeer::waitFor([&] {
        for (const QString &name : subAgents)
            if (peer.agentUuid(name).isEmpty())
                return false;
        return true;
    }, 20000), qPrintable(again.output()));
    // Reading the list back also removes it. The file found after the clean end below is therefore
    // a newly written one and not a leftover.
    QVERIFY(!QFile::exists(savedFile));
    // SIGTERM is a clean end too: the list is written again.
    QCOMPARE(again.terminate(), 0);
    QVERIFY(QFile::exists(savedFile));
    QVERIFY(waitGone(subAgents));
}

void TestOrvDbAgent::savedListKeptWhenDatabaseMissing()
{
    QTemporaryDir home;
    // No agent has run in this home yet, so the test creates the folder itself before it places
    // the list there.
    QDir(home.path()).mkpath("Documents");
    QFile file(home.filePath("Documents/.tmp_save_table_DBkeep"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("shelf\n");
    file.close();

    // The list cannot be opened without the database; the next start
    // with the right database still finds it.
    QStringList arguments = withBusPort(mariaDbArguments());
    // Replaces the value that follows --dbname and leaves the data source alone. Unlike an unknown
    // data source, an unknown database does not end the run: the agent still enters the bus.
    arguments[arguments.indexOf("--dbname") + 1] = "no_such_db";
    AgentRun agent("DBkeep", arguments, home.path());
    QVERIFY2(agent.waitEntered(), qPrintable(agent.output()));
    QCOMPARE(agent.terminate(), 0);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // No sub-agent could be opened in this run. Its clean end must not replace the list by an
    // empty one, or the user's tables would be lost after one start with a wrong name.
    QCOMPARE(file.readAll(), QByteArray("shelf\n"));
}

void TestOrvDbAgent::sqliteDataSource()
{
    AgentRun agent("DBlite", withBusPort({"--device", "lo", "--datasource", TestDatabaseServer::SqliteSource,
                                          "--allowRawSql"}),
                   m_home.path());
    QVERIFY2(agent.waitEntered(), qPrintable(agent.output()));
    BusPeer &peer = BusPeer::instance();

    // SHOW TABLES is not part of SQLite's SQL, so the call has to fail with the database's error,
    // while the CREATE TABLE further down works on both databases.
    auto reply = peer.call("DBlite", "listTables", {});
    QVERIFY(reply);
    QCOMPARE(reply->arguments.value(0).toInt(), -1);
    QVERIFY(reply->arguments.value(1).toString().startsWith("Error Executing Query 'SHOW TABLES' "));

    reply = peer.call("DBlite", "createTable", {"lite", "a/b", "INTEGER/TEXT", "a"});
    QVERIFY(reply);
    QCOMPARE(reply->arguments.value(0).toInt(), 0);

    // Without "SHOW TABLES" no table can be opened; the agent goes on answering.
    QVERIFY(peer.setInput(agent.uuid(), "show_table_mysql", "lite"));
    // Serves two ends: it shows that column listing fails as well, and its reply proves that the
    // request to open lite was handled before the absence of that name is checked.
    reply = peer.call("DBlite", "listColumns", {"lite"});
    QVERIFY(reply);
    QCOMPARE(reply->arguments.value(0).toInt(), -1);
    QVERIFY(!peer.agentNames().contains("lite"));
    QCOMPARE(agent.terminate(), 0);
}

void TestOrvDbAgent::passwordNeverPublished()
{
    QTemporaryDir home;
    AgentRun agent("DBpw", withBusPort({"--device", "lo", "--datasource", TestDatabaseServer::SqliteSource,
                                        "--password", "s3cretPass", "--allowRawSql"}),
                   home.path());
    QVERIFY2(agent.waitEntered(), qPrintable(agent.output()));
    BusPeer &peer = BusPeer::instance();

    const QString commandLine = peer.peerHeaders("DBpw").value("commandline");
    // Guards the two checks below: on an empty or missing header they would succeed without
    // proving anything.
    QVERIFY2(commandLine.contains("--datasource"), qPrintable(commandLine));
    QVERIFY(!commandLine.contains("s3cretPass"));
    QVERIFY(!commandLine.contains("--password"));

    // This is what other users of the machine see in a process list. It has to be read while the
    // agent runs, as the entry disappears with the process.
    QFile processLine(QStringLiteral("/proc/%1/cmdline").arg(agent.pid()));
    QVERIFY(processLine.open(QIODevice::ReadOnly));
    QVERIFY(!processLine.readAll().contains("s3cretPass"));

    // A password parameter written by a peer is taken, never logged.
    QVERIFY(peer.setInput(agent.uuid(), "password", "p4rameterPass", "SET_OUTPUT"));
    // The reply shows that the password written just before has been handled, so whatever the
    // agent logs about it is logged before it is ended.
    QVERIFY(peer.call("DBpw", "listTables", {}));
    QCOMPARE(agent.terminate(), 0);

    QFile log(home.filePath("Documents/Orvalink/logs/DBpw.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray logged = log.readAll();
    // Shows that the write reached the agent and left a trace in the log. Without that, the
    // absence of the value would prove nothing.
    QVERIFY(logged.contains("passwordParameterCallback"));
    QVERIFY(!logged.contains("s3cretPass"));
    QVERIFY(!logged.contains("p4rameterPass"));
}

// A table opens once however often it is asked for; named queries need a
// name no agent of the process has; beyond --maxOpen nothing more opens,
// and what was refused is neither kept nor saved.
void TestOrvDbAgent::subAgentNamesAndCap()
{
    QTemporaryDir home;
    BusPeer &peer = BusPeer::instance();
    const QString savedFile = home.filePath("Documents/.tmp_save_table_DBcap");
    {
        AgentRun agent("DBcap", withBusPort(mariaDbArguments() << "--verbose" << "--allowRawSql" << "--maxOpen" << "2"),
                       home.path());
        QVERIFY2(agent.waitEntered(), qPrintable(agent.output()));
        // Three requests for one table take up a single place under the cap of 2, which leaves
        // room for one named query.
        for (int i = 0; i < 3; ++i)
            QVERIFY(peer.setInput(agent.uuid(), "show_table_mysql", "shelf"));
        QVERIFY(peer.setInput(agent.uuid(), "create_named_query", "/SELECT 2"));
        // The main agent's own name counts as taken too, not only the names of its sub-agents.
        QVERIFY(peer.setInput(agent.uuid(), "create_named_query", "DBcap/SELECT 3"));
        QVERIFY(peer.setInput(agent.uuid(), "create_named_query", "shelfish/SELECT n FROM shelf"));
        // The name alone decides, even though the SQL differs from the line before. The wait for
        // the output n further down shows that the first query stayed in place.
        QVERIFY(peer.setInput(agent.uuid(), "create_named_query", "shelfish/SELECT place FROM shelf"));
        // The cap is reached: this one is refused.
        QVERIFY(peer.setInput(agent.uuid(), "show_table_mysql", "box"));
        // shelf and shelfish now fill the two places, so the request for box just made finds none
        // left.
        QVERIFY(BusPeer::waitFor([&] { return !peer.agentUuid("shelfish").isEmpty(); }));
        // Requests are handled in order: once the agent answers a call made
        // after them, every one of them was handled.
        QVERIFY(peer.call("DBcap", "listTables", {}));
        QCOMPARE(peer.agentNames().count("shelf"), 1);
        QCOMPARE(peer.agentNames().count("shelfish"), 1);
        QCOMPARE(peer.agentNames().count("DBcap"), 1);
        QVERIFY(!peer.agentNames().contains("box"));
        // A new agent's definition is announced once its burst of changes is over.
        QVERIFY(BusPeer::waitFor([&] { return ioType(peer.definition("shelfish"), "outputs", "n") == "STRING"; }));

        // Closing a named query makes room again.
        QVERIFY(peer.setInput(agent.uuid(), "delete_named_query", "shelfish"));
        QVERIFY(peer.setInput(agent.uuid(), "show_table_mysql", "box"));
        // The same request that was refused at the cap succeeds now, because shelf alone is open
        // after the deletion: one of two places is in use.
        QVERIFY(BusPeer::waitFor([&] { return !peer.agentUuid("box").isEmpty(); }));
        QCOMPARE(agent.terminate(), 0);
        // This message stems from the first request for box; the refused names are then checked
        // one by one, each with its own reason.
        QVERIFY2(agent.output().contains("could not open box: 2 tables and named queries are open"),
                 qPrintable(agent.output()));
        QVERIFY(agent.output().contains("named query refused: it has no name"));
        QVERIFY(agent.output().contains("named query refused: the name DBcap is taken on this agent"));
        QVERIFY(agent.output().contains("named query refused: the name shelfish is taken on this agent"));
    }
    QFile file(savedFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // box is listed because its second request succeeded, once. shelfish was deleted during the
    // run and is therefore not brought back at the next start.
    QCOMPARE(file.readAll(), QByteArray("shelf\nbox\n"));
    QVERIFY(waitGone({"shelf", "box"}));
}

// A named query whose SQL fails is refused, whether a peer asks for it or
// the saved list brings it back: it never reaches the bus, takes no place
// under --maxOpen and is not saved.
void TestOrvDbAgent::failingNamedQueryRefused()
{
    QTemporaryDir home;
    QDir(home.path()).mkpath("Documents");
    const QString savedFile = home.filePath("Documents/.tmp_save_table_DBbad");
    QFile file(savedFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A saved query whose table does not exist, as if the table had been dropped since the list
    // was written. It is tried at start, before any request from the tester.
    file.write("stale/SELECT n FROM no_such_table\n");
    file.close();

    BusPeer &peer = BusPeer::instance();
    {
        AgentRun agent("DBbad", withBusPort(mariaDbArguments() << "--verbose" << "--allowRawSql" << "--maxOpen" << "1"),
                       home.path());
        QVERIFY2(agent.waitEntered(), qPrintable(agent.output()));
        QVERIFY(peer.setInput(agent.uuid(), "create_named_query", "broken/SELECT nothing FROM no_such_table"));
        // Fails on its syntax, while the query before it is well formed but names a missing table;
        // both kinds of error must lead to a refusal.
        QVERIFY(peer.setInput(agent.uuid(), "create_named_query", "typo/SELEKT 1"));
        // The one place under the cap is still free.
        QVERIFY(peer.setInput(agent.uuid(), "show_table_mysql", "shelf"));
        QVERIFY2(BusPeer::waitFor([&] { return !peer.agentUuid("shelf").isEmpty(); }), qPrintable(agent.output()));
        // The reply comes after all the requests above have been handled, so a name that is
        // missing now will not turn up later.
        QVERIFY(peer.call("DBbad", "listTables", {}));
        for (const char *name : {"stale", "broken", "typo"})
            QVERIFY2(!peer.agentNames().contains(name), name);
        QCOMPARE(agent.terminate(), 0);
        // One refusal each for stale, broken and typo: the saved entry gets the same treatment and
        // the same message as the two that were asked for over the bus.
        QCOMPARE(agent.output().count("named query refused: Error Executing Query"), 3);
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The failing entry read at start is gone from the list as well, so it is not tried again at
    // every start.
    QCOMPARE(file.readAll(), QByteArray("shelf\n"));
    QVERIFY(waitGone({"shelf"}));
}

// The list of open sub-agents that cannot be saved for the next start
// makes the run end with status 1.
void TestOrvDbAgent::failedSaveIsAFailure()
{
    QTemporaryDir home;
    // A folder where the file belongs: the list cannot replace it.
    QVERIFY(QDir(home.path()).mkpath("Documents/.tmp_save_table_DBnosave/inside"));
    // The path where the list belongs is now a folder with another folder in it, so it can neither
    // be opened for writing nor be replaced by renaming a file over it.
    AgentRun agent("DBnosave", withBusPort(mariaDbArguments() << "--verbose"), home.path());
    QVERIFY2(agent.waitEntered(), qPrintable(agent.output()));
    QVERIFY(BusPeer::instance().setInput(agent.uuid(), "show_table_mysql", "box"));
    QVERIFY(BusPeer::waitFor([&] { return !BusPeer::instance().agentUuid("box").isEmpty(); }));
    // The agent had entered the bus and opened box without trouble, so the status reflects the
    // failed save alone; the same end with a writable list gives 0.
    QCOMPARE(agent.terminate(), 1);
    QVERIFY(agent.output().contains("could not write temporary table file"));
    QVERIFY(waitGone({"box"}));
}

// The database server stops and comes back: the agent and its table
// sub-agent answer again, and in between they answer with the error
// instead of rows that are not the table's any more.
void TestOrvDbAgent::reconnectAfterServerRestart()
{
    BusPeer &peer = BusPeer::instance();
    AgentRun agent("DBback", withBusPort(mariaDbArguments() << "--verbose"), m_home.path());
    QVERIFY2(agent.waitEntered(), qPrintable(agent.output()));
    QVERIFY(peer.setInput(agent.uuid(), "show_table_mysql", "product"));
    QVERIFY(BusPeer::waitFor([&] { return !peer.agentUuid("product").isEmpty(); }));
    const QString product = peer.agentUuid("product");
    const QString rows = "id : 1 | label : pen | price : 1.50\nid : 2 | label : ink | price : 12.00\n";
    // The rows before any outage serve as the reference: after each restart the same reply must
    // come back, character for character.
    auto listed = peer.call(product, "listRows", {});
    QVERIFY(listed);
    QCOMPARE(listed->arguments, (QVariantList{0, "Rows successfully listed", rows}));

    // The agent is not told about this. Its open connection breaks, and it finds out only when it
    // next uses the database.
    QVERIFY2(m_server.restart(), qPrintable(m_server.errorString()));
    // The first call after the restart has to succeed, reconnection included, so it is given 30
    // seconds and is not repeated.
    auto tables = peer.call("DBback", "listTables", {}, 30000);
    QVERIFY2(tables, qPrintable(agent.output()));
    QCOMPARE(tables->arguments.value(0).toInt(), 0);
    QVERIFY(tables->arguments.value(2).toString().split('\n').contains("product"));
    // The sub-agent is tested apart from the main agent: it must fetch its rows anew after the
    // outage, not merely repeat those it had.
    QVERIFY(peer.setInput(product, "refresh", ""));
    listed = peer.call(product, "listRows", {}, 30000);
    QVERIFY(listed);
    QCOMPARE(listed->arguments, (QVariantList{0, "Rows successfully listed", rows}));

    // A refresh while the server is down fails, and listRows says so.
    m_server.stop();
    QVERIFY(peer.setInput(product, "refresh", ""));
    listed = peer.call(product, "listRows", {}, 30000);
    QVERIFY(listed);
    // The status and the empty third argument belong together: a failed refresh must not leave the
    // earlier rows in the reply, where a caller could take them for current ones.
    QCOMPARE(listed->arguments.value(0).toInt(), -1);
    QVERIFY2(listed->arguments.value(1).toString().startsWith("Error "), qPrintable(listed->arguments.value(1).toString()));
    QCOMPARE(listed->arguments.value(2).toString(), QString());
    tables = peer.call("DBback", "listTables", {}, 30000);
    QVERIFY(tables);
    QCOMPARE(tables->arguments.value(0).toInt(), -1);

    QVERIFY2(m_server.restart(), qPrintable(m_server.errorString()));
    // Uses the uuid obtained before the first restart. The sub-agent has thus stayed on the bus
    // through both outages and recovers without being opened again.
    QVERIFY(peer.setInput(product, "refresh", ""));
    listed = peer.call(product, "listRows", {}, 30000);
    QVERIFY(listed);
    QCOMPARE(listed->arguments, (QVariantList{0, "Rows successfully listed", rows}));
    tables = peer.call("DBback", "listTables", {}, 30000);
    QVERIFY(tables);
    QCOMPARE(tables->arguments.value(0).toInt(), 0);
    QCOMPARE(agent.terminate(), 0);
    QVERIFY(waitGone({"product"}));
}

// Supplies a main() with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestOrvDbAgent)
#include "tst_orvdb_agent.moc"
