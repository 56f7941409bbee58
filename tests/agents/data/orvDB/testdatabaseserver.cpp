/*
 * Runs a MariaDB server whose files all live in one temporary folder, and writes the ODBC
 * configuration that leads to it. start() goes through fixed steps: install the data folder,
 * launch the server, create the database, write the data sources; the first step that fails leaves
 * a message in m_error and ends the sequence. launch() is shared with restart(), which therefore
 * works on the data folder that start() installed. The presence of odbc.ini doubles as state:
 * sql() looks at it to decide whether the test database can be named.
 */
#include "testdatabaseserver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

TestDatabaseServer::TestDatabaseServer()
{
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

TestDatabaseServer::~TestDatabaseServer()
{
    // Members are destroyed only after this body, so the server has been told to end before m_dir
    // removes the folder it works in.
    stop();
}

bool TestDatabaseServer::start()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    // Everything the server writes stays in the test's own folder, its
    // temporary tables included: test programs run in parallel, each with a
    // server of its own, and must never meet in /tmp.
    QDir(m_dir.path()).mkpath(QStringLiteral("tmp"));
    QProcess install;
    install.setProcessEnvironment(serverEnvironment());
    install.setProcessChannelMode(QProcess::MergedChannels);
    // Unknown options are handed to the bootstrapping server; the machine's
    // option files are never read.
    install.start(QStringLiteral("mariadb-install-db"),
                  {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + dataFolder(),
                   QStringLiteral("--tmpdir=") + tmpFolder(), QStringLiteral("--user=root"),
                   QStringLiteral("--auth-root-authentication-method=normal"),
                   QStringLiteral("--skip-test-db")});
    // waitForFinished() is also false when the program could not be started, so a missing
    // mariadb-install-db is reported here too, with no output after the prefix.
    if (!install.waitForFinished(120000) || install.exitCode() != 0) {
        m_error = QStringLiteral("mariadb-install-db failed: ") + QString::fromLocal8Bit(install.readAll());
        return false;
    }
    if (!launch())
        return false;
    QProcess create;
    create.start(QStringLiteral("mariadb"),
                 {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + socketPath(),
                  QStringLiteral("-uroot"), QStringLiteral("-e"),
                  QStringLiteral("CREATE DATABASE %1").arg(QLatin1String(DatabaseName))});
    if (!create.waitForFinished(30000) || create.exitCode() != 0) {
        m_error = QStringLiteral("could not create the test database");
        return false;
    }
    // Must come last: as soon as odbc.ini exists, sql() names the test database on the client's
    // command line, and the client fails if that database has not been created.
    return writeDataSources();
}

// Works on a running server and on a stopped one, since stop() returns at once for the latter. The
// socket path stays the same, so the data sources already written remain valid.
bool TestDatabaseServer::restart()
{
    stop();
    return launch();
}

QString TestDatabaseServer::dataFolder() const
{
    return m_dir.filePath(QStringLiteral("d"));
}

QString TestDatabaseServer::tmpFolder() const
{
    return m_dir.filePath(QStringLiteral("tmp"));
}

QProcessEnvironment TestDatabaseServer::serverEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), tmpFolder());
    return environment;
}

bool TestDatabaseServer::launch()
{
    m_server.setProcessEnvironment(serverEnvironment());
    m_server.start(QStringLiteral("mariadbd"),
                   {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + dataFolder(),
                    QStringLiteral("--tmpdir=") + tmpFolder(),
                    QStringLiteral("--socket=") + socketPath(), QStringLiteral("--skip-networking"),
                    QStringLiteral("--user=root"),
                    QStringLiteral("--pid-file=") + m_dir.filePath(QStringLiteral("pid")),
                    QStringLiteral("--log-error=") + m_dir.filePath(QStringLiteral("err"))});
    if (!m_server.waitForStarted(10000)) {
        m_error = QStringLiteral("mariadbd did not start");
        return false;
    }
    // The server answers once it accepts connections.
    const QDeadlineTimer deadline(60000);
    // The socket file is looked for first, so no client process is spent before it exists; SELECT
    // 1 then proves that the server answers. isNull() is the failure test, as sql() gives a
    // non-null string on success.
    while (!QFileInfo::exists(socketPath()) || sql(QStringLiteral("SELECT 1")).isNull()) {
        // A server that has exited ends the wait at once instead of after a minute. The deadline
        // is read between attempts only, and one sql() call may itself take up to 30 seconds.
        if (deadline.hasExpired() || m_server.state() == QProcess::NotRunning) {
            QFile log(m_dir.filePath(QStringLiteral("err")));
            log.open(QIODevice::ReadOnly);
            m_error = QStringLiteral("mariadbd did not come up: ") + QString::fromLocal8Bit(log.readAll());
            return false;
        }
        QThread::msleep(100);
    }
    return true;
}

void TestDatabaseServer::stop()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    // Asks for an orderly shutdown first, so that the data folder is left fit for restart();
    // killing is the last resort after 30 seconds.
    m_server.terminate();
    if (!m_server.waitForFinished(30000)) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

bool TestDatabaseServer::writeDataSources()
{
    QFile drivers(m_dir.filePath(QStringLiteral("odbcinst.ini")));
    QFile sources(m_dir.filePath(QStringLiteral("odbc.ini")));
    if (!drivers.open(QIODevice::WriteOnly) || !sources.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("could not write the ODBC files");
        return false;
    }
    drivers.write("[MariaDB]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libmaodbc.so\n"
                  "[SQLite3]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\n");
    // The five values go in with one arg() call, so a "%" followed by a digit inside a path is not
    // taken for a placeholder. The Driver names must match the sections written to odbcinst.ini
    // above.
    sources.write(QStringLiteral("[%1]\nDriver=MariaDB\nSocket=%2\nDatabase=%3\nUser=root\n"
                                 "[%4]\nDriver=SQLite3\nDatabase=%5\n")
                      .arg(QLatin1String(MariaDbSource), socketPath(), QLatin1String(DatabaseName),
                           QLatin1String(SqliteSource), sqliteFile())
                      .toUtf8());
    drivers.close();
    sources.close();
    // ODBCSYSINI names the folder that holds odbcinst.ini, while ODBCINI names a file. Both are
    // set in this process, so only children started after this point inherit them.
    qputenv("ODBCSYSINI", m_dir.path().toLocal8Bit());
    qputenv("ODBCINI", m_dir.filePath(QStringLiteral("odbc.ini")).toLocal8Bit());
    return true;
}

QString TestDatabaseServer::sql(const QString &statements) const
{
    QStringList arguments{QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + socketPath(),
                          QStringLiteral("-uroot"), QStringLiteral("-N"), QStringLiteral("-B"),
                          QStringLiteral("-e"), statements};
    // The test database exists once the data sources are written.
    if (QFileInfo::exists(m_dir.filePath(QStringLiteral("odbc.ini"))))
        arguments << QString::fromLatin1(DatabaseName);
    QProcess client;
    client.start(QStringLiteral("mariadb"), arguments);
    if (!client.waitForFinished(30000) || client.exitStatus() != QProcess::NormalExit
        || client.exitCode() != 0)
        return QString();
    // Success with no output must still differ from a failure.
    const QString output = QString::fromUtf8(client.readAllStandardOutput());
    return output.isNull() ? QStringLiteral("") : output;
}
