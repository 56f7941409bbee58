#include "testdatabaseserver.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

TestDatabaseServer::TestDatabaseServer()
{
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

TestDatabaseServer::~TestDatabaseServer()
{
    stop();
}

bool TestDatabaseServer::start()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    const QString dataDir = m_dir.filePath(QStringLiteral("d"));
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral("mariadb-install-db"),
                  {QStringLiteral("--datadir=") + dataDir, QStringLiteral("--user=root"),
                   QStringLiteral("--auth-root-authentication-method=normal"),
                   QStringLiteral("--skip-test-db")});
    if (!install.waitForFinished(120000) || install.exitCode() != 0) {
        m_error = QStringLiteral("mariadb-install-db failed: ") + QString::fromLocal8Bit(install.readAll());
        return false;
    }

    m_server.start(QStringLiteral("mariadbd"),
                   {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + dataDir,
                    QStringLiteral("--socket=") + socketPath(), QStringLiteral("--skip-networking"),
                    QStringLiteral("--user=root"),
                    QStringLiteral("--pid-file=") + m_dir.filePath(QStringLiteral("pid")),
                    QStringLiteral("--log-error=") + m_dir.filePath(QStringLiteral("err"))});
    if (!m_server.waitForStarted(10000)) {
        m_error = QStringLiteral("mariadbd did not start");
        return false;
    }
    // The socket appears once the server accepts connections.
    const QDeadlineTimer deadline(60000);
    while (!QFileInfo::exists(socketPath()) || sql(QStringLiteral("SELECT 1")).isNull()) {
        if (deadline.hasExpired() || m_server.state() == QProcess::NotRunning) {
            QFile log(m_dir.filePath(QStringLiteral("err")));
            log.open(QIODevice::ReadOnly);
            m_error = QStringLiteral("mariadbd did not come up: ") + QString::fromLocal8Bit(log.readAll());
            return false;
        }
        QThread::msleep(100);
    }
    QProcess create;
    create.start(QStringLiteral("mariadb"),
                 {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + socketPath(),
                  QStringLiteral("-uroot"), QStringLiteral("-e"),
                  QStringLiteral("CREATE DATABASE %1").arg(QLatin1String(DatabaseName))});
    if (!create.waitForFinished(30000) || create.exitCode() != 0) {
        m_error = QStringLiteral("could not create the test database");
        return false;
    }
    return writeDataSources();
}

void TestDatabaseServer::stop()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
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
    sources.write(QStringLiteral("[%1]\nDriver=MariaDB\nSocket=%2\nDatabase=%3\nUser=root\n"
                                 "[%4]\nDriver=SQLite3\nDatabase=%5\n")
                      .arg(QLatin1String(MariaDbSource), socketPath(), QLatin1String(DatabaseName),
                           QLatin1String(SqliteSource), sqliteFile())
                      .toUtf8());
    drivers.close();
    sources.close();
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
