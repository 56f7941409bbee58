// Reads the same table many times, once straight through ODBC and once
// through the agent's "sendQuery" service over the bus (loopback), and
// prints both rates. Usage: bench_orvdb [rows] [repetitions]
#include "buspeer.h"
#include "testdatabaseserver.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <sql.h>
#include <sqlext.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

const char *const Query = "SELECT id, label, price FROM bench";

// Rows read with bound columns, the fastest plain ODBC way; -1 on failure.
long readStraight(int repetitions)
{
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    long rows = -1;
    if (SQL_SUCCEEDED(SQLConnect(dbc, (SQLCHAR *)TestDatabaseServer::MariaDbSource, SQL_NTS,
                                 (SQLCHAR *)"root", SQL_NTS, nullptr, 0))) {
        rows = 0;
        for (int r = 0; r < repetitions; ++r) {
            SQLHSTMT stmt = SQL_NULL_HSTMT;
            SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
            char values[3][256];
            SQLLEN lengths[3];
            if (!SQL_SUCCEEDED(SQLExecDirect(stmt, (SQLCHAR *)Query, SQL_NTS))) {
                rows = -1;
            } else {
                for (int c = 0; c < 3; ++c)
                    SQLBindCol(stmt, SQLUSMALLINT(c + 1), SQL_C_CHAR, values[c], sizeof values[c], &lengths[c]);
                while (SQL_SUCCEEDED(SQLFetch(stmt)))
                    ++rows;
            }
            SQLFreeHandle(SQL_HANDLE_STMT, stmt);
            if (rows < 0)
                break;
        }
        SQLDisconnect(dbc);
    }
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    const int rowCount = argc > 1 ? std::atoi(argv[1]) : 50000;
    const int repetitions = argc > 2 ? std::atoi(argv[2]) : 5;

    TestDatabaseServer server;
    if (!server.start()) {
        std::fprintf(stderr, "database server: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    if (server.sql(QStringLiteral("CREATE TABLE bench (id INT PRIMARY KEY, label VARCHAR(40), "
                                  "price DECIMAL(10,2));"
                                  "INSERT INTO bench SELECT seq, CONCAT('item ', seq), seq / 100 "
                                  "FROM seq_1_to_%1")
                       .arg(rowCount))
            .isNull()) {
        std::fprintf(stderr, "could not fill the table\n");
        return 1;
    }

    QElapsedTimer timer;
    timer.start();
    const long straightRows = readStraight(repetitions);
    const double straightSeconds = timer.nsecsElapsed() / 1e9;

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
    if (!BusPeer::waitFor([&] { return !peer.agentUuid("DBbench").isEmpty(); }, 20000)) {
        std::fprintf(stderr, "the agent did not enter the bus\n");
        return 1;
    }

    long agentRows = 0;
    timer.restart();
    for (int r = 0; r < repetitions; ++r) {
        const auto reply = peer.call(QStringLiteral("DBbench"), QStringLiteral("sendQuery"),
                                     {QString::fromLatin1(Query), 3}, 60000);
        if (!reply || reply->arguments.value(0).toInt() != 0) {
            std::fprintf(stderr, "sendQuery failed\n");
            agentRows = -1;
            break;
        }
        agentRows += reply->arguments.value(2).toString().count(QLatin1Char('\n'));
    }
    const double agentSeconds = timer.nsecsElapsed() / 1e9;

    agent.terminate();
    agent.waitForFinished(20000);
    peer.stop();

    std::printf("table of %d rows, read %d times\n", rowCount, repetitions);
    std::printf("ODBC straight:            %12.0f rows/s (%ld rows in %.3f s)\n",
                straightRows / straightSeconds, straightRows, straightSeconds);
    std::printf("orvDB sendQuery over bus: %12.0f rows/s (%ld rows in %.3f s)\n",
                agentRows / agentSeconds, agentRows, agentSeconds);
    if (straightRows > 0 && agentRows > 0)
        std::printf("agent / straight:         %12.2f\n",
                    (agentRows / agentSeconds) / (straightRows / straightSeconds));
    return straightRows > 0 && agentRows > 0 ? 0 : 1;
}
