#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

class TestOrv : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir _dir;
    QString _script;

    QString orvPath() const { return QCoreApplication::applicationDirPath() + QStringLiteral("/orv"); }
    QString reportPath() const { return _dir.filePath(QStringLiteral("Check-report.txt")); }

    QStringList runArguments() const
    {
        return {QStringLiteral("--device"), QStringLiteral("lo"), QStringLiteral("--port"), QStringLiteral("5670"),
                QStringLiteral("--verbose"), QStringLiteral("--script"), _script,
                QStringLiteral("--system"), _dir.filePath(QStringLiteral("my system.tarnel")),
                QStringLiteral("--report"), reportPath()};
    }

    void start(QProcess& process, const QStringList& arguments, const QString& variable = {},
               const QString& value = QStringLiteral("1"))
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"ORV_STANDIN_REPORT", "ORV_STANDIN_NO_REPORT", "ORV_STANDIN_WAIT"})
            environment.remove(QString::fromLatin1(name));
        if (!variable.isEmpty())
            environment.insert(variable, value);
        process.setProcessEnvironment(environment);
        process.start(orvPath(), arguments);
        QVERIFY2(process.waitForStarted(10000), qPrintable(process.errorString()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        QVERIFY(QFile::exists(orvPath()));
        _script = _dir.filePath(QStringLiteral("Check.orvscript"));
        QFile file(_script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("check agent A output x == 1\n");
    }

    void init() { QFile::remove(reportPath()); }

    void wrongCommandLinesPrintUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--script"), QStringLiteral("a"),
                                                       QStringLiteral("--report"), QStringLiteral("b"),
                                                       QStringLiteral("--fast")};
        QTest::newRow("value missing") << QStringList{QStringLiteral("--script"), QStringLiteral("a"),
                                                      QStringLiteral("--report")};
        QTest::newRow("no report") << QStringList{QStringLiteral("--script"), QStringLiteral("a")};
        QTest::newRow("nothing") << QStringList{};
    }

    void wrongCommandLinesPrintUsage()
    {
        QFETCH(QStringList, arguments);
        QProcess process;
        start(process, arguments);
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 2);
        QVERIFY(process.readAllStandardError().contains("Usage: orv"));
    }

    void reportSaysTheScriptWasNotExecuted()
    {
        QProcess process;
        start(process, runArguments());
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 0);

        QFile report(reportPath());
        QVERIFY(report.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(report.readAll());
        QVERIFY(text.endsWith(QLatin1Char('\n')));
        const QStringList lines = text.split(QLatin1Char('\n'));
        // The verdict is the line before the last one; no line is a verified block.
        QVERIFY(lines.size() >= 3);
        QVERIFY(!lines.at(lines.size() - 3).contains(QLatin1String("script ok"), Qt::CaseInsensitive));
        QVERIFY(text.contains(QLatin1String("not executed")));
        for (const QString& line : lines)
            QVERIFY2(!line.contains(QLatin1String("block OK")) && !line.contains(QLatin1String("block NOK")),
                     qPrintable(line));
        QVERIFY(text.contains(QLatin1String("my system.tarnel")));
    }

    void standInVariables()
    {
        // A given report is written as it is.
        const QString given = _dir.filePath(QStringLiteral("given.txt"));
        const QByteArray givenText = "x;y;z; block OK | R1\nScript OK \xc3\xa9\nend\n";
        {
            QFile file(given);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(givenText);
        }
        {
            QProcess process;
            start(process, runArguments(), QStringLiteral("ORV_STANDIN_REPORT"), given);
            QVERIFY(process.waitForFinished(10000));
            QCOMPARE(process.exitCode(), 0);
            QFile report(reportPath());
            QVERIFY(report.open(QIODevice::ReadOnly));
            QCOMPARE(report.readAll(), givenText);
        }

        init();
        {
            QProcess process;
            start(process, runArguments(), QStringLiteral("ORV_STANDIN_NO_REPORT"));
            QVERIFY(process.waitForFinished(10000));
            QCOMPARE(process.exitCode(), 0);
            QVERIFY(!QFile::exists(reportPath()));
        }

        {
            QProcess process;
            start(process, runArguments(), QStringLiteral("ORV_STANDIN_WAIT"));
            QVERIFY(!process.waitForFinished(300));
            QCOMPARE(process.state(), QProcess::Running);
            process.kill();
            QVERIFY(process.waitForFinished(10000));
            QVERIFY(!QFile::exists(reportPath()));
        }
    }
};

QTEST_GUILESS_MAIN(TestOrv)
#include "tst_orv.moc"
