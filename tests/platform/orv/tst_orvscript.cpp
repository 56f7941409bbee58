// How the script runner reads a verification script: each line a statement of
// one of the forms the editor writes and shows, or a syntax error naming it.
#include <QtTest>

#include "orvscript.h"

using orvscript::Literal;
using orvscript::Statement;

Q_DECLARE_METATYPE(Statement::Kind)

class TestOrvScript : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statements_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<Statement::Kind>("kind");
        QTest::addColumn<QString>("agent");
        QTest::addColumn<QString>("name");
        // Values as "<kind letter>:<text>" (I, D, B, S, W), joined by "|".
        QTest::addColumn<QString>("values");

        using K = Statement::Kind;
        QTest::newRow("set integer") << "pump.speed = 12" << K::SetInput << "pump" << "speed" << "I:12";
        QTest::newRow("set negative decimal") << "  pump.level=-1.5e3 " << K::SetInput << "pump" << "level" << "D:-1.5e3";
        QTest::newRow("set bool") << "pump.on = true" << K::SetInput << "pump" << "on" << "B:true";
        QTest::newRow("set escaped string")
            << "pump.mode = \"a \\\"b\\\" C:\\\\tmp\"" << K::SetInput << "pump" << "mode" << "S:a \"b\" C:\\tmp";
        QTest::newRow("set string with escaped controls")
            << "pump.mode = \"a\\u0009b\\u001F\\u2028\"" << K::SetInput << "pump" << "mode"
            << QStringLiteral("S:a\tb\x1f") + QChar(0x2028);
        QTest::newRow("set data") << "my-agent.blob_1 = 0aff" << K::SetInput << "my-agent" << "blob_1" << "W:0aff";
        QTest::newRow("assert ==") << "assert pump.speed == 12" << K::AssertOutput << "pump" << "speed" << "I:12";
        QTest::newRow("assert >=") << "assert pump.speed >= 1.5" << K::AssertOutput << "pump" << "speed" << "D:1.5";
        QTest::newRow("call") << "pump.reset (3, \"x, y\", false)" << K::CallService << "pump" << "reset"
                              << "I:3|S:x, y|B:false";
        QTest::newRow("call without arguments") << "pump.reset()" << K::CallService << "pump" << "reset" << "";
        QTest::newRow("reply") << "assert done from pump with count = 3 and note = \"ok\"" << K::AssertReply
                               << "pump" << "done" << "I:3|S:ok";
        QTest::newRow("sleep") << "sleep 800" << K::Sleep << "" << "" << "";
        QTest::newRow("manual entry") << "// -> \"look at the gauge\"" << K::ManualEntry << "" << "" << "";
        QTest::newRow("an agent named sleep") << "sleep.x = 1" << K::SetInput << "sleep" << "x" << "I:1";
        QTest::newRow("an agent named assert") << "assert.x = 1" << K::SetInput << "assert" << "x" << "I:1";
    }

    void statements()
    {
        QFETCH(QString, line);
        QFETCH(Statement::Kind, kind);
        QFETCH(QString, agent);
        QFETCH(QString, name);
        QFETCH(QString, values);
        const orvscript::Script script = orvscript::parse(line);
        QVERIFY2(script.errors.isEmpty(), qPrintable(script.errors.value(0).reason));
        QCOMPARE(script.statements.size(), 1);
        const Statement& statement = script.statements.first();
        QCOMPARE(statement.kind, kind);
        QCOMPARE(statement.line, 1);
        QCOMPARE(statement.agent, agent);
        QCOMPARE(statement.name, name);
        QStringList written;
        for (const Literal& value : statement.values) {
            const char* letters = "IDBSW";
            written << QString(QLatin1Char(letters[int(value.kind)])) + QLatin1Char(':') + value.text;
        }
        QCOMPARE(written.join(QLatin1Char('|')), values);
    }

    void detailsOfStatements()
    {
        const orvscript::Script script = orvscript::parse(QStringLiteral(
            "// a comment\n\n\"REQ-12 | speed\" {\r\n  assert pump.speed != 3\n  sleep 250\n}\n"
            "// -> \"say \\\"hi\\\"\"\nassert done from pump with count = 4\n"));
        QVERIFY(script.errors.isEmpty());
        QCOMPARE(script.statements.size(), 6);
        QCOMPARE(script.statements.at(0).kind, Statement::Kind::BlockBegin);
        QCOMPARE(script.statements.at(0).text, QStringLiteral("REQ-12 | speed"));
        QCOMPARE(script.statements.at(0).line, 3);
        QCOMPARE(script.statements.at(1).op, Statement::Operator::NotEqual);
        QCOMPARE(script.statements.at(2).milliseconds, 250);
        QCOMPARE(script.statements.at(3).kind, Statement::Kind::BlockEnd);
        QCOMPARE(script.statements.at(4).text, QStringLiteral("say \"hi\""));
        QCOMPARE(script.statements.at(5).argumentNames, QStringList{QStringLiteral("count")});
        QCOMPARE(script.statements.at(5).line, 8);
    }

    void syntaxErrors_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("reason");

        QTest::newRow("other assignment") << "pump.speed := 3" << 1 << "unknown statement";
        QTest::newRow("comparison for a set") << "pump.speed == 3" << 1 << "unknown statement";
        QTest::newRow("no input") << "pump = 3" << 1 << "unknown statement";
        QTest::newRow("two statements on a line") << "pump.a = 1; pump.b = 2" << 1 << "is not a value";
        QTest::newRow("open string") << "pump.mode = \"abc" << 1 << "not closed";
        QTest::newRow("unknown escape") << "pump.mode = \"a\\nb\"" << 1 << "unknown escape";
        QTest::newRow("short \\u escape") << "pump.mode = \"a\\u09\"" << 1 << "four hexadecimal digits";
        QTest::newRow("\\u escape at the end") << "pump.mode = \"a\\u00" << 1 << "four hexadecimal digits";
        QTest::newRow("\\u escape of no digits") << "pump.mode = \"\\u12g4\"" << 1 << "four hexadecimal digits";
        QTest::newRow("value missing") << "assert pump.speed ==" << 1 << "a value is expected";
        QTest::newRow("operator missing") << "assert pump.speed 3" << 1 << "a comparison";
        QTest::newRow("reply without with") << "assert done from pump count = 3" << 1 << "is expected";
        QTest::newRow("call not closed") << "pump.reset (3" << 1 << "ends with )";
        QTest::newRow("negative sleep") << "sleep -5" << 1 << "milliseconds";
        QTest::newRow("nested block") << "\"a\" {\n\"b\" {\n}" << 2 << "do not nest";
        QTest::newRow("block left open") << "\n\"a\" {\nsleep 1" << 2 << "not closed";
        QTest::newRow("closing nothing") << "sleep 1\n}" << 2 << "no block to close";
        QTest::newRow("text after a block name") << "\"a\" { sleep 1" << 1 << "followed by { alone";
    }

    void syntaxErrors()
    {
        QFETCH(QString, script);
        QFETCH(int, line);
        QFETCH(QString, reason);
        const orvscript::Script parsed = orvscript::parse(script);
        QCOMPARE(parsed.errors.size(), 1);
        QCOMPARE(parsed.errors.first().line, line);
        QVERIFY2(parsed.errors.first().reason.contains(reason), qPrintable(parsed.errors.first().reason));
        QCOMPARE(parsed.errors.first().text, script.split(QLatin1Char('\n')).at(line - 1));
        for (const Statement& statement : parsed.statements)
            QVERIFY(statement.line != line || statement.kind == Statement::Kind::BlockBegin);
    }

    void names()
    {
        QVERIFY(orvscript::isName(QStringLiteral("pump_2-b")));
        QVERIFY(!orvscript::isName(QString()));
        QVERIFY(!orvscript::isName(QStringLiteral("a = 1; b")));
        QVERIFY(!orvscript::isName(QStringLiteral("é")));
    }
};

QTEST_GUILESS_MAIN(TestOrvScript)
#include "tst_orvscript.moc"
