// The database layer of the agent against a real MariaDB server, and
// against SQLite for a data source without the MySQL dialect.
#include "databaseservices.h"
#include "tablecursor.h"
#include "testdatabaseserver.h"

#include <QElapsedTimer>
#include <QTest>

using namespace orvdb;

namespace {

// Returns new settings on each call, so a test can change its copy, as openFailures() does with
// the database name.
ConnectionSettings mariaDb()
{
    return {TestDatabaseServer::MariaDbSource, TestDatabaseServer::DatabaseName, "root", ""};
}

// Names no database: selecting one fails on this source, as sqliteWithoutMySqlDialect() shows.
ConnectionSettings sqlite()
{
    return {TestDatabaseServer::SqliteSource, "", "", ""};
}

// Makes texts of the tested code comparable with QString values. The bytes are decoded as UTF-8.
QString q(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

// The slots share one server and one open connection and run in the order they are declared, so a
// table made in one slot is still there in the next. Many of them count on the table "product"
// having exactly its two first rows; a slot that adds rows has to delete them again.
// m_server.sql() reaches the server without the services under test. It prepares data and confirms
// results independently, and a null string from it means that the statements failed.
class TestOrvDbDatabase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void openFailures();
    void createTableAndColumns();
    void createTableRefusesStatementText();
    void namesAreNeverStatementText();
    void deleteTable();
    void sendQuery();
    void textsAreWholeAndUtf8();

    void tableColumnsAndInputs();
    void navigation();
    void navigationWithoutRows();
    void condition();
    void namedQueries();
    void failedRefreshKeepsRows();
    void sharedConnection();

    void sqliteWithoutMySqlDialect();
    // Last: it stops and restarts the server.
    void reconnectAfterServerRestart();

private:
    // Declared before m_db, so it is destroyed after it: the connection goes first, then the
    // server.
    TestDatabaseServer m_server;
    DatabaseServices m_db;
};

// If a check fails here, Qt Test skips the other test slots, since none of them could work without
// the server.
void TestOrvDbDatabase::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
    QCOMPARE(m_db.open(mariaDb()), DatabaseServices::OpenResult::Opened);
    // Statements that print nothing still give a string that is not null, so isNull() separates
    // success without output from failure.
    QVERIFY(!m_server.sql("CREATE TABLE product (id INT PRIMARY KEY, label VARCHAR(20), "
                          "price DECIMAL(8,2));"
                          "INSERT INTO product VALUES (1, 'pen', 1.50), (2, 'ink', 12.00);")
                 .isNull());
}

void TestOrvDbDatabase::cleanupTestCase()
{
    // The connection is closed while the server is still there to answer.
    m_db.close();
    m_server.stop();
}

// Separates two failures: no connection at all, and a connection whose database could not be
// selected.
void TestOrvDbDatabase::openFailures()
{
    DatabaseServices unknownSource;
    QCOMPARE(unknownSource.open({"NoSuchSource", "", "", ""}), DatabaseServices::OpenResult::Failed);
    QVERIFY(!unknownSource.isOpen());
    // A service on a failed connection answers instead of crashing.
    QCOMPARE(unknownSource.listTables().status, -1);

    DatabaseServices unknownDatabase;
    ConnectionSettings settings = mariaDb();
    settings.databaseName = "no_such_db";
    QCOMPARE(unknownDatabase.open(settings), DatabaseServices::OpenResult::DatabaseNotUsed);
    // The connection stays open in this case; only the choice of the database failed.
    QVERIFY(unknownDatabase.isOpen());
}

void TestOrvDbDatabase::createTableAndColumns()
{
    // Three names meet two types: a gets INT, b gets TEXT, and c is left out for want of a type.
    // The last argument names the primary key.
    const ServiceReply reply = m_db.createTable("t", "a/b/c", "INT/TEXT", "a");
    QCOMPARE(reply.status, 0);
    QCOMPARE(q(reply.details), QString("Table created successfully"));
    // Names and types pair up to the shorter list.
    QCOMPARE(m_server.sql("SELECT column_name, column_key FROM information_schema.columns "
                          "WHERE table_schema = 'mydbtest' AND table_name = 't' ORDER BY ordinal_position"),
             QString("a\tPRI\nb\t\n"));

    // Creating it again is not an error.
    QCOMPARE(m_db.createTable("t", "a/b/c", "INT/TEXT", "a").status, 0);

    // The result has one name per line with a line end after the last one too, hence "a\nb\n".
    const ServiceReply columns = m_db.listColumns("t");
    QCOMPARE(columns.status, 0);
    QCOMPARE(q(columns.details), QString("Columns successfully listed"));
    QCOMPARE(q(columns.result), QString("a\nb\n"));

    const ServiceReply tables = m_db.listTables();
    QCOMPARE(tables.status, 0);
    QCOMPARE(q(tables.details), QString("Tables successfully listed"));
    // Other slots add tables of their own, so the list is searched for "t" and not compared as a
    // whole.
    QVERIFY(q(tables.result).split('\n').contains("t"));
    QVERIFY(q(tables.result).endsWith('\n'));

    // The error text quotes the statement that was sent, which also shows the table name in
    // backticks.
    const ServiceReply missing = m_db.listColumns("nope");
    QCOMPARE(missing.status, -1);
    QVERIFY(q(missing.details).startsWith("Error Executing Query 'SHOW COLUMNS FROM `nope`' "));
}

void TestOrvDbDatabase::createTableRefusesStatementText()
{
    // The second type would close the column list and drop "product". The whole request has to be
    // refused for it, although the first type is fine.
    const ServiceReply reply = m_db.createTable("evil", "a/b", "INT/INT) ; DROP TABLE product; --", "");
    QCOMPARE(reply.status, -1);
    QVERIFY(!reply.details.empty());
    // No table may exist afterwards, not even one with just the valid column.
    QCOMPARE(m_server.sql("SHOW TABLES LIKE 'evil'"), QString());
    QCOMPARE(m_server.sql("SHOW TABLES LIKE 'product'"), QString("product\n"));
}

void TestOrvDbDatabase::namesAreNeverStatementText()
{
    // Quotes, blanks and a would-be statement in names stay names.
    const std::string table = "odd `name`; DROP TABLE product; --";
    // The backticks inside these names would end a quoted name early if they were not escaped, and
    // the rest of the table name would then be read as SQL.
    const ServiceReply reply = m_db.createTable(table, "first col/it's`x", "INT/VARCHAR(5)", "first col");
    QCOMPARE(reply.status, 0);
    QCOMPARE(m_server.sql("SHOW TABLES LIKE 'product'"), QString("product\n"));
    QCOMPARE(q(m_db.listColumns(table).result), QString("first col\nit's`x\n"));

    // The cursor builds statements of its own, so the same name has to pass through its quoting as
    // well.
    TableCursor cursor(table, std::nullopt);
    cursor.open(mariaDb());
    QCOMPARE(cursor.columns().size(), size_t(2));
    QCOMPARE(q(cursor.columns()[1].name), QString("it's`x"));

    // A drop is the riskiest use of such a name, which is why "product" is looked for once more
    // afterwards.
    QCOMPARE(m_db.deleteTable(table).status, 0);
    QCOMPARE(m_server.sql("SHOW TABLES LIKE 'product'"), QString("product\n"));
}

void TestOrvDbDatabase::deleteTable()
{
    // An empty key name is accepted and the table is created without that choice.
    QCOMPARE(m_db.createTable("gone", "x", "INT", "").status, 0);
    const ServiceReply reply = m_db.deleteTable("gone");
    QCOMPARE(reply.status, 0);
    QCOMPARE(q(reply.details), QString("Table deleted successfully"));
    QCOMPARE(m_server.sql("SHOW TABLES LIKE 'gone'"), QString());

    // Dropping a table that is not there is an error, unlike creating one that already exists.
    const ServiceReply again = m_db.deleteTable("gone");
    QCOMPARE(again.status, -1);
    // The data source's own message is quoted.
    QVERIFY2(q(again.details).startsWith("Error Executing Query 'DROP TABLE `gone`' "), again.details.c_str());
    QVERIFY2(q(again.details).contains("gone"), again.details.c_str());
    // 1051 is the server's own code for an unknown table; it closes the message in parentheses.
    QVERIFY2(q(again.details).endsWith("(1051)"), again.details.c_str());
}

void TestOrvDbDatabase::sendQuery()
{
    // The number is the count of columns to return: three are selected, two asked for, so the row
    // reads "1/2".
    ServiceReply reply = m_db.sendQuery("SELECT 1,2,3", 2);
    QCOMPARE(reply.status, 0);
    QCOMPARE(q(reply.details), QString("Query successfully sent"));
    QCOMPARE(q(reply.result), QString("1/2\n"));

    // Asking for ten columns of a result that has two is harmless: each line simply ends after the
    // second.
    reply = m_db.sendQuery("SELECT id, label FROM product ORDER BY id", 10);
    QCOMPARE(q(reply.result), QString("1/pen\n2/ink\n"));

    // No result set: success with an empty result.
    reply = m_db.sendQuery("UPDATE product SET label = label WHERE id = 99", 1);
    QCOMPARE(reply.status, 0);
    QCOMPARE(q(reply.result), QString());

    reply = m_db.sendQuery("SELEC 1", 1);
    QCOMPARE(reply.status, -1);
    QVERIFY(q(reply.details).startsWith("Error Executing Query 'SELEC 1' "));

    // NULL becomes an empty field and its slash stays, so the position of the later values is
    // kept.
    reply = m_db.sendQuery("SELECT NULL, 'x'", 2);
    QCOMPARE(q(reply.result), QString("/x\n"));
}

void TestOrvDbDatabase::textsAreWholeAndUtf8()
{
    // Long enough that a fetch into one small fixed buffer would cut it short.
    const QString long5000(5000, QChar('x'));
    QVERIFY(!m_server.sql("CREATE TABLE texts (id INT PRIMARY KEY, body TEXT) CHARACTER SET utf8mb4;"
                          "INSERT INTO texts VALUES (1, '" + long5000 + "'), (2, 'Grüße €');")
                 .isNull());
    const ServiceReply reply = m_db.sendQuery("SELECT body FROM texts ORDER BY id", 1);
    QCOMPARE(reply.status, 0);
    QCOMPARE(QString::fromUtf8(reply.result.c_str()), long5000 + "\nGrüße €\n");

    // Bounded columns are fetched in blocks of rows: many rows, values at
    // their full declared width in multi-byte characters, NULLs, and a
    // long text beside them, all whole and in order.
    QVERIFY(!m_server.sql("CREATE TABLE many (id INT PRIMARY KEY, name VARCHAR(8), price DECIMAL(6,2), "
                          "note TEXT) CHARACTER SET utf8mb4;"
                          "INSERT INTO many SELECT seq, IF(seq % 7 = 0, NULL, REPEAT('\xc3\xa9', 8)), "
                          "seq / 4, IF(seq = 2000, REPEAT('y', 6000), 'n') FROM seq_1_to_2500;")
                 .isNull());
    ServiceReply many = m_db.sendQuery("SELECT id, name, price FROM many ORDER BY id", 3);
    QCOMPARE(many.status, 0);
    QStringList lines = QString::fromUtf8(many.result.c_str()).split('\n');
    // 2500 rows, plus the empty piece that split() leaves after the last line end.
    QCOMPARE(lines.size(), 2501);
    // Eight two-byte characters fill the VARCHAR(8): 16 bytes, so a buffer sized by characters
    // would be too small. The price is 1 / 4.
    QCOMPARE(lines.at(0), QString::fromUtf8("1/\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9/0.25"));
    // Row 7 is the first one whose number divides by seven, so its name is NULL and nothing stands
    // between the slashes; 7 / 4 gives 1.75.
    QCOMPARE(lines.at(6), QString("7//1.75"));
    QCOMPARE(lines.at(2499), QString::fromUtf8("2500/\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9/625.00"));
    // Picks the row with the 6000 characters and its two neighbours, whose short notes must not be
    // affected by the long one.
    many = m_db.sendQuery("SELECT id, note FROM many WHERE id >= 1999 ORDER BY id LIMIT 3", 2);
    QCOMPARE(q(many.result), "1999/n\n2000/" + QString(6000, QChar('y')) + "\n2001/n\n");

    // Long values are whole whatever the column order: values longer than
    // the room they are fetched into, multi-byte characters across its end,
    // NULL and empty ones.
    QVERIFY(!m_server.sql("CREATE TABLE longs (id INT PRIMARY KEY, body MEDIUMTEXT, tag VARCHAR(4)) "
                          "CHARACTER SET utf8mb4;"
                          "INSERT INTO longs VALUES (1, CONCAT(REPEAT('a', 65535), '\xc3\xa9', REPEAT('b', 200000)), 't1'),"
                          " (2, NULL, 't2'), (3, '', NULL), (4, REPEAT('\xe2\x82\xac', 70000), 't4'),"
                          " (5, CONCAT(REPEAT('c', 1022), '\xc3\xa9z'), 't5'),"
                          // Around the room a long column is bound with: the
                          // whole value, one byte more, a character across it.
                          " (6, REPEAT('e', 4095), 't6'), (7, REPEAT('f', 4096), 't7'),"
                          " (8, CONCAT(REPEAT('d', 4094), '\xc3\xa9z'), 't8');")
                 .isNull());
    // The two bytes of the é are bytes 65536 and 65537 of the value, so a cut after 65536 bytes
    // would split the character.
    const QString first = QString(65535, QChar('a')) + QChar(0xe9) + QString(200000, QChar('b'));
    // Three bytes for each sign make 210000 bytes, a length that many equal-sized pieces would cut
    // in the middle of a character.
    const QString euros(70000, QChar(0x20ac));
    // The é takes bytes 1023 and 1024 of a value of 1025 bytes.
    const QString acrossFirstRead = QString(1022, QChar('c')) + QChar(0xe9) + QChar('z');
    // Values of 4095, 4096 and 4097 bytes. In the last one the é takes bytes 4095 and 4096, so it
    // lies across the end of the first 4095.
    const QString aroundBound[] = {QString(4095, QChar('e')), QString(4096, QChar('f')),
                                   QString(4094, QChar('d')) + QChar(0xe9) + QChar('z')};
    // The same values are read with the long column in the middle, in front of the others, and
    // twice in one row, because a long value must not disturb the columns that follow it.
    for (const auto &[query, expected] :
         {std::pair<const char *, QString>{"SELECT id, body, tag FROM longs ORDER BY id",
                                           "1/" + first + "/t1\n2//t2\n3//\n4/" + euros + "/t4\n5/"
                                               + acrossFirstRead + "/t5\n6/" + aroundBound[0] + "/t6\n7/"
                                               + aroundBound[1] + "/t7\n8/" + aroundBound[2] + "/t8\n"},
          {"SELECT body, id, tag FROM longs ORDER BY id",
           first + "/1/t1\n/2/t2\n/3/\n" + euros + "/4/t4\n" + acrossFirstRead + "/5/t5\n" + aroundBound[0]
               + "/6/t6\n" + aroundBound[1] + "/7/t7\n" + aroundBound[2] + "/8/t8\n"},
          {"SELECT tag, body, body FROM longs WHERE id IN (2, 4) ORDER BY id",
           "t2//\nt4/" + euros + "/" + euros + "\n"}}) {
        ServiceReply longs = m_db.sendQuery(query, 3);
        QCOMPARE(longs.status, 0);
        // Compares with == and prints the query on failure, since the values are far too long to
        // be of use in a message.
        QVERIFY2(QString::fromUtf8(longs.result.c_str()) == expected, query);
        // Each reply's buffer given back, as the agent does once it is sent:
        // the next reply is built in it, the last one much shorter.
        m_db.keepReplyBuffer(std::move(longs.result));
    }
    // Runs after large buffers were handed back: this short reply must show nothing left over from
    // them.
    QCOMPARE(q(m_db.sendQuery("SELECT 1,2,3", 2).result), QString("1/2\n"));

    // And back: a UTF-8 value sent in a statement is stored as written.
    QCOMPARE(m_db.sendQuery("INSERT INTO texts VALUES (3, 'Ωmega')", 0).status, 0);
    // Read through the server's side and not through m_db, so a wrong conversion that cancels
    // itself out on the way back would still be noticed.
    QCOMPARE(m_server.sql("SELECT body FROM texts WHERE id = 3"), QString("Ωmega\n"));
}

void TestOrvDbDatabase::tableColumnsAndInputs()
{
    // One column for each type whose mapping is easily mistaken.
    QVERIFY(!m_server.sql("CREATE TABLE kinds (k TINYINT(1) PRIMARY KEY, f BIT(1), b BLOB, d DOUBLE)").isNull());
    TableCursor product("product", std::nullopt);
    QVERIFY(product.open(mariaDb()));
    const auto &columns = product.columns();
    QCOMPARE(columns.size(), size_t(3));
    struct Expected { const char *name; ValueType type; bool input; };
    // The primary key "id" is the column without an input; the two others have one.
    const Expected expected[] = {{"id", ValueInteger, false}, {"label", ValueString, true},
                                 {"price", ValueDouble, true}};
    for (size_t i = 0; i < 3; ++i) {
        QCOMPARE(q(columns[i].name), QString(expected[i].name));
        QCOMPARE(columns[i].type, expected[i].type);
        QCOMPARE(columns[i].hasInput, expected[i].input);
    }
    // open() has already loaded the rows; no refresh() was called.
    QCOMPARE(product.rowCount(), 2);

    TableCursor kinds("kinds", std::nullopt);
    QVERIFY(kinds.open(mariaDb()));
    QCOMPARE(kinds.columns().size(), size_t(4));
    // TINYINT(1) is often used for truth values but counts as an integer here.
    QCOMPARE(kinds.columns()[0].type, ValueInteger);
    // The server describes the column as bit(1), and with a width it is treated as text.
    QCOMPARE(kinds.columns()[1].type, ValueString);
    QCOMPARE(kinds.columns()[2].type, ValueData);
    QCOMPARE(kinds.columns()[3].type, ValueDouble);
}

// Walks the rows in both directions and past both ends. Two answers must be kept apart: no value
// means that there was no current row to move from, the text "NULL" means that the move left the
// rows.
void TestOrvDbDatabase::navigation()
{
    TableCursor product("product", std::nullopt);
    QVERIFY(product.open(mariaDb()));
    // Loading the rows does not select one; -1 stands for no current row.
    QCOMPARE(product.position(), -1);
    // Without a current row, next and previous do nothing.
    QVERIFY(!product.next().has_value());
    QVERIFY(!product.previous().has_value());

    QCOMPARE(q(*product.first()), QString("id : 1 | label : pen | price : 1.50"));
    // The bare values of the current row, in column order and without the names.
    QCOMPARE(product.currentValues(), (std::vector<std::string>{"1", "pen", "1.50"}));
    QCOMPARE(q(*product.next()), QString("id : 2 | label : ink | price : 12.00"));
    // One step past the last row clears the position, so the next call to next() would again
    // return no value.
    QCOMPARE(q(*product.next()), QString("NULL"));
    QCOMPARE(product.position(), -1);
    QVERIFY(product.currentValues().empty());

    // last() works from no position at all, as first() does.
    QCOMPARE(q(*product.last()), QString("id : 2 | label : ink | price : 12.00"));
    QCOMPARE(q(*product.previous()), QString("id : 1 | label : pen | price : 1.50"));
    QCOMPARE(q(*product.previous()), QString("NULL"));

    // A refresh sees new rows and forgets the position.
    QVERIFY(!m_server.sql("INSERT INTO product VALUES (3, 'cap', 0.99)").isNull());
    // Selects a row first, because otherwise the position would be -1 already and the reset could
    // not be seen.
    product.first();
    QVERIFY(product.refresh());
    QCOMPARE(product.position(), -1);
    QCOMPARE(product.rowCount(), 3);
    QCOMPARE(q(product.rowsList()), QString("id : 1 | label : pen | price : 1.50\n"
                                            "id : 2 | label : ink | price : 12.00\n"
                                            "id : 3 | label : cap | price : 0.99\n"));
    // Puts "product" back to two rows, which later slots count on.
    QVERIFY(!m_server.sql("DELETE FROM product WHERE id = 3").isNull());
}

void TestOrvDbDatabase::navigationWithoutRows()
{
    QVERIFY(!m_server.sql("CREATE TABLE empty_one (x INT)").isNull());
    TableCursor cursor("empty_one", std::nullopt);
    QVERIFY(cursor.open(mariaDb()));
    // first() and last() answer with the text "NULL" when there is nothing to go to, so their
    // result can be dereferenced even for an empty table.
    QCOMPARE(q(*cursor.first()), QString("NULL"));
    QCOMPARE(q(*cursor.last()), QString("NULL"));
    QCOMPARE(cursor.position(), -1);
    QVERIFY(!cursor.next().has_value());
}

void TestOrvDbDatabase::condition()
{
    QVERIFY(!m_server.sql("CREATE TABLE nums (n INT PRIMARY KEY, w VARCHAR(10));"
                          "INSERT INTO nums VALUES (1,'one'),(2,'two'),(3,'three'),(4,'four')")
                 .isNull());
    TableCursor cursor("nums", std::nullopt);
    QVERIFY(cursor.open(mariaDb()));
    // The condition is placed behind WHERE as it is, which lets it carry an ORDER BY too.
    const auto result = cursor.applyCondition("n < 4 ORDER BY n");
    QVERIFY(result.ok);
    QCOMPARE(result.lines.size(), size_t(3));
    QCOMPARE(q(result.lines[1]), QString("n:2 | w:two\n"));
    // The same rows in one text: the lines joined as they are, each with its own line end.
    QCOMPARE(q(result.allAtOnce), QString("n:1 | w:one\nn:2 | w:two\nn:3 | w:three\n"));

    // Finding no row is a success with no lines; the wrong column name below is what makes ok
    // false.
    const auto none = cursor.applyCondition("n > 100");
    QVERIFY(none.ok);
    QVERIFY(none.lines.empty());
    QCOMPARE(q(none.allAtOnce), QString());

    QVERIFY(!cursor.applyCondition("no_such_column = 1").ok);
}

void TestOrvDbDatabase::namedQueries()
{
    // Only the pen at 1.50 costs less than 5; the ink costs 12.00.
    TableCursor listed("cheap", std::string("SELECT id,label FROM product WHERE price < 5"));
    QVERIFY(listed.open(mariaDb()));
    QVERIFY(listed.isQuery());
    QCOMPARE(listed.columns().size(), size_t(2));
    for (const ColumnInfo &column : listed.columns()) {
        // Columns listed by name in a query are plain text, even "id", which is an INT in the
        // table.
        QCOMPARE(column.type, ValueString);
        QVERIFY(!column.hasInput);
    }
    QCOMPARE(q(*listed.first()), QString("id : 1 | label : pen"));

    TableCursor star("all_products", std::string("SELECT * FROM product"));
    QVERIFY(star.open(mariaDb()));
    QCOMPARE(star.columns().size(), size_t(3));
    // With a star the column types are taken from the table behind from, so "id" and "price" keep
    // their types.
    QCOMPARE(star.columns()[0].type, ValueInteger);
    QCOMPARE(star.columns()[2].type, ValueDouble);
    // Rows of a query offer no inputs, although "label" and "price" have one when the table itself
    // is opened.
    for (const ColumnInfo &column : star.columns())
        QVERIFY(!column.hasInput);

    // The condition filters the query's own rows, not a table named "all_products".
    QCOMPARE(q(star.conditionStatement("id = 2")),
             QString("SELECT * FROM (SELECT * FROM product) AS q WHERE id = 2"));
    const auto result = star.applyCondition("id = 2");
    QVERIFY(result.ok);
    QCOMPARE(q(result.allAtOnce), QString("id:2 | label:ink | price:12.00\n"));
    // The ink is in "product" but not among the rows of this query, so nothing is found. A
    // condition applied to the table itself would have returned it.
    const auto filtered = listed.applyCondition("label = 'ink'");
    QVERIFY(filtered.ok);
    QVERIFY(filtered.lines.empty());
}

// A refresh that fails leaves the rows of the last good one and says why;
// the next good refresh clears the error.
void TestOrvDbDatabase::failedRefreshKeepsRows()
{
    QVERIFY(!m_server.sql("CREATE TABLE fragile (n INT PRIMARY KEY); INSERT INTO fragile VALUES (1), (2)").isNull());
    TableCursor cursor("fragile", std::nullopt);
    QVERIFY(cursor.open(mariaDb()));
    QCOMPARE(cursor.rowCount(), 2);
    QVERIFY(cursor.refreshError().empty());
    // Makes the first row current before the table is lost, so that the position can be followed
    // through the failed refresh.
    QCOMPARE(q(*cursor.first()), QString("n : 1"));

    QVERIFY(!m_server.sql("DROP TABLE fragile").isNull());
    QVERIFY(!cursor.refresh());
    QCOMPARE(cursor.rowCount(), 2);
    QCOMPARE(q(cursor.rowsList()), QString("n : 1\nn : 2\n"));
    // The position was kept along with the rows: the step leads from the first row to the second.
    QCOMPARE(q(*cursor.next()), QString("n : 2"));
    QVERIFY2(q(cursor.refreshError()).startsWith("Error Executing Query 'SELECT * FROM `fragile`' "),
             cursor.refreshError().c_str());
    // The server's own reason is part of the message, behind the quoted statement.
    QVERIFY(q(cursor.refreshError()).contains("fragile' doesn't exist"));

    // Filled with another value, so that rows replaced can be told from rows appended or kept.
    QVERIFY(!m_server.sql("CREATE TABLE fragile (n INT PRIMARY KEY); INSERT INTO fragile VALUES (7)").isNull());
    QVERIFY(cursor.refresh());
    QVERIFY(cursor.refreshError().empty());
    QCOMPARE(q(cursor.rowsList()), QString("n : 7\n"));
    // The good refresh clears the position, which the failed one had left alone.
    QCOMPARE(cursor.position(), -1);
}

// Sub-agents handed one connection use it in turn, each with its own
// statements.
void TestOrvDbDatabase::sharedConnection()
{
    TableCursor first("product", std::nullopt);
    QVERIFY(first.open(mariaDb()));
    TableCursor second("cheap", std::string("SELECT id,label FROM product WHERE price < 5"));
    // Given a connection, open() uses it and makes no new one; the next line compares the two.
    QVERIFY(second.open(mariaDb(), first.connection()));
    QCOMPARE(second.connection(), first.connection());
    QCOMPARE(first.rowCount(), 2);
    QCOMPARE(q(second.rowsList()), QString("id : 1 | label : pen\n"));
    // The cursors now take turns. A result left open by one could block the other's statement on
    // the same connection.
    QVERIFY(first.refresh());
    QVERIFY(second.applyCondition("id = 1").ok);
    // The second cursor's condition must leave the rows of the first as they were.
    QCOMPARE(first.rowCount(), 2);
}

// After the server went away and came back, services and cursors work
// again: the first statement that meets the dead connection reconnects,
// selects the database again and runs once more.
void TestOrvDbDatabase::reconnectAfterServerRestart()
{
    // This cursor has a connection of its own, so the restart breaks two: this one and the one in
    // m_db. Each has to recover by itself.
    TableCursor cursor("product", std::nullopt);
    QVERIFY(cursor.open(mariaDb()));
    QCOMPARE(cursor.rowCount(), 2);

    QVERIFY2(m_server.restart(), qPrintable(m_server.errorString()));
    // Nothing is opened again by hand here; the call has to notice the dead connection and repair
    // it.
    const ServiceReply tables = m_db.listTables();
    QCOMPARE(tables.status, 0);
    QVERIFY(q(tables.result).split('\n').contains("product"));
    // Goes through the cursor's own connection, which the call on m_db did not repair.
    QVERIFY(cursor.refresh());
    QCOMPARE(cursor.rowCount(), 2);
    // The database chosen at the start is the current one again.
    const ServiceReply current = m_db.sendQuery("SELECT DATABASE()", 1);
    // A new session starts with no current database, and DATABASE() would then return NULL, an
    // empty line.
    QCOMPARE(q(current.result), QString("mydbtest\n"));

    // While the server is down every call answers with the error, after a
    // bounded number of tries; the rows of the last refresh stay.
    m_server.stop();
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(m_db.listTables().status, -1);
    QVERIFY(!cursor.refresh());
    // The limit covers both failed calls together, in milliseconds.
    QVERIFY(timer.elapsed() < 20000);
    QCOMPARE(cursor.rowCount(), 2);
    QVERIFY(!cursor.refreshError().empty());

    // restart() also starts a server that was stopped before.
    QVERIFY2(m_server.restart(), qPrintable(m_server.errorString()));
    // The failed tries while the server was down must not leave the connection in a state it
    // cannot recover from.
    QCOMPARE(m_db.listTables().status, 0);
    QVERIFY(cursor.refresh());
    QVERIFY(cursor.refreshError().empty());
}

void TestOrvDbDatabase::sqliteWithoutMySqlDialect()
{
    DatabaseServices lite;
    QCOMPARE(lite.open(sqlite()), DatabaseServices::OpenResult::Opened);

    // Selecting a database takes a statement that SQLite does not have, so even its own name
    // "main" cannot be selected, and the connection reports DatabaseNotUsed.
    ConnectionSettings withDatabase = sqlite();
    withDatabase.databaseName = "main";
    DatabaseServices liteUse;
    QCOMPARE(liteUse.open(withDatabase), DatabaseServices::OpenResult::DatabaseNotUsed);

    // Creating tables and sending queries use SQL that both servers understand, so they work here
    // as well.
    QCOMPARE(lite.createTable("t", "a/b", "INTEGER/TEXT", "a").status, 0);
    QCOMPARE(q(lite.sendQuery("INSERT INTO t VALUES (1, 'x')", 0).details), QString("Query successfully sent"));
    QCOMPARE(q(lite.sendQuery("SELECT a, b FROM t", 2).result), QString("1/x\n"));

    // SHOW TABLES is not known to SQLite; its refusal comes back as an ordinary error reply.
    const ServiceReply tables = lite.listTables();
    QCOMPARE(tables.status, -1);
    QVERIFY2(q(tables.details).startsWith("Error Executing Query 'SHOW TABLES' "), tables.details.c_str());
    QCOMPARE(lite.listColumns("t").status, -1);
    // Here the answer is an empty list and not a missing value, although the table "t" exists.
    // value() would throw if there were none.
    QVERIFY(lite.tableNames("DB_setOpenTableI").value().empty());

    // Without column descriptions a sub-agent has no typed columns, but
    // it still answers.
    TableCursor cursor("t", std::nullopt);
    // A second connection to the same source. It sees the row that was inserted through the first.
    QVERIFY(cursor.open(sqlite()));
    QVERIFY(cursor.columns().empty());
    QCOMPARE(cursor.rowCount(), 1);
    QVERIFY(cursor.first().has_value());
    // The condition needs no column descriptions, because the data source itself resolves the name
    // "a".
    QVERIFY(cursor.applyCondition("a = 1").ok);
}

QTEST_GUILESS_MAIN(TestOrvDbDatabase)
#include "tst_orvdb_database.moc"
