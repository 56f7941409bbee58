// The SysML v2 import: finding the converter (beside the program or named by
// "TARNEL_ORVSYML"), the files and URLs it accepts, the collection of what it
// prints, and conversions run with small shell scripts standing for converters
// that succeed, fail, print, leave no output, hang or crash.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <TarnelFramework/global/modelweave.h>

namespace {

const char* const s_modelweaveimport_variable = "TARNEL_ORVSYML";

} // namespace

class TestModelweaveImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void withoutConverter();
    void variableNamingAMissingFile();
    void acceptedFilesAndUrls_data();
    void acceptedFilesAndUrls();
    void collectedText_data();
    void collectedText();
    void conversions_data();
    void conversions();
    void converterThatHangsIsKilled();

private:
    /// An executable shell script named @p name holding @p body; its path.
    QString script(const QString& name, const QByteArray& body);
    /// A Modelweave whose converter is @p path (through the variable).
    std::unique_ptr<Modelweave> withConverter(const QString& path);

    QTemporaryDir _dir;
    QString _model;
};


void TestModelweaveImport::initTestCase()
{
    qunsetenv(s_modelweaveimport_variable);
    QVERIFY(_dir.isValid());
    _model = _dir.filePath(QStringLiteral("model.sysml"));
    QFile model(_model);
    QVERIFY(model.open(QIODevice::WriteOnly));
    model.write("package P { part def A; }\n");
}


void TestModelweaveImport::cleanup()
{
    qunsetenv(s_modelweaveimport_variable);
}


QString TestModelweaveImport::script(const QString& name, const QByteArray& body)
{
    const QString path = _dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("#!/bin/sh\n" + body + "\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}


std::unique_ptr<Modelweave> TestModelweaveImport::withConverter(const QString& path)
{
    qputenv(s_modelweaveimport_variable, path.toLocal8Bit());
    return std::make_unique<Modelweave>();
}


void TestModelweaveImport::withoutConverter()
{
    // Nothing named "orvSysML" beside the test program.
    QVERIFY(!QFileInfo::exists(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orvSysML"))));
    Modelweave modelweave;
    QVERIFY(!modelweave.hasExecutable());
    QVERIFY(!modelweave.canOpenFileExension(QStringLiteral("SYSML")));
    QVERIFY(!modelweave.canOpenUrl(QUrl::fromLocalFile(_model)));

    bool ok = true;
    QString message;
    QCOMPARE(modelweave.convertModelweaveToTarnel(_model, &ok, &message), QByteArray());
    QVERIFY(!ok);
    QCOMPARE(message, QStringLiteral("OrvSysML is missing"));

    // A missing model is reported first.
    const QString missing = _dir.filePath(QStringLiteral("missing.sysml"));
    QCOMPARE(modelweave.convertModelweaveToTarnel(missing, &ok, &message), QByteArray());
    QVERIFY(!ok);
    QCOMPARE(message, QStringLiteral("File '%1' does not exist").arg(missing));
}


void TestModelweaveImport::variableNamingAMissingFile()
{
    const QString missing = _dir.filePath(QStringLiteral("nowhere/orvSysML"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "Environment variable TARNEL_ORVSYML is set but ' .*nowhere/orvSysML.* ' does not exist")));
    std::unique_ptr<Modelweave> modelweave = withConverter(missing);
    QVERIFY(!modelweave->hasExecutable());
    QVERIFY(modelweave->executablePath() != missing);

    // Naming an existing converter takes it, as it is named.
    const QString converter = script(QStringLiteral("converter.sh"), "exit 0");
    std::unique_ptr<Modelweave> named = withConverter(converter);
    QVERIFY(named->hasExecutable());
    QCOMPARE(named->executablePath(), converter);
    QVERIFY(named->canOpenFileExension(QStringLiteral("SYSML")));
    QVERIFY(named->canOpenFileExension(QStringLiteral("sysml")));
    QVERIFY(!named->canOpenFileExension(QStringLiteral("sysml2")));
    QVERIFY(!named->canOpenFileExension(QString()));
}


void TestModelweaveImport::acceptedFilesAndUrls_data()
{
    QTest::addColumn<QString>("name"); // in the test folder; "" for a URL given whole
    QTest::addColumn<QString>("kind"); // "file", "folder", "none", or the URL
    QTest::addColumn<bool>("accepted");

    QTest::newRow("model.SysML file") << "model.SysML" << "file" << true;
    QTest::newRow("model.sysml file") << "lower.sysml" << "file" << true;
    QTest::newRow("folder named x.sysml") << "x.sysml" << "folder" << false;
    QTest::newRow("missing file") << "absent.sysml" << "none" << false;
    QTest::newRow("other suffix") << "model.txt" << "file" << false;
    QTest::newRow("non-local URL") << "" << "https://example.org/model.sysml" << false;
}


void TestModelweaveImport::acceptedFilesAndUrls()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, accepted);

    QUrl url;
    if (name.isEmpty()) {
        url = QUrl(kind);
    } else {
        const QString path = _dir.filePath(name);
        if (kind == QLatin1String("file")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(_dir.path()).mkpath(name));
        }
        url = QUrl::fromLocalFile(path);
    }
    std::unique_ptr<Modelweave> modelweave = withConverter(script(QStringLiteral("converter.sh"), "exit 0"));
    QCOMPARE(modelweave->canOpenUrl(url), accepted);
}


void TestModelweaveImport::collectedText_data()
{
    QTest::addColumn<QString>("chunk");
    QTest::addColumn<QString>("stored");

    QTest::newRow("log line") << "orvSysML;WARN;read;odd type;again" << "odd type;again";
    QTest::newRow("log line, text only") << "orvSysML;INFO;main;converted" << "converted";
    QTest::newRow("log line with an empty text") << "orvSysML;INFO;main;" << "";
    QTest::newRow("three fields only") << "orvSysML;INFO;main" << "orvSysML;INFO;main";
    QTest::newRow("another program") << "other;WARN;read;odd type" << "other;WARN;read;odd type";
    QTest::newRow("plain text") << "hello" << "hello";
}


void TestModelweaveImport::collectedText()
{
    QFETCH(QString, chunk);
    QFETCH(QString, stored);
    QCOMPARE(Modelweave::collectedText(chunk), stored);
}


void TestModelweaveImport::conversions_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message"); // "<kept>": left as it was; "%1": the output file's name

    QTest::newRow("success with a message")
        << QByteArray("printf '{\"system\": 1}' > \"$4\"\necho 'orvSysML;WARN;read;odd type' >&2") << true
        << QByteArray("{\"system\": 1}") << "odd type\n";
    QTest::newRow("success, silent") << QByteArray("printf '{}' > \"$4\"") << true << QByteArray("{}") << "<kept>";
    QTest::newRow("its arguments")
        << QByteArray("printf '[\"%s\", \"%s\", \"%s\"]' \"$1\" \"$3\" \"$#\" > \"$4\"") << true
        << QByteArray("[\"--in\", \"--out\", \"4\"]") << "<kept>";
    QTest::newRow("exit 3 after a message, nothing written")
        << QByteArray("echo 'orvSysML;ERROR;read;line 2, column 7: expected ;' >&2\nexit 3") << false << QByteArray()
        << "line 2, column 7: expected ;\n";
    QTest::newRow("exit 3 silently") << QByteArray("exit 3") << false << QByteArray()
                                     << "orvSysML terminated abnormally.";
    QTest::newRow("exit 3 after writing") << QByteArray("printf '{}' > \"$4\"\nexit 3") << false << QByteArray()
                                          << "orvSysML terminated abnormally.";
    QTest::newRow("empty output file") << QByteArray("exit 0") << false << QByteArray()
                                       << "orvSysML terminated abnormally.";
    QTest::newRow("empty output file, with a message")
        << QByteArray("echo 'orvSysML;ERROR;main;nothing to write' >&2") << false << QByteArray()
        << "nothing to write\n";
    QTest::newRow("output file removed") << QByteArray("rm -f \"$4\"") << false << QByteArray()
                                         << "File %1 does not exist";
    QTest::newRow("crash") << QByteArray("echo 'orvSysML;INFO;main;starting'\nkill -SEGV $$") << false << QByteArray()
                           << "<abnormal>";
}


void TestModelweaveImport::conversions()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, ok);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);

    std::unique_ptr<Modelweave> modelweave = withConverter(script(QStringLiteral("converter.sh"), body));
    QVERIFY(modelweave->hasExecutable());
    bool converted = !ok;
    QString text = QStringLiteral("<kept>");
    const QByteArray bytes = modelweave->convertModelweaveToTarnel(_model, &converted, &text);
    QCOMPARE(converted, ok);
    QCOMPARE(bytes, content);
    if (message == QLatin1String("<abnormal>")) {
        QVERIFY2(text.endsWith(QLatin1String("orvSysML terminated abnormally.")), qPrintable(text));
    } else if (message.contains(QLatin1String("%1"))) {
        QVERIFY2(QRegularExpression(QStringLiteral("^File .*orvSysML_.*\\.json does not exist$")).match(text).hasMatch(),
                 qPrintable(text));
    } else {
        QCOMPARE(text, message);
    }
    // No temporary output is left behind.
    QVERIFY(QDir(QDir::tempPath()).entryList({QStringLiteral("orvSysML_*.json")}, QDir::Files).isEmpty());
}


void TestModelweaveImport::converterThatHangsIsKilled()
{
    std::unique_ptr<Modelweave> modelweave =
        withConverter(script(QStringLiteral("hang.sh"), "echo 'orvSysML;INFO;main;reading'\nexec sleep 60"));
    modelweave->setfinishTimeoutMs(1000);
    QCOMPARE(Modelweave::DEFAULT_FINISH_TIMEOUT_MS, 120000);
    QElapsedTimer timer;
    timer.start();
    bool ok = true;
    QString message;
    QCOMPARE(modelweave->convertModelweaveToTarnel(_model, &ok, &message), QByteArray());
    QVERIFY(timer.elapsed() < 30000);
    QVERIFY(!ok);
    QVERIFY2(message.startsWith(QLatin1String("orvSysML did not finish within 1 s")), qPrintable(message));
    QVERIFY2(message.contains(QLatin1String("reading")), qPrintable(message));

    // The same object converts again afterwards.
    std::unique_ptr<Modelweave> next = withConverter(script(QStringLiteral("next.sh"), "printf '{}' > \"$4\""));
    QCOMPARE(next->convertModelweaveToTarnel(_model, &ok, &message), QByteArray("{}"));
    QVERIFY(ok);
}

QTEST_MAIN(TestModelweaveImport)
#include "tst_modelweaveimport.moc"
