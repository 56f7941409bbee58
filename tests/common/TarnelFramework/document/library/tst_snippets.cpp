// Snippets: name cleaning, the JSON and XML forms with their readers and
// writers, comparisons and the binding to tool instances.

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/library/snippet.h>

namespace {

// Keeps only the texts, in the order reported, so that a comparison also catches a missing, extra
// or misplaced error.
QStringList s_messages(const QList<JsonDocumentError>& errors)
{
    QStringList messages;
    for (const JsonDocumentError& error : errors)
        messages.append(error.message);
    return messages;
}

} // namespace

class TestSnippets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nameIsCleaned();
    void readJsonObject_data();
    void readJsonObject();
    void readJsonFile();
    void readXmlFile_data();
    void readXmlFile();
    void xmlRoundTripKeepsAnyCode();
    void exportToJson();
    void comparisonsAndBinding();

private:
    // Writes a file into the temporary directory and returns its path, ready to be passed straight
    // to a reader.
    QString _write(const QString& name, const QByteArray& content);
    QTemporaryDir _dir;
};

QString TestSnippets::_write(const QString& name, const QByteArray& content)
{
    const QString path = _dir.filePath(name);
    QFile file(path);
    // Truncating lets the data rows reuse one file name without remains of a longer earlier
    // content. A failed open gives an empty path, which the calling test then sees as a failed
    // read.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(content);
    // The QFile is closed as it goes out of scope, so the content is on disk before the caller
    // opens the path.
    return path;
}

void TestSnippets::nameIsCleaned()
{
    Snippet snippet("u", "a:b\tc", "code", false);
    // The colon and the tab are dropped, not replaced: "a:b\tc" becomes "abc".
    QCOMPARE(snippet.name(), QStringLiteral("abc"));
    QCOMPARE(snippet.data(), (QJsonObject{{"snippet", "u"}}));
    QSignalSpy nameChanged(&snippet, &Snippet::nameChanged);
    snippet.setname("abc");
    // The new name is cleaned before it is compared: "a:bc" becomes "abc", the current name, so no
    // signal is sent.
    snippet.setname("a:bc");
    QCOMPARE(nameChanged.count(), 0);
    snippet.setname("d");
    QCOMPARE(nameChanged.count(), 1);
}

// The uuid column is the argument handed to the reader, empty when the JSON has to supply it. The
// name and code columns count only in rows where a snippet is made.
void TestSnippets::readJsonObject_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<bool>("made");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("complete") << QJsonObject{{"uuid", "u"}, {"name", "N"}, {"code", "c"}} << "" << true << "N" << "c"
                              << QStringList{};
    QTest::newRow("empty object") << QJsonObject{} << "u" << false << "" << ""
                                  << QStringList{"s must not be an empty object"};
    QTest::newRow("no uuid") << QJsonObject{{"name", "N"}, {"code", "c"}} << "" << false << "" << ""
                             << QStringList{"s.uuid can not be empty. Snippet is ignored"};
    // A UUID passed by the caller wins over the one in the object: "given", not "other".
    QTest::newRow("uuid given") << QJsonObject{{"uuid", "other"}, {"name", "N"}, {"code", "c"}} << "given" << true
                                << "N" << "c" << QStringList{};
    // The wrong type is reported first, then the value counts as empty, and an empty UUID is what
    // refuses the snippet. Hence two messages.
    QTest::newRow("uuid not a string")
        << QJsonObject{{"uuid", 3}, {"name", "N"}} << "" << false << "" << ""
        << QStringList{"s.uuid must be a string", "s.uuid can not be empty. Snippet is ignored"};
    // Unlike the UUID, code of the wrong type is not fatal: the error is reported and the snippet
    // is made with empty code.
    QTest::newRow("code not a string") << QJsonObject{{"uuid", "u"}, {"name", "N"}, {"code", 5}} << "" << true << "N"
                                       << "" << QStringList{"s.code must be a string"};
    QTest::newRow("no name") << QJsonObject{{"uuid", "u"}, {"code", "c"}} << "" << true << "New snippet" << "c"
                             << QStringList{"s does not have a name. Its name is set to 'New snippet'"};
    // Cleaning removes both line feeds and leaves nothing, so the default name follows. The first
    // message shows the line feeds in escaped form.
    QTest::newRow("name of line feeds")
        << QJsonObject{{"uuid", "u"}, {"name", "\n\n"}} << "" << true << "New snippet" << ""
        << QStringList{"s.name contains forbidden characters. Value '\\n\\n' is replaced by ''",
                       "s does not have a name. Its name is set to 'New snippet'"};
}

void TestSnippets::readJsonObject()
{
    QFETCH(QJsonObject, json);
    QFETCH(QString, uuid);
    QFETCH(bool, made);
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(QStringList, messages);

    QList<JsonDocumentError> errors;
    // The reader returns a new object that the caller owns. The last argument, "s", is the name
    // that the messages give to the object.
    std::unique_ptr<Snippet> snippet(Snippet::fromJson(json, true, uuid, &errors, "s"));
    QCOMPARE(s_messages(errors), messages);
    QCOMPARE(snippet != nullptr, made);
    if (made)
    {
        QCOMPARE(snippet->name(), name);
        QCOMPARE(snippet->code(), code);
        QVERIFY(snippet->isPredefined());
        if (!uuid.isEmpty())
            QCOMPARE(snippet->uuid(), uuid);
    }

    // Without a list the outcome is the same.
    std::unique_ptr<Snippet> quiet(Snippet::fromJson(json, true, uuid, nullptr, "s"));
    QCOMPARE(quiet != nullptr, made);
}

void TestSnippets::readJsonFile()
{
    QStringList errors;
    QVERIFY(Snippet::fromJson(_dir.filePath("missing.json"), &errors, false, QString()) == nullptr);
    // value(0) yields an empty string when the list is empty, so a missing error fails the check
    // instead of reading out of range. Only the start is compared, as the rest depends on the path
    // or the parser.
    QVERIFY(errors.value(0).startsWith("Snippet: cannot open file"));

    errors.clear();
    QVERIFY(Snippet::fromJson(_write("bad.json", "{"), &errors, false, QString()) == nullptr);
    QVERIFY(errors.value(0).startsWith("Snippet: failed to parse file:"));

    errors.clear();
    QVERIFY(Snippet::fromJson(_write("array.json", "[]"), &errors, false, QString()) == nullptr);
    QVERIFY(errors.value(0).startsWith("Snippet: JSON root must be an object, file:"));

    errors.clear();
    std::unique_ptr<Snippet> snippet(
        Snippet::fromJson(_write("ok.json", R"({"uuid": "u", "code": "c"})"), &errors, false, QString()));
    QVERIFY(snippet != nullptr);
    // A missing name is reported, but the snippet is still made, so a filled error list does not
    // by itself mean failure.
    QCOMPARE(errors, QStringList{"Snippet does not have a name. Its name is set to 'New snippet'"});
}

void TestSnippets::readXmlFile_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<bool>("made");
    QTest::addColumn<QString>("expectedUuid");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");

    QTest::newRow("complete") << QByteArray(R"(<snippet uuid="u" name="N"><code><![CDATA[a < b]]></code></snippet>)")
                              << "" << true << "u" << "a < b" << "";
    QTest::newRow("uuid given") << QByteArray(R"(<snippet uuid="u" name="N"><code>x</code></snippet>)") << "given"
                                << true << "given" << "x" << "";
    // The XML reader accepts a snippet with no UUID at all and leaves it empty, whereas the JSON
    // reader refuses one.
    QTest::newRow("no uuid anywhere") << QByteArray(R"(<snippet name="N"><code>x</code></snippet>)") << "" << true
                                      << "" << "x" << "";
    QTest::newRow("text outside code ignored")
        << QByteArray(R"(<snippet uuid="u" name="N">ignored<code>x</code>ignored</snippet>)") << "" << true << "u"
        << "x" << "";
    // The texts of several code elements are joined in order: "a" and "b" give "ab".
    QTest::newRow("two code elements")
        << QByteArray(R"(<snippet uuid="u" name="N"><code>a</code><code>b</code></snippet>)") << "" << true << "u"
        << "ab" << "";
    // Here a missing name is fatal, while the JSON reader falls back to a default name.
    QTest::newRow("no name") << QByteArray(R"(<snippet uuid="u"><code>x</code></snippet>)") << "" << false << ""
                             << "" << "atttribute name in tag snippet is not defined or empty";
    QTest::newRow("other element")
        << QByteArray(R"(<snippet uuid="u" name="N"><script>x</script></snippet>)") << "" << false << "" << ""
        << "is not an XML snippet file, unexpected start tag script";
}

void TestSnippets::readXmlFile()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, uuid);
    QFETCH(bool, made);
    QFETCH(QString, expectedUuid);
    QFETCH(QString, code);
    QFETCH(QString, message);

    QStringList errors;
    std::unique_ptr<Snippet> snippet(Snippet::fromXml(_write("s.xml", xml), &errors, false, uuid));
    QCOMPARE(snippet != nullptr, made);
    if (made)
    {
        QVERIFY(errors.isEmpty());
        QCOMPARE(snippet->uuid(), expectedUuid);
        QCOMPARE(snippet->code(), code);
        QCOMPARE(snippet->name(), QStringLiteral("N"));
    }
    else
    {
        // Exactly one error: a refused file must not collect further messages after the first.
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains(message), qPrintable(errors.first()));
    }
}

void TestSnippets::xmlRoundTripKeepsAnyCode()
{
    // Each part tries the writer in its own way: "]]>" would end a CDATA section early, "<" and
    // "&&" are markup characters, the accented letter depends on the encoding, and the final line
    // feed must not be trimmed.
    const QString code = "if (a ]]> b && c < d) { log(\"é\"); }\n";
    Snippet source("u", "Name", code, false);
    const QString path = _dir.filePath("roundtrip.xml");
    QVERIFY(source.exportToXmlFile(path, true));

    QStringList errors;
    std::unique_ptr<Snippet> read(Snippet::fromXml(path, &errors, false, QString()));
    QVERIFY(read != nullptr);
    QCOMPARE(read->uuid(), QStringLiteral("u"));
    QCOMPARE(read->name(), QStringLiteral("Name"));
    QCOMPARE(read->code(), code);
    QVERIFY(Snippet::areSame(&source, read.get()));

    // Written without its UUID and read with none given, the snippet comes back with an empty one.
    std::unique_ptr<Snippet> withoutUuid(Snippet::fromXml(_write("nouuid.xml", source.exportToXml(false)), &errors,
                                                          false, QString()));
    QVERIFY(withoutUuid->uuid().isEmpty());
}

void TestSnippets::exportToJson()
{
    Snippet snippet("u", "N", "c", false);
    // The argument decides only whether the UUID is included; the name and the code are written
    // either way.
    QCOMPARE(snippet.exportToJson(false), (QJsonObject{{"name", "N"}, {"code", "c"}}));
    QCOMPARE(snippet.exportToJson(true), (QJsonObject{{"uuid", "u"}, {"name", "N"}, {"code", "c"}}));

    const QString path = _dir.filePath("s.json");
    QVERIFY(snippet.exportToJsonFile(path, true));
    QStringList errors;
    std::unique_ptr<Snippet> read(Snippet::fromJson(path, &errors, false, QString()));
    QVERIFY(read && errors.isEmpty());
    QVERIFY(Snippet::areSame(&snippet, read.get()));
    // Writing does not create missing folders, so the export reports failure through its return
    // value.
    QVERIFY(!snippet.exportToJsonFile(_dir.filePath("no/such/folder/s.json"), true));
}

void TestSnippets::comparisonsAndBinding()
{
    Snippet snippet("u", "N", "c", false);
    // The name from the JSON is cleaned before the comparison, so "N:" equals "N".
    QVERIFY(Snippet::areSame(&snippet, QJsonObject{{"name", "N:"}, {"code", "c"}}));
    QVERIFY(!Snippet::areSame(&snippet, QJsonObject{{"name", "N"}, {"code", "d"}}));
    // The object has no name at all, which shows that only the code is compared.
    QVERIFY(Snippet::haveSameCode(&snippet, QJsonObject{{"code", "c"}}));

    QVERIFY(snippet.isReferencedByData(QJsonObject{{"snippet", "u"}}));
    // UUIDs are compared with regard to case.
    QVERIFY(!snippet.isReferencedByData(QJsonObject{{"snippet", "U"}}));
    // The number 3 is not taken as the string "3"; only a string value can refer to a snippet.
    QVERIFY(!Snippet::isReferencedByData("3", QJsonObject{{"snippet", 3}}));
    QVERIFY(!Snippet::isReferencedByData(&snippet, QJsonObject{}));
}

// The moc include that follows is needed because the Q_OBJECT class is declared in a source file,
// not in a header.
QTEST_MAIN(TestSnippets)
#include "tst_snippets.moc"
