/*
 * Tests a converter that turns a CSV export of a UML diagram into an XML model. Most tests write a
 * CSV into a fresh temporary folder, run the real program on it through runUmlBridge and check its
 * exit code, its console text and the files it leaves. The others call the converter's functions
 * in this process: the record reader, the escaping and repair of text, the output path, and whole
 * conversions through convertText. Slots ending in _data supply the rows over which Qt Test runs
 * the slot of the same name, and no test depends on files of another.
 */
#include "converter.h"
#include "shaperecordreader.h"
#include "textutils.h"
#include "xmlmodelwriter.h"

#include <QDir>
#include <QXmlStreamReader>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>

#include <signal.h>
#include <sys/resource.h>

using namespace UmlBridge;

namespace {

// A row must match these 15 columns, so it has 14 separating commas. In
// "1,Class,UML,1,,,,,,,,Foo,,," the eight commas after the page id lead to Text Area 1, which
// holds Foo, and the last three leave Text Area 2, Text Area 3 and Comments empty.
const QByteArray Header =
    "Id,Name,Shape Library,Page ID,Contained By,Group,Line Source,Line Destination,"
    "Source Arrow,Destination Arrow,Status,Text Area 1,Text Area 2,Text Area 3,Comments\n";

struct RunResult
{
    // Stays -1 when the program crashes, does not start or runs too long. The tests compare with 0
    // or 1, so none of these passes for an ordinary success or failure.
    int exitCode = -1;
    QString output;
};

// Starts the program directly, without a shell, so arguments such as "~/in.csv" arrive unexpanded.
// The optional childSetUp runs in the child process before the program is loaded, so limits set
// there do not touch the test itself.
RunResult runUmlBridge(const QStringList &arguments,
                       const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
                       const std::function<void()> &childSetUp = {})
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (childSetUp)
        process.setChildProcessModifier(childSetUp);
    // Errors and trace arrive as one text, so a test need not know which of the two streams a
    // message went to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(UMLBRIDGE_PROGRAM), arguments);
    RunResult result;
    // False as well when the program could not be started. After a timeout of 30 seconds the
    // process is killed and waited for, so that the QProcess object is not destroyed while its
    // child still runs; the result then has no output.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(5000);
        return result;
    }
    // After a crash exitCode() means nothing, so only the output is taken over, which helps to
    // explain the failure.
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

// Opens without text mode, so "\r\n" and stray bytes land on disk exactly as given, and truncates
// a file that already exists. The file is closed on return, before a test starts the program on
// it.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Gives an empty string for a file that cannot be opened as well as for an empty one, so a
// comparison with non-empty text fails in both cases.
QString readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Start of the last line printed after a successful conversion. Tests of failures check that it is
// absent.
const char *Hint = "You can now run";

// Fills in the temporary folder where a text names it with %1.
QString withFolder(const QString &text, const QString &folder)
{
    // QString::arg prints a warning when the text has no place marker, so a text without %1 is
    // returned untouched.
    return text.contains(QLatin1String("%1")) ? text.arg(folder) : text;
}


// A diagram of `rows` rows in the shape the diagram service exports: pages of
// 50 rows, classes with quoted multi-line text areas, enumerations,
// generalizations and associations, and every so often a shape that does not
// read (a class without a name, a line whose end is missing, an association
// text that is no member). Lines inside quoted text areas start with digits,
// as a row does.
QByteArray diagramRows(int rows)
{
    // Ids run from 1 to rows. Ids 1, 51, 101 and so on are pages, and the remainder of the id
    // divided by 7 picks the shape for the others, so equal arguments always give equal bytes.
    QByteArray text;
    int page = 0;
    for (int id = 1; id <= rows; ++id) {
        const QByteArray n = QByteArray::number(id);
        // A page takes the place of the shape its id would otherwise give: 51 % 7 is 2, yet row 51
        // is a page and no line. Later rows name this id as their page until the next one comes.
        if ((id - 1) % 50 == 0) {
            page = id;
            text += n + ",Page,,,,,,,,,,Page " + n + ",,,\n";
            continue;
        }
        switch (id % 7) {
        case 0:
            // The quoted areas hold lines such as "12,Class,UML : int" and "3,Line,,,(bad", which
            // look like the start of a row. A reader that begins in the middle of the text can
            // mistake them for one.
            text += n + ",Class,UML," + QByteArray::number(page) + ",,,,,,,,Widget" + n + " : QObject,"
                    "\"+QR count : int = 0\n-name : QString = \"\"w\"\"\n12,Class,UML : int\",\"+C Widget" + n
                    + "(parent:QObject* = nullptr)\n+SL onClicked(x:int, y:QMap<QString, int>) : void <<override>>\n"
                      "3,Line,,,(bad\n#compute(a:QList<int>, b:double = 2.0) : bool <<virtual>>\",\n";
            break;
        case 1:
            text += n + ",Class,UML," + QByteArray::number(page) + ",,,,,,,,<<enumeration>> Kind" + n
                    + ",\"FIRST\n2SECOND\nTHIRD\",,\n";
            break;
        case 2:
            text += n + ",Line,," + QByteArray::number(page) + ",,," + QByteArray::number(id - 2) + ","
                    + QByteArray::number(id - 8) + ",None,Generalization,,,,,\n";
            break;
        case 3:
            text += n + ",Line,," + QByteArray::number(page) + ",,," + QByteArray::number(id - 3) + ","
                    + QByteArray::number(id - 2) + ",None,Arrow,,0..*,+Q items,,\n";
            break;
        case 4:
            // Ids that also divide by 5, such as 25, become a class with an empty name. For the
            // others the source id + 9999 lies beyond the rows of the diagrams built here, so that
            // end is never found.
            text += (id % 5 == 0) ? n + ",Class,UML," + QByteArray::number(page) + ",,,,,,,,,,,\n"
                                  : n + ",Line,," + QByteArray::number(page) + ",,," + QByteArray::number(id + 9999)
                                        + "," + QByteArray::number(id - 4) + ",None,Arrow,,1,not a member,,\n";
            break;
        default:
            // The quoted comment contains a line "5,Page,,", once more like a row start, and the
            // row ends in "\r\n" while the others end in "\n", so both kinds of line end are mixed
            // in one text.
            text += n + ",Class,UML," + QByteArray::number(page) + ",,,,,,,,<<interface>> I" + n
                    + ",\"+run(n:int) : void\",,\"a comment\n5,Page,,\"\r\n";
            break;
        }
    }
    return text;
}

// What a conversion of `csv` gives: whether it converted, its XML and what it printed.
struct TextConversion
{
    bool converted = false;
    std::string xml;
    QByteArray console;
};

// Converts in this process rather than through the program, which lets a test choose how the work
// is shared. The converter prints to a FILE, so a temporary file collects the console text and is
// read back afterwards.
TextConversion convertText(const QByteArray &csv, const WorkSharing &sharing)
{
    TextConversion result;
    std::FILE *console = std::tmpfile();
    // Without a temporary file the result is unconverted and has an empty console;
    // sharedWorkGivesTheSameBytes checks for that before it compares anything.
    if (console == nullptr)
        return result;
    result.converted = convertCsvText(std::string_view(csv.constData(), std::size_t(csv.size())), console, result.xml,
                                      sharing);
    std::fflush(console);
    // The position after the last write is the number of bytes printed. It must be taken before
    // rewind sets it back to 0; ftell gives -1 on failure, which the next step turns into 0.
    const long size = std::ftell(console);
    std::rewind(console);
    result.console.resize(qsizetype(std::max(0L, size)));
    // Shrinks the array to what was really read, so that a short read leaves no filler bytes at
    // the end.
    result.console.resize(qsizetype(std::fread(result.console.data(), 1, std::size_t(result.console.size()), console)));
    std::fclose(console);
    return result;
}

} // namespace

// Qt Test calls the private slots in the order declared here and runs a slot once for each row of
// its _data partner. A failing QVERIFY or QCOMPARE returns from the function it stands in, so the
// checks after it are skipped for that row.
class tst_UmlBridge : public QObject
{
    Q_OBJECT

private slots:
    void failures_data();
    void failures();
    void homeExpansion();
    void outputPath_data();
    void outputPath();
    void headerOnlyGivesEmptyRoot();
    void conversion_data();
    void conversion();
    void completeLayout();
    void csvReader_data();
    void csvReader();
    void fieldLengthBound_data();
    void fieldLengthBound();
    void escaping_data();
    void escaping();
    void byteChecksAtEveryPlace();
    void wellFormedOnAnyText_data();
    void wellFormedOnAnyText();
    void sharedWorkGivesTheSameBytes_data();
    void sharedWorkGivesTheSameBytes();
    void refusesToOverwriteItsInput();
    void replacesAnOlderOutput();
    void failedWriteLeavesTheOutputPath();
};

// Every failure exits non-zero, says why, writes no XML and gives no hint.
void tst_UmlBridge::failures_data()
{
    // QFETCH finds a column by its name and checks its type, so both must agree with the test
    // function. The values streamed into a row must follow the order of the columns.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("csv");         // written to in.csv when not empty
    QTest::addColumn<bool>("xmlIsDirectory");    // in.xml exists as a folder
    QTest::addColumn<bool>("homeUnset");
    QTest::addColumn<QString>("expected");       // "%1" is the temporary folder

    // A valid diagram, so that in the row using it nothing but the folder standing at the output
    // path can make the conversion fail.
    const QByteArray oneClass = Header + "1,Class,UML,1,,,,,,,,Foo,,,\n";
    QTest::newRow("no argument") << QStringList() << QByteArray() << false << false
                                 << "Usage example: umlbridge CSV_file_from_lucidcharts.csv\n";
    QTest::newRow("two arguments") << QStringList{"a.csv", "b.csv"} << QByteArray() << false << false
                                   << "Usage example: umlbridge CSV_file_from_lucidcharts.csv\n";
    // The csv column is empty, so no in.csv is written and the program meets a path that does not
    // exist.
    QTest::newRow("missing input") << QStringList{"%1/in.csv"} << QByteArray() << false << false
                                   << "Error : could not open %1/in.csv\n";
    // The file has "\r\n" line ends, and the expected message closes the bracket right after Page:
    // the carriage return is not part of the line shown.
    QTest::newRow("wrong first line") << QStringList{"%1/in.csv"} << QByteArray("Id;Name;Page\r\n1;Page;1\n")
                                      << false << false << "Error : wrong first line in file (Id;Name;Page)\n";
    // Holds a single line break, because an empty value in this column would mean that no file is
    // written. The first line is then empty, and so are the brackets in the message.
    QTest::newRow("empty file") << QStringList{"%1/in.csv"} << QByteArray("\n") << false << false
                                << "Error : wrong first line in file ()\n";
    QTest::newRow("output not creatable") << QStringList{"%1/in.csv"} << oneClass << true << false
                                          << "Error : could not open %1/in.xml\n";
    // Without HOME the path comes out empty, so the second message names no file after "could not
    // open".
    QTest::newRow("tilde without home") << QStringList{"~/in.csv"} << QByteArray() << false << true
                                        << "Error : could not find path for home directory\nError : could not open \n";
}

void tst_UmlBridge::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, csv);
    QFETCH(bool, xmlIsDirectory);
    QFETCH(bool, homeUnset);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (QString &argument : arguments)
        argument = withFolder(argument, dir.path());
    // Has to happen before the program runs; a row with an empty csv relies on the file being
    // absent.
    if (!csv.isEmpty())
        QVERIFY(writeFile(dir.filePath("in.csv"), csv));
    if (xmlIsDirectory)
        QVERIFY(QDir(dir.path()).mkdir("in.xml"));
    // A changed copy of the environment goes to the child, so HOME stays as it is for the other
    // tests.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (homeUnset)
        environment.remove("HOME");

    const RunResult result = runUmlBridge(arguments, environment);
    // Compares with exactly 1, not just with anything but 0, so a crash or a timeout, which leave
    // -1, does not count as a proper failure.
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.output.contains(withFolder(expected, dir.path())), qPrintable(result.output));
    QVERIFY(!result.output.contains(Hint));
    // Where the row itself made in.xml as a folder, the path exists anyway and says nothing about
    // written output.
    if (!xmlIsDirectory)
        QVERIFY(!QFile::exists(dir.filePath("in.xml")));
}

// No shell takes part in starting the program, so the program itself has to replace the tilde by
// HOME. HOME points to the temporary folder, which keeps the real home directory out of the test.
void tst_UmlBridge::homeExpansion()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath("model.csv"), Header));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", dir.path());

    const RunResult result = runUmlBridge({"~/model.csv"}, environment);
    QCOMPARE(result.exitCode, 0);
    // The path read must be the first thing printed, already expanded. The hint checked below must
    // be the very last line, and it names the file and its folder apart, the folder with a closing
    // slash.
    QVERIFY2(result.output.startsWith("Reading " + dir.filePath("model.csv") + "\n"), qPrintable(result.output));
    QVERIFY(result.output.contains("Generating " + dir.filePath("model.xml") + "\n"));
    QVERIFY(result.output.endsWith(
        QStringLiteral("You can now run 'gsl model.xml' from '%1/' to generate C++ files\n").arg(dir.path())));
    QVERIFY(QFile::exists(dir.filePath("model.xml")));
}

// Only a dot after the last slash starts an extension. "model.final.csv" loses just ".csv", while
// in "dir.v2/model" the dot belongs to the folder, so ".xml" is appended to the whole path.
void tst_UmlBridge::outputPath_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");

    QTest::newRow("simple") << "x.csv" << "x.xml";
    QTest::newRow("several dots") << "model.final.csv" << "model.final.xml";
    QTest::newRow("dot in folder") << "dir.v2/model" << "dir.v2/model.xml";
    QTest::newRow("dot in folder and name") << "/a.b/c.d/model.csv" << "/a.b/c.d/model.xml";
}

// Works on the text of the path alone; none of these files has to exist.
void tst_UmlBridge::outputPath()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QCOMPARE(QString::fromStdString(xmlOutputPath(input.toStdString())), output);
}

// A diagram without shapes is a success, not an error, and gives a root element with no package in
// it. The dots in the folder v1.2 and in the file name check the output path and the hint on a
// real run too.
void tst_UmlBridge::headerOnlyGivesEmptyRoot()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("v1.2"));
    const QString input = dir.filePath("v1.2/model.final.csv");
    QVERIFY(writeFile(input, Header));

    const RunResult result = runUmlBridge({input});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(readFile(dir.filePath("v1.2/model.final.xml")), QStringLiteral("<packages>\n</packages>\n"));
    QVERIFY(result.output.endsWith(
        QStringLiteral("You can now run 'gsl model.final.xml' from '%1/v1.2/' to generate C++ files\n")
            .arg(dir.path())));
}

// Each row is a few shapes after the header; the XML must hold every expected
// line whole (indentation included), none of the unwanted fragments, and the
// console every expected text.
void tst_UmlBridge::conversion_data()
{
    // xmlLines and absent are looked up in the XML file, console in the printed text. An empty
    // list means that the row checks nothing of that kind.
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QStringList>("xmlLines");
    QTest::addColumn<QStringList>("absent");
    QTest::addColumn<QStringList>("console");

    // The marker QR stands for a read-only QML property. Having it makes the class inherit QObject
    // and carry isQt, although its header names no parent.
    QTest::newRow("qml property makes a qt class")
        << QByteArray("1,Page,,,,,,,,,,Main,,,\n2,Class,UML,1,,,,,,,,Counter,+QR count : int = 0,,\n")
        << QStringList{R"~(    <package id="1" name="Main">)~",
                       R"~(        <class id="2" name="Counter" inherits="QObject" isQt="true">)~",
                       R"~(            <property access="public" name="count" type="int" readOnly="true" value="0" macro="QML"/>)~"}
        << QStringList() << QStringList{"\nclass 2: 'Counter'::''\n", "p: + QML read-only 'count' : 'int' = '0'\n"};

    // Members without a marker are written as attributes and leave the class as it is, with the
    // parent from its header. The signs - and # give private and protected access, and a missing
    // value is written as an empty one.
    QTest::newRow("attributes only is no qt class")
        << QByteArray("2,Class,UML,1,,,,,,,,Point : Base,\"-x : int\n#y : double = 1.5\",,\n")
        << QStringList{R"~(        <class id="2" name="Point" inherits="Base">)~",
                       R"~(            <attribute access="private" name="x" type="int" value=""/>)~",
                       R"~(            <attribute access="protected" name="y" type="double" value="1.5"/>)~"}
        << QStringList{"isQt", "QObject"} << QStringList{"\nclass 2: 'Point'::'Base'\n"};

    QTest::newRow("macro markers")
        << QByteArray("2,Class,UML,1,,,,,,,,M,\"C a : int\nICR b : int\nI c : int\n+ICount : int\nQQ bad : int\",,\n")
        << QStringList{R"~(            <property access="private" name="a" type="int" readOnly="false" value="" macro="QT_CPP"/>)~",
                       R"~(            <property access="private" name="b" type="int" readOnly="true" value="" macro="Zq_CPP"/>)~",
                       R"~(            <property access="private" name="c" type="int" readOnly="false" value="" macro="Zq_QML"/>)~",
                       R"~(            <attribute access="public" name="ICount" type="int" value=""/>)~"}
        << QStringList{"bad"} << QStringList{"invalid format for property in 'QQ bad : int'\n"};

    // "unsigned int" has a space in the type and "+c" has no type, so both are refused. The value
    // of b may hold a space because it stands in quotes, doubled in the CSV and written as one
    // &quot; at each end.
    QTest::newRow("spaces need quotes in members")
        << QByteArray("2,Class,UML,1,,,,,,,,S,\"+a : unsigned int\n+b : QString = \"\"two words\"\"\n+c\",,\n")
        << QStringList{R"~(            <attribute access="public" name="b" type="QString" value="&quot;two words&quot;"/>)~"}
        << QStringList{"name=\"a\"", "name=\"c\""}
        << QStringList{"invalid format for property in '+a : unsigned int'\n",
                       "invalid format for property in '+c'\n"};

    // The comma inside QMap<QString, int> does not end the parameter, so there are two parameters,
    // not three. The trace shows the type already escaped, as the XML does.
    QTest::newRow("slot with template parameter")
        << QByteArray("2,Class,UML,1,,,,,,,,Button,,\"+SL onClicked(x:int, y:QMap<QString, int>) : void <<override>>\",\n")
        << QStringList{R"~(            <slot name="onClicked" access="public" returnType="void" >)~",
                       R"~(                <parameter name="x" type="int" value=""/>)~",
                       R"~(                <parameter name="y" type="QMap&lt;QString, int&gt;" value=""/>)~",
                       R"~(            </slot>)~"}
        << QStringList()
        << QStringList{"f: + slot onClicked->void <<override>>\n\tx : int\n\ty : QMap&lt;QString, int&gt;\n"};

    // One level of angle brackets is read, as in the row before; a second level or a closing
    // bracket without its opening one refuses the whole function. With both functions gone the
    // class is written as a single closed tag.
    QTest::newRow("nested template refused")
        << QByteArray("2,Class,UML,1,,,,,,,,T,,\"+f(a:QList<QMap<int,int>>) : void\n+g(a:int>) : void\",\n")
        << QStringList{R"~(        <class id="2" name="T"/>)~"} << QStringList{"name=\"f\"", "name=\"g\""}
        << QStringList{"invalid format for function in '+f(a:QList<QMap<int,int>>) : void'\n",
                       "invalid format for function in '+g(a:int>) : void'\n"};

    // Commas inside parentheses belong to the default value: "QSize(1, 2)" stays in one piece. The
    // doubled quotes around hi become one escaped quote on each side.
    QTest::newRow("default values")
        << QByteArray("2,Class,UML,1,,,,,,,,D,,\"+f(a:int = g(), s:QSize = QSize(1, 2), t:QString = \"\"hi\"\") : bool\",\n")
        << QStringList{R"~(                <parameter name="a" type="int" value="g()"/>)~",
                       R"~(                <parameter name="s" type="QSize" value="QSize(1, 2)"/>)~",
                       R"~(                <parameter name="t" type="QString" value="&quot;hi&quot;"/>)~"}
        << QStringList() << QStringList{"f: + f->bool\n\ta : int = g()\n"};

    // The kind of a shape can stand in << >> or in the single characters for them, bytes C2 AB and
    // C2 BB. The literal is split after \xAB because the e that follows is a hex digit and would
    // be taken into the escape.
    QTest::newRow("enumerations")
        << QByteArray("2,Class,UML,1,,,,,,,,\xC2\xAB" "enumeration\xC2\xBB Color,\"RED\nGREEN\",,\n"
                      "3,Class,UML,1,,,,,,,,<<zqenumeration>> Mode,A,,\n"
                      "4,Class,UML,1,,,,,,,,<<qtenumeration>> Kind,\"B\nbad value\",,\n")
        << QStringList{R"~(        <enum id="2" name="Color" >)~", R"~(            <value name="RED"/>)~",
                       R"~(            <value name="GREEN"/>)~", R"~(        <enum id="3" name="Mode" macro="ENUM_Zq">)~",
                       R"~(        <enum id="4" name="Kind" macro="ENUM_QT">)~"}
        << QStringList{"bad value"} << QStringList{"\nenum 2: 'Color'::''\n\t'RED'\n\t'GREEN'\n",
                                                   "invalid format for enum in 'bad value'\n"};

    // Both ways of marking the kind are used again, here for classes. Neither has members, so each
    // is one closed tag with the matching attribute.
    QTest::newRow("singletons")
        << QByteArray("2,Class,UML,1,,,,,,,,<<singleton>> One,,,\n3,Class,UML,1,,,,,,,,\xC2\xAB" "qmlsingleton\xC2\xBB Two,,,\n")
        << QStringList{R"~(        <class id="2" name="One" isSingleton="true"/>)~",
                       R"~(        <class id="3" name="Two" isQMLSingleton="true"/>)~"}
        << QStringList() << QStringList();

    QTest::newRow("generalizations")
        << QByteArray("2,Class,UML,1,,,,,,,,<<interface>> IRun,+run() : void,,\n"
                      "3,Class,UML,1,,,,,,,,Base,,,\n"
                      "4,Class,UML,1,,,,,,,,Job : Old,,,\n"
                      "5,Line,,1,,,4,2,None,Generalization,,,,,\n"
                      "6,Line,,1,,,4,3,None,Generalization,,,,,\n")
        << QStringList{R"~(        <class id="4" name="Job" inherits="Base" implements="IRun"/>)~",
                       R"~(        <interface id="2" name="IRun">)~"}
        // The trace shows the parent the header names, the XML the lines' one.
        << QStringList() << QStringList{"\ninterface 2: 'IRun'::''\nf: + run->void\n", "\nclass 4: 'Job'::'Old'\n"};

    // A line is resolved when its row is reached, so both ends must come earlier in the file. Here
    // they come later: the line is reported and dropped, and A gets no parent, but the conversion
    // still succeeds.
    QTest::newRow("line before its classes")
        << QByteArray("5,Line,,1,,,2,3,None,Generalization,,,,,\n"
                      "2,Class,UML,1,,,,,,,,A,,,\n3,Class,UML,1,,,,,,,,B,,,\n")
        << QStringList{R"~(        <class id="2" name="A"/>)~"} << QStringList{"inherits"}
        << QStringList{"Could not find source or destination for Line with id 5\n"};

    QTest::newRow("association multiplicities")
        << QByteArray("2,Class,UML,1,,,,,,,,Owner,,,\n3,Class,UML,1,,,,,,,,Item,,,\n"
                      "4,Class,UML,1,,,,,,,,<<enumeration>> State,ON,,\n"
                      "10,Line,,1,,,2,3,None,Arrow,,0..1,-current,,\n"
                      "11,Line,,1,,,2,3,None,Arrow,,1..*,+Q items,,\n"
                      "12,Line,,1,,,2,3,None,Arrow,,2,#pair,,\n"
                      "13,Line,,1,,,2,4,None,Arrow,,1,+state,,\n"
                      "14,Line,,1,,,2,3,None,Arrow,,1,bad name,,\n"
                      "15,Line,,1,,,2,3,None,Arrow,,,ignored,,\n")
        << QStringList{R"~(        <class id="2" name="Owner" inherits="QObject" isQt="true">)~",
                       R"~(            <attribute access="private" name="current" type="Item*" value=""/>)~",
                       R"~(            <property access="public" name="items" type="List&lt;Item*&gt;" readOnly="false" value="" macro="QML"/>)~",
                       R"~(            <attribute access="protected" name="pair" type="List&lt;Item*&gt;" value=""/>)~",
                       R"~(            <attribute access="public" name="state" type="State" value=""/>)~"}
        << QStringList{"ignored", "bad name"}
        << QStringList{"Adding property to Owner : - CPP 'current' : 'Item*'\n",
                       "Adding property to Owner : + QML 'items' : 'List&lt;Item*&gt;'\n",
                       "invalid format for property in 'bad name'\n"};
    // A line's member comes after the class's own members and before its
    // functions; an enumeration takes it as a value. Headers over two lines.
    QTest::newRow("associations of an enumeration and an interface")
        << QByteArray("1,Class,UML,1,,,,,,,,\"<<enumeration>>\nMode\",ON,,\n"
                      "2,Class,UML,1,,,,,,,,\"<<interface>>\nIPort\",+open(),,\n"
                      "3,Class,UML,1,,,,,,,,A&B,-x : int,+run(),\n"
                      "4,Line,,1,,,1,3,None,Arrow,,1,owner,,\n"
                      "5,Line,,1,,,2,3,None,Arrow,,*,+Q peers,,\n"
                      "6,Line,,1,,,3,1,None,Arrow,,1,#mode,,\n")
        << QStringList{"        <enum id=\"1\" name=\"Mode\" >\n"
                       "            <value name=\"ON\"/>\n"
                       "            <value name=\"owner\"/>\n"
                       "        </enum>",
                       "        <interface id=\"2\" name=\"IPort\">\n"
                       R"~(            <property access="public" name="peers" type="List&lt;A&amp;B*&gt;" readOnly="false" value="" macro="QML"/>)~" "\n"
                       R"~(            <function access="public" name="open" returnType="void" override="false" />)~",
                       "        <class id=\"3\" name=\"A&amp;B\">\n"
                       R"~(            <attribute access="private" name="x" type="int" value=""/>)~" "\n"
                       R"~(            <attribute access="protected" name="mode" type="Mode" value=""/>)~" "\n"
                       R"~(            <function access="public" name="run" returnType="void" override="false" />)~"}
        << QStringList{"isQt"}
        << QStringList{"\nenum 1: 'Mode'::''\n\t'ON'\n",
                       "Adding property to Mode : - CPP 'owner' : 'A&amp;B*'\n",
                       "Adding property to IPort : + QML 'peers' : 'List&lt;A&amp;B*&gt;'\n",
                       "Adding property to A&B : # CPP 'mode' : 'Mode'\n"};

    // Page 7 has no row of its own, yet the class is not lost: its package is written with the id
    // and an empty name.
    QTest::newRow("class without page shape")
        << QByteArray("2,Class,UML,7,,,,,,,,Lone,,,\n")
        << QStringList{R"~(    <package id="7" name="">)~"} << QStringList() << QStringList();

    // A colon with a parent, or a kind alone, is no name. Such shapes are reported with their
    // header text and left out, and the conversion goes on.
    QTest::newRow("missing class name")
        << QByteArray("2,Class,UML,1,,,,,,,,: QObject,,,\n3,Class,UML,1,,,,,,,,<<interface>>,,,\n")
        << QStringList() << QStringList{"<class", "<interface"}
        << QStringList{"\nclass 2: name is invalid or missing (': QObject')\n",
                       "\nclass 3: name is invalid or missing ('<<interface>>')\n"};

    // The zero width space E2 80 8B and the apostrophe E2 80 99 share their first two bytes. The
    // first is removed and the second kept, so the third byte has to decide.
    QTest::newRow("zero width space dropped")
        << QByteArray("2,Class,UML,1,,,,,,,,Wid\xE2\x80\x8Bget,+label : QString = Don\xE2\x80\x99t,,\n")
        << QStringList{R"~(        <class id="2" name="Widget">)~",
                       QString::fromUtf8("            <attribute access=\"public\" name=\"label\" type=\"QString\" "
                                         "value=\"Don\xE2\x80\x99t\"/>")}
        << QStringList() << QStringList();

    // Names, page names, types and values come from the diagram: none of them
    // may close an attribute or open an element of its own.
    QTest::newRow("diagram text cannot inject markup")
        << QByteArray("1,Page,,,,,,,,,,<P&1>,,,\n"
                      "2,Class,UML,1,,,,,,,,A\"b='c',+x : int\"k\"v=1\"/><evil/>,\"+f\"\"y(p\"\"q:int = '\"\"') : bool\",\n"
                      "3,Class,UML,1,,,,,,,,<<enumeration>> E,R\"x,,\n")
        << QStringList{R"~(    <package id="1" name="&lt;P&amp;1&gt;">)~",
                       R"~(        <class id="2" name="A&quot;b=&#39;c&#39;">)~",
                       R"~(            <attribute access="public" name="x" type="int&quot;k&quot;v" value="1&quot;/&gt;&lt;evil/&gt;"/>)~",
                       R"~(            <function access="public" name="f&quot;&quot;y" returnType="bool" override="false" >)~",
                       R"~(                <parameter name="p&quot;&quot;q" type="int" value="&#39;&quot;&quot;&#39;"/>)~",
                       R"~(            <value name="R&quot;x"/>)~"}
        << QStringList{"<evil", "b='c'"} << QStringList();

    // An area of just two quotes is empty and must not be taken for the start of a text with a
    // doubled quote. The next row must come out complete, which shows that the reader found its
    // place again.
    QTest::newRow("empty quoted text area")
        << QByteArray("2,Class,UML,1,,,,,,,,Q,\"\",+f() : void,\"\"\n3,Class,UML,1,,,,,,,,R,,,\n")
        << QStringList{R"~(            <function access="public" name="f" returnType="void" override="false" />)~",
                       R"~(        <class id="3" name="R"/>)~"}
        << QStringList() << QStringList();

    // Texts of a class as long as a field may be are kept whole: a name that
    // a generalization line makes another class's parent, and a text of 341
    // member lines.
    const QByteArray longName(4095, 'N');
    // Each line such as "+m000 : int" has 11 bytes, so 341 lines and the 340 breaks between them
    // make 3751 + 340 = 4091 bytes, just under the bound of 4095.
    QByteArray memberLines;
    for (int i = 0; i <= 340; ++i)
        memberLines += QByteArray(i ? "\n" : "") + "+m" + QByteArray::number(i).rightJustified(3, '0') + " : int";
    QTest::newRow("longest texts")
        << QByteArray("2,Class,UML,1,,,,,,,," + longName + ",,,\n3,Class,UML,1,,,,,,,,Child,\"" + memberLines
                      + "\",,\n4,Line,,1,,,3,2,None,Generalization,,,,,\n")
        << QStringList{R"~(        <class id="2" name=")~" + longName + R"~("/>)~",
                       R"~(        <class id="3" name="Child" inherits=")~" + longName + R"~(">)~",
                       R"~(            <attribute access="public" name="m000" type="int" value=""/>)~",
                       R"~(            <attribute access="public" name="m340" type="int" value=""/>)~"}
        << QStringList() << QStringList{"\nclass 2: '" + longName + "'::''\n", "\nclass 3: 'Child'::''\n"};
}

// Runs the program on the header and the rows. Success is expected even of rows with refused
// members or shapes, since these are reported and skipped without failing the conversion.
void tst_UmlBridge::conversion()
{
    QFETCH(QByteArray, rows);
    QFETCH(QStringList, xmlLines);
    QFETCH(QStringList, absent);
    QFETCH(QStringList, console);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath("diagram.csv"), Header + rows));
    const RunResult result = runUmlBridge({dir.filePath("diagram.csv")});
    QCOMPARE(result.exitCode, 0);
    QVERIFY(result.output.contains(Hint));

    const QString xml = readFile(dir.filePath("diagram.xml"));
    // The added line break ties the match to the end of a line, so a tag with further attributes
    // after the expected text does not pass.
    for (const QString &line : xmlLines)
        QVERIFY2(xml.contains(line + "\n"), qPrintable("missing: " + line + "\nin:\n" + xml));
    // Looks for bare fragments anywhere in the XML, which catches a refused name or an unwanted
    // attribute in whatever tag it might turn up.
    for (const QString &fragment : absent)
        QVERIFY2(!xml.contains(fragment), qPrintable("unexpected: " + fragment + "\nin:\n" + xml));
    for (const QString &text : console)
        QVERIFY2(result.output.contains(text), qPrintable("missing: " + text + "\nin:\n" + result.output));
}

// Package order, indentation, empty lines and the tag forms of every kind of
// function, on one diagram whose pages are out of order.
void tst_UmlBridge::completeLayout()
{
    // Engine on page 3 comes before the enumeration on page 1, but the package of page 1 is
    // expected first. The functions cover the forms a tag can take: with and without parameters,
    // and with each of the three kinds in << >>.
    const QByteArray rows =
        "1,Page,,,,,,,,,,First,,,\n"
        "3,Page,,,,,,,,,,Third,,,\n"
        "10,Class,UML,3,,,,,,,,Engine,,\"+C Engine(parent:QObject* = nullptr)\n"
        "+D ~Engine()\n"
        "+SI started(id:int)\n"
        "#SL onTick() : bool\n"
        "+start() : void <<virtual>>\n"
        "+step(dt:double) <<pure virtual>>\n"
        "+name() : QString <<override>>\n"
        "helper()\",\n"
        "11,Class,UML,1,,,,,,,,<<enumeration>> Empty,,,\n"
        "12,Class,UML,3,,,,,,,,<<interface>> IEngine,+run(),,\n";
    // The whole file is compared, so every space counts, such as the one before "/>" in the
    // destructor. An empty line follows each closed shape. "step" names no return type and gets
    // void, and "helper" has no access sign and becomes private.
    const QString expected = QStringLiteral(
        "<packages>\n"
        "    <package id=\"1\" name=\"First\">\n"
        "        <enum id=\"11\" name=\"Empty\" />\n"
        "\n"
        "    </package>\n"
        "    <package id=\"3\" name=\"Third\">\n"
        "        <class id=\"10\" name=\"Engine\">\n"
        "            <constructor access=\"public\" >\n"
        "                <parameter name=\"parent\" type=\"QObject*\" value=\"nullptr\"/>\n"
        "            </constructor>\n"
        "            <destructor access=\"public\" />\n"
        "            <signal name=\"started\" access=\"public\" >\n"
        "                <parameter name=\"id\" type=\"int\" value=\"\"/>\n"
        "            </signal>\n"
        "            <slot name=\"onTick\" access=\"protected\" returnType=\"bool\" />\n"
        "            <function access=\"public\" name=\"start\" returnType=\"void\" override=\"false\" virtual=\"true\"/>\n"
        "            <function access=\"public\" name=\"step\" returnType=\"void\" override=\"false\" pureVirtual=\"true\">\n"
        "                <parameter name=\"dt\" type=\"double\" value=\"\"/>\n"
        "            </function>\n"
        "            <function access=\"public\" name=\"name\" returnType=\"QString\" override=\"true\" />\n"
        "            <function access=\"private\" name=\"helper\" returnType=\"void\" override=\"false\" />\n"
        "        </class>\n"
        "\n"
        "        <interface id=\"12\" name=\"IEngine\">\n"
        "            <function access=\"public\" name=\"run\" returnType=\"void\" override=\"false\" />\n"
        "        </interface>\n"
        "\n"
        "    </package>\n"
        "</packages>\n");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath("layout.csv"), Header + rows));
    const RunResult result = runUmlBridge({dir.filePath("layout.csv")});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(readFile(dir.filePath("layout.xml")), expected);
    // The trace shows a missing access sign as a question mark, whereas the XML above says
    // private.
    QVERIFY2(result.output.contains("f: ? helper->void\n"), qPrintable(result.output));
    QVERIFY(result.output.contains("f: + step->void <<pure virtual>>\n\tdt : double\n"));
}

// Text areas are expected as they stand between their outer quotes: doubled quotes stay doubled
// and line breaks keep their form. Joining doubled quotes into one belongs to the writing of
// values, see escaping.
void tst_UmlBridge::csvReader_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("id");            // of the last record
    QTest::addColumn<QString>("textArea1"); // of the last record
    QTest::addColumn<QString>("textArea2");
    QTest::addColumn<QString>("textArea3");

    const QByteArray crlfHeader = QByteArray(Header).replace("\n", "\r\n");
    QTest::newRow("crlf lines") << crlfHeader + "4,Class,,1,,,,,,,,A,B,C,note\r\n" << 1 << 4 << "A" << "B" << "C";
    // The comma and the line break inside the first area end neither the field nor the row, and
    // the "\r\n" inside the second is kept although the rows themselves end in "\n".
    QTest::newRow("quoted area over lines with commas")
        << Header + "4,Class,,1,,,,,,,,\"a, b\nc \"\"q\"\"\",\"x\r\ny\",z,\n" << 1 << 4 << "a, b\nc \"\"q\"\"" << "x\r\ny" << "z";
    // Three quotes in a row are a doubled quote and then the closing one. The second area has six:
    // the outer two enclose it and the four between them remain.
    QTest::newRow("escaped quote before closing one")
        << Header + "4,Class,,1,,,,,,,,\"say \"\"\",\"\"\"\"\"\",,\n" << 1 << 4 << "say \"\"" << "\"\"\"\"" << "";
    QTest::newRow("empty unquoted areas") << Header + "4,Class,,1,,,,,,,,,,,\n" << 1 << 4 << "" << "" << "";
    // Four empty quoted fields in a row, the comments among them, must not swallow the row after
    // them; therefore the second record is the one checked.
    QTest::newRow("empty quoted areas") << Header + "4,Class,,1,,,,,,,,\"\",\"\",\"\",\"\"\n5,Page,,,,,,,,,,P,,,\n"
                                        << 2 << 5 << "P" << "" << "";
    QTest::newRow("last row without line break") << Header + "4,Class,,1,,,,,,,,A,B,C,note" << 1 << 4 << "A" << "B" << "C";
    // The comma after C opens the comments field, which is empty at the end of the text, so all 15
    // fields are there and the row counts.
    QTest::newRow("last row with empty comments unterminated") << Header + "4,Class,,1,,,,,,,,A,B,C," << 1 << 4
                                                               << "A" << "B" << "C";
    // The second row ends in Text Area 2. It is left out without an error, and the record before
    // it remains the last one.
    QTest::newRow("cut off row dropped") << Header + "4,Class,,1,,,,,,,,A,B,C,\n5,Class,,1,,,,,,,,D,E" << 1 << 4
                                         << "A" << "B" << "C";
    // The comments end in a quote followed by "\r\n", so the carriage return must be passed over
    // before the next row begins.
    QTest::newRow("quoted comments then crlf")
        << Header + "4,Class,,1,,,,,,,,A,,,\"a\nb\"\r\n5,Class,,1,,,,,,,,B,,,\n" << 2 << 5 << "B" << "" << "";
    // The first zero width space falls inside the header, between "Sh" and "ape", and the header
    // must still be recognized. The second literal is split because b is a hex digit and would
    // join the escape before it.
    QTest::newRow("zero width spaces dropped, other characters kept")
        << Header.left(10) + "\xE2\x80\x8B" + Header.mid(10) + "4,Class,,1,,,,,,,,A\xE2\x80\x8B" "b\xE2\x80\x99,,,\n"
        << 1 << 4 << QString::fromUtf8("Ab\xE2\x80\x99") << "" << "";
    // Leading space is skipped, then sign and digits are read up to the first other character, so
    // " -12abc" gives -12.
    QTest::newRow("id read like atoi") << Header + " -12abc,Page,,,,,,,,,,P,,,\n" << 1 << -12 << "P" << "" << "";
}

void tst_UmlBridge::csvReader()
{
    QFETCH(QByteArray, csv);
    QFETCH(int, count);
    QFETCH(int, id);
    QFETCH(QString, textArea1);
    QFETCH(QString, textArea2);
    QFETCH(QString, textArea3);

    std::vector<ShapeRecord> records;
    std::string storage;
    const ShapeRecordReadResult result = readShapeRecords(std::string_view(csv.constData(), csv.size()), records, storage);
    QCOMPARE(int(result.status), int(ShapeRecordReadResult::Status::Ok));
    // Must come before records.back(), which is undefined for an empty vector; a mismatch here
    // leaves the function.
    QCOMPARE(int(records.size()), count);
    const ShapeRecord &last = records.back();
    QCOMPARE(last.id, id);
    QCOMPARE(QString::fromUtf8(last.textArea1.data(), qsizetype(last.textArea1.size())), textArea1);
    QCOMPARE(QString::fromUtf8(last.textArea2.data(), qsizetype(last.textArea2.size())), textArea2);
    QCOMPARE(QString::fromUtf8(last.textArea3.data(), qsizetype(last.textArea3.size())), textArea3);
}

// A field is at most 4095 bytes; a longer one stops the conversion instead of
// being cut or overflowing.
void tst_UmlBridge::fieldLengthBound_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("accepted");
    // 4095 and 4096 stand on the two sides of the bound, and 100000 is far beyond it, so that a
    // single byte and a large excess are both tried.
    QTest::newRow("longest field") << 4095 << true;
    QTest::newRow("one byte more") << 4096 << false;
    QTest::newRow("far too long") << 100000 << false;
}

void tst_UmlBridge::fieldLengthBound()
{
    QFETCH(int, length);
    QFETCH(bool, accepted);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The class before the long row is traced only when the conversion
    // goes through.
    QVERIFY(writeFile(dir.filePath("long.csv"),
                      Header + "1,Page,,,,,,,,,,P,,,\n2,Class,UML,1,,,,,,,,Early,,,\n3,Class,UML,1,,,,,,,,Long,,,"
                          + QByteArray(length, 'c') + "\n"));
    const RunResult result = runUmlBridge({dir.filePath("long.csv")});
    QCOMPARE(result.exitCode, accepted ? 0 : 1);
    QCOMPARE(QFile::exists(dir.filePath("long.xml")), accepted);
    // No trace of Early in the refused case shows that the reading of all rows is finished before
    // the first shape is printed.
    QCOMPARE(result.output.contains("class 2: 'Early'"), accepted);
    if (!accepted)
        QVERIFY2(result.output.contains("Error : field longer than 4095 bytes at line 4\n"), qPrintable(result.output));
}

void tst_UmlBridge::escaping_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");

    QTest::newRow("plain") << "42" << "42";
    QTest::newRow("markup characters") << R"~(a&b<c>"d'e)~" << "a&amp;b&lt;c&gt;&quot;d&#39;e";
    // Text between doubled quotes is a string quoted by the CSV: the pair at each end is written
    // as a single &quot;.
    QTest::newRow("csv quoted string") << R"~(""text"")~" << "&quot;text&quot;";
    QTest::newRow("csv quoted string with markup") << R"~(""<b>"")~" << "&quot;&lt;b&gt;&quot;";
    // Three quotes are too few for a pair at each end, so each is escaped by itself and three come
    // out. The next row is the shortest value with two pairs, and its result is an empty string in
    // quotes.
    QTest::newRow("too short for quotes") << R"~(""")~" << "&quot;&quot;&quot;";
    QTest::newRow("empty csv quoted string") << R"~("""")~" << "&quot;&quot;";
    QTest::newRow("single quoted") << "'x'" << "&#39;x&#39;";
}

void tst_UmlBridge::escaping()
{
    QFETCH(QString, value);
    QFETCH(QString, written);
    QCOMPARE(QString::fromStdString(xmlValue(value.toStdString())), written);

    // Escaping stays within the field bound and never leaves half an entity.
    const std::string escaped = xmlEscape(std::string(MaxTextLength - 2, 'a') + "&&");
    // After the letters two bytes are left up to the bound, and "&amp;" needs five. The entity is
    // left out whole, so just the letters remain.
    QCOMPARE(escaped.size(), MaxTextLength - 2);
}

// Escaping and repairing look at several bytes at once, and a short text as
// two overlapping halves: every byte they change is found wherever it sits
// in texts of every length up to a few words, among line breaks too.
void tst_UmlBridge::byteChecksAtEveryPlace()
{
    // A plain version that goes byte by byte, against which the fast one is compared. It must stay
    // independent of the code it checks.
    const auto escapedByHand = [](const std::string &text) {
        std::string escaped;
        for (const char c : text) {
            switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            default:
                // Without the cast, bytes from 0x80 on would be negative where char is signed, and
                // would count as controls.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
                    escaped += "\xEF\xBF\xBD";
                else
                    escaped += c;
            }
        }
        return escaped;
    };
    // Beside the bytes that change there are ones that must not, some of them direct neighbours: (
    // follows ' in ASCII, ; precedes < and = stands between < and >. The loop below adds the
    // controls from 0 to 0x1F.
    std::string bytes = "&<>\"'\t\n\r (=;\x7F";
    for (char c = 0; c < 0x20; ++c)
        bytes += c;
    // Lengths up to 25 reach one byte beyond three words of eight bytes, so full words,
    // overlapping halves and a single byte left over all occur.
    for (std::size_t length = 1; length <= 25; ++length) {
        for (std::size_t place = 0; place < length; ++place) {
            for (const char byte : bytes) {
                std::string text(length, 'a');
                text[place] = byte;
                QCOMPARE(xmlEscape(text), escapedByHand(text));
            }
        }
    }

    // A control among line breaks is repaired wherever it sits.
    const std::string lines = "ab\ncd\r\nef\tgh\nij\nkl\nmnop";
    // The control replaces each byte in turn, the line breaks included. Storage and repair are new
    // for each place, so a flag set earlier cannot hide one that is missing now.
    for (std::size_t place = 0; place < lines.size(); ++place) {
        std::string text = lines;
        text[place] = '\x01';
        std::string storage;
        TextRepair repair;
        std::string expected = text;
        expected.replace(place, 1, "\xEF\xBF\xBD");
        QCOMPARE(std::string(repairedText(text, storage, repair)), expected);
        QVERIFY(repair.replacedCharacters);
    }
}

// Whatever bytes a diagram holds, the output parses as XML, and what can be
// kept is kept: NUL and C0 controls become U+FFFD, bytes that are not UTF-8
// are read as Windows-1252. Each repair is announced once per file.
void tst_UmlBridge::wellFormedOnAnyText_data()
{
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QStringList>("xmlLines");
    QTest::addColumn<QStringList>("warnings");

    const QString replaced = "Warning : characters that XML cannot hold were replaced by U+FFFD\n";
    const QString windows = "Warning : the file is not valid UTF-8: its text is read as Windows-1252\n";
    // The NUL is appended as a char of its own, since a byte array made from a plain literal would
    // end at it.
    QTest::newRow("NUL in a class name")
        << QByteArray("1,Class,UML,1,,,,,,,,Fo") + '\0' + "o,\"-a" + '\0' + "b : int\",,\n"
        << QStringList{QString::fromUtf8("        <class id=\"1\" name=\"Fo\uFFFDo\">"),
                       QString::fromUtf8("            <attribute access=\"private\" name=\"a\uFFFDb\" type=\"int\" value=\"\"/>")}
        << QStringList{replaced};
    // Of the two bytes in the value of v, 0x7F is allowed in XML and stays, while 0x0B is a
    // forbidden control and becomes U+FFFD.
    QTest::newRow("C0 controls in names, types, values and a page")
        << QByteArray("1,Page,,,,,,,,,,Pa\x01ge,,,\n"
                      "2,Class,UML,1,,,,,,,,Ctl\x1b,\"-v : in\x02t = \x7f\x0b\",\"+f\x08(p:\x1fx=\x0c)\",\n")
        << QStringList{QString::fromUtf8("    <package id=\"1\" name=\"Pa\uFFFDge\">"),
                       QString::fromUtf8("            <attribute access=\"private\" name=\"v\" type=\"in\uFFFDt\" value=\"\x7f\uFFFD\"/>"),
                       QString::fromUtf8("                <parameter name=\"p\" type=\"\uFFFDx\" value=\"\uFFFD\"/>")}
        << QStringList{replaced};
    // E9 and 80 are not valid UTF-8 where they stand here. In Windows-1252 they are é and the euro
    // sign, which is what the XML must hold.
    QTest::newRow("Windows-1252 export")
        << QByteArray("1,Class,UML,1,,,,,,,,Caf\xe9,\"-prix : \x80\",,\n")
        << QStringList{QString::fromUtf8("        <class id=\"1\" name=\"Caf\u00e9\">"),
                       QString::fromUtf8("            <attribute access=\"private\" name=\"prix\" type=\"\u20ac\" value=\"\"/>")}
        << QStringList{windows};
    // The conversion works on single stray bytes, not on the file as a whole: C3 A9 is valid and
    // stays é, and the lone E9 becomes é as well. EF BF BE is well-formed UTF-8 for U+FFFE, which
    // XML does not allow, so it is replaced and both warnings appear.
    QTest::newRow("UTF-8 kept, stray bytes converted, noncharacters replaced")
        << QByteArray("1,Class,UML,1,,,,,,,,\xc3\xa9t\xe9\xef\xbf\xbe,,,\n")
        << QStringList{QString::fromUtf8("        <class id=\"1\" name=\"\u00e9t\u00e9\uFFFD\"/>")}
        << QStringList{windows, replaced};
    // A value whose escaping outgrows the bound is cut before a whole
    // character, never inside one.
    QTest::newRow("escaping cut at the bound")
        << QByteArray("1,Class,UML,1,,,,,,,,Z,,\"+f(p:T=abcd") + QByteArray(4070, '&') + "\xc3\xa9)\",\n"
        << QStringList() << QStringList();
}

void tst_UmlBridge::wellFormedOnAnyText()
{
    QFETCH(QByteArray, rows);
    QFETCH(QStringList, xmlLines);
    QFETCH(QStringList, warnings);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath("diagram.csv"), Header + rows));
    const RunResult result = runUmlBridge({dir.filePath("diagram.csv")});
    QCOMPARE(result.exitCode, 0);

    QFile file(dir.filePath("diagram.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QXmlStreamReader reader(bytes);
    // Reads to the end or to the first error. An XML parser refuses forbidden characters and half
    // entities, so this checks the whole file, not just the lines a row lists.
    while (!reader.atEnd())
        reader.readNext();
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString() + "\n" + QString::fromUtf8(bytes)));

    const QString xml = QString::fromUtf8(bytes);
    for (const QString &line : xmlLines)
        QVERIFY2(xml.contains(line + "\n"), qPrintable("missing: " + line + "\nin:\n" + xml));
    // Exactly once, even for a row with several characters repaired in different shapes.
    for (const QString &warning : warnings)
        QCOMPARE(result.output.count(warning), 1);
    if (warnings.isEmpty())
        QVERIFY(!result.output.contains("Warning"));
}

// Rows read and models traced and written by helper threads in runs give the
// same XML and the same console text, to the byte, as one thread: with runs
// of a few bytes or shapes, whose guessed row starts are often wrong, as with
// the usual ones; for a model whose classes come out of page order, a field
// over the bound in a later run, an export cut inside a row, and repaired text.
void tst_UmlBridge::sharedWorkGivesTheSameBytes_data()
{
    QTest::addColumn<QByteArray>("csv");
    const QByteArray diagram = Header + diagramRows(3000);
    QTest::newRow("diagram") << diagram;
    // The shape Late belongs to page 1 but follows shapes of later pages, and then the ids repeat.
    // Leaving out the first 100 bytes makes the second part begin inside its third row, so a
    // broken row follows too.
    QTest::newRow("classes out of page order")
        << Header + diagramRows(400) + "9001,Class,UML,1,,,,,,,,Late,\"+x : int\",,\n" + diagramRows(400).mid(100);
    // The conversion fails here, as 5000 bytes are over the bound. Sharing must give the same
    // failure and the same message although the long field is not in the first run.
    QTest::newRow("field over the bound in a later run")
        << Header + diagramRows(1500) + "9002,Class,UML,1,,,,,,,,Big,\"" + QByteArray(5000, 'x') + "\",,\n"
               + diagramRows(50);
    // The last row, 3000, is a class without a name and takes 31 bytes. The other 9 come off row
    // 2999, which then ends in "+Q" instead of "+Q items,,".
    QTest::newRow("cut inside a row") << diagram.left(diagram.size() - 40);
    QByteArray repaired = Header + diagramRows(800);
    // Replaces every occurrence, so Widget14 and Widget105 change as well and the repairs are
    // spread over many runs. E9 before g is not valid UTF-8; the three bytes put into Kind form a
    // zero width space.
    repaired.replace("Widget1", "Wid\xe9get1");
    repaired.replace("Kind2", "Ki\xe2\x80\x8bnd2");
    QTest::newRow("text repaired and without zero-width spaces") << repaired;
}

void tst_UmlBridge::sharedWorkGivesTheSameBytes()
{
    QFETCH(QByteArray, csv);
    WorkSharing alone;
    // With no helper threads this conversion is the reference for the shared ones.
    alone.threads = 0;
    const TextConversion expected = convertText(csv, alone);
    // An empty console would make the comparisons below say little; it also tells that the
    // temporary file could not be made.
    QVERIFY(!expected.console.isEmpty());
    struct Shared
    {
        int threads;
        std::size_t bytes;
        std::size_t shapes;
    };
    // Runs of 97 bytes are shorter than a single class row of the diagram, so many begin inside a
    // quoted area. The last setting has runs of 1048576 bytes and five threads.
    for (const Shared shared : {Shared{3, 97, 5}, Shared{2, 4096, 64}, Shared{5, 1 << 20, 4096}}) {
        WorkSharing sharing;
        sharing.threads = shared.threads;
        sharing.bytesPerReadRun = shared.bytes;
        sharing.shapesPerTraceRun = shared.shapes;
        const TextConversion result = convertText(csv, sharing);
        // Compared with the reference rather than with true, because the diagram with the overlong
        // field must fail in the same way each time.
        QCOMPARE(result.converted, expected.converted);
        // A plain comparison with a message of its own names the settings that differ, which the
        // texts themselves would not show.
        QVERIFY2(result.xml == expected.xml, qPrintable(QStringLiteral("XML differs with %1 threads, runs of %2 bytes "
                                                                       "and %3 shapes")
                                                            .arg(shared.threads)
                                                            .arg(shared.bytes)
                                                            .arg(shared.shapes)));
        QCOMPARE(result.console, expected.console);
    }
}

// An input named like its output is refused, never replaced by its own XML.
void tst_UmlBridge::refusesToOverwriteItsInput()
{
    // The output path is the input path with its extension replaced by .xml, so for model.xml both
    // are the same file. The content is compared afterwards, since an error message alone does not
    // prove that the file was left as it was.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray csv = Header + "1,Class,UML,1,,,,,,,,Foo,,,\n";
    QVERIFY(writeFile(dir.filePath("model.xml"), csv));
    const RunResult result = runUmlBridge({dir.filePath("model.xml")});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.output.contains(QStringLiteral("Error : the output %1 would overwrite the input file\n")
                                        .arg(dir.filePath("model.xml"))),
             qPrintable(result.output));
    QCOMPARE(readFile(dir.filePath("model.xml")).toUtf8(), csv);

    // Another name of the same file counts as well.
    QVERIFY(writeFile(dir.filePath("real.csv"), csv));
    // other.csv and other.xml are both links to real.csv. The two paths differ as text, so the
    // program has to find out that they lead to one file.
    QVERIFY(QFile::link(dir.filePath("real.csv"), dir.filePath("other.xml")));
    QVERIFY(QFile::link(dir.filePath("real.csv"), dir.filePath("other.csv")));
    QCOMPARE(runUmlBridge({dir.filePath("other.csv")}).exitCode, 1);
    QCOMPARE(readFile(dir.filePath("real.csv")).toUtf8(), csv);
}

// An older output is replaced whole and keeps its permissions; an output
// that is a symbolic link is written through the link, which stays.
void tst_UmlBridge::replacesAnOlderOutput()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray csv = Header + "1,Class,UML,1,,,,,,,,Foo,,,\n";
    QVERIFY(writeFile(dir.filePath("model.csv"), csv));
    // Much longer than the new XML and made of a letter the XML does not contain, so any part of
    // the old content left behind shows up as a Z.
    QVERIFY(writeFile(dir.filePath("model.xml"), QByteArray(100000, 'Z')));
    // Differs from what a new file usually gets, so an output created afresh without taking over
    // the old permissions would be noticed.
    const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(dir.filePath("model.xml"), permissions));
    QCOMPARE(runUmlBridge({dir.filePath("model.csv")}).exitCode, 0);
    QVERIFY(readFile(dir.filePath("model.xml")).startsWith(QLatin1String("<packages>\n    <package id=\"1\"")));
    QVERIFY(!readFile(dir.filePath("model.xml")).contains(QLatin1Char('Z')));
    // Qt reports the rights of the current user in addition to those of the owner. They were not
    // part of what was set, so they are masked out.
    QCOMPARE(QFile::permissions(dir.filePath("model.xml")) & ~(QFile::ReadUser | QFile::WriteUser), permissions);

    QVERIFY(QDir(dir.path()).mkdir("elsewhere"));
    QVERIFY(writeFile(dir.filePath("elsewhere/target.xml"), QByteArray(100000, 'Z')));
    QVERIFY(QFile::link(dir.filePath("elsewhere/target.xml"), dir.filePath("linked.xml")));
    QVERIFY(writeFile(dir.filePath("linked.csv"), csv));
    QCOMPARE(runUmlBridge({dir.filePath("linked.csv")}).exitCode, 0);
    // The link must still be one, and the XML must be in its target. Putting a new file in the
    // place of the link would fail both checks.
    QVERIFY(QFileInfo(dir.filePath("linked.xml")).isSymLink());
    QVERIFY(readFile(dir.filePath("elsewhere/target.xml")).startsWith(QLatin1String("<packages>\n")));
    QVERIFY(!readFile(dir.filePath("elsewhere/target.xml")).contains(QLatin1Char('Z')));
}

// A write that fails leaves whatever was at the output path as it was: an
// older output, and a symbolic link (here to a device that refuses every
// write), which is never deleted. No half-written file is left beside it.
void tst_UmlBridge::failedWriteLeavesTheOutputPath()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Every class takes at least 36 bytes in the XML, so 400 of them need more than 14400 bytes,
    // well over the limit of 4096 set below.
    QByteArray csv = Header;
    for (int id = 1; id <= 400; ++id)
        csv += QByteArray::number(id) + ",Class,UML,1,,,,,,,,Foo" + QByteArray::number(id) + ",,,\n";
    QVERIFY(writeFile(dir.filePath("model.csv"), csv));

    // Files larger than 4 KiB cannot be written: the model's XML is larger.
    const QByteArray older(3000, 'Z');
    QVERIFY(writeFile(dir.filePath("model.xml"), older));
    // The limit is set in the child and stays in force when the program is loaded. Exceeding it
    // sends SIGXFSZ, which ends a process by default; ignored, it lets the write fail with an
    // error that the program can report.
    const RunResult limited = runUmlBridge({dir.filePath("model.csv")}, QProcessEnvironment::systemEnvironment(), [] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    QCOMPARE(limited.exitCode, 1);
    QVERIFY2(limited.output.contains(QStringLiteral("Error : could not write %1\n").arg(dir.filePath("model.xml"))),
             qPrintable(limited.output));
    QCOMPARE(readFile(dir.filePath("model.xml")).toUtf8(), older);
    // Hidden and system entries are listed as well, so a temporary file would be seen whatever its
    // name. The list is sorted by name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden),
             QStringList({"model.csv", "model.xml"}));

    // Not every system has this device; without it the first half of the test stands alone.
    if (!QFileInfo::exists("/dev/full"))
        return;
    // The older output has to go first, as a link cannot be made where a file already exists.
    QVERIFY(QFile::remove(dir.filePath("model.xml")));
    QVERIFY(QFile::link("/dev/full", dir.filePath("model.xml")));
    const RunResult full = runUmlBridge({dir.filePath("model.csv")});
    QCOMPARE(full.exitCode, 1);
    QVERIFY2(full.output.contains(QStringLiteral("Error : could not write %1\n").arg(dir.filePath("model.xml"))),
             qPrintable(full.output));
    QVERIFY(!full.output.contains(Hint));
    // The link must still lead to the device: neither removed after the failed write nor replaced
    // by a file. In the listing below it counts as a system entry, because its target is a device.
    QCOMPARE(QFileInfo(dir.filePath("model.xml")).symLinkTarget(), QStringLiteral("/dev/full"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden),
             QStringList({"model.csv", "model.xml"}));
}

// Makes a main function with a core application and no GUI, so the tests need no display. The moc
// file is included because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(tst_UmlBridge)

#include "tst_umlbridge.moc"
