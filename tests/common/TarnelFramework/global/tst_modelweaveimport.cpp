// The SysML v2 import: finding the converter (beside the program or named by
// "TARNEL_ORVSYML"), the files and URLs it accepts, the collection of what it
// prints, and conversions run with small shell scripts standing for converters
// that succeed, fail, print, leave no output, hang or crash; then our converter
// orvSysML on model files, its output read by the system loader.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/global/modelweave.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/tarnelframework.h>

namespace {

// withConverter and qmlSingleton set this variable before they build or reach the Modelweave under
// test; initTestCase and cleanup remove it.
const char* const s_modelweaveimport_variable = "TARNEL_ORVSYML";

// ORVSYML_FIXTURES must be a string literal macro, because it is joined to "/%1" at compile time.
QString s_modelweaveimport_fixture(const char* name)
{
    return QStringLiteral(ORVSYML_FIXTURES "/%1").arg(QLatin1String(name));
}

// What a converted system holds, in words: classes with their IOs, instances, mappings.
struct ModelweaveImportLoaded
{
    // The loader's messages, followed by "no document" when it returned none, so an empty list
    // means that a document came back without any message.
    QStringList errors;
    // This list and the two below are sorted, so a comparison does not depend on the order in
    // which the document hands out its classes, instances and links.
    QStringList classes;
    QStringList instances;
    QStringList links;
};

// Turns converter output into comparable text by passing it through the system loader. The result
// holds strings only, so it stays usable after the document is destroyed at the return. The IOs
// inside a class entry keep the order the class gives them, so that order is part of what the
// tests compare.
ModelweaveImportLoaded s_modelweaveimport_load(const QByteArray& json)
{
    ModelweaveImportLoaded loaded;
    QList<JsonDocumentError> errors;
    // Bytes that are not valid JSON become a null QJsonDocument here and the parse error is not
    // kept, so such a failure shows only through what the loader then reports or returns.
    std::unique_ptr<SystemDocument> document(
        SystemDocumentHandler::instance().loadDocumentFromSystemJson(QJsonDocument::fromJson(json), errors, QString()));
    for (const JsonDocumentError& error : std::as_const(errors))
        loaded.errors.append(error.message);
    // The code below dereferences the document, so a refused system ends here with the messages
    // gathered so far.
    if (document == nullptr) {
        loaded.errors.append(QStringLiteral("no document"));
        return loaded;
    }
    // Two outputs give for example "charge:DOUBLE,empty:BOOL"; an empty list gives an empty text,
    // which shows as "in()" in the class entry.
    const auto ios = [](const QList<IO*>& list) {
        QStringList texts;
        for (const IO* io : list)
            texts.append(io->name() + QLatin1Char(':') + IOValueType::instance().enumToString(io->valueType()));
        return texts.join(QLatin1Char(','));
    };
    for (const Class* classObject : document->library()->classesAsReference().toList()) {
        // The five texts go into one arg call, which fills the places in a single pass, so a "%1"
        // inside a description is not replaced in turn. A class without a description leaves a
        // space at the end of its entry, and the expected texts must contain it.
        loaded.classes.append(QStringLiteral("%1 in(%2) out(%3) attr(%4) %5")
                                  .arg(classObject->name(), ios(classObject->getInputs()),
                                       ios(classObject->getOutputs()), ios(classObject->getAttributes()),
                                       classObject->description()));
    }
    loaded.classes.sort();
    // Only the current view is read; instances and links of another view would not appear in the
    // result.
    const SystemView* view = document->currentSystemView();
    for (const SystemViewClassInstance* instance : view->getAllClassInstances())
        loaded.instances.append(instance->name() + QLatin1Char(':') + instance->classObject()->name());
    loaded.instances.sort();
    for (const SystemViewLink* link : view->links()) {
        // Reads from source to destination, for example "battery.charge>controller.charge".
        loaded.links.append(QStringLiteral("%1.%2>%3.%4").arg(link->source()->name(), link->sourceIO()->name(),
                                                             link->destination()->name(), link->destinationIO()->name()));
    }
    loaded.links.sort();
    return loaded;
}

} // namespace

// Each test chooses the variable's value and then builds its own Modelweave, except qmlSingleton,
// which uses the program's single object. The temporary folder is shared by the tests: a script in
// it may be replaced, but model.sysml must stay in place.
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
    void ourConverterConvertsTheVehicle();
    void ourConverterMessages_data();
    void ourConverterMessages();
    void qmlSingleton();

private:
    /// An executable shell script named @p name holding @p body; its path.
    QString script(const QString& name, const QByteArray& body);
    /// A Modelweave whose converter is @p path (through the variable).
    std::unique_ptr<Modelweave> withConverter(const QString& path);

    QTemporaryDir _dir;
    // Path of the model that initTestCase writes. The shell scripts never read it; it has to exist
    // because a missing model is reported before anything else.
    QString _model;
};


void TestModelweaveImport::initTestCase()
{
    // A value inherited from the calling shell would give withoutConverter a converter.
    qunsetenv(s_modelweaveimport_variable);
    // A failure in initTestCase makes QtTest skip the test functions, so none of them runs without
    // the folder or the model.
    QVERIFY(_dir.isValid());
    _model = _dir.filePath(QStringLiteral("model.sysml"));
    QFile model(_model);
    QVERIFY(model.open(QIODevice::WriteOnly));
    model.write("package P { part def A; }\n");
    model.close();

    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
}


// QtTest calls this after each test function and each data row, failed ones included, so the
// converter chosen by one does not reach the next.
void TestModelweaveImport::cleanup()
{
    qunsetenv(s_modelweaveimport_variable);
}


// Opening for writing empties an existing file, so the rows of a data-driven test can reuse the
// name converter.sh, each with its own body. The path comes back empty when the file cannot be
// opened.
QString TestModelweaveImport::script(const QString& name, const QByteArray& body)
{
    const QString path = _dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("#!/bin/sh\n" + body + "\n");
    // Closing writes out the buffered bytes, which must be in the file before another process runs
    // it.
    file.close();
    // A file created by QFile is not executable, and the system would refuse to start it as a
    // program.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}


// The variable stays set until cleanup or the next call, so in a test with two converters the
// later path replaces the earlier one in the environment.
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
    // The suffix is right and the model in the next check exists, so both refusals come from the
    // absent converter.
    QVERIFY(!modelweave.canOpenFileExension(QStringLiteral("SYSML")));
    QVERIFY(!modelweave.canOpenUrl(QUrl::fromLocalFile(_model)));

    // Starts as true, so that the check for false proves that the call wrote it.
    bool ok = true;
    QString message;
    QCOMPARE(modelweave.convertModelweaveToTarnel(_model, &ok, &message), QByteArray());
    QVERIFY(!ok);
    QCOMPARE(message, QStringLiteral("OrvSysML is missing"));

    // A missing model is reported first.
    const QString missing = _dir.filePath(QStringLiteral("missing.sysml"));
    // The message still holds the previous text at this point, so the comparison also proves that
    // it is replaced and not added to.
    QCOMPARE(modelweave.convertModelweaveToTarnel(missing, &ok, &message), QByteArray());
    QVERIFY(!ok);
    QCOMPARE(message, QStringLiteral("File '%1' does not exist").arg(missing));
}


void TestModelweaveImport::variableNamingAMissingFile()
{
    const QString missing = _dir.filePath(QStringLiteral("nowhere/orvSysML"));
    // This must be registered before the call that warns, and the test fails if no such warning
    // arrives. The ".*" on both sides of the path lets the warning carry further characters there,
    // such as quotes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "Environment variable TARNEL_ORVSYML is set but ' .*nowhere/orvSysML.* ' does not exist")));
    std::unique_ptr<Modelweave> modelweave = withConverter(missing);
    QVERIFY(!modelweave->hasExecutable());
    // A path where nothing exists is not kept; what the object holds instead is left open.
    QVERIFY(modelweave->executablePath() != missing);

    // Naming an existing converter takes it, as it is named.
    const QString converter = script(QStringLiteral("converter.sh"), "exit 0");
    std::unique_ptr<Modelweave> named = withConverter(converter);
    QVERIFY(named->hasExecutable());
    QCOMPARE(named->executablePath(), converter);
    QVERIFY(named->canOpenFileExension(QStringLiteral("SYSML")));
    // Letter case does not matter, but the whole suffix must match: "sysml2" begins with the
    // accepted one and is still refused.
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
    // The file is lower.sysml because opening model.sysml for writing would empty the model that
    // other tests share.
    QTest::newRow("model.sysml file") << "lower.sysml" << "file" << true;
    // The path exists and its suffix fits, so only its being a folder can refuse it.
    QTest::newRow("folder named x.sysml") << "x.sysml" << "folder" << false;
    QTest::newRow("missing file") << "absent.sysml" << "none" << false;
    QTest::newRow("other suffix") << "model.txt" << "file" << false;
    // The suffix fits here too, so the refusal comes from the URL not naming a local file.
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
            // Opening for writing creates the file and leaves it empty, so the accepted rows show
            // that the content is not judged at this stage.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(_dir.path()).mkpath(name));
        }
        url = QUrl::fromLocalFile(path);
    }
    // An existing converter is needed, since without one even a proper model is refused. Its body
    // does not matter, as no conversion is asked for.
    std::unique_ptr<Modelweave> modelweave = withConverter(script(QStringLiteral("converter.sh"), "exit 0"));
    QCOMPARE(modelweave->canOpenUrl(url), accepted);
}


void TestModelweaveImport::collectedText_data()
{
    QTest::addColumn<QString>("chunk");
    QTest::addColumn<QString>("stored");

    // The text kept is everything after the third semicolon, so a semicolon inside it survives:
    // "odd type;again" stays whole.
    QTest::newRow("log line") << "orvSysML;WARN;read;odd type;again" << "odd type;again";
    QTest::newRow("log line, text only") << "orvSysML;INFO;main;converted" << "converted";
    // Three semicolons make a complete log line, so its empty text is the result. The next row has
    // only two and is kept unchanged.
    QTest::newRow("log line with an empty text") << "orvSysML;INFO;main;" << "";
    QTest::newRow("three fields only") << "orvSysML;INFO;main" << "orvSysML;INFO;main";
    QTest::newRow("another program") << "other;WARN;read;odd type" << "other;WARN;read;odd type";
    QTest::newRow("plain text") << "hello" << "hello";
    // One read may hold several lines. Each loses its own first three fields and keeps its line
    // break.
    QTest::newRow("two log lines in one read")
        << "orvSysML;WARN;read;first\norvSysML;WARN;read;second\n" << "first\nsecond\n";
}


void TestModelweaveImport::collectedText()
{
    QFETCH(QString, chunk);
    QFETCH(QString, stored);
    QCOMPARE(Modelweave::collectedText(chunk), stored);
}


// Each body is the script run in the converter's place. It writes its result to the path in "$4",
// while what it prints on either standard stream is collected for the message.
void TestModelweaveImport::conversions_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message"); // "<kept>": left as it was; "%1": the output file's name

    // A successful conversion may still bring a message: the text printed on standard error is
    // handed on although ok is true.
    QTest::newRow("success with a message")
        << QByteArray("printf '{\"system\": 1}' > \"$4\"\necho 'orvSysML;WARN;read;odd type' >&2") << true
        << QByteArray("{\"system\": 1}") << "odd type\n";
    QTest::newRow("success, silent") << QByteArray("printf '{}' > \"$4\"") << true << QByteArray("{}") << "<kept>";
    // The script writes its own arguments as JSON: the first is "--in", the third "--out", and
    // there are four in all. The second is not checked.
    QTest::newRow("its arguments")
        << QByteArray("printf '[\"%s\", \"%s\", \"%s\"]' \"$1\" \"$3\" \"$#\" > \"$4\"") << true
        << QByteArray("[\"--in\", \"--out\", \"4\"]") << "<kept>";
    // When the converter explained its failure, its text alone is the message; the general
    // sentence of the next row is used when nothing was printed.
    QTest::newRow("exit 3 after a message, nothing written")
        << QByteArray("echo 'orvSysML;ERROR;read;line 2, column 7: expected ;' >&2\nexit 3") << false << QByteArray()
        << "line 2, column 7: expected ;\n";
    QTest::newRow("exit 3 silently") << QByteArray("exit 3") << false << QByteArray()
                                     << "orvSysML terminated abnormally.";
    // The exit code outweighs the output: the file holds "{}", yet no bytes are returned.
    QTest::newRow("exit 3 after writing") << QByteArray("printf '{}' > \"$4\"\nexit 3") << false << QByteArray()
                                          << "orvSysML terminated abnormally.";
    // Exit code 0 is not enough, since an empty output file also counts as a failure.
    QTest::newRow("empty output file") << QByteArray("exit 0") << false << QByteArray()
                                       << "orvSysML terminated abnormally.";
    QTest::newRow("empty output file, with a message")
        << QByteArray("echo 'orvSysML;ERROR;main;nothing to write' >&2") << false << QByteArray()
        << "nothing to write\n";
    // The message differs from that of the empty file above, where the script did not touch "$4"
    // either; so the output file already exists when the converter starts.
    QTest::newRow("output file removed") << QByteArray("rm -f \"$4\"") << false << QByteArray()
                                         << "File %1 does not exist";
    // The shell sends the signal to itself and so ends without an exit code. Unlike exit 3 after a
    // message, the general sentence comes last here even though something was printed.
    // "<abnormal>" tells conversions() to compare only that ending.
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
    // Starts as the opposite of the expected value, so a call that never writes it fails the row.
    bool converted = !ok;
    QString text = QStringLiteral("<kept>");
    const QByteArray bytes = modelweave->convertModelweaveToTarnel(_model, &converted, &text);
    QCOMPARE(converted, ok);
    QCOMPARE(bytes, content);
    if (message == QLatin1String("<abnormal>")) {
        QVERIFY2(text.endsWith(QLatin1String("orvSysML terminated abnormally.")), qPrintable(text));
    } else if (message.contains(QLatin1String("%1"))) {
        // The name of the output file is not known beforehand, so only its fixed parts,
        // "orvSysML_" and ".json", are matched.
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
    // With exec, sleep takes over the shell's process, so the process to be killed is the sleeping
    // one. A plain "sleep 60" would be a child that outlives its killed shell and keeps the output
    // pipes open.
    std::unique_ptr<Modelweave> modelweave =
        withConverter(script(QStringLiteral("hang.sh"), "echo 'orvSysML;INFO;main;reading'\nexec sleep 60"));
    modelweave->setfinishTimeoutMs(1000);
    // The default is two minutes. It is a constant of the class, so the shorter limit set on this
    // object does not change it.
    QCOMPARE(Modelweave::DEFAULT_FINISH_TIMEOUT_MS, 120000);
    QElapsedTimer timer;
    timer.start();
    bool ok = true;
    QString message;
    QCOMPARE(modelweave->convertModelweaveToTarnel(_model, &ok, &message), QByteArray());
    // The bound lies between the limit of 1 s and the 60 s of the script, so passing it means that
    // the wait was cut short, with room for a slow machine.
    QVERIFY(timer.elapsed() < 30000);
    QVERIFY(!ok);
    QVERIFY2(message.startsWith(QLatin1String("orvSysML did not finish within 1 s")), qPrintable(message));
    // What was printed before the hang is part of the message.
    QVERIFY2(message.contains(QLatin1String("reading")), qPrintable(message));

    // The same object converts again afterwards.
    std::unique_ptr<Modelweave> next = withConverter(script(QStringLiteral("next.sh"), "printf '{}' > \"$4\""));
    // This runs on a second Modelweave with its own script, to which no shorter limit was given.
    // ok is still false from the first conversion, so the check after it proves that it was set.
    QCOMPARE(next->convertModelweaveToTarnel(_model, &ok, &message), QByteArray("{}"));
    QVERIFY(ok);
}


// Two packages, four part definitions, a system part with five usages and four
// connections: the bytes load without a message, into the classes and the view
// the model describes; a second conversion gives the same bytes.
void TestModelweaveImport::ourConverterConvertsTheVehicle()
{
    std::unique_ptr<Modelweave> modelweave = withConverter(QStringLiteral(ORVSYML_PROGRAM));
    QVERIFY(modelweave->hasExecutable());
    const QString model = s_modelweaveimport_fixture("vehicle.sysml");
    QVERIFY(modelweave->canOpenUrl(QUrl::fromLocalFile(model)));

    bool ok = false;
    // A conversion without messages must leave the text as the caller had it, which the comparison
    // below relies on.
    QString message = QStringLiteral("untouched");
    const QByteArray json = modelweave->convertModelweaveToTarnel(model, &ok, &message);
    QVERIFY(ok);
    QCOMPARE(message, QStringLiteral("untouched"));
    QCOMPARE(modelweave->convertModelweaveToTarnel(model, &ok, &message), json);

    const ModelweaveImportLoaded loaded = s_modelweaveimport_load(json);
    QCOMPARE(loaded.errors, QStringList());
    QCOMPARE(loaded.classes,
             QStringList({"Battery in() out(charge:DOUBLE,empty:BOOL) attr(capacity:INTEGER) "
                          "<html><body><p>Stores the energy<br/>of the vehicle.</p></body></html>",
                          "Controller in(charge:DOUBLE,speed:DOUBLE) out(power:DOUBLE,mode:STRING) attr(name:STRING) ",
                          "Dashboard in(empty:BOOL,speed:DOUBLE) out() attr() ",
                          "Motor in(power:DOUBLE,mode:STRING) out(speed:DOUBLE,mode:STRING) attr() "}));
    QCOMPARE(loaded.instances, QStringList({"battery:Battery", "controller:Controller", "dashboard:Dashboard",
                                            "frontMotor:Motor", "rearMotor:Motor"}));
    // rearMotor appears in no link, and neither does any "mode" IO, although Controller and Motor
    // both declare one: only what the model connects becomes a link.
    QCOMPARE(loaded.links, QStringList({"battery.charge>controller.charge", "battery.empty>dashboard.empty",
                                        "controller.power>frontMotor.power", "frontMotor.speed>controller.speed"}));
}


// What the user reads through errorMessage for models our converter refuses or
// converts with a warning; an empty model is an empty system.
void TestModelweaveImport::ourConverterMessages_data()
{
    // The message is compared as a whole, with its position and closing line break, so a change of
    // wording in the converter has to be repeated here. The instances matter only for converted
    // rows, as the test returns earlier for refused models.
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("converted");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("instances");

    QTest::newRow("missing semicolon") << s_modelweaveimport_fixture("missing_semicolon.sysml") << false
                                       << QStringLiteral("line 4, column 9: expected ';', found 'out'\n")
                                       << QStringList();
    QTest::newRow("unknown definition") << s_modelweaveimport_fixture("unknown_definition.sysml") << false
                                        << QStringLiteral("line 4, column 10: unknown definition 'Pipe' of part 'pipe'\n")
                                        << QStringList();
    QTest::newRow("connection from an input")
        << s_modelweaveimport_fixture("connection_from_input.sysml") << false
        << QStringLiteral("line 6, column 5: 'level' is not an output of part 'tank' ('Plant::Tank')\n")
        << QStringList();
    QTest::newRow("duplicate part name") << s_modelweaveimport_fixture("duplicate_part.sysml") << false
                                         << QStringLiteral("line 4, column 10: two parts named 'tank' in 'Plant'\n")
                                         << QStringList();
    QTest::newRow("empty model") << s_modelweaveimport_fixture("empty.sysml") << true << QStringLiteral("untouched")
                                 << QStringList();
    // An unsupported element is left out with a message, and the part that holds it is still
    // converted.
    QTest::newRow("port member") << s_modelweaveimport_fixture("port_member.sysml") << true
                                 << QStringLiteral("unsupported element 'port' at line 3, skipped\n")
                                 << QStringList({"pump:Pump"});
}


void TestModelweaveImport::ourConverterMessages()
{
    QFETCH(QString, model);
    QFETCH(bool, converted);
    QFETCH(QString, message);
    QFETCH(QStringList, instances);

    std::unique_ptr<Modelweave> modelweave = withConverter(QStringLiteral(ORVSYML_PROGRAM));
    bool ok = !converted;
    QString shown = QStringLiteral("untouched");
    const QByteArray json = modelweave->convertModelweaveToTarnel(model, &ok, &shown);
    QCOMPARE(ok, converted);
    QCOMPARE(shown, message);
    if (!converted) {
        // A refused model must give no bytes at all, so there is nothing to load afterwards.
        QVERIFY(json.isEmpty());
        return;
    }
    const ModelweaveImportLoaded loaded = s_modelweaveimport_load(json);
    QCOMPARE(loaded.errors, QStringList());
    QCOMPARE(loaded.instances, instances);
}


// QML reads the program's object (which the menu entries are enabled by), and
// the engine never owns it.
void TestModelweaveImport::qmlSingleton()
{
    // Set before anything in this test reaches the single object, which must find the converter
    // for the checks on hasExecutable to hold.
    qputenv(s_modelweaveimport_variable, ORVSYML_PROGRAM);
    {
        QQmlEngine engine;
        TarnelFramework::instance().init(&engine);
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport OrvalinkTarnel 1.0\nQtObject {\n"
                          "    property QtObject object: Modelweave\n"
                          "    property bool converter: Modelweave.hasExecutable\n"
                          "    property bool model: Modelweave.canOpenFileExension(\"SYSML\")\n}",
                          QUrl());
        // create() returns null on a QML error and otherwise hands the object to the caller. Being
        // declared last, it is destroyed before the component and the engine it depends on.
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object != nullptr, qPrintable(component.errorString()));
        QCOMPARE(object->property("object").value<QObject*>(), &Modelweave::instance());
        QVERIFY(object->property("converter").toBool());
        QVERIFY(object->property("model").toBool());
    }
    // The engine is gone by now, so this call shows that the single object outlived it.
    QVERIFY(Modelweave::instance().hasExecutable());
}

QTEST_MAIN(TestModelweaveImport)
#include "tst_modelweaveimport.moc"
