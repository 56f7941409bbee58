// The rules of the database agent that need neither a database nor a bus:
// command line, saved list, column types, named queries, device choice.
#include "commandline.h"
#include "devicechoice.h"
#include "savedtables.h"
#include "sqltext.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace orvdb;

Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(std::optional<std::string>)

namespace {

// argv built from a list, kept alive with the strings it points into.
struct Argv {
    // The strings are all stored before the first pointer is taken. A later push_back could
    // reallocate the vector and move short strings, which keep their characters inside the object,
    // and pointers taken earlier would dangle. For the same reason an Argv must not be copied: the
    // copy's pointers would still lead into the source's strings.
    explicit Argv(const QStringList &arguments)
    {
        for (const QString &a : arguments)
            storage.push_back(a.toStdString());
        for (auto &s : storage)
            pointers.push_back(s.data());
        // argv ends with a null pointer, as main() receives it. argc() counts the strings and so
        // leaves the terminator out: {"orvDB", "-p"} gives argc 2 and three pointers.
        pointers.push_back(nullptr);
    }
    int argc() const { return int(storage.size()); }
    char **argv() { return pointers.data(); }
    std::vector<std::string> storage;
    // These point into storage, so a callee that overwrites an argument in place changes the
    // string held there. passwordNeverPublished() relies on that.
    std::vector<char *> pointers;
};

// Converts the standard containers of the tested code to the Qt type used in the data tables, so
// that QCOMPARE can compare the two and print the first differing entry.
QStringList toList(const std::vector<std::string> &values)
{
    QStringList list;
    for (const auto &v : values)
        list << QString::fromStdString(v);
    return list;
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds, and
// QFETCH reads the row's values by column name. The class has no members, so the slots share
// nothing but the process environment: a slot that changes a variable has to put it back or remove
// it before the next one runs. Most checks feed plain strings to a function and compare the
// returned value.
class TestOrvDbCore : public QObject
{
    Q_OBJECT

private slots:
    void columnTypes_data();
    void columnTypes();
    void acceptedColumnTypes_data();
    void acceptedColumnTypes();
    void namedQueryText();
    void queryColumns_data();
    void queryColumns();
    void rowTexts();

    void savedListSurvivesSlashesAndLineEnds();
    void savedListReadsPlainLines();
    void savedListFileIsPerAgentAndReplaced();

    void commandLine_data();
    void commandLine();
    void commandLineRefusals_data();
    void commandLineRefusals();
    void passwordNeverPublished_data();
    void passwordNeverPublished();
    void passwordFromEnvironment();
    void usageText();
    void homeExpansion();

    void deviceChoice_data();
    void deviceChoice();
};

// Maps the type text of a column description to a value type. The enumerators are stored as int,
// so the column needs no metatype of its own.
void TestOrvDbCore::columnTypes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("expected");
    QTest::newRow("int") << "int(11)" << int(ValueInteger);
    QTest::newRow("tinyint with width") << "tinyint(4)" << int(ValueInteger);
    // Text after the width, here "unsigned", must not change the result.
    QTest::newRow("bigint unsigned") << "bigint(20) unsigned" << int(ValueInteger);
    QTest::newRow("decimal") << "decimal(8,2)" << int(ValueDouble);
    QTest::newRow("float") << "float" << int(ValueDouble);
    QTest::newRow("double") << "double" << int(ValueDouble);
    // A width matters for some types and not for others: float(7,3) falls back to ValueString
    // although bare float gives ValueDouble, while decimal(8,2) stays ValueDouble.
    QTest::newRow("float with width is text") << "float(7,3)" << int(ValueString);
    QTest::newRow("varbinary") << "varbinary(16)" << int(ValueData);
    // The prefixed name is used on purpose of the rule: comparing the whole type with "blob" would
    // miss it.
    QTest::newRow("blob") << "longblob" << int(ValueData);
    QTest::newRow("image") << "image" << int(ValueData);
    QTest::newRow("bit") << "bit" << int(ValueBool);
    // A column declared BIT(1) is described in this form, so it is treated as text. The database
    // tests expect the same for their table "kinds".
    QTest::newRow("bit with width is text") << "bit(1)" << int(ValueString);
    QTest::newRow("varchar") << "varchar(20)" << int(ValueString);
    QTest::newRow("text") << "text" << int(ValueString);
}

void TestOrvDbCore::columnTypes()
{
    QFETCH(QString, type);
    QFETCH(int, expected);
    QCOMPARE(int(valueTypeOfColumnType(type.toStdString())), expected);
}

// A column type cannot be bound as a statement parameter; it has to stand in the CREATE TABLE text
// itself. The rows therefore fix which characters may get there: letters, digits, blanks,
// underscores, parentheses and commas pass.
void TestOrvDbCore::acceptedColumnTypes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "INT" << true;
    QTest::newRow("width and scale") << "decimal(8, 2)" << true;
    QTest::newRow("words") << "INT NOT NULL" << true;
    QTest::newRow("underscore") << "TINY_TEXT" << true;
    // Put into a column list, this text would close the list after INT, run a second statement and
    // comment out the rest.
    QTest::newRow("statement end") << "INT); DROP TABLE t; --" << false;
    // The comment mark is refused by itself, with no semicolon or quote beside it.
    QTest::newRow("comment") << "INT -- x" << false;
    // The price of the rule: a default value in quotes is valid SQL, yet it is refused as well.
    QTest::newRow("quote") << "INT DEFAULT 'a'" << false;
    QTest::newRow("backtick") << "INT`" << false;
}

void TestOrvDbCore::acceptedColumnTypes()
{
    QFETCH(QString, type);
    QFETCH(bool, accepted);
    QCOMPARE(isAcceptedColumnType(type.toStdString()), accepted);
}

// Covers the two splitters, which treat slashes differently: splitNamedQuery() cuts once, at the
// first slash, and splitSlashList() cuts at each one.
void TestOrvDbCore::namedQueryText()
{
    auto [name, query] = splitNamedQuery("half/SELECT price/2 FROM t");
    QCOMPARE(name, std::string("half"));
    // Checked before the dereference below, because reading an empty optional is undefined.
    QVERIFY(query.has_value());
    // A division inside the query must not cut it.
    QCOMPARE(*query, std::string("SELECT price/2 FROM t"));

    // Without a slash there is no query at all. The empty optional is what tells a table from a
    // named query.
    auto [tableName, noQuery] = splitNamedQuery("t");
    QCOMPARE(tableName, std::string("t"));
    QVERIFY(!noQuery.has_value());

    // Empty pieces are dropped, so "a//b/" gives two entries and not four. The parentheses keep
    // the commas inside the braces from splitting the macro's arguments.
    QCOMPARE(splitSlashList("a//b/"), (std::vector<std::string>{"a", "b"}));
    QVERIFY(splitSlashList("").empty());
}

// The expected names are those between the select and from keywords, and the table is the word
// after from.
void TestOrvDbCore::queryColumns_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("star");
    QTest::addColumn<QString>("table");
    QTest::newRow("comma list") << "SELECT a,b FROM t" << QStringList{"a", "b"} << false << "t";
    // Lower-case keywords count too, and the scan for names ends at "from": the "a" of the where
    // clause is not listed a second time.
    QTest::newRow("blanks after commas") << "select a, b from t where a > 1"
                                         << QStringList{"a", "b"} << false << "t";
    QTest::newRow("empty pieces") << "SELECT a,,b, FROM t" << QStringList{"a", "b"} << false << "t";
    // A star yields no names, only the flag and the table, from which the real columns can then be
    // looked up.
    QTest::newRow("star") << "SELECT * FROM t" << QStringList{} << true << "t";
    QTest::newRow("line breaks") << "SELECT\n*\nFROM\nt" << QStringList{} << true << "t";
    // Neither "Select" nor "From" is recognised in mixed case, so no word marks the start or the
    // end of the list. All four words come out as names and the table stays empty.
    QTest::newRow("keywords compared exactly") << "Select a From t"
                                               << QStringList{"Select", "a", "From", "t"} << false
                                               << "";
}

void TestOrvDbCore::queryColumns()
{
    QFETCH(QString, query);
    QFETCH(QStringList, names);
    QFETCH(bool, star);
    QFETCH(QString, table);
    const QueryColumns parsed = parseQueryColumns(query.toStdString());
    QCOMPARE(toList(parsed.names), names);
    QCOMPARE(parsed.star, star);
    QCOMPARE(QString::fromStdString(parsed.fromTable), table);
}

// Two formats for the same row that must not be mixed up: rowText() puts blanks around the colon
// and adds no line end, conditionLine() writes the colon bare and ends the line.
void TestOrvDbCore::rowTexts()
{
    const std::vector<std::string> names{"id", "label"};
    QCOMPARE(rowText(names, {"1", "pen"}), std::string("id : 1 | label : pen"));
    QCOMPARE(conditionLine(names, {"1", "pen"}), std::string("id:1 | label:pen\n"));
    // No columns give an empty text, without a stray separator.
    QCOMPARE(rowText({}, {}), std::string());
}

void TestOrvDbCore::savedListSurvivesSlashesAndLineEnds()
{
    // Each entry holds something that could break a format of lines split by slashes: a slash in a
    // table name, a line feed and a backslash in a query, a carriage return at the end, and an
    // empty query, which must not come back as a table without one.
    const std::vector<SavedTable> tables{
        {"plain", std::nullopt},
        {"a/b", std::nullopt},
        {"half", "SELECT price/2\nFROM t WHERE label = 'back\\slash'"},
        {"crlf", "SELECT 1\r\n"},
        {"empty", ""}};
    // Five entries have to give exactly five line feeds, so those inside the queries must be
    // written in another form.
    const std::string text = SavedTables::encode(tables);
    // One line per entry, whatever the entries hold.
    QCOMPARE(std::count(text.begin(), text.end(), '\n'), qsizetype(tables.size()));
    QCOMPARE(SavedTables::decode(text), tables);
}

// Lists without any escapes must load too. The first text has a blank line, which is skipped; the
// second has CRLF line ends and no line end after its last entry.
void TestOrvDbCore::savedListReadsPlainLines()
{
    const std::vector<SavedTable> expected{{"t1", std::nullopt}, {"q", "SELECT a FROM t1"}};
    QCOMPARE(SavedTables::decode("t1\n\nq/SELECT a FROM t1\n"), expected);
    QCOMPARE(SavedTables::decode("t1\r\nq/SELECT a FROM t1"), expected);
}

// Points HOME at a temporary folder, so the paths under test never touch the real user's files.
// The folder is deleted when the variable leaves scope.
void TestOrvDbCore::savedListFileIsPerAgentAndReplaced()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // qgetenv() gives a null array for a variable that is not set, which the end of this test uses
    // to tell unset from empty.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    // With this variable set, the folder settings would be looked up outside the temporary home.
    qunsetenv("XDG_CONFIG_HOME");

    const std::string dbPath = SavedTables::filePath("DB");
    // The slashes of the agent name are percent-encoded, so "../x/y" becomes part of one file
    // name, "..%2Fx%2Fy", and cannot lead out of the documents folder.
    const std::string otherPath = SavedTables::filePath("../x/y");
    QCOMPARE(QString::fromStdString(dbPath), home.filePath("Documents/.tmp_save_table_DB"));
    QCOMPARE(QString::fromStdString(otherPath),
             home.filePath("Documents/.tmp_save_table_..%2Fx%2Fy"));

    // The documents folder named by the user's folder settings wins.
    QDir(home.path()).mkpath(".config");
    // The file holds a comment line and a value with $HOME in it: the first must be skipped and
    // the second expanded.
    QFile dirs(home.filePath(".config/user-dirs.dirs"));
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    dirs.write("# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    // Closing flushes the text to disk; filePath() opens the file on its own.
    dirs.close();
    // The same agent name now gives another path, so the folder is worked out on each call and not
    // remembered from the first.
    const std::string papersPath = SavedTables::filePath("DB");
    QCOMPARE(QString::fromStdString(papersPath), home.filePath("Papers/.tmp_save_table_DB"));

    // Starts as true, so that the false expected below can only come from read().
    bool exists = true;
    // A list that was never saved is not a failure: the result has a value, an empty list, and the
    // flag alone says that there was no file.
    auto missing = SavedTables::read(papersPath, &exists);
    QVERIFY(missing.has_value());
    QVERIFY(!exists);
    QVERIFY(missing->empty());

    // Nothing in this test creates the Papers folder, so write() has to do it.
    QVERIFY(SavedTables::write(papersPath, {{"t1", std::nullopt}, {"t2", std::nullopt}}));
    // The second list replaces the first: one entry is read back, not three.
    QVERIFY(SavedTables::write(papersPath, {{"q", "SELECT 1"}}));
    auto read = SavedTables::read(papersPath, &exists);
    QVERIFY(exists);
    QVERIFY(read.has_value());
    QCOMPARE(*read, (std::vector<SavedTable>{{"q", "SELECT 1"}}));
    // The file with the ending ".new" must not be left behind once the list is in place.
    QVERIFY(!QFile::exists(QString::fromStdString(papersPath) + ".new"));

    qputenv("HOME", oldHome);
    // Restored only if it was set before, since setting it to an empty value is not the same as
    // leaving it unset.
    if (!oldConfig.isNull())
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

// In the rows that end in an error only the outcome counts, because commandLine() returns before
// it looks at the port, name and device.
void TestOrvDbCore::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("device");

    const int run = int(CommandLine::Outcome::Run);
    QTest::newRow("defaults") << QStringList{"orvDB"} << run << 5670 << "DB" << "";
    QTest::newRow("long options") << QStringList{"orvDB", "--port", "6000", "--name", "Base",
                                                 "--device", "lo"}
                                  << run << 6000 << "Base" << "lo";
    QTest::newRow("short p takes its value") << QStringList{"orvDB", "-p", "7001"} << run << 7001
                                             << "DB" << "";
    QTest::newRow("equals form") << QStringList{"orvDB", "--port=7002"} << run << 7002 << "DB" << "";
    // An argument that is no option does not end the parsing: "--name X" after it still takes
    // effect.
    QTest::newRow("permuted") << QStringList{"orvDB", "stray", "--name", "X"} << run << 5670 << "X"
                              << "";
    // Parsing goes on after --help, which is why port 1 is expected here and not the default 5670.
    QTest::newRow("help") << QStringList{"orvDB", "--help", "--port", "1"}
                          << int(CommandLine::Outcome::Help) << 1 << "DB" << "";
    QTest::newRow("unknown option") << QStringList{"orvDB", "--bogus"}
                                    << int(CommandLine::Outcome::Error) << 5670 << "DB" << "";
    QTest::newRow("missing value") << QStringList{"orvDB", "--name"}
                                   << int(CommandLine::Outcome::Error) << 5670 << "DB" << "";
    QTest::newRow("short option without value") << QStringList{"orvDB", "-p"}
                                                 << int(CommandLine::Outcome::Error) << 5670 << "DB"
                                                 << "";
}

void TestOrvDbCore::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, outcome);
    Argv argv(arguments);
    CommandLine options;
    std::string error;
    QCOMPARE(int(CommandLine::parse(argv.argc(), argv.argv(), options, error)), outcome);
    // Ties the text to the outcome: a message is present exactly when parsing was refused.
    QCOMPARE(error.empty(), outcome != int(CommandLine::Outcome::Error));
    if (outcome == int(CommandLine::Outcome::Error))
        return;
    // QTEST compares with the current row's value in the named column, so these values need no
    // QFETCH.
    QTEST(options.port, "port");
    QTEST(QString::fromStdString(options.name), "name");
    QTEST(QString::fromStdString(options.device), "device");
    // argv itself stays in the caller's order.
    QCOMPARE(toList(argv.storage), arguments);
}

// A refused option is named in the message; --help wins over any refusal.
void TestOrvDbCore::commandLineRefusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("error");

    const int refused = int(CommandLine::Outcome::Error);
    QTest::newRow("long option without value") << QStringList{"orvDB", "--port"} << refused
                                                << "missing value for option --port";
    QTest::newRow("short option without value") << QStringList{"orvDB", "-p"} << refused
                                                 << "missing value for option -p";
    // The message names the option without its value: "--bogus=1" is reported as "--bogus".
    QTest::newRow("unknown long option") << QStringList{"orvDB", "--bogus=1"} << refused
                                         << "invalid option: --bogus";
    QTest::newRow("unknown short option") << QStringList{"orvDB", "-x"} << refused << "invalid option: -x";
    QTest::newRow("maxOpen not a number") << QStringList{"orvDB", "--maxOpen", "many"} << refused
                                          << "invalid value for option --maxOpen: a number from 1 to 100000";
    // Zero is a number but lies below the range, and gets the same message as "many" above.
    QTest::newRow("maxOpen zero") << QStringList{"orvDB", "--maxOpen", "0"} << refused
                                  << "invalid value for option --maxOpen: a number from 1 to 100000";
    // The unknown option must not stop the parsing at once, or --help would not be seen. The
    // message already noted has to be dropped as well: the expected text is empty.
    QTest::newRow("help after unknown") << QStringList{"orvDB", "--bogus", "--help"}
                                        << int(CommandLine::Outcome::Help) << "";
    QTest::newRow("help before missing value") << QStringList{"orvDB", "--help", "--name"}
                                               << int(CommandLine::Outcome::Help) << "";
}

void TestOrvDbCore::commandLineRefusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, outcome);
    QFETCH(QString, error);
    Argv argv(arguments);
    CommandLine options;
    std::string message;
    QCOMPARE(int(CommandLine::parse(argv.argc(), argv.argv(), options, message)), outcome);
    QCOMPARE(QString::fromStdString(message), error);

    // This part does not depend on the row. It reuses the message of the parse above and checks
    // that a valid limit is taken over and that the default is 64.
    CommandLine limited;
    Argv withLimit(QStringList{"orvDB", "--maxOpen", "3"});
    QCOMPARE(CommandLine::parse(withLimit.argc(), withLimit.argv(), limited, message), CommandLine::Outcome::Run);
    QCOMPARE(limited.maxOpen, 3);
    QCOMPARE(CommandLine().maxOpen, 64);
}

// The rows write the same options in three ways. Without the password each leaves the same four
// arguments: orvDB, --user, u and --verbose.
void TestOrvDbCore::passwordNeverPublished_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("separate value") << QStringList{"orvDB", "--user", "u", "--password", "s3cret",
                                                   "--verbose"};
    QTest::newRow("equals form") << QStringList{"orvDB", "--password=s3cret", "--user", "u",
                                                "--verbose"};
    // A shortened long option is accepted as --password, so filtering by the exact option name
    // would let this one through.
    QTest::newRow("abbreviated") << QStringList{"orvDB", "--user", "u", "--passw", "s3cret",
                                                "--verbose"};
}

void TestOrvDbCore::passwordNeverPublished()
{
    QFETCH(QStringList, arguments);
    Argv argv(arguments);
    CommandLine options;
    std::string error;
    QCOMPARE(CommandLine::parse(argv.argc(), argv.argv(), options, error), CommandLine::Outcome::Run);
    QCOMPARE(options.password, std::string("s3cret"));
    QCOMPARE(options.user, std::string("u"));
    QVERIFY(options.verbose);
    const QStringList published = toList(options.publishedArguments);
    // Option and value must both go: six arguments shrink to four in the first and third row, five
    // to four in the row with the equals sign.
    QCOMPARE(published.size(), 4);
    QVERIFY(!published.join(' ').contains("s3cret"));
    // Searching for the beginning "--pass" also finds the shortened form.
    QVERIFY(!published.join(' ').contains("--pass"));

    // Has to come after parse(), which copies the password into the options; wiped earlier, it
    // would be lost. The argument strings themselves are overwritten, and the count stays the
    // same.
    CommandLine::wipePasswordArgument(argv.argc(), argv.argv());
    for (int i = 0; i < argv.argc(); ++i)
        QVERIFY(!QByteArray(argv.argv()[i]).contains("s3cret"));
}

void TestOrvDbCore::passwordFromEnvironment()
{
    // Set before parse(), which is where the variable is read.
    qputenv(PasswordEnvironmentVariable, "fromenv");
    Argv argv({"orvDB", "--user", "u"});
    CommandLine options;
    std::string error;
    QCOMPARE(CommandLine::parse(argv.argc(), argv.argv(), options, error), CommandLine::Outcome::Run);
    QCOMPARE(options.password, std::string("fromenv"));
    // The flag tells where the password came from, so a caller can see whether the arguments held
    // one.
    QVERIFY(!options.passwordOnCommandLine);

    // The command line wins over the environment.
    Argv explicitArgv({"orvDB", "--password", "given"});
    CommandLine explicitOptions;
    CommandLine::parse(explicitArgv.argc(), explicitArgv.argv(), explicitOptions, error);
    QCOMPARE(explicitOptions.password, std::string("given"));
    // Removed again so that later parses in this process start without a password.
    qunsetenv(PasswordEnvironmentVariable);
}

// The texts are compared to the letter, so a change of wording, order or line ends in the usage
// shows up here.
void TestOrvDbCore::usageText()
{
    // The port and name passed in appear both in the example call and as the defaults in the
    // parameter list.
    const QString usage = QString::fromStdString(CommandLine::usage(5670, "DB"));
    QVERIFY(usage.startsWith("Usage examples:\n    ./DB --verbose --device en0 --port 5670 "));
    QVERIFY(usage.contains("\nOrvalink parameters:\n--verbose : enable verbose mode in the "
                           "application (default is disabled)\n"));
    QVERIFY(usage.contains("--port port_number : port used for autodiscovery between agents "
                           "(default: 5670)\n--name agent_name : published name of this agent "
                           "(default: DB)\n"));
    // The line is expected twice in the text, so the number of hits is compared instead of using
    // contains().
    QCOMPARE(usage.count("--interactiveloop : enables interactive loop to pass commands in CLI "
                         "(default: false)\n"),
             2);
    QVERIFY(usage.contains("Security:\n--orvCert filePath : path to a private certificate used to "
                           "connect to a secure platform\n"));
    QVERIFY(usage.endsWith("\n\n"));
}

void TestOrvDbCore::homeExpansion()
{
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", "/home/someone");
    bool ok = false;
    // Only a tilde at the start, followed by a slash, stands for the home folder; in "/abs/~x"
    // below it is an ordinary character.
    QCOMPARE(CommandLine::expandHome("~/certs/agent.cert", &ok), std::string("/home/someone/certs/agent.cert"));
    QVERIFY(ok);
    QCOMPARE(CommandLine::expandHome("/abs/~x", &ok), std::string("/abs/~x"));
    qunsetenv("HOME");
    // With no HOME there is nothing to put in: the path comes back unchanged and the flag turns
    // false.
    QCOMPARE(CommandLine::expandHome("~/x", &ok), std::string("~/x"));
    QVERIFY(!ok);
    qputenv("HOME", oldHome);
}

// The two lists run in parallel: the address at an index belongs to the device at that index.
void TestOrvDbCore::deviceChoice_data()
{
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("device");
    QTest::newRow("none") << QStringList{} << QStringList{} << int(DeviceChoice::Outcome::None) << "";
    // A single device is taken even if it is the loopback one.
    QTest::newRow("only one") << QStringList{"lo"} << QStringList{"127.0.0.1"}
                              << int(DeviceChoice::Outcome::OnlyOne) << "lo";
    QTest::newRow("loopback first") << QStringList{"lo", "eth0"} << QStringList{"127.0.0.1", "10.0.0.2"}
                                    << int(DeviceChoice::Outcome::OnlyNonLoopback) << "eth0";
    QTest::newRow("loopback second") << QStringList{"B", "A"} << QStringList{"10.0.0.2", "127.0.0.1"}
                                     << int(DeviceChoice::Outcome::OnlyNonLoopback) << "B";
    QTest::newRow("two without loopback") << QStringList{"A", "B"} << QStringList{"10.0.0.1", "10.0.0.2"}
                                          << int(DeviceChoice::Outcome::Ambiguous) << "";
    // Leaving out the loopback device still leaves two candidates, so none is picked and the
    // device name stays empty.
    QTest::newRow("three") << QStringList{"lo", "A", "B"}
                           << QStringList{"127.0.0.1", "10.0.0.1", "10.0.0.2"}
                           << int(DeviceChoice::Outcome::Ambiguous) << "";
}

void TestOrvDbCore::deviceChoice()
{
    QFETCH(QStringList, devices);
    QFETCH(QStringList, addresses);
    std::vector<std::string> d, a;
    for (const auto &s : devices)
        d.push_back(s.toStdString());
    for (const auto &s : addresses)
        a.push_back(s.toStdString());
    const DeviceChoice choice = DeviceChoice::choose(d, a);
    QTEST(int(choice.outcome), "outcome");
    QTEST(QString::fromStdString(choice.device), "device");
}

// Creates a QCoreApplication, so the test runs without a display. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestOrvDbCore)
#include "tst_orvdb_core.moc"
