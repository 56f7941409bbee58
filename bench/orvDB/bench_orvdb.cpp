// Reads the same table through the database agent, by its "sendQuery"
// service and by a table sub-agent's refresh and "listRows", over the bus
// (loopback), and straight through ODBC with a bound-column SELECT loop as
// the reference; then the same query with a fourth column of type TEXT
// (read by sendQuery and by its own bound-column loop). The agent's own part
// of sendQuery, reading the rows and building the reply text, is also timed
// in this process, without the bus. Fair by construction: the ODBC connection is made before
// any timer, every side is warmed once, then the sides run in alternation
// for several rounds and the medians are compared.
// Usage: bench_orvdb [rows] [rounds]
#include "buspeer.h"
#include "databaseservices.h"
#include "dblog.h"
#include "testdatabaseserver.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

const char *const Query = "SELECT id, label, price FROM bench";
const char *const TextQuery = "SELECT id, label, price, note FROM bench_text";

// One connection for every round of the reference.
class StraightReader
{
public:
    bool connect()
    {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env);
        SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc);
        m_connected = SQL_SUCCEEDED(SQLConnect(m_dbc, (SQLCHAR *)TestDatabaseServer::MariaDbSource, SQL_NTS,
                                               (SQLCHAR *)"root", SQL_NTS, nullptr, 0));
        return m_connected;
    }
    ~StraightReader()
    {
        if (m_connected)
            SQLDisconnect(m_dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
    }

    // Rows read with bound columns (at most four, each of a value shorter
    // than 4 KiB), one SQLFetch per row; -1 on failure.
    long read(const char *query, int columns)
    {
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &stmt);
        static char values[4][4096];
        SQLLEN lengths[4];
        long rows = -1;
        if (SQL_SUCCEEDED(SQLExecDirect(stmt, (SQLCHAR *)query, SQL_NTS))) {
            rows = 0;
            for (int c = 0; c < columns; ++c)
                SQLBindCol(stmt, SQLUSMALLINT(c + 1), SQL_C_CHAR, values[c], sizeof values[c], &lengths[c]);
            while (SQL_SUCCEEDED(SQLFetch(stmt)))
                ++rows;
        }
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        return rows;
    }

private:
    SQLHENV m_env = SQL_NULL_HENV;
    SQLHDBC m_dbc = SQL_NULL_HDBC;
    bool m_connected = false;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Seconds one read takes; rows read go to `rows` (-1 on failure).
double timed(const std::function<long()> &read, long &rows)
{
    QElapsedTimer timer;
    timer.start();
    rows = read();
    return double(timer.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    const int rowCount = argc > 1 ? std::atoi(argv[1]) : 50000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;

    TestDatabaseServer server;
    if (!server.start()) {
        std::fprintf(stderr, "database server: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    if (server.sql(QStringLiteral("CREATE TABLE bench (id INT PRIMARY KEY, label VARCHAR(40), "
                                  "price DECIMAL(10,2));"
                                  "INSERT INTO bench SELECT seq, CONCAT('item ', seq), seq / 100 "
                                  "FROM seq_1_to_%1;"
                                  "CREATE TABLE bench_text (id INT PRIMARY KEY, label VARCHAR(40), "
                                  "price DECIMAL(10,2), note TEXT);"
                                  "INSERT INTO bench_text SELECT id, label, price, "
                                  "CONCAT('a note of some forty characters, item ', id) FROM bench")
                       .arg(rowCount))
            .isNull()) {
        std::fprintf(stderr, "could not fill the table\n");
        return 1;
    }

    StraightReader straight;
    if (!straight.connect()) {
        std::fprintf(stderr, "could not connect through ODBC\n");
        return 1;
    }
    // The agent's database layer in this process, its lines not printed.
    orvdb::setLogSink([](int, const char *, const char *) {});
    orvdb::DatabaseServices services;
    if (services.open({TestDatabaseServer::MariaDbSource, TestDatabaseServer::DatabaseName, "root", ""})
        != orvdb::DatabaseServices::OpenResult::Opened) {
        std::fprintf(stderr, "could not open the database layer\n");
        return 1;
    }
    const auto rowsOfText = [](const orvdb::ServiceReply &reply) -> long {
        return reply.status != 0 ? -1 : long(std::count(reply.result.begin(), reply.result.end(), '\n'));
    };

    const unsigned port = 20000 + unsigned(::getpid() % 20000);
    BusPeer &peer = BusPeer::instance();
    if (!peer.start(QStringLiteral("orvdb_bench"), port)) {
        std::fprintf(stderr, "could not start the bus on lo\n");
        return 1;
    }
    QTemporaryDir home;
    QProcess agent;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    agent.setProcessEnvironment(env);
    agent.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    agent.start(QStringLiteral(ORVDB_PROGRAM),
                {"--device", "lo", "--port", QString::number(port), "--name", "DBbench", "--datasource",
                 TestDatabaseServer::MariaDbSource, "--dbname", TestDatabaseServer::DatabaseName,
                 "--user", "root", "--allowRawSql"});
    if (!BusPeer::waitFor([&] { return !peer.agentUuid("DBbench").isEmpty(); }, 20000)
        || !peer.setInput(peer.agentUuid("DBbench"), "show_table_mysql", "bench")
        || !BusPeer::waitFor([&] { return !peer.agentUuid("bench").isEmpty(); }, 60000)) {
        std::fprintf(stderr, "the agent or its table did not enter the bus\n");
        return 1;
    }
    const QString table = peer.agentUuid("bench");

    const auto rowsOf = [](const std::optional<BusPeer::Reply> &reply) -> long {
        if (!reply || reply->arguments.value(0).toInt() != 0)
            return -1;
        return long(reply->arguments.value(2).toString().count(QLatin1Char('\n')));
    };
    const std::function<long()> sides[] = {
        [&] { return straight.read(Query, 3); },
        [&] { return rowsOf(peer.call(QStringLiteral("DBbench"), QStringLiteral("sendQuery"),
                                      {QString::fromLatin1(Query), 3}, 120000)); },
        // A refresh re-reads the table; the call after it answers once it is done.
        [&] {
            if (!peer.setInput(table, QStringLiteral("refresh"), QString()))
                return -1L;
            return rowsOf(peer.call(table, QStringLiteral("listRows"), {}, 120000));
        },
        [&] { return straight.read(TextQuery, 4); },
        [&] { return rowsOf(peer.call(QStringLiteral("DBbench"), QStringLiteral("sendQuery"),
                                      {QString::fromLatin1(TextQuery), 4}, 120000)); },
        [&] { return rowsOfText(services.sendQuery(Query, 3)); },
        [&] { return rowsOfText(services.sendQuery(TextQuery, 4)); },
    };
    const char *const names[] = {"ODBC bound-column SELECT loop", "orvDB sendQuery over the bus",
                                 "table refresh + listRows over the bus",
                                 "ODBC bound-column loop, with TEXT", "orvDB sendQuery, with TEXT",
                                 "sendQuery's own part, in this process", "its own part, with TEXT"};
    constexpr int SideCount = 7;

    std::vector<double> seconds[SideCount];
    long rows[SideCount] = {};
    for (int round = 0; round <= rounds; ++round) {
        for (int side = 0; side < SideCount; ++side) {
            const double s = timed(sides[side], rows[side]);
            if (rows[side] != rowCount) {
                std::fprintf(stderr, "%s read %ld rows instead of %d\n", names[side], rows[side], rowCount);
                return 1;
            }
            if (round > 0) // round 0 warms every side
                seconds[side].push_back(s);
        }
    }

    agent.terminate();
    agent.waitForFinished(20000);
    peer.stop();

    double load[3] = {};
    if (std::FILE *f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3)
            load[0] = load[1] = load[2] = -1;
        std::fclose(f);
    }
    std::printf("table of %d rows (3 columns, then 4 with a TEXT one), %d rounds in alternation after one "
                "warm-up, medians; load average %.1f %.1f %.1f\n",
                rowCount, rounds, load[0], load[1], load[2]);
    double rates[SideCount];
    for (int side = 0; side < SideCount; ++side) {
        const double m = median(seconds[side]);
        rates[side] = rowCount / m;
        std::printf("  %-40s %12.0f rows/s (%.4f s a read)\n", names[side], rates[side], m);
    }
    std::printf("  sendQuery / ODBC:                   %6.2f   (goal: at least 0.5)\n", rates[1] / rates[0]);
    std::printf("  refresh+listRows / ODBC:            %6.2f   (goal: at least 0.5)\n", rates[2] / rates[0]);
    std::printf("  sendQuery / ODBC, with TEXT column: %6.2f   (goal: at least 0.5)\n", rates[4] / rates[3]);
    std::printf("  without the bus: sendQuery's own part / ODBC: %6.2f, with TEXT: %6.2f\n", rates[5] / rates[0],
                rates[6] / rates[3]);
    return 0;
}
