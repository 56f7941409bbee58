// Agents without a network: value conversions, the JSON of definitions and
// mappings, the frames of the editor protocol, service argument lists, the
// launcher's command-line splitting, and agents of one process talking to
// each other through the library's own thread.
#include "agent/definition.h"
#include "agent/editorprotocol.h"
#include "agent/json.h"
#include "agent/mappings.h"
#include "agent/serviceargs.h"
#include "agent/value.h"
#include "commandline.h"

#include <orvalink.h>

#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cstring>
#include <span>
#include <string_view>

using namespace orv;

// The data tables below use this enum as a column type, and QTest stores columns through Qt's
// meta-type system. The declaration has to stay at global scope and ahead of the first addColumn
// or QFETCH that names the type.
Q_DECLARE_METATYPE(orv_io_value_type_t)

namespace {

// One delivery to an observed input. The bytes are a deep copy, because the test reads them after
// the callback that was handed the pointer has returned.
struct Received
{
    QString name;
    orv_io_value_type_t type = ORV_UNKNOWN_T;
    QByteArray bytes;
};

// Guards both s_received and s_calls. The recorders fill the lists while the test function waits,
// so either side takes the lock for every access, even for reading a size.
QMutex s_mutex;
QList<Received> s_received;

// Observer given to orv_observe_input in localMappingDelivers. It keeps type and raw bytes as
// delivered, so the test can check what a conversion on the way produced instead of asking the
// input afterwards.
void s_recordInput(orv_io_type_t, const char *name, orv_io_value_type_t type, void *value, size_t size, void *)
{
    QMutexLocker l(&s_mutex);
    s_received.append({QString::fromUtf8(name), type, QByteArray(static_cast<const char *>(value), int(size))});
}

// One service call as the callback saw it. Arguments are turned into text at once, since the
// argument list is walked inside the callback and no pointer into it is kept.
struct Call
{
    QString callerName, callerUuid, service, token;
    QList<QByteArray> args; // as text
};
QList<Call> s_calls;

// Service callback that flattens the linked argument list into text, in list order. Integers and
// doubles become decimal text, booleans "true" or "false", data lower-case hex so that zero bytes
// stay visible, and an unexpected type "?".
void s_recordCall(const char *callerName, const char *callerUuid, const char *service, orv_service_arg_t *args,
                  size_t count, const char *token, void *)
{
    // A call made without a token is recorded as "<null>", which keeps it distinct from a call
    // with an empty token.
    Call c{callerName, callerUuid, service, token ? token : "<null>", {}};
    for (orv_service_arg_t *a = args; a; a = a->next) {
        switch (a->type) {
        case ORV_INTEGER_T: c.args << QByteArray::number(a->i); break;
        case ORV_DOUBLE_T: c.args << QByteArray::number(a->d); break;
        case ORV_BOOL_T: c.args << (a->b ? "true" : "false"); break;
        case ORV_STRING_T: c.args << QByteArray(a->c); break;
        case ORV_DATA_T: c.args << QByteArray(static_cast<const char *>(a->data), int(a->size)).toHex(); break;
        default: c.args << "?"; break;
        }
    }
    // The count passed beside the list must match the nodes found by walking it. On a mismatch
    // QCOMPARE returns from this callback before the append, so the test waiting for the call in
    // s_calls times out as well.
    QCOMPARE(size_t(c.args.size()), count);
    QMutexLocker l(&s_mutex);
    s_calls.append(c);
}

} // namespace

// QTest runs the private slots in the order of declaration, and a slot whose name ends in _data
// fills the rows for the slot of the same name. Tests that change the process's own agent use
// names of their own (in, svc, loop_in) so that they do not collide with each other.
class TestOrvAgent : public QObject
{
    Q_OBJECT

private slots:
    void conversions_data();
    void conversions();
    void wireText_data();
    void wireText();
    void hexDecoding();
    void jsonRoundTripAndErrors();
    void largeDocumentsKeepTheirRules();
    void objectsReadAtEverySize_data();
    void objectsReadAtEverySize();
    void valueContract_data();
    void valueContract();
    void boolArgumentByteIsTestedNotCast();
    void definitionReading();
    void definitionRoundTrip();
    void mappingsJson();
    void commands_data();
    void commands();
    void serviceFrames();
    void longArgumentsInKeptBuffers();
    void splitCommandLine_data();
    void splitCommandLine();

    // From here on the tests go through the C functions of the library and create real agents.
    // What they set on the process's own agent outlives the function unless it is removed, hence
    // the remove and clear calls at their ends.
    void localMappingDelivers();
    void outputSetStringConverts_data();
    void outputSetStringConverts();
    void localServiceCall();
    void argumentListsAreNullSafe();
    void definitionFileLoading();
    void agentMappedOnItselfDoesNotRecurse();
};

// Rows for both convert and convertInto. Besides the kinds listed inside, kind 6 is raw hex bytes
// labelled as an integer, which gives a value whose size does not fit its type.
void TestOrvAgent::conversions_data()
{
    // 0 int, 1 double, 2 string, 3 bool, 4 data(hex), 5 STRING of raw bytes (hex)
    QTest::addColumn<int>("sourceKind");
    QTest::addColumn<QString>("source");
    QTest::addColumn<orv_io_value_type_t>("target");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected"); // Value::toString of the result

    QTest::newRow("int to double") << 0 << "7" << ORV_DOUBLE_T << true << "7";
    QTest::newRow("int to string") << 0 << "-12" << ORV_STRING_T << true << "-12";
    QTest::newRow("int to bool") << 0 << "3" << ORV_BOOL_T << true << "true";
    QTest::newRow("double truncates to int") << 1 << "2.9" << ORV_INTEGER_T << true << "2";
    QTest::newRow("double to string, shortest") << 1 << "0.1" << ORV_STRING_T << true << "0.1";
    // Text read as a number uses its leading part: "12abc" gives 12, and "abc", with no leading
    // number, gives 0. Neither counts as a failed conversion.
    QTest::newRow("string with tail to int") << 2 << "12abc" << ORV_INTEGER_T << true << "12";
    QTest::newRow("string not a number to int") << 2 << "abc" << ORV_INTEGER_T << true << "0";
    QTest::newRow("string true to bool") << 2 << "True" << ORV_BOOL_T << true << "true";
    // The exact spelling matters: "True" is recognised, but "tRuE" is not, so it is read as a
    // number, gives 0 and ends up false. By the same number test "2" is true.
    QTest::newRow("string mixed case is a number test") << 2 << "tRuE" << ORV_BOOL_T << true << "false";
    QTest::newRow("string 2 to bool") << 2 << "2" << ORV_BOOL_T << true << "true";
    QTest::newRow("string hex to data") << 2 << "0aff" << ORV_DATA_T << true << "0aff";
    // Text becomes data by hex decoding, not by copying its characters. Anything but whole pairs
    // of hex digits is refused, so "0af" is not shortened to one byte here.
    QTest::newRow("string not hex to data is refused") << 2 << "hi" << ORV_DATA_T << false << "";
    QTest::newRow("string of odd length to data is refused") << 2 << "0af" << ORV_DATA_T << false << "";
    // 1e999 is beyond the range of a double as well as of an int. Casting such a value to int is
    // undefined in C++, so the result has to be limited to the int range before the cast.
    QTest::newRow("string 1e999 to int clamps") << 2 << "1e999" << ORV_INTEGER_T << true << "2147483647";
    QTest::newRow("string -1e999 to int clamps") << 2 << "-1e999" << ORV_INTEGER_T << true << "-2147483648";
    QTest::newRow("string 400 digits to int clamps") << 2 << QString(400, QLatin1Char('9')) << ORV_INTEGER_T << true
                                                     << "2147483647";
    QTest::newRow("string 1e-999 to int is zero") << 2 << "1e-999" << ORV_INTEGER_T << true << "0";
    // An overflowing text ends at the largest finite double and not at infinity.
    QTest::newRow("string 1e999 to double is the largest") << 2 << "1e999" << ORV_DOUBLE_T << true
                                                          << "1.7976931348623157e+308";
    QTest::newRow("bool to int") << 3 << "true" << ORV_INTEGER_T << true << "1";
    QTest::newRow("bool to string") << 3 << "false" << ORV_STRING_T << true << "false";
    // Data turns into a number only when its size fits: three bytes cannot be an int, while the
    // single byte of the next row is enough for a bool.
    QTest::newRow("data of 3 bytes to int fails") << 4 << "010203" << ORV_INTEGER_T << false << "";
    QTest::newRow("data of 1 byte to bool") << 4 << "01" << ORV_BOOL_T << true << "true";
    QTest::newRow("anything to impulsion") << 0 << "5" << ORV_IMPULSION_T << true << "";
    // With an unknown target the result keeps the type of the source, which is why the test leaves
    // out its type check for these rows.
    QTest::newRow("unknown target keeps the value") << 1 << "1.5" << ORV_UNKNOWN_T << true << "1.5";
    QTest::newRow("int stays int") << 0 << "-5" << ORV_INTEGER_T << true << "-5";
    QTest::newRow("double stays double") << 1 << "2.5" << ORV_DOUBLE_T << true << "2.5";
    QTest::newRow("string stays string") << 2 << "text" << ORV_STRING_T << true << "text";
    QTest::newRow("data stays data") << 4 << "00ff10" << ORV_DATA_T << true << "00ff10";
    QTest::newRow("string without its zero") << 5 << "6162" << ORV_STRING_T << true << "ab";
    // The bytes are 'a', 0, 'b', 'c', 0. A string ends at its first zero, so "bc" is dropped even
    // though both types are the same.
    QTest::newRow("string with a zero inside is cut") << 5 << "6100626300" << ORV_STRING_T << true << "a";
    // Converting to the same type is no shortcut around the size check.
    QTest::newRow("int of 3 bytes is refused") << 6 << "010203" << ORV_INTEGER_T << false << "";
}

// Builds the source value by kind, then runs the same conversion twice: into a fresh result and
// over an existing value. Both have to agree on success and on the outcome.
void TestOrvAgent::conversions()
{
    QFETCH(int, sourceKind);
    QFETCH(QString, source);
    QFETCH(orv_io_value_type_t, target);
    QFETCH(bool, ok);
    QFETCH(QString, expected);

    Value v;
    switch (sourceKind) {
    case 0: v = Value::fromInt(source.toInt()); break;
    case 1: v = Value::fromDouble(source.toDouble()); break;
    case 2: v = Value::fromString(source.toStdString()); break;
    case 3: v = Value::fromBool(source == "true"); break;
    default: {
        // The raw kinds start as data, which takes the bytes unchanged, and get another type label
        // afterwards. This is how a string without its zero or an integer of three bytes comes
        // about.
        const QByteArray b = QByteArray::fromHex(source.toLatin1());
        v = Value::fromData(b.constData(), size_t(b.size()));
        if (sourceKind == 5)
            v.type = ORV_STRING_T;
        else if (sourceKind == 6)
            v.type = ORV_INTEGER_T;
    }
    }
    const auto out = convert(v, target);
    QCOMPARE(out.has_value(), ok);
    if (ok) {
        QCOMPARE(QString::fromStdString(out->toString()), expected);
        if (target != ORV_UNKNOWN_T)
            QCOMPARE(out->type, target);
    }
    // Into an IO's value that held something else: the same result, and
    // the value left as it was when the conversion fails.
    const Value before = Value::fromString("an earlier, longer value");
    // The earlier text is longer than the results in the table, so bytes left over from it after
    // an overwrite would make the comparison fail.
    Value into = before;
    QCOMPARE(convertInto(into, v, target), ok);
    QCOMPARE(into, ok ? *out : before);
}

void TestOrvAgent::wireText_data()
{
    // Editors and timelines write values as text, each in its own way.
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<orv_io_value_type_t>("type");
    QTest::addColumn<QString>("expected");

    QTest::newRow("editor double, 20 decimals") << QByteArray("0.50000000000000000000") << ORV_DOUBLE_T << "0.5";
    QTest::newRow("timeline double, shortest") << QByteArray("0.25") << ORV_DOUBLE_T << "0.25";
    QTest::newRow("editor bool 1") << QByteArray("1") << ORV_BOOL_T << "true";
    QTest::newRow("editor bool 0") << QByteArray("0") << ORV_BOOL_T << "false";
    QTest::newRow("timeline bool true") << QByteArray("true") << ORV_BOOL_T << "true";
    QTest::newRow("timeline bool false") << QByteArray("false") << ORV_BOOL_T << "false";
    QTest::newRow("integer") << QByteArray("-42") << ORV_INTEGER_T << "-42";
    // The length is spelled out because a QByteArray built from the literal alone would stop at
    // the zero and be empty, which is the case of the next row.
    QTest::newRow("empty string is one zero byte") << QByteArray("\0", 1) << ORV_STRING_T << "";
    QTest::newRow("null string is no byte") << QByteArray() << ORV_STRING_T << "";
    QTest::newRow("string") << QByteArray("hello") << ORV_STRING_T << "hello";
    QTest::newRow("data lower-case hex") << QByteArray("0aff") << ORV_DATA_T << "0aff";
    QTest::newRow("data null") << QByteArray() << ORV_DATA_T << "";
}

// Each frame has to be accepted and take the declared type. The comparison uses the value's own
// text form, so "0.50000000000000000000" and "0.5" count as the same double.
void TestOrvAgent::wireText()
{
    QFETCH(QByteArray, frame);
    QFETCH(orv_io_value_type_t, type);
    QFETCH(QString, expected);
    const auto v = fromWireText(frame.toStdString(), type);
    QVERIFY(v);
    QCOMPARE(v->type, type);
    QCOMPARE(QString::fromStdString(v->toString()), expected);
}

// The decoder returns a buffer that the caller releases with free, and it reports no length. A
// null return stands for refused text.
void TestOrvAgent::hexDecoding()
{
    uint8_t *bytes = model_string_to_bytes("0aFF");
    QVERIFY(bytes);
    QCOMPARE(bytes[0], 0x0A);
    QCOMPARE(bytes[1], 0xFF);
    free(bytes);
    // An odd last digit is left out: callers take strlen / 2 bytes.
    bytes = model_string_to_bytes("abc");
    QVERIFY(bytes);
    // Three digits hold one whole pair: strlen 3 / 2 is 1, so AB is the one byte to read.
    QCOMPARE(bytes[0], 0xAB);
    free(bytes);
    // A lone "a" is refused although an odd last digit is otherwise tolerated, because it leaves
    // no whole pair to decode. In "0a f" the blank takes the place of a digit.
    for (const char *bad : {"", "a", "zz", "0x", "0a f"})
        QVERIFY2(!model_string_to_bytes(bad), bad);
    QVERIFY(!model_string_to_bytes(nullptr));
}

void TestOrvAgent::jsonRoundTripAndErrors()
{
    const std::string text = R"({"a":[1,2.5,-3e2,true,false,null],"s":"q\"\\\n\u00e9\ud83d\ude00","o":{}})";
    std::string error;
    const Json j = Json::parse(text, &error);
    QVERIFY2(j.isObject(), error.c_str());
    QCOMPARE(j["a"].items().size(), size_t(6));
    QCOMPARE(j["a"].items()[2].toNumber(), -300.0);
    QCOMPARE(QString::fromStdString(j["s"].toString()), QString::fromUtf8("q\"\\\n\xc3\xa9\xf0\x9f\x98\x80"));
    // What we write reads back the same.
    QCOMPARE(Json::parse(j.dump()).dump(), j.dump());

    // Among these are a trailing comma, text after a complete document, half a surrogate pair and
    // a raw line break inside a string. All of them have to give the null value, even where the
    // beginning was well formed.
    for (const char *bad : {"", "{", "{\"a\":}", "[1,]", "{\"a\":1} x", "\"\\ud800\"", "tru", "\"a\nb\""}) {
        QVERIFY2(Json::parse(bad, &error).isNull(), bad);
        QVERIFY(!error.empty());
    }
    // Text that is not UTF-8 is refused, and the reason says so: a stray
    // byte, an overlong form, a surrogate, past U+10FFFF, a cut sequence (in
    // a value and in a key).
    for (const char *bad : {"\"\xff\"", "\"\xc0\xaf\"", "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "\"\xe2\x82\"",
                            "{\"\xe9\":1}"}) {
        QVERIFY2(Json::parse(bad, &error).isNull(), bad);
        QVERIFY2(error.find("invalid UTF-8") != std::string::npos, error.c_str());
    }
    // The counterpart to the refusals above: complete sequences of three and of four bytes come
    // through unchanged.
    QCOMPARE(Json::parse("\"\xe2\x82\xac\xf0\x9f\x98\x80\"").toString(), std::string("\xe2\x82\xac\xf0\x9f\x98\x80"));
    // Peers send us JSON: nesting is bounded instead of exhausting the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    QVERIFY(Json::parse(deep, &error).isNull());
}

void TestOrvAgent::objectsReadAtEverySize_data()
{
    // Small objects, indexed ones and ones so large that the reader looks
    // ahead for their size: the same rules at each. Values hold nested
    // objects, arrays and strings with braces, commas and escaped quotes,
    // which the look-ahead must step over.
    QTest::addColumn<int>("members");
    QTest::addColumn<QString>("tail"); // after the last member and its ','
    QTest::addColumn<bool>("ok");
    // The generated members already end with a comma, so each tail continues directly behind it.
    // The sizes of the rows are meant to take the reader through its different ways of holding an
    // object.
    for (const int n : {3, 100, 5000, 20000}) {
        const QByteArray size = QByteArray::number(n);
        // Repeats k1 and then k0 with new values and closes the object. Both exist at every size,
        // as the smallest object has k0, k1 and k2.
        QTest::newRow(size + " members, repeats") << n << R"("k1":"again","k0":{"x":[1,{"y":"}"}]}})" << true;
        // The text ends in ",,}", so a key is missing after a comma at the very end of an
        // otherwise good object.
        QTest::newRow(size + " members, a comma without a key") << n << ",}" << false;
        QTest::newRow(size + " members, cut short") << n << R"("k1":[1,2)" << false;
    }
}

// Writes an object of the given size with four alternating kinds of members, appends the row's
// tail and checks acceptance, order, lookup and writing back.
void TestOrvAgent::objectsReadAtEverySize()
{
    QFETCH(int, members);
    QFETCH(QString, tail);
    QFETCH(bool, ok);
    std::string text = "{";
    for (int i = 0; i < members; ++i) {
        const std::string k = std::to_string(i);
        switch (i % 4) {
        case 0: text += "\"k" + k + "\":" + k + ","; break;
        // For i = 1 the JSON text is "k1":"a,}\"{[1", a string holding a comma, brackets and an
        // escaped quote. A scan that counted brackets or commas inside strings would get the
        // object's size wrong.
        case 1: text += "\"k" + k + "\":\"a,}\\\"{[" + k + "\","; break;
        // For i = 2 this gives "k2":{"in":[2,{"z":"]"}],"t":","}, with a closing bracket and a
        // comma inside nested strings.
        case 2: text += "\"k" + k + "\":{\"in\":[" + k + ",{\"z\":\"]\"}],\"t\":\",\"},"; break;
        default: text += "\"k" + k + "\":[\"" + k + "\",{},[]],"; break;
        }
    }
    text += tail.toStdString();
    std::string error;
    const Json j = Json::parse(text, &error);
    // The error text starts empty, so it has to be filled exactly in the rows that are expected to
    // fail.
    QCOMPARE(error.empty(), ok);
    if (!ok) {
        QVERIFY(j.isNull());
        return;
    }
    // Each key once, in the order of its first appearance; a repeat takes
    // the place of the first.
    QCOMPARE(j.members().size(), size_t(members));
    // Checks about a hundred members of a large object: 20000 / 97 gives a step of 206. For 3
    // members the division gives 0, and without std::max the loop would never advance.
    for (int i = 0; i < members; i += std::max(1, members / 97)) {
        QCOMPARE(j.members()[size_t(i)].first, "k" + std::to_string(i));
        if (i > 1 && i % 4 == 2)
            QCOMPARE(j["k" + std::to_string(i)]["in"].items()[0].toNumber(), double(i));
    }
    // The tail's k1 came last in the text but sits at position 1, where the first k1 was. Its new
    // value is a string like the old one, so the text shows which of the two was kept.
    QCOMPARE(j.members()[1].second.toString(), std::string("again"));
    QCOMPARE(j["k0"]["x"].items()[1]["y"].toString(), std::string("}"));
    // Looks up both sides of the end: the last key generated is there, the next number is not.
    QCOMPARE(j["k" + std::to_string(members - 1)].isNull(), false);
    QVERIFY(!j.contains("k" + std::to_string(members)));
    // What it reads writes back to the same object.
    const Json back = Json::parse(j.dump());
    QCOMPARE(back.dump(), j.dump());
}

void TestOrvAgent::largeDocumentsKeepTheirRules()
{
    // Big objects are looked up through an index: a repeated key still
    // replaces the first in place, lookups still find every key.
    std::string text = "{";
    for (int i = 0; i < 100; ++i)
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    // Repeats k3 behind k99. There are still 100 members, and position 3 now holds -1.
    text += "\"k3\":-1}";
    Json j = Json::parse(text);
    QCOMPARE(j.members().size(), size_t(100));
    QCOMPARE(j.members()[3].second.toNumber(), -1.0);
    QCOMPARE(j["k99"].toNumber(), 99.0);
    QVERIFY(!j.contains("k100"));
    // set has two outcomes: k100 is new and goes to the end, while k0 exists and is replaced where
    // it stands. The count therefore grows by one, to 101.
    j.set("k100", Json::number(100));
    j.set("k0", Json::string("zero"));
    QCOMPARE(j.members().size(), size_t(101));
    QCOMPARE(j["k100"].toNumber(), 100.0);
    QCOMPARE(j.members()[0].second.toString(), std::string("zero"));
    Json copy = j;
    QCOMPARE(copy["k50"].toNumber(), 50.0);
    // A copy is a value of its own, index included.
    copy.set("k50", Json::number(-50));
    copy.set("k101", Json::number(101));
    QCOMPARE(copy["k50"].toNumber(), -50.0);
    // The changes to the copy must not show in the source, neither as a changed value nor as a key
    // found through a shared index.
    QCOMPARE(j["k50"].toNumber(), 50.0);
    QVERIFY(!j.contains("k101"));
    QCOMPARE(copy.dump().size() > j.dump().size(), true);

    // Many declarations: the first of a repeated name wins in each list.
    std::string inputs;
    // i % 150 makes in0 to in149 integers, and the last fifty turns declare in0 to in49 again as
    // strings. For in10 the turns are i = 10 (INTEGER) and i = 160 (STRING), so the type tells
    // which declaration was kept.
    for (int i = 0; i < 200; ++i)
        inputs += std::string(i ? "," : "") + R"({"name":"in)" + std::to_string(i % 150) + R"(","type":")"
                  + (i < 150 ? "INTEGER" : "STRING") + "\"}";
    Definition d;
    QVERIFY(Definition::fromDocument(R"({"definition":{"name":"big","inputs":[)" + inputs + "]}}", d));
    QCOMPARE(d.inputs.size(), size_t(150));
    QCOMPARE(d.io(ORV_INPUT_T, "in10")->type, ORV_INTEGER_T);

    // Mappings: repeats are refused, a removed entry can come back.
    Mappings m;
    // The first hundred turns add in0 to in99, the second hundred offer the same entries again and
    // have to be refused.
    for (int i = 0; i < 200; ++i)
        QCOMPARE(m.addMapping({"in" + std::to_string(i % 100), "A", "out"}), i < 100);
    // Removing works once, and the entry added again goes to the end of the list rather than to
    // its old place.
    QVERIFY(m.removeMapping({"in5", "A", "out"}));
    QVERIFY(!m.removeMapping({"in5", "A", "out"}));
    QVERIFY(m.addMapping({"in5", "A", "out"}));
    QCOMPARE(m.mappings().size(), size_t(100));
    QCOMPARE(m.mappings().back().fromInput, std::string("in5"));
    // Names that run into each other are still different entries.
    QVERIFY(m.addMapping({"a", "bc", "d"}));
    // Both entries join to "abcd". Recognising duplicates by the joined names without marking
    // where each one ends would refuse the second.
    QVERIFY(m.addMapping({"ab", "c", "d"}));
    Mappings back;
    QVERIFY(Mappings::fromDocument(m.toDocument(), back));
    QCOMPARE(back.mappings(), m.mappings());
}

void TestOrvAgent::valueContract_data()
{
    // What a peer may send as a value of a type, and what observers get.
    QTest::addColumn<orv_io_value_type_t>("type");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("expected");

    const int seven = 7;
    const double half = 0.5;
    // Numbers are compared as the bytes they have in this machine's memory, so the rows hold
    // whatever the byte order is.
    QTest::newRow("integer of 4 bytes") << ORV_INTEGER_T << QByteArray(reinterpret_cast<const char *>(&seven), 4)
                                        << true << QByteArray(reinterpret_cast<const char *>(&seven), 4);
    // An empty value is refused for an integer but accepted for a string further down, where it
    // becomes the single zero byte of an empty text.
    QTest::newRow("integer without bytes") << ORV_INTEGER_T << QByteArray() << false << QByteArray();
    QTest::newRow("integer of 3 bytes") << ORV_INTEGER_T << QByteArray(3, '\1') << false << QByteArray();
    QTest::newRow("double of 8 bytes") << ORV_DOUBLE_T << QByteArray(reinterpret_cast<const char *>(&half), 8) << true
                                       << QByteArray(reinterpret_cast<const char *>(&half), 8);
    QTest::newRow("double of 4 bytes") << ORV_DOUBLE_T << QByteArray(4, '\0') << false << QByteArray();
    // A bool is brought to exactly 0 or 1, so observers do not see the byte 2 that was sent.
    QTest::newRow("bool byte 2 is true") << ORV_BOOL_T << QByteArray(1, '\2') << true << QByteArray(1, '\1');
    QTest::newRow("bool of 2 bytes") << ORV_BOOL_T << QByteArray(2, '\1') << false << QByteArray();
    // The length 4 takes in the literal's closing zero, which the accepted value must have gained.
    QTest::newRow("string without its zero") << ORV_STRING_T << QByteArray("abc") << true << QByteArray("abc", 4);
    QTest::newRow("string with an inner zero") << ORV_STRING_T << QByteArray("ab\0cd", 5) << true
                                               << QByteArray("ab", 3);
    QTest::newRow("empty string") << ORV_STRING_T << QByteArray() << true << QByteArray(1, '\0');
    // An impulsion carries no value: bytes that come with it are dropped, and the value is still
    // accepted.
    QTest::newRow("impulsion with bytes") << ORV_IMPULSION_T << QByteArray("x") << true << QByteArray();
    QTest::newRow("data as it is") << ORV_DATA_T << QByteArray("\0\1", 2) << true << QByteArray("\0\1", 2);
    QTest::newRow("no type") << ORV_UNKNOWN_T << QByteArray("x") << false << QByteArray();
}

// Sets type and bytes directly, as a message could bring them, instead of using the Value::from
// functions. normalized either refuses the value or gives the form that convert has to agree with
// below.
void TestOrvAgent::valueContract()
{
    QFETCH(orv_io_value_type_t, type);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, expected);
    Value v;
    v.type = type;
    v.bytes.assign(bytes.begin(), bytes.end());
    const auto checked = normalized(v);
    QCOMPARE(checked.has_value(), accepted);
    if (!accepted)
        return;
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(checked->bytes.data()), int(checked->size())), expected);
    // An IO of the value's own type gets the same, and so does one of no type.
    for (orv_io_value_type_t target : {type, ORV_UNKNOWN_T}) {
        const auto converted = convert(v, target);
        QVERIFY(converted.has_value());
        // For "ab\0cd" this means the three bytes of "ab" and its zero, whether the IO is a string
        // or has no type.
        QCOMPARE(converted->bytes, checked->bytes);
    }
    // Read as another type, a malformed value never turns into a number.
    if (type == ORV_STRING_T)
        QCOMPARE(convert(v, ORV_INTEGER_T)->size(), sizeof(int));
}

void TestOrvAgent::boolArgumentByteIsTestedNotCast()
{
    // Any byte but 0 is true, whether it comes from a peer or a caller.
    const unsigned char two = 2;
    QCOMPARE(Value::fromRaw(ORV_BOOL_T, &two, 1).bytes, std::vector<uint8_t>{1});
    orv_service_arg_t *args = argsFromFrames({std::string(1, '\2'), std::string(1, '\0')},
                                             {{"a", ORV_BOOL_T}, {"b", ORV_BOOL_T}});
    QVERIFY(args && args->next);
    // The stored byte is copied out with memcpy because reading a bool whose byte is neither 0 nor
    // 1 is undefined, and a comparison with true could pass by luck.
    unsigned char stored[2] = {};
    std::memcpy(&stored[0], &args->b, 1);
    std::memcpy(&stored[1], &args->next->b, 1);
    QCOMPARE(int(stored[0]), 1);
    QCOMPARE(int(stored[1]), 0);
    orv_service_args_destroy(&args);
}

void TestOrvAgent::definitionReading()
{
    // Of the six inputs two remain: x as INTEGER and go. The second x, the lower-case type, the
    // empty name and the bare number 3 are passed over without failing the whole document. Of the
    // arguments of s only a remains, as WHAT is no type.
    const std::string doc = R"({"definition":{
        "name":"pump", "family":"F1", "description":"d", "version":"2", "class":"Pump", "package":"p::q",
        "inputs":[{"name":"x","type":"INTEGER"},{"name":"x","type":"DOUBLE"},{"name":"lower","type":"impulsion"},
                  {"name":"","type":"BOOL"},{"name":"go","type":"IMPULSION"}, 3],
        "outputs":[{"name":"x","type":"STRING"}],
        "attributes":[{"name":"p","type":"IMPULSION"},{"name":"q","type":"DATA"}],
        "services":[{"name":"s","arguments":[{"name":"a","type":"BOOL"},{"name":"b","type":"WHAT"}],
                     "replies":[{"name":"r","arguments":[{"name":"c","type":"STRING"}]}]},
                    {"name":"s","arguments":[]}]}})";
    Definition d;
    QVERIFY(Definition::fromDocument(doc, d));
    QCOMPARE(d.name, std::string("pump"));
    QCOMPARE(d.family, std::string("F1"));
    QCOMPARE(d.className, std::string("Pump"));
    // First of a repeated name wins, unknown and lower-case types and empty
    // names are dropped; parameters cannot be impulsions.
    QCOMPARE(d.inputs.size(), size_t(2));
    QCOMPARE(d.inputs[0].type, ORV_INTEGER_T);
    QCOMPARE(d.inputs[1].name, std::string("go"));
    // Names are unique within a list, not across lists: the output x stands beside the input x and
    // has a type of its own.
    QCOMPARE(d.io(ORV_OUTPUT_T, "x")->type, ORV_STRING_T);
    QCOMPARE(d.parameters.size(), size_t(1));
    QCOMPARE(d.services.size(), size_t(1));
    QCOMPARE(d.services[0].arguments.size(), size_t(1));
    QCOMPARE(d.services[0].replies[0].arguments[0].type, ORV_STRING_T);

    // d still holds the pump from above. A failed read must leave it alone, so a caller can try a
    // new document over a definition in use.
    QVERIFY(!Definition::fromDocument("not json", d));
    QVERIFY(!Definition::fromDocument(R"({"definition":3})", d));
    QCOMPARE(d.name, std::string("pump")); // untouched on failure
}

// Covers the writing side: a definition built in code is written, read and written again. The two
// texts are compared, which takes in the nested service and reply arguments too.
void TestOrvAgent::definitionRoundTrip()
{
    Definition d;
    d.name = "A";
    d.family = "fam";
    d.inputs = {{"in", ORV_DOUBLE_T}};
    d.outputs = {{"out", ORV_DATA_T}};
    d.parameters = {{"p", ORV_BOOL_T}};
    d.services = {{"svc", "", {{"i", ORV_INTEGER_T}}, {{"rep", "", {{"s", ORV_STRING_T}}}}}};
    const std::string doc = d.toDocument();
    // Editors read the parameters under "attributes".
    const Json j = Json::parse(doc);
    QCOMPARE(j["definition"]["attributes"].items().size(), size_t(1));
    QCOMPARE(j["definition"]["outputs"].items()[0]["type"].toString(), std::string("DATA"));
    Definition back;
    QVERIFY(Definition::fromDocument(doc, back));
    QCOMPARE(back.toDocument(), doc);
}

// Small cases for both lists of a Mappings object. An exact repeat and an empty input name are
// refused, and after a round trip mappings and splits equal the originals, order included.
void TestOrvAgent::mappingsJson()
{
    Mappings m;
    QVERIFY(m.addMapping({"in", "A", "out"}));
    QVERIFY(!m.addMapping({"in", "A", "out"}));
    QVERIFY(!m.addMapping({"", "A", "out"}));
    QVERIFY(m.addSplit({"work", "B", "jobs"}));
    // The mapping names its agent "A" and is found by that name, although the uuid passed beside
    // it is a different text.
    QCOMPARE(m.mappedInputs("A", "uuid-a", "out"), std::vector<std::string>{"in"});
    QVERIFY(m.mappedInputs("A", "uuid-a", "other").empty());
    QVERIFY(m.hasSplit("work", "B", "x", "jobs"));

    Mappings back;
    QVERIFY(Mappings::fromDocument(m.toDocument(), back));
    QCOMPARE(back.mappings(), m.mappings());
    QCOMPARE(back.splits(), m.splits());
    const Json j = Json::parse(m.toDocument());
    QCOMPARE(j["mappings"].items()[0]["toOutput"].toString(), std::string("out"));
    // "[]" is valid JSON, but a mappings document has to be an object.
    QVERIFY(!Mappings::fromDocument("[]", back));
}

// Each row gives the frames of one message and all seven fields expected from it, so a value that
// lands in the wrong field shows up as well. In the commands that address an agent by uuid, the
// uuid is the last frame.
void TestOrvAgent::commands_data()
{
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<int>("kind"); // -1: not a command
    QTest::addColumn<QStringList>("fields"); // agentUuid, agentName, ioName, value, fromInput, toAgent, toOutput

    using K = protocol::Command::Kind;
    QTest::newRow("SET_INPUT") << QStringList{"SET_INPUT", "x", "0.5", "U"} << int(K::SetInput)
                               << QStringList{"U", "", "x", "0.5", "", "", ""};
    QTest::newRow("MAP") << QStringList{"MAP", "in", "B", "out", "U"} << int(K::Map)
                         << QStringList{"U", "", "", "", "in", "B", "out"};
    QTest::newRow("REMOVE_SPLIT") << QStringList{"REMOVE_SPLIT", "in", "B", "out", "U"} << int(K::RemoveSplit)
                                  << QStringList{"U", "", "", "", "in", "B", "out"};
    QTest::newRow("MUTE output") << QStringList{"MUTE", "o", "U"} << int(K::MuteOutput)
                                 << QStringList{"U", "", "o", "", "", "", ""};
    QTest::newRow("FREEZE has no uuid") << QStringList{"FREEZE"} << int(K::Freeze) << QStringList(7, QString());
    QTest::newRow("START_AGENT by name") << QStringList{"START_AGENT", "A"} << int(K::StartAgent)
                                         << QStringList{"", "A", "", "", "", "", ""};
    // MAP needs five frames with the command itself; here the uuid is missing, and the message is
    // refused rather than read with a gap.
    QTest::newRow("missing frame") << QStringList{"MAP", "in", "B", "out"} << -1 << QStringList();
    QTest::newRow("lower case") << QStringList{"set_input", "x", "1", "U"} << -1 << QStringList();
    QTest::newRow("state report is not a command") << QStringList{"STATE", "s", "U"} << -1 << QStringList();
}

// Row kind -1 expects no command at all. Otherwise the seven fields are compared together, with
// the ones the command does not use expected to be empty.
void TestOrvAgent::commands()
{
    QFETCH(QStringList, frames);
    QFETCH(int, kind);
    QFETCH(QStringList, fields);
    protocol::Frames f;
    for (const auto &s : frames)
        f.push_back(s.toStdString());
    const auto c = protocol::parseCommand(f);
    QCOMPARE(c.has_value(), kind >= 0);
    if (!c)
        return;
    QCOMPARE(int(c->kind), kind);
    const QStringList got{QString::fromStdString(c->agentUuid), QString::fromStdString(c->agentName),
                          QString::fromStdString(c->ioName),    QString::fromStdString(c->value),
                          QString::fromStdString(c->fromInput), QString::fromStdString(c->toAgent),
                          QString::fromStdString(c->toOutput)};
    QCOMPARE(got, fields);
}

// Takes arguments along the whole way of a call: caller's list, values, frames, message, parsed
// call and list again. After that come unaligned, short and empty frames, and the two ways of
// handing values to argsForDeclaration.
void TestOrvAgent::serviceFrames()
{
    // A list starts as a null pointer, and each add function appends behind the last argument, so
    // the order here must match decl.
    orv_service_arg_t *list = nullptr;
    orv_service_args_add_int(&list, -5);
    orv_service_args_add_double(&list, 2.5);
    orv_service_args_add_string(&list, "héllo");
    orv_service_args_add_bool(&list, true);
    const char raw[] = {0, 1, 2};
    orv_service_args_add_data(&list, raw, 3);

    const std::vector<ArgumentDeclaration> decl = {
        {"i", ORV_INTEGER_T}, {"d", ORV_DOUBLE_T}, {"s", ORV_STRING_T}, {"b", ORV_BOOL_T}, {"x", ORV_DATA_T}};
    // The values have bytes of their own. They are used after the list they came from is destroyed
    // on the next line.
    const auto values = argsForDeclaration(argsToValues(list), decl, nullptr);
    orv_service_args_destroy(&list);
    QVERIFY(!list);
    QVERIFY(values);

    protocol::ServiceCall call{"CALLER", "CALLEE", "svc", "tok", {}};
    for (const auto &v : *values)
        call.arguments.emplace_back(reinterpret_cast<const char *>(v.bytes.data()), v.bytes.size());
    // Editors decode reply frames themselves: integers are 4 bytes, strings
    // carry their zero.
    QCOMPARE(call.arguments[0].size(), size_t(4));
    QCOMPARE(call.arguments[2].back(), '\0');

    // messageOf makes a message that the test has to destroy. parsed is read after that, so it
    // must hold its texts itself and not point into the frames.
    zmsg_t *msg = protocol::messageOf(protocol::serviceCall(call));
    const auto parsed = protocol::parseServiceCall(protocol::framesOf(msg));
    zmsg_destroy(&msg);
    QVERIFY(parsed);
    QCOMPARE(parsed->token, std::string("tok"));

    orv_service_arg_t *decoded = argsFromFrames(parsed->arguments, decl);
    QVERIFY(decoded);
    QCOMPARE(decoded->i, -5);
    QCOMPARE(decoded->next->d, 2.5);
    QCOMPARE(QString::fromUtf8(decoded->next->next->c), QString::fromUtf8("héllo"));
    QCOMPARE(decoded->next->next->next->b, true);
    QCOMPARE(QByteArray(static_cast<char *>(decoded->next->next->next->next->data), 3), QByteArray(raw, 3));
    // Argument names do not travel in the frames; the decoder takes them from the declaration at
    // the same position.
    QCOMPARE(QByteArray(decoded->next->next->next->next->name), QByteArray("x"));
    orv_service_args_destroy(&decoded);

    // Received frames are read where they lie in the received bytes, at
    // any offset: the same values come out of frames that are not aligned.
    std::string received = "#";
    // Offsets are collected instead of pointers, because appending to received may move its
    // buffer. The views are made once the string has stopped growing.
    std::vector<std::pair<size_t, size_t>> placed;
    for (const std::string &frame : parsed->arguments) {
        placed.emplace_back(received.size(), frame.size());
        received += frame;
        received += '#';
    }
    std::vector<std::string_view> views;
    for (const auto &[offset, size] : placed)
        views.emplace_back(received.data() + offset, size);
    // With the leading '#' the four bytes of the integer start at offset 1 and the double at
    // offset 6, neither aligned for its type. The '#' behind each frame would show up if a read
    // went past the end.
    decoded = argsFromFrames(std::span<const std::string_view>(views), decl);
    QVERIFY(decoded);
    QCOMPARE(decoded->i, -5);
    QCOMPARE(decoded->next->d, 2.5);
    QCOMPARE(QString::fromUtf8(decoded->next->next->c), QString::fromUtf8("héllo"));
    // The size of a string argument counts its zero: "héllo" is six bytes in UTF-8, so 7.
    QCOMPARE(decoded->next->next->size, sizeof("héllo"));
    QCOMPARE(decoded->next->next->next->b, true);
    QCOMPARE(QByteArray(static_cast<char *>(decoded->next->next->next->next->data), 3), QByteArray(raw, 3));
    orv_service_args_destroy(&decoded);
    // A text frame ends at its first zero; short number frames read as 0.
    const std::vector<std::string_view> odd{std::string_view("ab\0cd", 5), std::string_view("\1\2", 2),
                                            std::string_view(), std::string_view()};
    decoded = argsFromFrames(std::span<const std::string_view>(odd),
                             {{"s", ORV_STRING_T}, {"i", ORV_INTEGER_T}, {"x", ORV_DATA_T}, {"t", ORV_STRING_T}});
    QVERIFY(decoded);
    QCOMPARE(QByteArray(decoded->c), QByteArray("ab"));
    // Of the five bytes received, "ab" and its zero remain, and the size follows the shortened
    // text.
    QCOMPARE(decoded->size, size_t(3));
    // Two bytes are not enough for an integer, and the result is 0 rather than a number made from
    // part of the bytes.
    QCOMPARE(decoded->next->i, 0);
    QCOMPARE(decoded->next->next->size, size_t(0));
    // Empty data has size 0 and a null pointer, whereas an empty string frame, checked next, still
    // gives a readable "".
    QVERIFY(!decoded->next->next->data);
    QCOMPARE(QByteArray(decoded->next->next->next->c), QByteArray(""));
    orv_service_args_destroy(&decoded);

    // The values a caller gives up are converted as the ones it keeps.
    const std::vector<std::pair<Value, orv_io_value_type_t>> conversions = {
        {Value::fromString("text"), ORV_STRING_T},
        {Value{ORV_STRING_T, {'a', 0, 'b', 0}}, ORV_STRING_T},   // cut at its first zero
        {Value{ORV_STRING_T, {'a', 'b'}}, ORV_STRING_T},         // given its zero
        {Value::fromString("12"), ORV_INTEGER_T},
        {Value::fromInt(7), ORV_STRING_T},
        {Value::fromInt(7), ORV_UNKNOWN_T},
        {Value{ORV_BOOL_T, {2}}, ORV_BOOL_T},
        {Value::fromData("\0\1", 2), ORV_DATA_T},
        {Value{}, ORV_DOUBLE_T},
        {Value{ORV_INTEGER_T, {1, 2, 3}}, ORV_INTEGER_T},        // not an integer: refused
    };
    // Runs each conversion once with values that are kept and once with values moved in. Moving
    // may reuse the caller's bytes, but success, type, bytes and error text must be the same.
    for (const auto &[value, type] : conversions) {
        const std::vector<ArgumentDeclaration> one{{"a", type}};
        std::string keptError;
        std::string givenError;
        const std::vector<Value> keptValues{value};
        const auto kept = argsForDeclaration(keptValues, one, &keptError);
        std::vector<Value> given{value};
        const auto taken = argsForDeclaration(std::move(given), one, &givenError);
        QCOMPARE(taken.has_value(), kept.has_value());
        if (kept) {
            QCOMPARE(taken->front().type, kept->front().type);
            QCOMPARE(taken->front().bytes, kept->front().bytes);
        } else {
            QCOMPARE(givenError, keptError);
        }
    }

    std::string error;
    // One value for five declared arguments is refused as a whole, and the error text says what
    // was expected.
    QVERIFY(!argsForDeclaration({Value::fromInt(1)}, decl, &error));
    QVERIFY(error.find("expected") != std::string::npos);
}

// Long texts and data of calls go into buffers kept between calls: lists
// alive at the same time never share one, a kept buffer serves a shorter
// value exactly, and a longer one gets room of its own (the sanitizers see
// any write past a buffer).
void TestOrvAgent::longArgumentsInKeptBuffers()
{
    // Makes text that repeats after 23 characters. As 23 divides no power of two, a block of such
    // a size put in the wrong place would not match. For the starting characters used here no byte
    // is zero, so the text does not end early.
    const auto pattern = [](size_t size, char first) {
        std::string text(size, ' ');
        for (size_t i = 0; i < size; ++i)
            text[i] = char(first + i % 23);
        return text;
    };
    const std::vector<ArgumentDeclaration> decl = {{"s", ORV_STRING_T}, {"x", ORV_DATA_T}};
    // Builds the two frames as a peer sends them: the text with its closing zero, the data without
    // one.
    const auto received = [&](const std::string &text, const std::string &data) {
        const std::vector<std::string_view> frames{std::string_view(text.c_str(), text.size() + 1), data};
        return argsFromFrames(std::span<const std::string_view>(frames), decl);
    };
    // Compares sizes as well as content, since a kept buffer may be larger than the value it holds
    // and its capacity must not show up as the size.
    const auto holds = [](const orv_service_arg_t *list, const std::string &text, const std::string &data) {
        return list && list->size == text.size() + 1 && std::string_view(list->c) == text
               && list->next->size == data.size()
               && std::string_view(static_cast<const char *>(list->next->data), data.size()) == data;
    };

    const std::string long1 = pattern(600 << 10, 'a'), data1 = pattern(200 << 10, '0');
    const std::string long2 = pattern(300 << 10, 'A'), data2 = pattern(100 << 10, '!');
    // Both lists are decoded before either is checked. If they shared a buffer, the second would
    // have overwritten the first.
    orv_service_arg_t *first = received(long1, data1);
    orv_service_arg_t *second = received(long2, data2);
    QVERIFY(holds(first, long1, data1));
    QVERIFY(holds(second, long2, data2));
    // Destroying the lists gives up their buffers, so the loop below starts with buffers of
    // several sizes that can be used again.
    orv_service_args_destroy(&first);
    orv_service_args_destroy(&second);
    // Shorter, then longer than every buffer kept, then short values that
    // never use one; a caller's own list in between.
    const std::string longer = pattern(900 << 10, 'b');
    // The sizes go from 70 and 65 KiB, below the buffers just given up, to 900 and 700 KiB, above
    // them, and then to a few bytes.
    for (const auto &[text, data] : std::vector<std::pair<std::string, std::string>>{
             {pattern(70 << 10, 'c'), pattern(65 << 10, 'd')},
             {longer, pattern(700 << 10, 'e')},
             {"short", std::string("\0\1", 2)}}) {
        // This list stays alive while the frames are decoded and is checked afterwards, so a
        // buffer handed out twice would spoil its text.
        orv_service_arg_t *own = nullptr;
        orv_service_args_add_string(&own, long2.c_str());
        orv_service_arg_t *list = received(text, data);
        QVERIFY(holds(list, text, data));
        QVERIFY(std::string_view(own->c) == long2);
        orv_service_args_destroy(&own);
        orv_service_args_destroy(&list);
    }

    // A caller's long text becomes a value with its zero; the buffer given
    // back serves the next calls, shorter and longer.
    for (const std::string &text : {long1, long2, longer}) {
        orv_service_arg_t *list = nullptr;
        orv_service_args_add_string(&list, text.c_str());
        // The values are read after the list is gone, so each must have taken over or copied the
        // bytes of its text.
        std::vector<Value> values = argsToValues(list);
        orv_service_args_destroy(&list);
        QCOMPARE(values.size(), size_t(1));
        QCOMPARE(values[0].type, ORV_STRING_T);
        QCOMPARE(values[0].bytes.size(), text.size() + 1);
        QVERIFY(values[0].toString() == text);
        QCOMPARE(values[0].bytes.back(), uint8_t(0));
        // Moves the bytes away, so it has to come after the last check of this value.
        keepArgumentBytes(std::move(values[0].bytes));
    }
}

// Rows have no expected result: the test asks QProcess for it at run time.
void TestOrvAgent::splitCommandLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("plain") << "/bin/agent --name A --port 5670";
    QTest::newRow("quoted blank") << "/bin/agent --name \"my agent\" --device lo";
    // The line is prog "say """hi"""" end. Three quotes in a row stand for one quote character; of
    // the four after hi, three give the quote and the last closes the group, which leaves the
    // argument say "hi".
    QTest::newRow("tripled quotes are a quote") << "prog \"say \"\"\"hi\"\"\"\" end";
    QTest::newRow("empty group") << "prog \"\" x";
    QTest::newRow("extra blanks and tabs") << "  prog\t a   b  ";
    // Quotes may open in the middle of a word and do not split it: a"b c"d is the single argument
    // ab cd.
    QTest::newRow("quote inside a word") << "prog a\"b c\"d";
    QTest::newRow("unterminated quote") << "prog \"a b";
    QTest::newRow("shell syntax stays text") << "prog ; rm -rf / && echo $HOME | cat";
}

void TestOrvAgent::splitCommandLine()
{
    // Editors quote command lines the way QProcess reads them.
    QFETCH(QString, line);
    QStringList ours;
    for (const auto &a : orv::splitCommandLine(line.toStdString()))
        ours << QString::fromStdString(a);
    QCOMPARE(ours, QProcess::splitCommand(line));
}

// Follows one value from an agent's output to an input of the process's own agent, converted on
// the way, then checks that muting and unmapping stop the flow.
void TestOrvAgent::localMappingDelivers()
{
    // Agents of one process reach each other without a network.
    QVERIFY(orv_input_create("in", ORV_INTEGER_T, nullptr, 0) == ORV_SUCCESS);
    // An input name can be taken once, and asking for another type does not change that.
    QVERIFY(orv_input_create("in", ORV_DOUBLE_T, nullptr, 0) == ORV_FAILURE);
    QVERIFY(orv_observe_input("in", s_recordInput, nullptr) == ORV_SUCCESS);
    QVERIFY(orv_observe_input("missing", s_recordInput, nullptr) == ORV_FAILURE);
    orvagent_t *a = orvagent_new("local A", true);
    QVERIFY(a);
    // The agent replaced the blank in its name with an underscore, and the mapping below has to
    // use that form. The returned text belongs to the caller and is released with free.
    char *name = orvagent_name(a);
    QCOMPARE(QByteArray(name), QByteArray("local_A"));
    free(name);
    QVERIFY(orvagent_output_create(a, "out", ORV_DOUBLE_T, nullptr, 0) == ORV_SUCCESS);
    QVERIFY(orv_mapping_add("in", "local_A", "out") == ORV_SUCCESS);
    QVERIFY(orv_mapping_add("in", "local_A", "out") == ORV_FAILURE);
    {
        // The braces end the lock before the output is written. Holding it any longer would block
        // the observer, which needs the same mutex.
        QMutexLocker l(&s_mutex);
        s_received.clear();
    }
    QVERIFY(orvagent_output_set_double(a, "out", 41.7) == ORV_SUCCESS);
    // Delivery does not happen inside the set call, so the list is polled for up to five seconds.
    // The lambda takes the lock for each look and lets go in between.
    QTRY_COMPARE_WITH_TIMEOUT(([] { QMutexLocker l(&s_mutex); return s_received.size(); }()), 1, 5000);
    {
        QMutexLocker l(&s_mutex);
        // The double 41.7 was written, but the observer gets the input's type, an integer, with
        // the fraction cut off: 41.
        QCOMPARE(s_received[0].type, ORV_INTEGER_T);
        int v = 0;
        memcpy(&v, s_received[0].bytes.constData(), sizeof v);
        QCOMPARE(v, 41);
    }
    QCOMPARE(orv_input_int("in"), 41);

    // A muted agent publishes nothing; a removed mapping carries nothing.
    orvagent_mute(a);
    orvagent_output_set_double(a, "out", 1);
    orvagent_unmute(a);
    QVERIFY(orv_mapping_remove_with_name("in", "local_A", "out") == ORV_SUCCESS);
    orvagent_output_set_double(a, "out", 2);
    // A delivery that must not happen cannot be waited for, so this leaves time for a wrong one to
    // arrive. Had the 1 or the 2 come through, the input would no longer read 41.
    QTest::qWait(200);
    QCOMPARE(orv_input_int("in"), 41);

    // Destroying sets the caller's pointer to null, which makes the second call harmless.
    orvagent_destroy(&a);
    QVERIFY(!a);
    orvagent_destroy(&a);
    orv_input_remove("in");
}

void TestOrvAgent::outputSetStringConverts_data()
{
    QTest::addColumn<orv_io_value_type_t>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("integer") << ORV_INTEGER_T << "123" << "123";
    QTest::newRow("double") << ORV_DOUBLE_T << "12.75" << "12.75";
    QTest::newRow("bool") << ORV_BOOL_T << "true" << "true";
    QTest::newRow("string") << ORV_STRING_T << "row 1 | x" << "row 1 | x";
    QTest::newRow("data from hex") << ORV_DATA_T << "00ff" << "00ff";
}

// Writes text to an output of each type and reads it back as text, so both directions of the
// conversion are covered without a second agent.
void TestOrvAgent::outputSetStringConverts()
{
    // Database sub-agents write every column as text.
    QFETCH(orv_io_value_type_t, type);
    QFETCH(QString, text);
    QFETCH(QString, readBack);
    orvagent_t *a = orvagent_new("table", true);
    QVERIFY(orvagent_output_create(a, "col", type, nullptr, 0) == ORV_SUCCESS);
    QVERIFY(orvagent_output_set_string(a, "col", text.toUtf8().constData()) == ORV_SUCCESS);
    // The text is allocated for the caller, who has to free it.
    char *s = orvagent_output_string(a, "col");
    QCOMPARE(QString::fromUtf8(s), readBack);
    free(s);
    QVERIFY(orvagent_output_set_string(a, "missing", "1") == ORV_FAILURE);
    orvagent_destroy(&a);
}

// Declares a service on the process's own agent and calls it from a second agent of the same
// process. Along the way it checks which declarations and calls are refused.
void TestOrvAgent::localServiceCall()
{
    // Going by the calls below, this agent is the one that calls: it is recorded as callerName,
    // and the service svc belongs to the process's own agent.
    orvagent_t *callee = orvagent_new("callee", true);
    // A service needs a callback; passing null is refused.
    QVERIFY(orvagent_service_init(callee, "svc", nullptr, nullptr) == ORV_FAILURE);
    QVERIFY(orv_service_init("svc", s_recordCall, nullptr) == ORV_SUCCESS);
    QVERIFY(orv_service_init("svc", s_recordCall, nullptr) == ORV_FAILURE);
    QVERIFY(orv_service_arg_add("svc", "n", ORV_INTEGER_T) == ORV_SUCCESS);
    QVERIFY(orv_service_arg_add("svc", "n", ORV_INTEGER_T) == ORV_FAILURE);
    QVERIFY(orv_service_arg_add("svc", "t", ORV_STRING_T) == ORV_SUCCESS);
    // An impulsion has no value to pass and cannot be declared as an argument. Because of this
    // refusal and the repeated n, svc ends up with two arguments, n and t.
    QVERIFY(orv_service_arg_add("svc", "i", ORV_IMPULSION_T) == ORV_FAILURE);
    QVERIFY(orv_service_reply_add("svc", "done") == ORV_SUCCESS);
    QVERIFY(orv_service_reply_arg_add("svc", "done", "ok", ORV_BOOL_T) == ORV_SUCCESS);
    QVERIFY(orv_service_reply_arg_add("svc", "nope", "ok", ORV_BOOL_T) == ORV_FAILURE);

    char *mainName = orv_agent_name();
    char *mainUuid = orv_agent_uuid();
    char *calleeUuid = orvagent_uuid(callee);
    {
        QMutexLocker l(&s_mutex);
        s_calls.clear();
    }
    // The caller's double goes as the declared integer.
    orv_service_arg_t *list = nullptr;
    orv_service_args_add_double(&list, 7.9);
    orv_service_args_add_string(&list, "x");
    // The call takes over the list and sets the pointer to null, so the caller must not destroy
    // it. The target is given by name here and by uuid further down.
    QVERIFY(orvagent_service_call(callee, mainName, "svc", &list, "T1") == ORV_SUCCESS);
    QVERIFY(!list);
    QTRY_COMPARE_WITH_TIMEOUT(([] { QMutexLocker l(&s_mutex); return s_calls.size(); }()), 1, 5000);
    {
        QMutexLocker l(&s_mutex);
        QCOMPARE(s_calls[0].callerName, QString("callee"));
        QCOMPARE(s_calls[0].callerUuid, QString(calleeUuid));
        QCOMPARE(s_calls[0].token, QString("T1"));
        // 7.9 was passed for the declared integer n and arrives as 7, by the same truncation as in
        // the conversion table.
        QCOMPARE(s_calls[0].args, (QList<QByteArray>{"7", "x"}));
    }
    // Wrong count, unknown agent: refused, and the list is taken anyway.
    list = nullptr;
    orv_service_args_add_int(&list, 1);
    QVERIFY(orvagent_service_call(callee, mainUuid, "svc", &list, nullptr) == ORV_FAILURE);
    QVERIFY(!list);
    QVERIFY(orv_service_call("nobody", "svc", nullptr, nullptr) == ORV_FAILURE);
    free(mainName);
    free(mainUuid);
    free(calleeUuid);
    orvagent_destroy(&callee);
    orv_service_remove("svc");
}

// Tells two cases apart: a null pointer to the list, and a valid pointer to a list that is empty.
// Both are accepted, and nothing is added or released.
void TestOrvAgent::argumentListsAreNullSafe()
{
    orv_service_args_add_int(nullptr, 1);
    orv_service_args_destroy(nullptr);
    orv_service_arg_t *empty = nullptr;
    orv_service_args_destroy(&empty);
    QVERIFY(!empty);
    QVERIFY(orv_service_call("x", "y", nullptr, nullptr) == ORV_FAILURE);
}

// Loads a definition from a file into an agent that already has a name, then checks what is taken
// over and that later failures do no damage.
void TestOrvAgent::definitionFileLoading()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("def.json");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(R"({"definition":{"name":"ignored","family":"fam","inputs":[{"name":"a","type":"BOOL"}],
               "outputs":[{"name":"a","type":"BOOL"}],"services":[{"name":"go","arguments":[]}]}})");
    // Closing writes out what QFile still buffers, so the loader finds the whole document.
    f.close();

    orvagent_t *a = orvagent_new("loader", false);
    QVERIFY(orvagent_definition_load_file(a, path.toUtf8().constData()) == ORV_SUCCESS);
    // Both failing loads come before the definition is read back, so the checks below also show
    // that neither of them disturbed what was loaded.
    QVERIFY(orvagent_definition_load_file(a, dir.filePath("missing.json").toUtf8().constData()) == ORV_FAILURE);
    QVERIFY(orvagent_definition_load_str(a, "{broken") == ORV_FAILURE);
    char *json = orvagent_definition_json(a);
    const Json j = Json::parse(json);
    free(json);
    // The agent keeps its own name; the rest comes from the file.
    QCOMPARE(j["definition"]["name"].toString(), std::string("loader"));
    QCOMPARE(j["definition"]["family"].toString(), std::string("fam"));
    QCOMPARE(j["definition"]["inputs"].items().size(), size_t(1));
    // A service declared by the file takes its callback afterwards.
    QVERIFY(orvagent_service_init(a, "go", [](orvagent_t *, const char *, const char *, const char *,
                                              orv_service_arg_t *, size_t, const char *, void *) {},
                                  nullptr) == ORV_SUCCESS);
    orvagent_destroy(&a);
}

namespace {
// The last value that came round. It is atomic because the observer writes it while the test
// function polls it.
std::atomic<int> s_loops{0};
// Answers each value v on loop_in by writing v + 1 to loop_out, which the test maps back to
// loop_in. The value 20000 is not answered, so the circle stops and s_loops stays at exactly the
// number the test waits for.
void s_loopBack(orv_io_type_t, const char *, orv_io_value_type_t, void *value, size_t, void *)
{
    const int v = *static_cast<int *>(value);
    s_loops = v;
    if (v < 20000)
        orv_output_set_int("loop_out", v + 1);
}
} // namespace

void TestOrvAgent::agentMappedOnItselfDoesNotRecurse()
{
    // Each value written comes back to the agent: deliveries inside the
    // process go through the library's queue, so twenty thousand turns cost
    // no stack.
    QCOMPARE(orv_input_create("loop_in", ORV_INTEGER_T, nullptr, 0), ORV_SUCCESS);
    QCOMPARE(orv_output_create("loop_out", ORV_INTEGER_T, nullptr, 0), ORV_SUCCESS);
    QCOMPARE(orv_observe_input("loop_in", s_loopBack, nullptr), ORV_SUCCESS);
    char *name = orv_agent_name();
    // The mapping names the agent itself as the source, which closes the circle between its output
    // and its input.
    QCOMPARE(orv_mapping_add("loop_in", name, "loop_out"), ORV_SUCCESS);
    free(name);
    QCOMPARE(orv_output_set_int("loop_out", 1), ORV_SUCCESS);
    // The first 20000 is the value to reach, the second the time limit in milliseconds.
    QTRY_COMPARE_WITH_TIMEOUT(s_loops.load(), 20000, 20000);
    // Removes the circle, so a later write to loop_out would not start it again.
    orv_mapping_clear();
    QCOMPARE(orv_mapping_count(), size_t(0));
}

// Provides a main with a QCoreApplication and no GUI; the waiting macros above need its event
// loop. The moc output is included below because the class with Q_OBJECT is declared in this
// source file.
QTEST_GUILESS_MAIN(TestOrvAgent)
#include "tst_orvagent.moc"
