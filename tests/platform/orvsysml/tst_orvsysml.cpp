// The converter orvSysML as a process: its command line, its messages and exit
// codes, the system file it writes for a model (read back by the program's
// loader), and the reader's bounds and errors on small texts.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>

namespace {

// Outcome of one converter process, filled in by run(). The defaults stand for a process that did
// not start or did not finish in time, so a test then fails on its comparisons.
struct OrvSysmlRun
{
    // -1 means not started or not finished in time, and run() sets -2 for a crash. Both differ
    // from the codes the tests expect: 0 for a conversion, 1 for a refused model or output, 2 for
    // a wrong command line.
    int exitCode = -1;
    QString standardError;
    // Raw bytes of the file, not parsed JSON, so that two runs can be compared byte for byte.
    QByteArray output;
    // Kept apart from the bytes because a missing file and an empty file both give an empty array.
    bool outputExists = false;
};

// ORVSYSML_FIXTURES has to expand to a quoted string literal: the compiler joins it to "/%1"
// before arg() puts in the file name.
QString s_orvsysmlFixture(const char* name)
{
    return QStringLiteral(ORVSYSML_FIXTURES "/%1").arg(QLatin1String(name));
}

} // namespace

// QtTest calls the private slots as tests and takes the rows of a test from the slot of the same
// name ending in _data. The helpers stand in the plain private section above the slots so that
// they are not run as tests themselves.
class TestOrvSysml : public QObject
{
    Q_OBJECT

private:
    // Shared by the tests of the class and deleted with its contents when the test object is
    // destroyed. Files stay between tests, so a test either writes its own model first or relies
    // on a name that no other test creates, as the "missing model" row does with missing.sysml.
    QTemporaryDir _dir;

    static QString converterPath() { return QStringLiteral(ORVSYSML_PROGRAM); }
    QString outputPath() const { return _dir.filePath(QStringLiteral("out.orvsystem")); }

    // Starts the converter, blocks until it ends and collects what it left. The output fields
    // describe the file at outputPath(), whatever path the arguments name, so a test that passes
    // another --out has to look at that file itself.
    OrvSysmlRun run(const QStringList& arguments)
    {
        OrvSysmlRun result;
        QProcess process;
        process.start(converterPath(), arguments);
        // The second wait is reached only if the start succeeded. The limits, 10 s to start and 60
        // s to finish, turn a hanging converter into a failed test.
        if (!process.waitForStarted(10000) || !process.waitForFinished(60000)) {
            process.kill();
            // Waits for the killed process to go, so that the QProcess is not destroyed while its
            // child still runs.
            process.waitForFinished(5000);
            return result;
        }
        // After a crash exitCode() has no meaning, so the exit status is looked at first.
        result.exitCode = (process.exitStatus() == QProcess::NormalExit) ? process.exitCode() : -2;
        result.standardError = QString::fromLocal8Bit(process.readAllStandardError());
        QFile output(outputPath());
        result.outputExists = output.exists();
        if (output.open(QIODevice::ReadOnly))
            result.output = output.readAll();
        return result;
    }

    // The normal command line. Since it writes to outputPath(), the output fields of the returned
    // run belong to this conversion.
    OrvSysmlRun convert(const QString& modelPath)
    {
        return run({QStringLiteral("--in"), modelPath, QStringLiteral("--out"), outputPath()});
    }

    // Writes a model into the shared folder and returns its path, or an empty string if the file
    // can not be opened. WriteOnly truncates, so a short text leaves nothing of a longer one
    // written earlier under the same name. The file is flushed and closed when the function
    // returns, before a caller starts the converter.
    QString writeModel(const QString& name, const QByteArray& text)
    {
        const QString path = _dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(text);
        return path;
    }

    /// An output file left by an earlier run, which a failure must remove.
    void leaveStaleOutput()
    {
        QFile stale(outputPath());
        // On failure QVERIFY returns from this helper alone; the calling test goes on, already
        // marked as failed.
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("stale");
    }

private Q_SLOTS:
    // Runs once before the other tests, and a failure here makes QtTest skip them. The plugins are
    // set up for the tests that load a converted system in this process; the last check stops the
    // run at once if the class plugin type orvalink_class is not known.
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        QVERIFY2(QFile::exists(converterPath()), qPrintable(converterPath()));
        PluginManager::instance().initPlugins();
        PluginManager::instance().loadPlugins();
        QVERIFY(PluginManager::instance().isClassPluginKnownForType(QStringLiteral("orvalink_class")));
    }

    void cleanupTestCase() { PluginManager::instance().unloadPlugins(); }

    // Runs before each test and each data row. With the old output gone, a file found later comes
    // from the current run or from leaveStaleOutput(). The result of remove() is ignored because
    // there is often nothing to remove.
    void init() { QFile::remove(outputPath()); }

    // The model named in these rows is a fixture that converts, so it is the shape of the command
    // line that is refused. "swapped" shows that the order counts: --out before --in is wrong even
    // though both options have a value. "empty output" passes a real but empty fourth argument.
    void wrongCommandLinesPrintUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        const QString in = QStringLiteral("--in");
        const QString out = QStringLiteral("--out");
        const QString model = s_orvsysmlFixture("vehicle.sysml");
        QTest::newRow("none") << QStringList();
        QTest::newRow("no output") << QStringList{in, model};
        QTest::newRow("swapped") << QStringList{out, QStringLiteral("x.json"), in, model};
        QTest::newRow("unknown option") << QStringList{in, model, QStringLiteral("--output"), QStringLiteral("x.json")};
        QTest::newRow("one more") << QStringList{in, model, out, QStringLiteral("x.json"), QStringLiteral("--verbose")};
        QTest::newRow("empty output") << QStringList{in, model, out, QString()};
    }

    void wrongCommandLinesPrintUsage()
    {
        QFETCH(QStringList, arguments);
        const OrvSysmlRun result = run(arguments);
        // 2 sets a wrong command line apart from a failed conversion, which gives 1.
        QCOMPARE(result.exitCode, 2);
        QCOMPARE(result.standardError, QStringLiteral("Usage: orvSysML --in FILE --out FILE\n"));
        QVERIFY(!result.outputExists);
    }

    // Exit codes and messages per fixture; a failure leaves no output file.
    void fixtures_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("messages");
        QTest::newRow("vehicle") << s_orvsysmlFixture("vehicle.sysml") << 0 << QString();
        QTest::newRow("empty") << s_orvsysmlFixture("empty.sysml") << 0 << QString();
        // An unsupported element gives a warning, not an error: the exit code stays 0 and the
        // output is written.
        QTest::newRow("port member")
            << s_orvsysmlFixture("port_member.sysml") << 0
            << QStringLiteral("orvSysML;WARN;read;unsupported element 'port' at line 3, skipped\n");
        QTest::newRow("missing semicolon")
            << s_orvsysmlFixture("missing_semicolon.sysml") << 1
            << QStringLiteral("orvSysML;ERROR;convert;line 4, column 9: expected ';', found 'out'\n");
        QTest::newRow("unknown definition")
            << s_orvsysmlFixture("unknown_definition.sysml") << 1
            << QStringLiteral("orvSysML;ERROR;convert;line 4, column 10: unknown definition 'Pipe' of part 'pipe'\n");
        QTest::newRow("connection from an input")
            << s_orvsysmlFixture("connection_from_input.sysml") << 1
            << QStringLiteral("orvSysML;ERROR;convert;line 6, column 5: 'level' is not an output of part 'tank' "
                              "('Plant::Tank')\n");
        QTest::newRow("duplicate part")
            << s_orvsysmlFixture("duplicate_part.sysml") << 1
            << QStringLiteral("orvSysML;ERROR;convert;line 4, column 10: two parts named 'tank' in 'Plant'\n");
        // The path is built from _dir, so the expected message has to be put together at run time.
        // A folder, in the next row, gets the same "not a file" text as a path that does not
        // exist.
        QTest::newRow("missing model") << _dir.filePath(QStringLiteral("missing.sysml")) << 1
                                       << QStringLiteral("orvSysML;ERROR;convert;can not read '%1': not a file\n")
                                              .arg(_dir.filePath(QStringLiteral("missing.sysml")));
        QTest::newRow("folder") << _dir.path() << 1
                                << QStringLiteral("orvSysML;ERROR;convert;can not read '%1': not a file\n")
                                       .arg(_dir.path());
    }

    void fixtures()
    {
        QFETCH(QString, model);
        QFETCH(int, exitCode);
        QFETCH(QString, messages);
        // Put in place before the conversion so that both outcomes are tested: a failing run has
        // to remove the file, and a successful one has to replace it.
        leaveStaleOutput();
        const OrvSysmlRun result = convert(model);
        QCOMPARE(result.exitCode, exitCode);
        QCOMPARE(result.standardError, messages);
        // One comparison covers both cases: code 0 requires the file, any other code requires that
        // it is gone.
        QCOMPARE(result.outputExists, exitCode == 0);
        if (exitCode == 0) {
            QJsonParseError error;
            // The stale text is not valid JSON, so a run that returned 0 without writing its
            // output would fail here.
            QJsonDocument::fromJson(result.output, &error);
            QCOMPARE(error.error, QJsonParseError::NoError);
        }
    }

    // The vehicle read back by the program: classes with their IOs, attributes and
    // description, name-based identifiers, five instances on the grid and four mappings.
    void vehicleIsReadByTheProgram()
    {
        const OrvSysmlRun first = convert(s_orvsysmlFixture("vehicle.sysml"));
        QCOMPARE(first.exitCode, 0);
        // The same model converted again has to give the same bytes, which rules out random
        // identifiers or timestamps in the file. The second run overwrites the first file, but the
        // bytes of the first are already held in memory.
        const OrvSysmlRun second = convert(s_orvsysmlFixture("vehicle.sysml"));
        QCOMPARE(second.output, first.output);

        QList<JsonDocumentError> errors;
        std::unique_ptr<SystemDocument> document(
            SystemDocumentHandler::instance().loadDocumentFromSystemJson(QJsonDocument::fromJson(first.output), errors, QString()));
        QVERIFY(document != nullptr);
        // Printed before the check below, so that a failure shows what the loader complained
        // about.
        for (const JsonDocumentError& error : std::as_const(errors))
            qWarning().noquote() << error.message;
        QVERIFY(errors.isEmpty());

        // Keyed by name, so two classes of the same name would collapse into one entry and the
        // count of 4 would not be reached.
        QHash<QString, Class*> classes;
        for (Class* classObject : document->library()->classesAsReference().toList())
            classes.insert(classObject->name(), classObject);
        QCOMPARE(classes.size(), 4);
        // Turns IOs into texts such as "charge:DOUBLE". The lists are compared unsorted, so the
        // order of the IOs is tested along with their names and types.
        const auto ios = [](const QList<IO*>& list) {
            QStringList texts;
            for (const IO* io : list)
                texts.append(io->name() + QLatin1Char(':') + IOValueType::instance().enumToString(io->valueType()));
            return texts;
        };
        const Class* battery = classes.value(QStringLiteral("Battery"));
        QVERIFY(battery != nullptr);
        // The identifier is derived from the qualified name, package included. Renaming or moving
        // a definition therefore changes it, while converting again does not.
        QCOMPARE(battery->uuid(), TarnelUtils::generatePredictableUUID(QStringLiteral("Parts::Battery")));
        QVERIFY(battery->getInputs().isEmpty());
        QCOMPARE(ios(battery->getOutputs()), QStringList({"charge:DOUBLE", "empty:BOOL"}));
        QCOMPARE(ios(battery->getAttributes()), QStringList({"capacity:INTEGER"}));
        // The two lines of the description are joined by a <br/> inside one paragraph.
        QCOMPARE(battery->description(),
                 QStringLiteral("<html><body><p>Stores the energy<br/>of the vehicle.</p></body></html>"));
        const Class* motor = classes.value(QStringLiteral("Motor"));
        QVERIFY(motor != nullptr);
        // mode stands in both the inputs and the outputs of Motor: one name can occur once on each
        // side.
        QCOMPARE(ios(motor->getInputs()), QStringList({"power:DOUBLE", "mode:STRING"}));
        QCOMPARE(ios(motor->getOutputs()), QStringList({"speed:DOUBLE", "mode:STRING"}));
        const Class* controller = classes.value(QStringLiteral("Controller"));
        QVERIFY(controller != nullptr);
        QCOMPARE(ios(controller->getAttributes()), QStringList({"name:STRING"}));
        const Class* dashboard = classes.value(QStringLiteral("Dashboard"));
        QVERIFY(dashboard != nullptr);
        QCOMPARE(ios(dashboard->getInputs()), QStringList({"empty:BOOL", "speed:DOUBLE"}));
        QVERIFY(dashboard->description().isEmpty());

        SystemView* view = document->currentSystemView();
        QVERIFY(view != nullptr);
        QCOMPARE(view->name(), QStringLiteral("Parts"));
        const QList<SystemViewClassInstance*> instances = view->getAllClassInstances();
        QStringList placed;
        // The first arg() call fills %1 and %2 in a single pass, so the instance name is not
        // searched for further markers; the next two calls fill in the coordinates.
        for (const SystemViewClassInstance* instance : instances) {
            placed.append(QStringLiteral("%1 %2 %3,%4")
                              .arg(instance->name(), instance->classObject()->name())
                              .arg(instance->x())
                              .arg(instance->y()));
        }
        // Sorted so that the test does not depend on the order in which the view returns its
        // instances.
        placed.sort();
        // The expected positions form rows of four, 260 apart in x and 200 in y. The fourth
        // instance, controller, is at 3 * 260 = 780,0 and the fifth, dashboard, starts the next
        // row at 0,200. Motor is used twice, hence five instances of four classes.
        QCOMPARE(placed, QStringList({"battery Battery 0,0", "controller Controller 780,0", "dashboard Dashboard 0,200",
                                      "frontMotor Motor 260,0", "rearMotor Motor 520,0"}));

        QStringList links;
        for (const SystemViewLink* link : view->links()) {
            links.append(QStringLiteral("%1.%2 -> %3.%4")
                             .arg(link->source()->name(), link->sourceIO()->name(), link->destination()->name(),
                                  link->destinationIO()->name()));
        }
        // Sorted for the same reason as the instances. battery.charge reaches only controller
        // here, and rearMotor has no link at all.
        links.sort();
        QCOMPARE(links, QStringList({"battery.charge -> controller.charge", "battery.empty -> dashboard.empty",
                                     "controller.power -> frontMotor.power", "frontMotor.speed -> controller.speed"}));
    }

    // Small texts: what each gives on standard error and whether it converts.
    void reader_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");

        QTest::newRow("unterminated comment") << QByteArray("package P {\n  /* no end") << 1
                                              << QStringLiteral("line 2, column 3: unterminated comment");
        QTest::newRow("unterminated string")
            << QByteArray("package P { part def A { doc \"x; } }") << 1
            << QStringLiteral("line 1, column 30: unterminated string");
        QTest::newRow("unterminated name") << QByteArray("part def 'A;") << 1
                                           << QStringLiteral("line 1, column 10: unterminated name");
        // The text has 24 characters, so the end of file is reported one past them, at column 25.
        QTest::newRow("unbalanced braces") << QByteArray("package P { part def A {") << 1
                                           << QStringLiteral("line 1, column 25: expected '}', found end of file");
        QTest::newRow("stray brace") << QByteArray("package P { }\n}") << 1
                                     << QStringLiteral("line 2, column 1: expected an element, found '}'");
        QTest::newRow("multiplicity without its end") << QByteArray("part def A { in x : Real[0..; }") << 1
                                                      << QStringLiteral("line 1, column 29: expected ']', found ';'");
        // The message is given without its position: reader() compares the end of an error line,
        // so a row may leave out the front part.
        QTest::newRow("value without its end") << QByteArray("part def A { attribute a : Real = (1 + 2") << 1
                                               << QStringLiteral("expected ';', found end of file");
        QTest::newRow("specialization without a name") << QByteArray("part def A :> ;") << 1
                                                       << QStringLiteral("line 1, column 15: expected a name, found ';'");
        QTest::newRow("feature without type") << QByteArray("part def A { in x; }") << 1
                                              << QStringLiteral("line 1, column 18: expected ':', found ';'");
        // Duplicates are reported at the name that comes second. "package P { " takes 12 columns,
        // "part def A; " another 12 and "part def " 9 more, so the second A is at column 34.
        QTest::newRow("two definitions")
            << QByteArray("package P { part def A; part def A { } }") << 1
            << QStringLiteral("line 1, column 34: two definitions named 'A' in 'P'");
        // Packages and part definitions share one set of names within their scope.
        QTest::newRow("definition named as a package")
            << QByteArray("package P { package Q; part def Q; }") << 1
            << QStringLiteral("line 1, column 33: two definitions named 'Q' in 'P'");
        QTest::newRow("two features") << QByteArray("part def A { in x : Real; in x : Integer; }") << 1
                                      << QStringLiteral("line 1, column 30: two features named 'x' in 'A'");
        // An unqualified name that fits definitions in two packages is an error rather than a
        // choice of the first. The position is that of the part name, column 6, not that of the
        // type.
        QTest::newRow("ambiguous definition")
            << QByteArray("package P { part def A; }\npackage Q { part def A; }\npart a : A;") << 1
            << QStringLiteral("line 3, column 6: definition 'A' of part 'a' is ambiguous ('P::A' or 'Q::A')");
        QTest::newRow("unknown part in a connection")
            << QByteArray("part def A { out x : Real; }\npart a : A;\nconnect a.x to b.y;") << 1
            << QStringLiteral("line 3, column 1: unknown part 'b' in the connection");
        // The second end of a connection has to be an input. Errors about a connection carry the
        // position of the connect keyword, hence column 1 although b.x stands further right.
        QTest::newRow("connection to an output")
            << QByteArray("part def A { out x : Real; }\npart a : A;\npart b : A;\nconnect a.x to b.x;") << 1
            << QStringLiteral("line 4, column 1: 'x' is not an input of part 'b' ('A')");
        // b exists, but inside s. A connect at the top level does not find a part nested in
        // another part.
        QTest::newRow("connection across scopes")
            << QByteArray("part def A { in i : Real; out o : Real; }\npart a : A;\npart s { part b : A; }\n"
                          "connect a.o to b.i;")
            << 1 << QStringLiteral("line 4, column 1: unknown part 'b' in the connection");

        // An unknown type is no error: the feature is kept as DATA, and the warning names it by
        // its qualified definition and its own name, P::A.m.
        QTest::newRow("other type read as DATA")
            << QByteArray("package P { part def A { out m : ISQ::MassValue; } }") << 0
            << QStringLiteral("orvSysML;WARN;read;type 'ISQ::MassValue' of 'P::A.m' read as DATA");
        QTest::newRow("part without definition")
            << QByteArray("package P {\n  part nothing;\n}") << 0
            << QStringLiteral("orvSysML;WARN;read;part 'nothing' at line 2 has no definition, skipped");
        // The semicolons inside the braces must not end the skipping early, or "then" would be
        // read as another element. One single warning shows that the skip covers the whole block
        // and that the definition and part after it are read normally.
        QTest::newRow("unsupported elements are skipped whole")
            << QByteArray("package P {\n  action a { first start; then done; }\n  part def A;\n  part a : A;\n}") << 0
            << QStringLiteral("orvSysML;WARN;read;unsupported element 'action' at line 2, skipped");
        // Expects no message at all, so imports, visibility words, the three comment forms and a
        // comment element pass without a warning. Quoted names may hold spaces and can be joined
        // by :: in a type.
        QTest::newRow("imports, visibility, comments and notes")
            << QByteArray("public import A::*;\nprivate import B;\n// line\n//* note */\n/* block */\n"
                          "package 'My Plant' { private part def 'Big Pump' { comment /* c */ in 'flow rate' : Real; }"
                          " part p : 'My Plant'::'Big Pump'; }")
            << 0 << QString();
        // 1024 characters still pass; the next two rows show that one more fails, for a plain and
        // for a quoted name alike.
        QTest::newRow("names at the length bound") << QByteArray("part def " + QByteArray(1024, 'n') + ";") << 0
                                                   << QString();
        QTest::newRow("names beyond the length bound")
            << QByteArray("part def " + QByteArray(1025, 'n') + ";") << 1
            << QStringLiteral("line 1, column 10: name longer than 1024 characters");
        // The column is that of the opening quote. The quotes do not count towards the length:
        // 1025 characters stand between them.
        QTest::newRow("unrestricted names beyond the length bound")
            << QByteArray("part def '" + QByteArray(1025, 'n') + "';") << 1
            << QStringLiteral("line 1, column 10: name longer than 1024 characters");
        QTest::newRow("nesting at the bound") << QByteArray("package P {").repeated(64) + QByteArray("}").repeated(64)
                                              << 0 << QString();
        // "package P {" is 11 characters long, so 64 of them fill 704 columns. The 65th starts at
        // column 705 and its brace, the one refused, is at 715. The packages may share the name P
        // because each lies in a different scope.
        QTest::newRow("nesting beyond the bound")
            << QByteArray("package P {").repeated(65) + QByteArray("}").repeated(65) << 1
            << QStringLiteral("line 1, column 715: nesting deeper than 64 levels");
        // The bound of 64 levels does not apply inside a skipped element. With 100000 braces the
        // row also catches a skip that calls itself once per level and runs out of stack.
        QTest::newRow("deep braces of a skipped element")
            << QByteArray("state s ") + QByteArray("{").repeated(100000) + QByteArray("}").repeated(100000) << 0
            << QStringLiteral("orvSysML;WARN;read;unsupported element 'state' at line 1, skipped");
    }

    // Writes the text of the row as a model and converts it. Successful rows compare the whole of
    // standard error, so an empty message means that no warning is allowed. Failing rows check the
    // prefix and the end of the line.
    void reader()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const OrvSysmlRun result = convert(writeModel(QStringLiteral("text.sysml"), text));
        QCOMPARE(result.exitCode, exitCode);
        if (exitCode == 0) {
            QCOMPARE(result.standardError.trimmed(), message);
            // A conversion with warnings still has to leave a complete JSON file.
            QJsonParseError error;
            QJsonDocument::fromJson(result.output, &error);
            QCOMPARE(error.error, QJsonParseError::NoError);
        } else {
            QVERIFY2(result.standardError.startsWith(QStringLiteral("orvSysML;ERROR;convert;")),
                     qPrintable(result.standardError));
            QVERIFY2(result.standardError.trimmed().endsWith(message), qPrintable(result.standardError));
            QVERIFY(!result.outputExists);
        }
    }

    // Uses its own QProcess because run() does not collect standard output. Help that was asked
    // for goes there with code 0, while the usage text for a wrong command line goes to standard
    // error with code 2. More text may follow the usage line.
    void help()
    {
        QProcess process;
        process.start(converterPath(), {QStringLiteral("--help")});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(QString::fromLocal8Bit(process.readAllStandardOutput()).startsWith(QStringLiteral("Usage: orvSysML --in FILE --out FILE\n")));
    }

    // An output that names the model (itself, through a link, or a hard link) is refused:
    // the model stays as it was.
    void outputThatIsTheModelIsRefused_data()
    {
        QTest::addColumn<QString>("output");
        const QString model = _dir.filePath(QStringLiteral("self.sysml"));
        QTest::newRow("the same path") << model;
        QTest::newRow("another spelling") << _dir.filePath(QStringLiteral("./self.sysml"));
        QTest::newRow("a symbolic link") << _dir.filePath(QStringLiteral("self-link.sysml"));
        // A hard link has a path of its own that resolves to nothing else, so comparing paths does
        // not reveal it; the identity of the file has to be compared.
        QTest::newRow("a hard link") << _dir.filePath(QStringLiteral("self-hard.sysml"));
    }

    void outputThatIsTheModelIsRefused()
    {
        QFETCH(QString, output);
        const QByteArray text("package P { part def A { out x : Real; } part a : A; }\n");
        const QString model = writeModel(QStringLiteral("self.sysml"), text);
        // Both links are left over from the previous row, and creating a link fails if its name is
        // already taken.
        QFile::remove(_dir.filePath(QStringLiteral("self-link.sysml")));
        QFile::remove(_dir.filePath(QStringLiteral("self-hard.sysml")));
        QVERIFY(QFile::link(model, _dir.filePath(QStringLiteral("self-link.sysml"))));
        // Qt's QFile::link() makes a symbolic link on Unix, so the hard link needs the POSIX call,
        // with the names encoded as the file system expects.
        QCOMPARE(::link(QFile::encodeName(model).constData(),
                        QFile::encodeName(_dir.filePath(QStringLiteral("self-hard.sysml"))).constData()), 0);
        const OrvSysmlRun result = run({QStringLiteral("--in"), model, QStringLiteral("--out"), output});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.standardError.contains(QStringLiteral("is the model itself")), qPrintable(result.standardError));
        QFile file(model);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The exit code alone would not show that the model had been truncated before the refusal,
        // so its content is read back.
        QCOMPARE(file.readAll(), text);
    }

    // What the reader does not keep of the elements it reads, written as real models write
    // it: one warning per construct, naming its line, and the classes, IOs, instances and
    // links of the subset all there.
    void constructsOutsideTheSubsetAreSkipped()
    {
        const OrvSysmlRun result = convert(s_orvsysmlFixture("outside_subset.sysml"));
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.standardError,
                 QStringLiteral("orvSysML;WARN;read;unsupported metadata '#Safety' at line 5, skipped\n"
                                "orvSysML;WARN;read;unsupported specialization ':>' at line 5, skipped\n"
                                "orvSysML;WARN;read;unsupported metadata '@Rated' at line 6, skipped\n"
                                "orvSysML;WARN;read;unsupported multiplicity '[1]' at line 7, skipped\n"
                                "orvSysML;WARN;read;unsupported feature value '=' at line 8, skipped\n"
                                "orvSysML;WARN;read;unsupported feature value 'default' at line 9, skipped\n"
                                "orvSysML;WARN;read;unsupported specialization ':>>' at line 10, skipped\n"
                                "orvSysML;WARN;read;unsupported element ':>>' at line 11, skipped\n"
                                "orvSysML;WARN;read;unsupported specialization 'specializes' at line 14, skipped\n"
                                "orvSysML;WARN;read;unsupported multiplicity '[0..*]' at line 15, skipped\n"
                                "orvSysML;WARN;read;unsupported specialization 'redefines' at line 16, skipped\n"
                                "orvSysML;WARN;read;unsupported multiplicity '[2]' at line 19, skipped\n"
                                "orvSysML;WARN;read;unsupported specialization 'subsets' at line 19, skipped\n"
                                "orvSysML;WARN;read;unsupported feature value ':=' at line 20, skipped\n"));

        QList<JsonDocumentError> errors;
        std::unique_ptr<SystemDocument> document(SystemDocumentHandler::instance().loadDocumentFromSystemJson(
            QJsonDocument::fromJson(result.output), errors, QString()));
        QVERIFY(document != nullptr);
        QVERIFY(errors.isEmpty());
        QStringList classes;
        // Builds one text per class, such as "Tank(in inflow,out level)". The classes are sorted,
        // but the IOs inside the brackets keep their order, which is thereby tested.
        for (Class* classObject : document->library()->classesAsReference().toList()) {
            QStringList ios;
            for (const IO* io : classObject->getInputs())
                ios.append(QStringLiteral("in ") + io->name());
            for (const IO* io : classObject->getOutputs())
                ios.append(QStringLiteral("out ") + io->name());
            for (const IO* io : classObject->getAttributes())
                ios.append(QStringLiteral("attribute ") + io->name());
            classes.append(classObject->name() + QLatin1Char('(') + ios.join(QLatin1Char(',')) + QLatin1Char(')'));
        }
        classes.sort();
        QCOMPARE(classes, QStringList({"Device()", "Pump(in command,in setpoint,out flow,attribute gain,attribute limit)",
                                       "Tank(in inflow,out level)"}));
        SystemView* view = document->currentSystemView();
        QVERIFY(view != nullptr);
        QStringList instances;
        for (const SystemViewClassInstance* instance : view->getAllClassInstances())
            instances.append(instance->name() + QLatin1Char(':') + instance->classObject()->name());
        instances.sort();
        QCOMPARE(instances, QStringList({"pump:Pump", "spare:Pump", "tank:Tank"}));
        QStringList links;
        for (const SystemViewLink* link : view->links()) {
            links.append(QStringLiteral("%1.%2 -> %3.%4")
                             .arg(link->source()->name(), link->sourceIO()->name(), link->destination()->name(),
                                  link->destinationIO()->name()));
        }
        // Not sorted, unlike the lists above: a single link is expected.
        QCOMPARE(links, QStringList({"pump.flow -> tank.inflow"}));
    }

    // Parts of nested usages keep their own names; a name met twice in the view
    // takes its usage path, and mappings still join the right instances.
    void namesAcrossScopes()
    {
        const OrvSysmlRun result = convert(writeModel(QStringLiteral("System.sysml"),
                                                      "part def A { in i : Real; out o : Real; }\n"
                                                      "part a : A;\n"
                                                      "part s { part a : A; part b : A; connect a.o to b.i; }\n"));
        QCOMPARE(result.exitCode, 0);
        // Looks at the JSON itself rather than loading it. A missing key or index gives an
        // undefined value and then an empty object, so a wrong layout fails the comparisons below
        // instead of crashing.
        const QJsonObject view = QJsonDocument::fromJson(result.output).object().value("systemViews")[0].toObject();
        QCOMPARE(view.value("name").toString(), QStringLiteral("System")); // no package: the file's base name
        QStringList names;
        for (const QJsonValue& child : view.value("children").toArray())
            names.append(child["name"].toString());
        // The outer a comes first and keeps its name; the a inside s would repeat it and becomes
        // s.a. b occurs once, so it stays b although it also lies inside s.
        QCOMPARE(names, QStringList({"a", "s.a", "b"}));
        const QJsonObject mapping = view["links"]["mappings"][0].toObject();
        // The connect inside s means its own a, not the outer one. In the file, "to" holds the end
        // written first, a.o, and "from" the end written second, b.i, so the keys run opposite to
        // the wording of the model.
        QCOMPARE(mapping.value("to").toString(), QStringLiteral("s.a"));
        QCOMPARE(mapping.value("from").toString(), QStringLiteral("b"));
    }

    // Names are data: whatever a model names, the converter writes its output file and nothing else.
    void writesOnlyItsOutput()
    {
        // A folder of its own, not _dir, so that the listing at the end holds nothing from other
        // tests.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString model = QDir(folder.path()).filePath(QStringLiteral("model.sysml"));
        QFile file(model);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("package '../../escape' { part def '/tmp/orvsysml-escape' { out '../x' : Real; } "
                   "part '../../y' : '/tmp/orvsysml-escape'; }");
        // Flushes the text to disk; file stays in scope while the converter runs, so its
        // destructor would come too late.
        file.close();
        const QString output = QDir(folder.path()).filePath(QStringLiteral("out.json"));
        QProcess process;
        // Makes this folder the base for relative paths, so a file written under a plain relative
        // name would show up in the listing.
        process.setWorkingDirectory(folder.path());
        process.start(converterPath(), {QStringLiteral("--in"), model, QStringLiteral("--out"), output});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        // Hidden entries are included so that a temporary file left behind is noticed as well.
        // entryList() sorts by name, which gives the order expected here.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({"model.sysml", "out.json"}));
        // The definition name is an absolute path and would not show in the folder listing, so it
        // is checked on its own.
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/orvsysml-escape")));
    }
};

// Supplies main(), which runs the slots of the class. The .moc file is included after it because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestOrvSysml)
#include "tst_orvsysml.moc"
