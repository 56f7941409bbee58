/*
 * Checks the helper functions of TarnelUtils, from text, command lines and durations to images,
 * fonts and paper sizes, mostly against tables of literal inputs and expected results. Tests of
 * related helpers feed one result into the next: formatted durations are parsed again, and edited
 * command lines are split with QProcess::splitCommand() as a launcher would do. Functions that
 * need state go through TarnelUtils::instance(), whose font list fontLists() rebuilds and
 * fontQueries() then reads. Where a helper reports a failure, the expected warning is announced
 * before the call, and the test fails if it does not come.
 */
#include <QBuffer>
#include <QFontDatabase>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <TarnelFramework/global/tarnelutils.h>

#include <functional>
#include <limits>

using NameCleaner = std::function<QString(const QString&)>;
// Lets a test table hold the function to call as a column, so that one test body serves the
// different cleaners.
Q_DECLARE_METATYPE(NameCleaner)

class TestTarnelUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nameCleaners_data();
    void nameCleaners();
    void splitNameAndNumberSuffix_data();
    void splitNameAndNumberSuffix();

    void predictableUuidsAreStable();
    void predictableUuidOfEmptyValueDoesNotAbort();
    void timeBasedUuidLayout();
    void uuidRecognitionAndComparison();

    void commandLinesEqual_data();
    void commandLinesEqual();
    void maskedCommandLine_data();
    void maskedCommandLine();
    void argumentOption_data();
    void argumentOption();
    void flagOption();
    void programReplacementAndRemoval();
    void valuesNeverBecomeExtraArguments_data();
    void valuesNeverBecomeExtraArguments();
    void internalExePath();

    void csvEscaping_data();
    void csvEscaping();

    void durationStringToMs_data();
    void durationStringToMs();
    void formatHHmmsszzz_data();
    void formatHHmmsszzz();
    void formatmmss_data();
    void formatmmss();

    void textOperations();
    void richTextConversions();
    void transformOrigins();

    void extractBase64FromDataURL_data();
    void extractBase64FromDataURL();
    void imageSources();
    void imageSourceFailures_data();
    void imageSourceFailures();

    void checkValueValidity_data();
    void checkValueValidity();

    void fileContent();

    void fontLists();
    void fontQueries();
    void metricsAt72DpiIgnoreTheScreen();
    void paperSizes_data();
    void paperSizes();
};


void TestTarnelUtils::nameCleaners_data()
{
    QTest::addColumn<NameCleaner>("cleaner");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    // Holds a tab, a colon, a line feed, a space, a carriage return, a vertical tab and a form
    // feed. Cleaners that keep the colon turn it into ab:cd e, the others into abcd e; the space
    // survives in both.
    const QString mixed = QStringLiteral("a\tb:c\nd e\r\v\f");
    QTest::newRow("io keeps colon") << NameCleaner(&TarnelUtils::cleanIOName) << mixed << QStringLiteral("ab:cd e");
    QTest::newRow("agent keeps colon") << NameCleaner(&TarnelUtils::cleanAgentName) << mixed << QStringLiteral("ab:cd e");
    QTest::newRow("view keeps colon") << NameCleaner(&TarnelUtils::cleanSystemViewName) << mixed << QStringLiteral("ab:cd e");
    QTest::newRow("class drops colon") << NameCleaner(&TarnelUtils::cleanPackageOrClassName) << mixed << QStringLiteral("abcd e");
    QTest::newRow("snippet drops colon") << NameCleaner(&TarnelUtils::cleanSnippetName) << QStringLiteral("::x::") << QStringLiteral("x");
    // Cleaning a name does not trim it, so spaces at both ends stay.
    QTest::newRow("spaces kept untrimmed") << NameCleaner(&TarnelUtils::cleanPackageOrScriptName) << QStringLiteral("  a  ") << QStringLiteral("  a  ");
    QTest::newRow("empty") << NameCleaner(&TarnelUtils::cleanIOName) << QString() << QString();
    QTest::newRow("agent starting with breaks") << NameCleaner(&TarnelUtils::cleanAgentName) << QStringLiteral("\r\nab") << QStringLiteral("ab");
    // A name made up of dropped characters ends up empty, so callers must be ready for an empty
    // result from input that was not empty.
    QTest::newRow("class of dropped characters only") << NameCleaner(&TarnelUtils::cleanPackageOrClassName) << QStringLiteral("\n:\t") << QString();
    QTest::newRow("dir slash") << NameCleaner(&TarnelUtils::cleanDirName) << QStringLiteral("a/b") << QStringLiteral("a_b");
    // Folder names replace characters instead of dropping them, and a run of invalid ones gives a
    // single underscore.
    QTest::newRow("dir run is one underscore") << NameCleaner(&TarnelUtils::cleanDirName) << QStringLiteral("a<>b") << QStringLiteral("a_b");
    // The slash and the first angle bracket stand alone and give one underscore each; the seven
    // characters between z and w form one run and give the third, hence x_y_z_w.
    QTest::newRow("dir every invalid character") << NameCleaner(&TarnelUtils::cleanDirName)
                                                 << QStringLiteral("x/y<z>:\"\\|?*w") << QStringLiteral("x_y_z_w");
    QTest::newRow("dir empty") << NameCleaner(&TarnelUtils::cleanDirName) << QString() << QString();

    // Identifiers: the ASCII lower-case text is taken as it is, anything else goes through trimming and
    // Unicode's lower case.
    const NameCleaner lowered(&TarnelUtils::trimmedLower);
    const QString uuid = QStringLiteral("1e000000-0000-4000-8000-00000000000a");
    QTest::newRow("identifier already lower") << lowered << uuid << uuid;
    QTest::newRow("identifier upper") << lowered << QStringLiteral("1E000000-0000-4000-8000-00000000000A") << uuid;
    QTest::newRow("identifier surrounded by spaces") << lowered << QStringLiteral(" \t%1\n ").arg(uuid) << uuid;
    // The no-break space is outside ASCII but still counts as white space, so it has to be trimmed
    // like an ordinary one.
    QTest::newRow("identifier with a trailing no-break space") << lowered << (uuid + QChar(0x00A0)) << uuid;
    QTest::newRow("identifier non-ASCII upper")
        << lowered << QStringLiteral("\u00C9T\u00C9") << QStringLiteral("\u00E9t\u00E9");
    QTest::newRow("identifier inner tab kept") << lowered << QStringLiteral("A\tb") << QStringLiteral("a\tb");
    QTest::newRow("identifier empty") << lowered << QString() << QString();
}


void TestTarnelUtils::nameCleaners()
{
    QFETCH(NameCleaner, cleaner);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    // QString treats null and empty as equal, so rows expecting QString() accept either.
    QCOMPARE(cleaner(input), expected);
}


void TestTarnelUtils::splitNameAndNumberSuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("base");
    QTest::addColumn<int>("number");

    QTest::newRow("suffix") << "Agent_12" << "Agent" << 12;
    // The split is at the last underscore, so the b stays in the base name.
    QTest::newRow("greedy base") << "A_b_3" << "A_b" << 3;
    QTest::newRow("no suffix") << "Agent" << "Agent" << 0;
    // An underscore without digits after it is part of the name, not an empty suffix.
    QTest::newRow("bare underscore") << "Agent_" << "Agent_" << 0;
    QTest::newRow("empty") << "" << "" << 0;
    // 99999999999 exceeds the largest int, 2147483647. The suffix is still cut from the base while
    // the number falls back to 0, so a number of 0 does not mean that the name had no suffix.
    QTest::newRow("too long for an int") << "Agent_99999999999" << "Agent" << 0;
}


void TestTarnelUtils::splitNameAndNumberSuffix()
{
    QFETCH(QString, name);
    QFETCH(QString, base);
    QFETCH(int, number);
    const auto result = TarnelUtils::splitNameAndNumberSuffix(name);
    QCOMPARE(result.first, base);
    QCOMPARE(result.second, number);
}


// The third group of the literal begins with 5, the version digit of name-based identifiers, which
// are computed from a namespace and the text alone. Changing the namespace or the encoding of the
// text would change the result.
void TestTarnelUtils::predictableUuidsAreStable()
{
    // Documents saved by every installation depend on this exact value.
    QCOMPARE(TarnelUtils::generatePredictableUUID(QStringLiteral("Agent")),
             QStringLiteral("a95255b2-3c81-5404-9365-e7f341c3d18f"));
    QCOMPARE(TarnelUtils::generatePredictableUUID(QStringLiteral("Agent")),
             TarnelUtils::generatePredictableUUID(QStringLiteral("Agent")));
    // The text is used with its case, so names differing only by case get different identifiers.
    QVERIFY(TarnelUtils::generatePredictableUUID(QStringLiteral("agent"))
            != TarnelUtils::generatePredictableUUID(QStringLiteral("Agent")));
}


void TestTarnelUtils::predictableUuidOfEmptyValueDoesNotAbort()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("generatePredictableUUID.*empty value")));
    // An empty text gives an empty result and a warning, so callers have to check before using it
    // as an identifier.
    QVERIFY(TarnelUtils::generatePredictableUUID(QString()).isEmpty());
}


void TestTarnelUtils::timeBasedUuidLayout()
{
    // Version 1 counts steps of 100 ns from 15 October 1582. The Unix epoch lies 0x1b21dd213814000
    // steps later, which gives 13814000 as the low part, 1dd2 as the middle and 1b2 behind the
    // version digit 1. The last two groups are not derived from the time, so the pattern leaves
    // them open apart from the variant digit.
    const QRegularExpression epochLayout(QStringLiteral("^13814000-1dd2-11b2-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    const QString first = TarnelUtils::generateV1UUID(0);
    QVERIFY2(epochLayout.match(first).hasMatch(), qPrintable(first));

    // 2024-01-01T00:00:00Z: version digit 1 and a parseable UUID.
    const QString recent = TarnelUtils::generateV1UUID(Q_INT64_C(1704067200000000));
    // The argument is in microseconds: 1704067200 seconds times 1000000. Position 14 follows 8
    // digits, a hyphen, 4 digits and a hyphen, and holds the version.
    QCOMPARE(recent.at(14), QChar(u'1'));
    QCOMPARE(QUuid::fromString(recent).version(), QUuid::Time);
    QCOMPARE(QUuid::fromString(recent).variant(), QUuid::DCE);
}


void TestTarnelUtils::uuidRecognitionAndComparison()
{
    const QString uuid = TarnelUtils::generateUUID();
    // 32 digits and 4 hyphens make 36, so the generated form has no braces.
    QCOMPARE(uuid.size(), 36);
    QCOMPARE(uuid, uuid.toLower());
    QVERIFY(TarnelUtils::isAUuid(uuid));
    QVERIFY(TarnelUtils::isAUuid(QLatin1Char('{') + uuid + QLatin1Char('}')));
    // The null identifier is well formed but does not count as one, so it can still stand for a
    // missing value.
    QVERIFY(!TarnelUtils::isAUuid(QStringLiteral("00000000-0000-0000-0000-000000000000")));
    QVERIFY(!TarnelUtils::isAUuid(QStringLiteral("not a uuid")));
    QVERIFY(TarnelUtils::uuidsAreEquals(uuid, uuid.toUpper()));
    QVERIFY(!TarnelUtils::uuidsAreEquals(uuid, TarnelUtils::generateUUID()));
}


void TestTarnelUtils::commandLinesEqual_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("equal");

    QTest::newRow("both empty") << "" << "" << true;
    QTest::newRow("one empty") << "" << "agent" << false;
    // Arguments are compared without regard to their order, while the program must be the same,
    // case included.
    QTest::newRow("options reordered") << "agent --port 5670 --device lo" << "agent --device lo --port 5670" << true;
    QTest::newRow("other program") << "agent --port 5670" << "other --port 5670" << false;
    QTest::newRow("program case") << "Agent --port 5670" << "agent --port 5670" << false;
    QTest::newRow("extra argument") << "agent --port 5670" << "agent --port 5670 -v" << false;
    // The lines are compared after splitting, so quotes that merely group text make no difference.
    QTest::newRow("quoting does not matter") << "agent --name \"my agent\"" << "agent \"--name\" \"my agent\"" << true;
    // Both lines hold the same two tokens. An ordering that ignored case could leave them as a A
    // and A a and report a difference.
    QTest::newRow("tokens differing only by case") << "agent a A" << "agent A a" << true;
}


void TestTarnelUtils::commandLinesEqual()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, equal);
    QCOMPARE(TarnelUtils::commandLinesEqual(a, b), equal);
    // Swapping the lines must not change the answer.
    QCOMPARE(TarnelUtils::commandLinesEqual(b, a), equal);
}


void TestTarnelUtils::maskedCommandLine_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("masked");

    QTest::newRow("no secret") << "orvdb --port 5670" << "orvdb --port 5670";
    // The token after the option is hidden and the rest of the line stays, so a masked line can
    // still be read in messages.
    QTest::newRow("separate value") << "orvdb --password s3cret --port 5" << "orvdb --password **** --port 5";
    QTest::newRow("joined value") << "orvdb --password=s3cret" << "orvdb --password=****";
    // The quoted value is one token despite its space, so one mask replaces it together with its
    // quotes.
    QTest::newRow("quoted value") << "orvdb --password \"a b\" -v" << "orvdb --password **** -v";
    QTest::newRow("twice") << "a --password x --password=y" << "a --password **** --password=****";
}


void TestTarnelUtils::maskedCommandLine()
{
    QFETCH(QString, commandLine);
    QFETCH(QString, masked);
    QCOMPARE(TarnelUtils::maskedCommandLine(commandLine), masked);
}


// An empty value asks for removal of the option, anything else sets it. The option is looked up as
// --port or as its short form -p.
void TestTarnelUtils::argumentOption_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("remove option and value") << "agent --port 5670" << "" << "agent";
    // An option at the end of the line has no value to remove with it, and this must not fail.
    QTest::newRow("remove bare trailing option") << "agent --port" << "" << "agent";
    QTest::newRow("remove alternative") << "agent -p 5670 --device lo" << "" << "agent --device lo";
    QTest::newRow("remove absent") << "agent --device lo" << "" << "agent --device lo";
    QTest::newRow("replace value") << "agent --port 5670 -v" << "7000" << "agent --port 7000 -v";
    // An option already present keeps the spelling it has: the value after -p is replaced and no
    // second --port is added.
    QTest::newRow("replace value of alternative") << "agent -p 5670" << "7000" << "agent -p 7000";
    QTest::newRow("append after bare option") << "agent --port" << "7000" << "agent --port 7000";
    // When neither spelling is present, the long one is appended.
    QTest::newRow("append option") << "agent" << "7000" << "agent --port 7000";
    // The line is split and built again, so tokens holding spaces must get their quotes back even
    // when they are not the ones being edited.
    QTest::newRow("requote tokens with spaces") << "\"my agent\" --name \"a b\"" << "7000"
                                                << "\"my agent\" --name \"a b\" --port 7000";
}


void TestTarnelUtils::argumentOption()
{
    QFETCH(QString, commandLine);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QCOMPARE(TarnelUtils::updateCommandLineWithArgumentOptionFor(commandLine, QStringLiteral("--port"),
                                                                 QStringLiteral("-p"), value),
             expected);
}


void TestTarnelUtils::flagOption()
{
    QCOMPARE(TarnelUtils::updateCommandLineWithNoArgumentOptionFor(QStringLiteral("agent"), QStringLiteral("--verbose"),
                                                                   QStringLiteral("-v"), true),
             QStringLiteral("agent --verbose"));
    // The short form already switches the flag on, so the long one is not added next to it.
    QCOMPARE(TarnelUtils::updateCommandLineWithNoArgumentOptionFor(QStringLiteral("agent -v --port 1"),
                                                                   QStringLiteral("--verbose"), QStringLiteral("-v"), true),
             QStringLiteral("agent -v --port 1"));
    // A flag has no value, so only -v goes and the --port option after it stays whole.
    QCOMPARE(TarnelUtils::updateCommandLineWithNoArgumentOptionFor(QStringLiteral("agent -v --port 1"),
                                                                   QStringLiteral("--verbose"), QStringLiteral("-v"), false),
             QStringLiteral("agent --port 1"));
}


void TestTarnelUtils::programReplacementAndRemoval()
{
    // The remaining arguments are quoted again where they hold spaces, so the result can still be
    // split correctly.
    QCOMPARE(TarnelUtils::removeCommandLineExe(QStringLiteral("agent --name \"a b\"")), QStringLiteral("--name \"a b\""));
    QCOMPARE(TarnelUtils::removeCommandLineExe(QString()), QString());
    QCOMPARE(TarnelUtils::removeCommandLineExe(QStringLiteral("   ")), QString());

    // The program is taken as given: callers quote it themselves.
    QCOMPARE(TarnelUtils::updateCommandLineExe(QStringLiteral("agent --port 1"), QStringLiteral("\"/opt/my tools/agent\"")),
             QStringLiteral("\"/opt/my tools/agent\" --port 1"));
    QCOMPARE(TarnelUtils::updateCommandLineExe(QStringLiteral("agent"), QStringLiteral("other")), QStringLiteral("other"));
    // Without a command line there is no program to replace, and the result stays empty instead of
    // becoming the new program alone.
    QCOMPARE(TarnelUtils::updateCommandLineExe(QString(), QStringLiteral("other")), QString());
}


void TestTarnelUtils::valuesNeverBecomeExtraArguments_data()
{
    QTest::addColumn<QString>("value");

    QTest::newRow("plain") << "plain";
    QTest::newRow("space") << "my agent";
    QTest::newRow("tab and newline") << "a\tb\nc";
    QTest::newRow("quote inside") << "a\"b";
    QTest::newRow("only a quote") << "\"";
    QTest::newRow("quoted already") << "\"x\"";
    // Put between quotes as it is, this value would close them after x, and --port would be read
    // as an option of its own.
    QTest::newRow("smuggled option") << "x\" --port \"1";
    QTest::newRow("smuggled option after space") << "x \" --device eth0 -p 1";
    // splitCommand() reads three quotes in a row as one literal quote, so a value that already
    // contains such runs needs each of its quotes escaped.
    QTest::newRow("tripled quotes") << "\"\"\"a\"\"\"";
    QTest::newRow("leading and trailing space") << " x ";
}


void TestTarnelUtils::valuesNeverBecomeExtraArguments()
{
    QFETCH(QString, value);

    // A launcher splits the command line it receives with QProcess::splitCommand: the value
    // must come back as exactly one argument, unchanged.
    const QString withName = TarnelUtils::updateCommandLineWithArgumentOptionFor(
        QStringLiteral("agent --port 5670"), QStringLiteral("--name"), QStringLiteral("-n"), value);
    // Comparing the whole list checks two things at once: the value is intact, and no extra
    // argument appeared beside it.
    QCOMPARE(QProcess::splitCommand(withName),
             QStringList({QStringLiteral("agent"), QStringLiteral("--port"), QStringLiteral("5670"),
                          QStringLiteral("--name"), value}));

    // And it survives later edits, which split and rebuild the whole line again.
    const QString edited = TarnelUtils::updateCommandLineWithArgumentOptionFor(withName, QStringLiteral("--port"),
                                                                               QStringLiteral("-p"), QStringLiteral("7000"));
    // The edit concerns the port alone, so the name must survive being split and quoted a second
    // time.
    QCOMPARE(QProcess::splitCommand(edited),
             QStringList({QStringLiteral("agent"), QStringLiteral("--port"), QStringLiteral("7000"),
                          QStringLiteral("--name"), value}));
    QCOMPARE(QProcess::splitCommand(TarnelUtils::removeCommandLineExe(edited)),
             QStringList({QStringLiteral("--port"), QStringLiteral("7000"), QStringLiteral("--name"), value}));
}


void TestTarnelUtils::internalExePath()
{
    // The program running the test is an executable certain to exist in the application folder, so
    // the lookup can be checked without installing another one.
    const QString ownName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    QCOMPARE(TarnelUtils::getTarnelInternalExePath(ownName), QCoreApplication::applicationFilePath());

    QCOMPARE(TarnelUtils::getTarnelInternalExePath(QString()), QString());

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("getTarnelInternalExePath.*no executable program")));
    QCOMPARE(TarnelUtils::getTarnelInternalExePath(QStringLiteral("no-such-tarnel-tool")), QString());

    // A file that exists but cannot run is refused too (the temporary file is not executable).
    QTemporaryFile dataFile(QCoreApplication::applicationDirPath() + QStringLiteral("/tarnel-data-XXXXXX"));
    // Placed beside the running program, where the lookup searches. The next check makes sure the
    // file is not executable, so the refusal comes from that and not from a missing file.
    QVERIFY(dataFile.open());
    QVERIFY(!QFileInfo(dataFile.fileName()).isExecutable());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("getTarnelInternalExePath.*no executable program")));
    QCOMPARE(TarnelUtils::getTarnelInternalExePath(QFileInfo(dataFile.fileName()).fileName()), QString());
}


void TestTarnelUtils::csvEscaping_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("escaped");

    QTest::newRow("bare") << "abc" << "abc";
    // The separator is the semicolon, so a comma needs no quotes while a semicolon does.
    QTest::newRow("comma stays bare") << "a,b" << "a,b";
    QTest::newRow("semicolon") << "a;b" << "\"a;b\"";
    // The field is put between quotes and each quote inside it is doubled, so a reader can tell
    // the inner ones from the closing one.
    QTest::newRow("quotes doubled") << "say \"hi\"" << "\"say \"\"hi\"\"\"";
    QTest::newRow("line feed") << "a\nb" << "\"a\nb\"";
    QTest::newRow("carriage return") << "a\rb" << "\"a\rb\"";
    QTest::newRow("empty") << "" << "";
}


void TestTarnelUtils::csvEscaping()
{
    QFETCH(QString, field);
    QFETCH(QString, escaped);
    QCOMPARE(TarnelUtils::csvEscapeField(field), escaped);
    // Fields are escaped one by one before being joined, so the separators between them stay bare.
    QCOMPARE(TarnelUtils::csvEscapedRow({QStringLiteral("x"), field, QStringLiteral("y")}),
             QStringLiteral("x;%1;y").arg(escaped));
}


void TestTarnelUtils::durationStringToMs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("milliseconds");

    QTest::newRow("seconds") << "90" << Q_INT64_C(90000);
    QTest::newRow("minutes and seconds") << "1:30" << Q_INT64_C(90000);
    // 1 hour is 3600000 ms, 2 minutes are 120000, 3 seconds are 3000 and the fraction .5 is 500,
    // together 3723500.
    QTest::newRow("hours") << "1:02:03.5" << Q_INT64_C(3723500);
    QTest::newRow("fraction without colon") << "12.25" << Q_INT64_C(12250);
    // The fraction is read by position: 05 means 50 ms, not 5.
    QTest::newRow("fraction 05") << "0.05" << Q_INT64_C(50);
    QTest::newRow("fraction cut to three digits") << "0.1234" << Q_INT64_C(123);
    QTest::newRow("empty") << "" << Q_INT64_C(0);
    QTest::newRow("not a number") << "abc" << Q_INT64_C(0);
    // Empty hours and minutes count as 0, which leaves 5 seconds.
    QTest::newRow("empty fields") << "::5" << Q_INT64_C(5000);
    QTest::newRow("four fields") << "1:2:3:4" << Q_INT64_C(0);
    // 600 times 3600000 is 2160000000, just above 2147483647, so the multiplication has to be done
    // in 64 bits.
    QTest::newRow("600 hours, past 32 bits") << "600:00:00" << Q_INT64_C(2160000000);
    QTest::newRow("seconds past 32 bits") << "3000000" << Q_INT64_C(3000000000);
    // The product is about 3.2e22, beyond the 64-bit maximum of about 9.2e18. The result is 0
    // instead of a wrapped number.
    QTest::newRow("past 64 bits") << "9000000000000000:00:00" << Q_INT64_C(0);
}


// A text that cannot be read gives 0, the same result as an empty text, so callers cannot tell an
// error from a duration of zero.
void TestTarnelUtils::durationStringToMs()
{
    QFETCH(QString, text);
    QFETCH(qint64, milliseconds);
    QCOMPARE(TarnelUtils::durationStringToMs(text), milliseconds);
}


void TestTarnelUtils::formatHHmmsszzz_data()
{
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << Q_INT64_C(0) << "00:00:00.000";
    QTest::newRow("example") << Q_INT64_C(3723004) << "01:02:03.004";
    // Hours are padded to two digits but not limited to them: 360000000 ms are 100 hours.
    QTest::newRow("hundred hours") << Q_INT64_C(360000000) << "100:00:00.000";
    QTest::newRow("past 32 bits") << Q_INT64_C(2160000001) << "600:00:00.001";
    // The sign goes in front of the whole text, and the fields are those of the absolute value.
    QTest::newRow("negative") << Q_INT64_C(-1500) << "-00:00:01.500";
}


void TestTarnelUtils::formatHHmmsszzz()
{
    QFETCH(qint64, milliseconds);
    QFETCH(QString, text);
    QCOMPARE(TarnelUtils::formatMillisecondsToHHmmsszzz(milliseconds), text);
    // The way back is checked for durations from 0 upwards; the negative row covers formatting
    // alone.
    if (milliseconds >= 0)
        QCOMPARE(TarnelUtils::durationStringToMs(text), milliseconds);
}


void TestTarnelUtils::formatmmss_data()
{
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QString>("text");

    // 125 seconds are 2 minutes and 5 seconds. Seconds are padded to two digits, minutes are not.
    QTest::newRow("example") << Q_INT64_C(125000) << "2:05";
    // Rounding to whole seconds has to come before the split into minutes: 59.6 s becomes 60 s and
    // then 1:00. Rounding the seconds field afterwards would show 0:60.
    QTest::newRow("carry into the minute") << Q_INT64_C(59600) << "1:00";
    QTest::newRow("rounded down") << Q_INT64_C(59499) << "0:59";
    QTest::newRow("half rounds up") << Q_INT64_C(500) << "0:01";
    QTest::newRow("below half") << Q_INT64_C(499) << "0:00";
    // 3599.5 s rounds to 3600 s. There is no hours field, so this is shown as 60 minutes.
    QTest::newRow("carry at an hour") << Q_INT64_C(3599500) << "60:00";
    QTest::newRow("negative") << Q_INT64_C(-61000) << "-1:01";
}


void TestTarnelUtils::formatmmss()
{
    QFETCH(qint64, milliseconds);
    QFETCH(QString, text);
    QCOMPARE(TarnelUtils::formatMillisecondsTommss(milliseconds), text);
}


void TestTarnelUtils::textOperations()
{
    // The letters after the first are put in lower case, not left as they were.
    QCOMPARE(TarnelUtils::capitalizeFirstLetter(QStringLiteral("hELLO wORLD")), QStringLiteral("Hello world"));
    QCOMPARE(TarnelUtils::capitalizeFirstLetter(QString()), QString());

    // Backslash, line feed and quote each turn into a two-character escape. The backslashes added
    // for the last two must not be escaped again.
    QCOMPARE(TarnelUtils::cSafeStringFromRichText(QStringLiteral("a\\b\n\"c\"")), QStringLiteral("a\\\\b\\n\\\"c\\\""));
    QCOMPARE(TarnelUtils::cSafeStringFromRichText(QString()), QString());

    QCOMPARE(TarnelUtils::ensureIsInQuotes(QStringLiteral("/opt/a b")), QStringLiteral("\"/opt/a b\""));
    // A text already in quotes is returned as it is, so calling the function twice does no harm;
    // an empty one gets no quotes at all.
    QCOMPARE(TarnelUtils::ensureIsInQuotes(QStringLiteral("\"quoted\"")), QStringLiteral("\"quoted\""));
    QCOMPARE(TarnelUtils::ensureIsInQuotes(QString()), QString());

    // Carriage return, line feed, tab, vertical tab and form feed become visible escapes, while
    // the space stays.
    QCOMPARE(TarnelUtils::escapeNonSpaceWhitespaces(QStringLiteral("a\rb\nc\td\ve\ff g")),
             QStringLiteral("a\\rb\\nc\\td\\ve\\ff g"));

    // Where an element of an array is, in messages: every digit of large indexes.
    QCOMPARE(TarnelUtils::indexedPath(QStringLiteral("views[0].instances"), 0), QStringLiteral("views[0].instances[0]"));
    QCOMPARE(TarnelUtils::indexedPath(QStringLiteral("p.children"), 1234567), QStringLiteral("p.children[1234567]"));
    // The largest index shows that no digit is lost; the literal is the maximum of a 64-bit
    // qsizetype.
    QCOMPARE(TarnelUtils::indexedPath(QString(), std::numeric_limits<qsizetype>::max()),
             QStringLiteral("[9223372036854775807]"));

    QObject object;
    const QString address = TarnelUtils::qobjectAddressToString(&object);
    QVERIFY2(QRegularExpression(QStringLiteral("^0x[0-9a-f]{16}$")).match(address).hasMatch(), qPrintable(address));
    // The text after 0x must convert back to the very address of the object. The padding to 16
    // digits gives addresses the same length.
    QCOMPARE(address.mid(2).toULongLong(nullptr, 16), quint64(reinterpret_cast<quintptr>(&object)));
}


void TestTarnelUtils::richTextConversions()
{
    const QString html = QStringLiteral("<html><body><p>Already <b>rich</b></p></body></html>");
    // Text that is already HTML must come back unchanged, or its tags would be escaped and shown
    // as text.
    QCOMPARE(TarnelUtils::ensureHtmlDescription(html), html);
    QCOMPARE(TarnelUtils::ensureHtmlDescription(QString()), QString());

    const QString plain = QStringLiteral("line <one> & two");
    const QString converted = TarnelUtils::ensureHtmlDescription(plain);
    QVERIFY(converted.contains(QStringLiteral("<html>")));
    // The angle brackets are escaped on conversion; otherwise the word would be taken for an
    // unknown tag and vanish from the display.
    QVERIFY(converted.contains(QStringLiteral("&lt;one&gt;")));
    // Converting back restores the brackets and the ampersand, so a plain text survives the trip
    // through HTML.
    QCOMPARE(TarnelUtils::plainTextFromRichText(converted), plain);

    QCOMPARE(TarnelUtils::plainTextFromRichText(QStringLiteral("<p>a <i>b</i></p>")), QStringLiteral("a b"));
    QCOMPARE(TarnelUtils::plainTextFromRichText(QString()), QString());
}


void TestTarnelUtils::transformOrigins()
{
    const QList<QQuickItem::TransformOrigin> corners = {QQuickItem::TopLeft, QQuickItem::TopRight,
                                                        QQuickItem::BottomLeft, QQuickItem::BottomRight};
    const QList<QQuickItem::TransformOrigin> sides = {QQuickItem::Top, QQuickItem::Left, QQuickItem::Right,
                                                      QQuickItem::Bottom};
    for (const auto origin : corners)
        QVERIFY(TarnelUtils::isCorner(origin) && !TarnelUtils::isSide(origin));
    for (const auto origin : sides)
        QVERIFY(!TarnelUtils::isCorner(origin) && TarnelUtils::isSide(origin));
    // The two lists and Center are the nine values of the enumeration, and Center belongs to
    // neither group.
    QVERIFY(!TarnelUtils::isCorner(QQuickItem::Center) && !TarnelUtils::isSide(QQuickItem::Center));
}


void TestTarnelUtils::extractBase64FromDataURL_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QByteArray>("payload");

    QTest::newRow("data url") << "data:image/png;base64,iVBOR" << QByteArray("iVBOR");
    // The cut is at the first comma, and later ones belong to the payload.
    QTest::newRow("later commas kept") << "a,b,c" << QByteArray("b,c");
    QTest::newRow("no comma") << "iVBOR" << QByteArray();
    // Nothing stands before the comma here, and the result is empty although text follows it.
    QTest::newRow("leading comma") << ",iVBOR" << QByteArray();
}


void TestTarnelUtils::extractBase64FromDataURL()
{
    QFETCH(QString, url);
    QFETCH(QByteArray, payload);
    QCOMPARE(TarnelUtils::extractBase64FromDataURL(url), payload);
}


void TestTarnelUtils::imageSources()
{
    // Width and height differ, so an image decoded with swapped sides would be noticed at the end.
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(image.save(&buffer, "PNG"));

    const QString expected = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    // Raw image bytes, their Base64 text, the same with a base64, prefix and a finished data URL
    // must all give one identical source, so callers need not know which form they hold.
    QCOMPARE(TarnelUtils::convertByteArrayToImageSource(png), expected);
    QCOMPARE(TarnelUtils::convertByteArrayToImageSource(png.toBase64()), expected);
    QCOMPARE(TarnelUtils::convertByteArrayToImageSource("base64," + png.toBase64()), expected);
    QCOMPARE(TarnelUtils::convertByteArrayToImageSource(expected.toUtf8()), expected);
    // With this prefix only data: is put in front. The payload AAAA is not an image, so it is
    // passed on without being decoded.
    QCOMPARE(TarnelUtils::convertByteArrayToImageSource("image/png;base64,AAAA"), QStringLiteral("data:image/png;base64,AAAA"));

    const QImage decoded = QImage::fromData(QByteArray::fromBase64(TarnelUtils::extractBase64FromDataURL(expected)));
    QCOMPARE(decoded.size(), QSize(3, 2));
}


void TestTarnelUtils::imageSourceFailures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("warning");

    QTest::newRow("neither base64 nor image") << QByteArray("%%% not an image %%%") << "Error converting data into QImage";
    // Readable as Base64, but the decoded bytes are no image, so the failure comes one step later
    // than in the row before and ends with the same warning.
    QTest::newRow("base64 of no image") << QByteArray("aGVsbG8gd29ybGQ=") << "Error converting data into QImage";
    QTest::newRow("empty") << QByteArray() << "Can not convert data into image source";
    // Nothing is left once the prefix is taken off, so this is reported like empty input.
    QTest::newRow("empty after prefix") << QByteArray("base64,") << "Can not convert data into image source";
}


void TestTarnelUtils::imageSourceFailures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, warning);
    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    // The message announced above is exempt from this rule, while any other warning fails the
    // test. Each failure is thus reported once and with the right text.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QCOMPARE(TarnelUtils::convertByteArrayToImageSource(bytes), QString());
}


// The type is carried as an int and cast back in the test, so the column needs no type of its own.
void TestTarnelUtils::checkValueValidity_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("valid");

    QTest::newRow("int") << int(IOValueType::INTEGER) << "-42" << true;
    QTest::newRow("int empty") << int(IOValueType::INTEGER) << "" << false;
    QTest::newRow("int text") << int(IOValueType::INTEGER) << "4x" << false;
    // 99999999999 is a correct number but above the int maximum of 2147483647, so it is refused
    // and not cut down.
    QTest::newRow("int overflow") << int(IOValueType::INTEGER) << "99999999999" << false;
    QTest::newRow("double") << int(IOValueType::DOUBLE) << "1.5e3" << true;
    QTest::newRow("double empty") << int(IOValueType::DOUBLE) << "" << false;
    // An empty text is a valid string and valid data, but neither an integer nor a double.
    QTest::newRow("string empty") << int(IOValueType::STRING) << "" << true;
    QTest::newRow("impulsion") << int(IOValueType::IMPULSION) << "anything" << true;
    // The word is accepted in upper as well as lower case, but other words for yes and no are not.
    QTest::newRow("bool TRUE") << int(IOValueType::BOOL) << "TRUE" << true;
    QTest::newRow("bool false") << int(IOValueType::BOOL) << "false" << true;
    QTest::newRow("bool yes") << int(IOValueType::BOOL) << "yes" << false;
    QTest::newRow("data 0aff") << int(IOValueType::DATA) << "0aff" << true;
    QTest::newRow("data empty") << int(IOValueType::DATA) << "" << true;
    // Data is written as two hexadecimal digits per byte, so three digits leave half a byte over.
    QTest::newRow("data odd digits") << int(IOValueType::DATA) << "abc" << false;
    QTest::newRow("data not hexadecimal") << int(IOValueType::DATA) << "zz" << false;
    // For UNKNOWN, WILDCARD and TRIGGER the answer is false whatever the text, even for a 1 that
    // would pass as an integer.
    QTest::newRow("unknown") << int(IOValueType::UNKNOWN) << "1" << false;
    QTest::newRow("wildcard") << int(IOValueType::WILDCARD) << "1" << false;
    QTest::newRow("trigger") << int(IOValueType::TRIGGER) << "" << false;
}


void TestTarnelUtils::checkValueValidity()
{
    QFETCH(int, type);
    QFETCH(QString, value);
    QFETCH(bool, valid);
    QCOMPARE(TarnelUtils::instance().checkValueValidity(value, static_cast<IOValueType::Value>(type)), valid);
}


void TestTarnelUtils::fileContent()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("content.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The accented letters take two bytes each in UTF-8, so reading the file with another encoding
    // would show in the comparison.
    file.write(QStringLiteral("Crème\nbrûlée").toUtf8());
    // Closing flushes the buffered text; without it the calls below could read an empty file.
    file.close();

    TarnelUtils& utils = TarnelUtils::instance();
    QCOMPARE(utils.getFileContentAsString(QUrl::fromLocalFile(path)), QStringLiteral("Crème\nbrûlée"));
    QCOMPARE(utils.getFileContentAsString(QUrl()), QString());

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("getFileContentAsString.*can not open file")));
    QCOMPARE(utils.getFileContentAsString(QUrl::fromLocalFile(folder.filePath(QStringLiteral("missing.txt")))), QString());

    bool ok = false;
    // This variant returns the raw bytes, hence the comparison with UTF-8 data, and reports
    // success through the flag. The flag starts as false, so the call itself must set it.
    QCOMPARE(TarnelUtils::getContentOfUnsafeFile(path, &ok), QStringLiteral("Crème\nbrûlée").toUtf8());
    QVERIFY(ok);
}


void TestTarnelUtils::fontLists()
{
    TarnelUtils& utils = TarnelUtils::instance();

    const QList<int> expectedSizes = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 36, 48, 60, 72, 96, 144, 288};
    QAbstractItemModel* sizes = utils.fontSizes();
    QCOMPARE(sizes->rowCount(), expectedSizes.size());
    for (int row = 0; row < expectedSizes.size(); ++row)
        QCOMPARE(sizes->data(sizes->index(row, 0)).toInt(), expectedSizes.at(row));

    // The icon fonts, loaded as the application loads them, are kept out of the list.
    QStringList iconFamilies;
    for (const char* name : {"orvtarnel-icons", "orvsystem-icons", "orvtools-icons", "orvalink-icons"}) {
        // addApplicationFont() returns -1 when a font cannot be loaded, so a missing resource
        // fails here with the name of the font.
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral(":/resources/fonts/%1/font/%1.ttf").arg(QLatin1String(name)));
        QVERIFY2(id >= 0, name);
        iconFamilies.append(QFontDatabase::applicationFontFamilies(id));
    }
    QCOMPARE(iconFamilies.size(), 4);
    // Qt must know these families at this point. Otherwise their absence from the list below would
    // prove nothing about the filter.
    for (const QString& family : std::as_const(iconFamilies))
        QVERIFY(QFontDatabase::families().contains(family));
    // The fonts were added after the singleton was obtained, so the list is rebuilt with them
    // present.
    utils.refreshFonts();

    const QStringList families = utils.fontFamilies()->stringList();
    QVERIFY(!families.isEmpty());
    QStringList sorted = families;
    // The order ignores case, so a family with a lower-case name is not pushed behind the
    // capitalized ones.
    sorted.sort(Qt::CaseInsensitive);
    QCOMPARE(families, sorted);
    for (const QString& family : families) {
        QVERIFY(!family.toLower().endsWith(QStringLiteral("-icons")));
        QVERIFY(!QFontDatabase::isPrivateFamily(family));
    }

    // Views of the lists must not reset when nothing changed.
    QSignalSpy familyResets(utils.fontFamilies(), &QAbstractItemModel::modelReset);
    QSignalSpy sizeResets(utils.fontSizes(), &QAbstractItemModel::modelReset);
    // A model reset makes views lose their selection and scroll position, so a refresh that finds
    // the same fonts must leave the models alone.
    utils.refreshFonts();
    utils.refreshFonts();
    QCOMPARE(familyResets.count(), 0);
    QCOMPARE(sizeResets.count(), 0);
    QCOMPARE(utils.fontFamilies()->stringList(), families);
}


void TestTarnelUtils::fontQueries()
{
    TarnelUtils& utils = TarnelUtils::instance();
    const QStringList families = utils.fontFamilies()->stringList();
    // The installed fonts depend on the machine. Where none can be used, the test is skipped and
    // not failed.
    if (families.isEmpty())
        QSKIP("No scalable font installed");

    QString latinFamily;
    for (const QString& family : families) {
        if (utils.isLatinFont(family)) {
            latinFamily = family;
            break;
        }
    }
    if (latinFamily.isEmpty())
        QSKIP("No Latin font installed");

    QVERIFY(!utils.isSymbolOnlyFont(latinFamily));

    const QStringList styles = utils.getFontStyles(latinFamily);
    QVERIFY(!styles.isEmpty());
    // A set drops duplicates, so equal sizes mean that no style is listed twice.
    QCOMPARE(styles.size(), QSet<QString>(styles.cbegin(), styles.cend()).size());
    // Styles are ordered by weight from light to heavy. Equal weights are allowed, as for a
    // regular and an italic style.
    for (qsizetype i = 1; i < styles.size(); ++i)
        QVERIFY(QFontDatabase::weight(latinFamily, styles.at(i - 1)) <= QFontDatabase::weight(latinFamily, styles.at(i)));

    QVERIFY(!utils.isLatinFont(QString()));
    QVERIFY(!utils.isSymbolOnlyFont(QString()));
    QVERIFY(utils.getFontStyles(QStringLiteral("No Such Family 1234")).isEmpty());
}


void TestTarnelUtils::metricsAt72DpiIgnoreTheScreen()
{
    // At 72 dpi a point is a pixel: a 40 pt font measures like a 40 px one on any screen.
    QFont pointFont;
    pointFont.setPointSizeF(40);
    QFont pixelFont;
    pixelFont.setPixelSize(40);

    // At 72 dpi, 40 points are 40 pixels, while at 96 dpi they would be about 53. A result that
    // followed the screen would miss the one-pixel tolerance below, which is there for rounding.
    const QFontMetricsF at72Dpi = TarnelUtils::getFontMetricsAt72Dpi(pointFont);
    const QFontMetricsF pixels(pixelFont);
    QVERIFY2(qAbs(at72Dpi.height() - pixels.height()) <= 1.0,
             qPrintable(QStringLiteral("%1 vs %2").arg(at72Dpi.height()).arg(pixels.height())));
}


void TestTarnelUtils::paperSizes_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("margin");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("fits");

    // The margin counts on both sides: 100 + 2 x 25.4 = 150.8 mm, just over the 148 mm width of
    // A5, so A4 is the smallest that fits.
    QTest::newRow("A4") << 100.0 << 100.0 << 25.4 << QPageSize(QPageSize::A4).name() << QSizeF(210, 297) << true;
    // 170 + 50.8 = 220.8 mm is wider than the 210 mm of A4, though the height of 290.8 mm would
    // still fit, so the width alone forces A3.
    QTest::newRow("A4 too narrow gives A3") << 170.0 << 240.0 << 25.4 << QPageSize(QPageSize::A3).name() << QSizeF(297, 420) << true;
    // The paper is never turned: 800 mm must fit the short side, which takes the 841 mm of A0
    // although the drawing is only 100 mm high.
    QTest::newRow("landscape drawing stays portrait") << 800.0 << 100.0 << 0.0 << QPageSize(QPageSize::A0).name() << QSizeF(841, 1189) << true;
    // 1050.8 mm exceeds the width of A0, so the search goes on to sizes larger than A0, with their
    // own names.
    QTest::newRow("2A0") << 1000.0 << 1500.0 << 25.4 << "2A0" << QSizeF(1189, 1682) << true;
    QTest::newRow("16A0") << 3000.0 << 4000.0 << 25.4 << "16A0" << QSizeF(3364, 4756) << true;
    // 5050.8 mm is wider than the largest size. That size is still returned, with false beside it,
    // so callers must look at the flag before relying on the paper.
    QTest::newRow("nothing fits") << 5000.0 << 100.0 << 25.4 << "16A0" << QSizeF(3364, 4756) << false;
}


void TestTarnelUtils::paperSizes()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, margin);
    QFETCH(QString, name);
    QFETCH(QSizeF, size);
    QFETCH(bool, fits);

    const auto result = TarnelUtils::findBestPaperSizeInPortraitMode(width, height, margin);
    QCOMPARE(result.first.name(), name);
    QCOMPARE(result.first.size(QPageSize::Millimeter), size);
    QCOMPARE(result.second, fits);
}


// The image and font tests need the application object that this macro creates before it runs the
// slots.
QTEST_MAIN(TestTarnelUtils)
#include "tst_tarnelutils.moc"
