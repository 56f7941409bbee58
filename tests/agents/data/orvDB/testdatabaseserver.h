// A private MariaDB server for one test executable, and the ODBC data
// sources that reach it.
//
// The server runs from a temporary folder (its data, socket and temporary
// files all inside it) on a unix socket with networking
// off and is stopped by the destructor. The data sources are written to a
// temporary odbc.ini that ODBCSYSINI/ODBCINI point to, so the driver
// manager never reads the machine's own files. Child processes (the agent)
// inherit the environment.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TestDatabaseServer
{
public:
    // Names of the data sources written to odbc.ini.
    static constexpr const char *MariaDbSource = "MySQLa";
    static constexpr const char *SqliteSource = "SQLiteA";
    static constexpr const char *DatabaseName = "mydbtest";

    TestDatabaseServer();
    ~TestDatabaseServer();

    // Creates the data folder, starts the server, waits (bounded) for its
    // socket and creates the test database. Returns false with a message
    // in errorString() when anything fails.
    bool start();
    void stop();
    // Starts the stopped server again on the same data, as after an outage.
    bool restart();
    QString errorString() const { return m_error; }

    QString folder() const { return m_dir.path(); }
    QString socketPath() const { return m_dir.filePath(QStringLiteral("s")); }
    QString sqliteFile() const { return m_dir.filePath(QStringLiteral("lite.db")); }

    // Runs SQL through the mariadb client in the test database; returns
    // its tab-separated output (no column names), or a null string on
    // failure.
    QString sql(const QString &statements) const;

private:
    bool launch();
    bool writeDataSources();
    QString dataFolder() const;
    QString tmpFolder() const;
    QProcessEnvironment serverEnvironment() const;

    QTemporaryDir m_dir;
    QProcess m_server;
    QString m_error;
};
