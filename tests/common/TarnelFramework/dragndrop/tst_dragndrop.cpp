// Drag-and-drop payloads, the receiving manager and the QML drag items.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <TarnelFramework/document/reservedclasstype.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/dragndrop/createclassinstancedragndropitem.h>
#include <TarnelFramework/dragndrop/dragndropitem.h>
#include <TarnelFramework/dragndrop/dragndropmanager.h>
#include <TarnelFramework/dragndrop/dragndroputils.h>

namespace {

// The single type carries one JSON object and the list type one JSON array. A payload whose root
// does not match its type is refused with mimeDataNotHandled, as the rows of handleMimeData_data
// show.
const QString INSTANCE = QStringLiteral("application/vnd.orvalink.tarnel.systemview.instance");
const QString INSTANCES = QStringLiteral("application/vnd.orvalink.tarnel.systemview.instances");

// Reprints a payload the way Qt formats a parsed document, because the manager's error messages
// quote the JSON in that form. The rows can then state their input compactly, as in {"class":12},
// and still expect the multi-line text.
QString indented(const QByteArray& json)
{
    return QString::fromUtf8(QJsonDocument::fromJson(json).toJson(QJsonDocument::Indented));
}

} // namespace

// A drag item whose payloads are counted as they are made and destroyed.
class CountingDragItem : public BaseDragNDropItem
{
    Q_OBJECT

public:
    // Payloads are numbered from 1 in the order they are made.
    inline static int made = 0;
    // Holds payload numbers in the order of destruction. It is static and so outlives any single
    // item, which is why a test that reads it clears it and resets the counter first.
    inline static QList<int> destroyed;

protected:
    // Returns a new payload to the base class on every call and gives up the pointer, so the two
    // static members are the only way for a test to learn what became of it.
    QMimeData* _getDragMimeData() override
    {
        auto* payload = new QMimeData();
        payload->setData(QStringLiteral("application/x-test"), "x");
        const int number = ++made;
        // The signal comes from the QObject destructor, when the QMimeData part is already gone,
        // so the lambda must not touch the payload. It captures the number by value and writes to
        // a static list, and therefore stays valid whatever happens to the drag item.
        QObject::connect(payload, &QObject::destroyed, [number] { destroyed.append(number); });
        return payload;
    }
};

// Qt Test runs the private slots in the order of their declaration and feeds a slot from the _data
// slot of the same name, once per row. The drag tests share the single DragNDropUtils instance, so
// a lambda left connected to it would also run in the drags of later tests.
class TestDragNDrop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void payloads_data();
    void payloads();
    void payloadsKeepTextUnlessAsked();
    void payloadsRefuseBrokenPreconditions();

    void handleMimeData_data();
    void handleMimeData();
    void handleMimeDataWarnsAboutWrongOptionalValues();
    void canHandleMimeDataIgnoresCase();
    void parentGroupFilter_data();
    void parentGroupFilter();

    void startDragRefusesASecondDrag();
    void startDragWithoutPayloadStartsNothing();

    void dragItemsWithoutPayloadWarn();
    void dragItemRefusesWhileADragRuns();
    void createClassInstanceItemRelaysItsDrag();
    void dragItemPrefersTheGrabbedItemImage();
    void dragItemDropsGrabsOvertakenByAnotherDrag();
    void refusedDragPayloadsAreDeleted();

private:
    // Builds an object from QML text. The caller owns the result and must check it, since it is
    // null when the text does not compile or the object can't be created.
    QObject* createQml(QQmlEngine& engine, const QByteArray& qml);
};

void TestDragNDrop::initTestCase()
{
    // The module names and versions here must match the import lines in the QML snippets below.
    // Registration has to come before the first snippet is compiled, otherwise createQml() returns
    // null.
    qmlRegisterType<DragNDropItem>("OrvalinkTarnel", 1, 0, "DragNDropItem");
    qmlRegisterType<CreateClassInstanceDragNDropItem>("Tarnel.SystemView", 1, 0, "CreateClassInstanceDragNDropItem");
}

QObject* TestDragNDrop::createQml(QQmlEngine& engine, const QByteArray& qml)
{
    QQmlComponent component(&engine);
    // The text is compiled from memory and no file is read. The URL only serves as the base for
    // relative URLs and as the location given in error messages.
    component.setData(qml, QUrl(QStringLiteral("file:///tst_dragndrop/Item.qml")));
    // The created object does not depend on the local component, but it does need its engine. The
    // tests therefore declare the engine before the pointer that holds the object, so that the
    // object is destroyed first.
    QObject* object = component.create();
    if (object == nullptr) {
        qWarning() << component.errors();
    }
    return object;
}

// The builder column is a key into the chain of conditions in payloads(). Only the last branch
// there has no test of its own, so a new or misspelt key would silently run the tool list builder.
void TestDragNDrop::payloads_data()
{
    QTest::addColumn<QString>("builder");
    QTest::addColumn<QString>("mimeType");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("class without name") << "class" << INSTANCE << QByteArray(R"({"class":"u1"})");
    QTest::newRow("class with name") << "classNamed" << INSTANCE << QByteArray(R"({"class":"u1","name":"Pump"})");
    QTest::newRow("tool without data") << "tool" << INSTANCE << QByteArray(R"({"tool":"t1"})");
    // The comparison is byte by byte and QJsonObject keeps its keys sorted, which is why "data"
    // stands before "tool" in the expected text.
    QTest::newRow("tool with data") << "toolData" << INSTANCE << QByteArray(R"({"data":{"k":1},"tool":"t1"})");
    QTest::newRow("class list, names never written")
        << "classes" << INSTANCES << QByteArray(R"([{"class":"u1"},{"class":"u2"}])");
    QTest::newRow("tool list, data only when not empty")
        << "tools" << INSTANCES << QByteArray(R"([{"tool":"t1"},{"data":{"k":1},"tool":"t2"}])");
}

void TestDragNDrop::payloads()
{
    QFETCH(QString, builder);
    QFETCH(QString, mimeType);
    QFETCH(QByteArray, expected);

    const QJsonObject data{{QStringLiteral("k"), 1}};
    // The mimeDataFor... builders hand a new object to the caller, and the smart pointer deletes
    // it at the end of the row, even when a comparison fails and returns early.
    std::unique_ptr<QMimeData> mimeData;
    if (builder == QLatin1String("class")) {
        mimeData.reset(DragNDropUtils::mimeDataForSystemViewClassInstance(QStringLiteral("u1"), QString(), true));
    } else if (builder == QLatin1String("classNamed")) {
        mimeData.reset(DragNDropUtils::mimeDataForSystemViewClassInstance(QStringLiteral("u1"), QStringLiteral("Pump"),
                                                                          true));
    } else if (builder == QLatin1String("tool")) {
        mimeData.reset(DragNDropUtils::mimeDataForSystemViewToolInstance(QStringLiteral("t1"), QJsonObject(), true));
    } else if (builder == QLatin1String("toolData")) {
        mimeData.reset(DragNDropUtils::mimeDataForSystemViewToolInstance(QStringLiteral("t1"), data, true));
    } else if (builder == QLatin1String("classes")) {
        mimeData.reset(
            DragNDropUtils::mimeDataForSystemViewClassInstances({QStringLiteral("u1"), QStringLiteral("u2")}, true));
    } else {
        // The first pair has an empty data object and the second has {"k":1}, so the same call
        // shows both cases: t1 is written without a "data" key and t2 with one.
        mimeData.reset(DragNDropUtils::mimeDataForSystemViewToolInstances(
            {{QStringLiteral("t1"), QJsonObject()}, {QStringLiteral("t2"), data}}, true));
    }

    QCOMPARE(mimeData->formats().contains(mimeType), true);
    // Compact JSON, and the same text as plain text when asked.
    QCOMPARE(mimeData->data(mimeType), expected);
    // The last argument of each builder call above is true, which asks for the JSON to be set as
    // plain text as well.
    QCOMPARE(mimeData->text(), QString::fromUtf8(expected));
}

void TestDragNDrop::payloadsKeepTextUnlessAsked()
{
    // The addMimeDataFor... variants write into a payload the caller already holds, so what was
    // set on it before must survive unless the flag asks for the text to be replaced.
    QMimeData mimeData;
    mimeData.setText(QStringLiteral("before"));
    DragNDropUtils::addMimeDataForSystemViewClassInstance(&mimeData, QStringLiteral("u1"), QString(), false);
    QCOMPARE(mimeData.text(), QStringLiteral("before"));
    QCOMPARE(mimeData.data(INSTANCE), QByteArray(R"({"class":"u1"})"));

    // A second builder on the same type replaces the first payload.
    DragNDropUtils::addMimeDataForSystemViewToolInstance(&mimeData, QStringLiteral("t1"), QJsonObject(), false);
    // The result is the tool object alone and not a merge with the earlier "class" key, because
    // QMimeData keeps one value per format.
    QCOMPARE(mimeData.data(INSTANCE), QByteArray(R"({"tool":"t1"})"));
}

// Each call on the local payload breaks one precondition: an empty UUID or an empty list. The text
// flag is true throughout, so an empty format list proves that neither the JSON nor its text copy
// was written.
void TestDragNDrop::payloadsRefuseBrokenPreconditions()
{
    QMimeData mimeData;
    DragNDropUtils::addMimeDataForSystemViewClassInstance(&mimeData, QString(), QStringLiteral("x"), true);
    DragNDropUtils::addMimeDataForSystemViewClassInstances(&mimeData, {}, true);
    // One empty UUID refuses the whole list. The valid "u1" before it is not written either, so a
    // partial list never reaches the payload.
    DragNDropUtils::addMimeDataForSystemViewClassInstances(&mimeData, {QStringLiteral("u1"), QString()}, true);
    DragNDropUtils::addMimeDataForSystemViewToolInstance(&mimeData, QString(), QJsonObject(), true);
    DragNDropUtils::addMimeDataForSystemViewToolInstances(&mimeData, {{QString(), QJsonObject()}}, true);
    QVERIFY(mimeData.formats().isEmpty());

    // A null payload is tolerated.
    DragNDropUtils::addMimeDataForSystemViewClassInstance(nullptr, QStringLiteral("u1"), QString(), true);
}

// An empty expectedSignal means that no signal at all may be emitted. For mimeDataNotHandled the
// expected arguments hold the message only, because handleMimeData() checks the token apart; the
// other signals list their full arguments, ending with the token.
void TestDragNDrop::handleMimeData_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expectedSignal");
    QTest::addColumn<QVariantList>("expectedArguments");

    const QByteArray classAsNumber = R"({"class":12})";
    const QByteArray toolAsNumber = R"({"tool":false})";
    const QByteArray neither = R"({"uuid":"u1"})";

    QTest::newRow("plain text only") << "text/plain" << QByteArray("hello") << "mimeDataNotHandled"
                                     << QVariantList{QStringLiteral("Unsupported formats: text/plain")};
    // The closing brace is missing. The expected message is built from the error text of Qt's own
    // parser, so the row does not depend on how Qt words it.
    const QByteArray truncated = R"({"class":"u1")";
    QJsonParseError parseError;
    QJsonDocument::fromJson(truncated, &parseError);
    QTest::newRow("truncated JSON") << INSTANCE << truncated << "mimeDataNotHandled"
                                    << QVariantList{QStringLiteral("JSON parsing failed: ") + parseError.errorString()};
    QTest::newRow("array under the single type") << INSTANCE << QByteArray(R"([{"class":"u1"}])")
                                                 << "mimeDataNotHandled"
                                                 << QVariantList{QStringLiteral("JSON root must be an object")};
    QTest::newRow("class is a number")
        << INSTANCE << classAsNumber << "mimeDataNotHandled"
        << QVariantList{QStringLiteral("Invalid JSON to create a systemview class instance: ") + indented(classAsNumber)};
    // The value is trimmed before it is tested, so two spaces count as empty. The message differs
    // from that of the row above, where the value has the wrong type.
    QTest::newRow("class only spaces")
        << INSTANCE << QByteArray(R"({"class":"  "})") << "mimeDataNotHandled"
        << QVariantList{QStringLiteral("Can not create a systemview class instance: 'class' is empty")};
    // The argument order is x, y, UUID, name, token. The UUID " u1 " arrives as "u1", and the
    // coordinates 1.5 and 2.5 are those passed to handleMimeData() in the test.
    QTest::newRow("class trimmed, with name")
        << INSTANCE << QByteArray(R"({"class":" u1 ","name":"Pump"})") << "createClassInstance"
        << QVariantList{1.5, 2.5, QStringLiteral("u1"), QStringLiteral("Pump"), QStringLiteral("tok")};
    // With both keys present only the class request is emitted and "tool" is ignored. The missing
    // name arrives as an empty string and raises no refusal.
    QTest::newRow("class wins over tool")
        << INSTANCE << QByteArray(R"({"class":"u1","tool":"t1"})") << "createClassInstance"
        << QVariantList{1.5, 2.5, QStringLiteral("u1"), QString(), QStringLiteral("tok")};
    QTest::newRow("tool with data")
        << INSTANCE << QByteArray(R"({"tool":" t1","data":{"k":1}})") << "createToolInstance"
        << QVariantList{1.5, 2.5, QStringLiteral("t1"), QJsonObject{{QStringLiteral("k"), 1}}, QStringLiteral("tok")};
    // The key is present with a wrong type, so this is reported as an invalid tool. The
    // "Unsupported JSON" message is kept for objects that have neither key, as in the row "neither
    // class nor tool".
    QTest::newRow("tool is not a string")
        << INSTANCE << toolAsNumber << "mimeDataNotHandled"
        << QVariantList{QStringLiteral("Invalid JSON to create a systemview tool instance: ") + indented(toolAsNumber)};
    QTest::newRow("tool empty")
        << INSTANCE << QByteArray(R"({"tool":""})") << "mimeDataNotHandled"
        << QVariantList{QStringLiteral("Can not create a systemview tool instance: 'tool' is empty")};
    QTest::newRow("neither class nor tool")
        << INSTANCE << neither << "mimeDataNotHandled"
        << QVariantList{QStringLiteral("Unsupported JSON to create a systemview instance: ") + indented(neither)};
    // An empty array is accepted without any request: there is nothing to create and nothing to
    // refuse.
    QTest::newRow("empty list") << INSTANCES << QByteArray("[]") << "" << QVariantList{};
    QTest::newRow("object under the list type") << INSTANCES << QByteArray("{}") << "mimeDataNotHandled"
                                                << QVariantList{QStringLiteral("JSON root must be an array")};
    // The elements are not examined here. The number 3 reaches the receiver of createInstances
    // unchanged, so that receiver must be ready for entries that are not objects.
    QTest::newRow("list handed over as parsed")
        << INSTANCES << QByteArray(R"([{"class":"u1"},3])") << "createInstances"
        << QVariantList{1.5, 2.5, QJsonArray{QJsonObject{{QStringLiteral("class"), QStringLiteral("u1")}}, 3},
                        QStringLiteral("tok")};
    QTest::newRow("supported type in another case") << INSTANCE.toUpper() << QByteArray(R"({"class":"u1"})") << ""
                                                    << QVariantList{};
}

void TestDragNDrop::handleMimeData()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expectedSignal);
    QFETCH(QVariantList, expectedArguments);

    // Each row gets its own manager and its own spies, so the counts start at zero and no signal
    // of an earlier row can be counted.
    DragNDropManager manager;
    QSignalSpy notHandled(&manager, &DragNDropManager::mimeDataNotHandled);
    QSignalSpy classInstance(&manager, &DragNDropManager::createClassInstance);
    QSignalSpy toolInstance(&manager, &DragNDropManager::createToolInstance);
    QSignalSpy instances(&manager, &DragNDropManager::createInstances);
    // Maps the signal names used in the rows to their spies, so that a row can name the signal it
    // expects by text.
    const QHash<QString, QSignalSpy*> spies = {{QStringLiteral("mimeDataNotHandled"), &notHandled},
                                              {QStringLiteral("createClassInstance"), &classInstance},
                                              {QStringLiteral("createToolInstance"), &toolInstance},
                                              {QStringLiteral("createInstances"), &instances}};

    QMimeData mimeData;
    mimeData.setData(format, bytes);
    manager.handleMimeData(&mimeData, 1.5, 2.5, QStringLiteral("tok"));

    for (auto it = spies.cbegin(); it != spies.cend(); ++it) {
        // Checks all four signals and not just the expected one, so a request accompanied by a
        // refusal fails. With an empty expectedSignal no key matches and every count must be 0.
        QCOMPARE(it.value()->count(), it.key() == expectedSignal ? 1 : 0);
    }
    // Without this return the lookup below would give a null spy for the empty name, and
    // takeFirst() would be called on it.
    if (expectedSignal.isEmpty()) {
        return;
    }
    QList<QVariant> arguments = spies.value(expectedSignal)->takeFirst();
    // The signal carries the message and then the token. For plain text the arguments are
    // ("Unsupported formats: text/plain", "tok"): the token is checked, then removed, and the
    // remaining list of one is compared with the row.
    if (expectedSignal == QLatin1String("mimeDataNotHandled")) {
        QCOMPARE(arguments.at(1).toString(), QStringLiteral("tok"));
        arguments.removeLast();
    }
    QCOMPARE(arguments, expectedArguments);
}

// A wrong type in "name" or "data" does not refuse the drop. The manager warns, puts an empty
// value in its place and still emits the request, unlike a wrong type in "class" or "tool".
void TestDragNDrop::handleMimeDataWarnsAboutWrongOptionalValues()
{
    DragNDropManager manager;
    QSignalSpy classInstance(&manager, &DragNDropManager::createClassInstance);
    QSignalSpy toolInstance(&manager, &DragNDropManager::createToolInstance);

    QMimeData mimeData;
    mimeData.setData(INSTANCE, R"({"class":"u1","name":7})");
    // The expectation must be set before the call that warns. Qt Test fails the test if the
    // message does not come, so the pattern has to follow the manager's wording exactly.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^'name' must be a a string\\. JSON= ")));
    manager.handleMimeData(&mimeData, 0, 0, QString());
    QCOMPARE(classInstance.count(), 1);
    // Index 3 is the name, after x, y and the UUID. In the tool signal the same position holds the
    // data object.
    QCOMPARE(classInstance.first().at(3).toString(), QString());

    mimeData.setData(INSTANCE, R"({"tool":"t1","data":[1]})");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^'data' must be an object\\. JSON= ")));
    manager.handleMimeData(&mimeData, 0, 0, QString());
    QCOMPARE(toolInstance.count(), 1);
    QCOMPARE(toolInstance.first().at(3).toJsonObject(), QJsonObject());

    // The single-instance type is examined first when both are present.
    QMimeData both;
    // The list type is set first, so the order of insertion can't explain why the single instance
    // wins. An empty list alone would emit nothing, whereas here the class count rises from 1 to
    // 2.
    both.setData(INSTANCES, "[]");
    both.setData(INSTANCE, R"({"class":"u2"})");
    manager.handleMimeData(&both, 0, 0, QString());
    QCOMPARE(classInstance.count(), 2);
    QCOMPARE(classInstance.last().at(2).toString(), QStringLiteral("u2"));

    // No MIME data, no signal.
    manager.handleMimeData(nullptr, 0, 0, QString());
    // Two class requests and one tool request have been made so far, so a total of 3 shows that
    // the null call added none.
    QCOMPARE(classInstance.count() + toolInstance.count(), 3);
}

void TestDragNDrop::canHandleMimeDataIgnoresCase()
{
    DragNDropManager manager;
    QMimeData mimeData;
    QVERIFY(!manager.canHandleMimeData(nullptr));
    QVERIFY(!manager.canHandleMimeData(&mimeData));
    // The answer rests on the format name and not on the content: an empty list is accepted
    // although handleMimeData() creates nothing from it.
    mimeData.setData(INSTANCES.toUpper(), "[]");
    QVERIFY(manager.canHandleMimeData(&mimeData));
    QCOMPARE(DragNDropManager::supportedMimeTypes(), (QSet<QString>{INSTANCE, INSTANCES}));
}

// The expected filter is stored as an int, and the test converts the manager's answer in the same
// way before comparing. The UUIDs in the rows refer to the two classes that parentGroupFilter()
// puts in the library.
void TestDragNDrop::parentGroupFilter_data()
{
    QTest::addColumn<bool>("withDocument");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("expected");

    const int agents = SystemViewParentGroupFilter::ADD_AGENT_INSTANCE;
    const int plain = SystemViewParentGroupFilter::DEFAULT;
    // The payload names the agent class, yet the answer is the default: without a document there
    // is no library in which to look the class up.
    QTest::newRow("no document") << false << INSTANCE << QByteArray(R"({"class":"agent-class"})") << plain;
    // The spaces around the UUID are trimmed before the lookup, as they are when the drop itself
    // is handled.
    QTest::newRow("agent class") << true << INSTANCE << QByteArray(R"({"class":" agent-class "})") << agents;
    QTest::newRow("class without agents") << true << INSTANCE << QByteArray(R"({"class":"plain-class"})") << plain;
    QTest::newRow("unknown class") << true << INSTANCE << QByteArray(R"({"class":"nowhere"})") << plain;
    // The UUID of the agent class stands under "tool" here. Only a "class" entry is looked up, so
    // the answer stays the default.
    QTest::newRow("tool") << true << INSTANCE << QByteArray(R"({"tool":"agent-class"})") << plain;
    QTest::newRow("does not parse") << true << INSTANCE << QByteArray("{\"class\":") << plain;
    // One agent class anywhere in the list is enough. The tool in front of it neither ends the
    // search nor changes the answer.
    QTest::newRow("list, agent class second")
        << true << INSTANCES << QByteArray(R"([{"tool":"t1"},{"class":"agent-class"}])") << agents;
    // Entries that can't name a class are passed over: a "class" that is a number, and a bare
    // string that is not an object even though its text is the UUID of the agent class.
    QTest::newRow("list without agent class")
        << true << INSTANCES << QByteArray(R"([{"class":"plain-class"},{"class":5},"agent-class"])") << plain;
    QTest::newRow("list that is an object") << true << INSTANCES << QByteArray(R"({"class":"agent-class"})") << plain;
    QTest::newRow("other format") << true << QStringLiteral("text/plain") << QByteArray("agent-class") << plain;
}

void TestDragNDrop::parentGroupFilter()
{
    QFETCH(bool, withDocument);
    QFETCH(QString, format);
    QFETCH(QByteArray, payload);
    QFETCH(int, expected);

    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // The document handler is shared by the whole process, so each row begins without a document,
    // which the "no document" row relies on. The same call at the end leaves none behind.
    handler.clearCurrentDocument();
    if (withDocument) {
        // The document must be set before library() is used below, since the classes go into the
        // library of the current document.
        handler.setdocument(new SystemDocument());
        auto* agentClass = new Class(ReservedClassType::ORV_CLASS, QStringLiteral("agent-class"));
        agentClass->setname(QStringLiteral("Agent"));
        // This flag is the only relevant difference between the two classes, and it is what turns
        // the answer into ADD_AGENT_INSTANCE.
        agentClass->setinstanceIsAgentByDefault(true);
        handler.library()->addClass(agentClass);
        auto* plainClass = new Class(ReservedClassType::ORV_CLASS, QStringLiteral("plain-class"));
        plainClass->setname(QStringLiteral("Plain"));
        handler.library()->addClass(plainClass);
    }

    DragNDropManager manager;
    QMimeData mimeData;
    mimeData.setData(format, payload);
    // Decided silently: no message, no request.
    QSignalSpy refusals(&manager, &DragNDropManager::mimeDataNotHandled);
    QCOMPARE(int(manager.parentGroupFilterForMimeData(&mimeData)), expected);
    // A null payload gives the default in every row, also in those with a document and an agent
    // class.
    QCOMPARE(int(manager.parentGroupFilterForMimeData(nullptr)), int(SystemViewParentGroupFilter::DEFAULT));
    QCOMPARE(refusals.count(), 0);
    handler.clearCurrentDocument();
}

// Starts a second drag from inside the dragStarted signal of the first, the moment at which the
// outer startDrag() is still running and has to refuse. The refusal must leave the state and the
// signals of the first drag untouched.
void TestDragNDrop::startDragRefusesASecondDrag()
{
    DragNDropUtils& utils = DragNDropUtils::instance();
    QVERIFY(!utils.dragInProgress());
    QSignalSpy inProgress(&utils, &DragNDropUtils::dragInProgressChanged);
    QSignalSpy started(&utils, &DragNDropUtils::dragStarted);
    QSignalSpy finished(&utils, &DragNDropUtils::dragFinished);

    // Both variables start with the value that would fail the checks below, so the test can't pass
    // if the lambda never runs.
    Qt::DropAction nestedAction = Qt::CopyAction;
    bool inProgressWhenStarted = false;
    auto* secondPayload = new QMimeData();
    QMetaObject::Connection connection = connect(&utils, &DragNDropUtils::dragStarted, this, [&]() {
        inProgressWhenStarted = utils.dragInProgress();
        nestedAction = utils.startDrag(QPixmap(), this, secondPayload, QPoint(), Qt::CopyAction, Qt::CopyAction);
    });

    QTest::ignoreMessage(QtWarningMsg, "Can not call startDrag when a drag-n-drop is in progress");
    // The headless platform ends every drag at once, as a cancellation.
    const Qt::DropAction action = utils.startDrag(QPixmap(), this, DragNDropUtils::mimeDataForSystemViewClassInstance(
                                                                             QStringLiteral("u1"), QString(), false),
                                                  QPoint(2, 3), Qt::CopyAction, Qt::CopyAction);
    // The lambda refers to locals of this function while DragNDropUtils lives on. Left connected,
    // it would run in the next drag with dead references.
    disconnect(connection);
    delete secondPayload; // refused: still the caller's

    QVERIFY(inProgressWhenStarted);
    QCOMPARE(nestedAction, Qt::IgnoreAction);
    // The outer drag was accepted and ran, but it was cancelled, so it returns the same value as
    // the refused one. Only the signal counts below tell the two apart.
    QCOMPARE(action, Qt::IgnoreAction);
    QCOMPARE(started.count(), 1);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).value<Qt::DropAction>(), Qt::IgnoreAction);
    // One change to true and one back to false. The refused call adds no change, otherwise the
    // count would be higher.
    QCOMPARE(inProgress.count(), 2);
    QVERIFY(!utils.dragInProgress());
}

void TestDragNDrop::startDragWithoutPayloadStartsNothing()
{
    DragNDropUtils& utils = DragNDropUtils::instance();
    QSignalSpy started(&utils, &DragNDropUtils::dragStarted);
    // A null payload is turned down before dragStarted is emitted. This call passes a QImage where
    // the other tests pass a QPixmap.
    QCOMPARE(utils.startDrag(QImage(), this, nullptr, QPoint(), Qt::CopyAction, Qt::CopyAction), Qt::IgnoreAction);
    QCOMPARE(started.count(), 0);
}

void TestDragNDrop::dragItemsWithoutPayloadWarn()
{
    QQmlEngine engine;
    std::unique_ptr<QObject> item(createQml(engine, "import OrvalinkTarnel 1.0\nDragNDropItem {}\n"));
    QVERIFY(item);
    QSignalSpy started(&DragNDropUtils::instance(), &DragNDropUtils::dragStarted);
    // The pattern is anchored only at its end, so the item may put a prefix of its own before the
    // message.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("MimeData is not defined$")));
    // Setting "active" to true asks for a drag, just as calling startDrag() does. Without a
    // payload it ends in the warning and never reaches DragNDropUtils.
    item->setProperty("active", true);
    QCOMPARE(started.count(), 0);

    std::unique_ptr<QObject> classItem(
        createQml(engine, "import Tarnel.SystemView 1.0\nCreateClassInstanceDragNDropItem {}\n"));
    QVERIFY(classItem);
    // Every drop action is offered by default.
    QCOMPARE(classItem->property("supportedActions").toInt(), 255);
    QCOMPARE(classItem->property("proposedAction").toInt(), 255);
    QTest::ignoreMessage(QtWarningMsg, "Can not create mime data without a class UUID");
    // The item is held as a plain QObject, so the method is called by name. Caller and item live
    // in the same thread, so the call runs at once and the warning has arrived when it returns.
    QMetaObject::invokeMethod(classItem.get(), "startDrag");
    QCOMPARE(started.count(), 0);
}

void TestDragNDrop::dragItemRefusesWhileADragRuns()
{
    QQmlEngine engine;
    std::unique_ptr<QObject> item(
        createQml(engine, "import Tarnel.SystemView 1.0\nCreateClassInstanceDragNDropItem { classUuid: \"u1\" }\n"));
    QVERIFY(item);
    DragNDropUtils& utils = DragNDropUtils::instance();
    QSignalSpy started(&utils, &DragNDropUtils::dragStarted);

    // The item is activated while the drag started below is running. The expected warning is
    // registered inside the lambda, just before the line that raises it.
    QMetaObject::Connection connection = connect(&utils, &DragNDropUtils::dragStarted, this, [&]() {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "startDrag\\(\\) can not be called while a drag-n-drop is in progess$")));
        item->setProperty("active", true);
    });
    // The payload is not deleted here: an accepted drag takes it over, whereas a refused one
    // leaves it with the caller, as in startDragRefusesASecondDrag().
    utils.startDrag(QPixmap(), this, new QMimeData(), QPoint(), Qt::CopyAction, Qt::CopyAction);
    disconnect(connection);
    // The one start is that of the outer drag. The item has a valid class UUID, so only the
    // running drag can have stopped it.
    QCOMPARE(started.count(), 1);
}

void TestDragNDrop::createClassInstanceItemRelaysItsDrag()
{
    QQmlEngine engine;
    std::unique_ptr<QObject> item(createQml(
        engine, "import Tarnel.SystemView 1.0\nCreateClassInstanceDragNDropItem { classUuid: \"u1\"; instanceName: \"P\" }\n"));
    QVERIFY(item);
    // The signals are named by text because the item is known only as a QObject. The signatures
    // must match the declared ones exactly, or the spies record nothing.
    QSignalSpy itemStarted(item.get(), SIGNAL(dragStarted()));
    QSignalSpy itemFinished(item.get(), SIGNAL(dragFinished(Qt::DropAction)));

    QMetaObject::invokeMethod(item.get(), "startDrag");
    // No image has to be grabbed for this item, so the whole drag runs inside the call above and
    // the counts can be checked without waiting.
    QCOMPARE(itemStarted.count(), 1);
    QCOMPARE(itemFinished.count(), 1);

    // The relay is single-shot: another drag started elsewhere is not this item's.
    DragNDropUtils::instance().startDrag(QPixmap(), this, new QMimeData(), QPoint(), Qt::CopyAction, Qt::CopyAction);
    QCOMPARE(itemStarted.count(), 1);
    QCOMPARE(itemFinished.count(), 1);
}

void TestDragNDrop::dragItemPrefersTheGrabbedItemImage()
{
    QQmlEngine engine;
    std::unique_ptr<QObject> root(createQml(engine, R"(
import QtQuick
import QtQuick.Window
import OrvalinkTarnel 1.0
Window {
    width: 100; height: 100; visible: true
    property alias dragItem: dragItem
    Rectangle { id: picture; width: 20.5; height: 10; color: "red" }
    DragNDropItem { id: dragItem; imageFromItem: picture; imageFromSource: "file:///nowhere/none.png" }
}
)"));
    QVERIFY(root);
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    QVERIFY(window);
    // Grabbing an item needs a window that is shown and rendered, so the test must not request the
    // drag before the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(window));

    auto* dragItem = root->property("dragItem").value<DragNDropItem*>();
    QVERIFY(dragItem);
    // The payload lives on the stack. If the item handed this object to the drag instead of a
    // copy, the drag would end up deleting memory that was never allocated with new.
    QMimeData payload;
    payload.setData(QStringLiteral("application/x-test"), "x");
    dragItem->setmimeData(&payload);

    QSignalSpy itemStarted(dragItem, &BaseDragNDropItem::dragStarted);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral(
                             "both imageFromItem and imageFromSource are set, startDrag\\(\\) will use imageFromItem$")));
    dragItem->startDrag();
    // The drag waits for the grab of the item, a later turn of the event loop.
    QCOMPARE(itemStarted.count(), 0);
    // Runs the event loop until the grab has finished and the drag has started, for at most five
    // seconds.
    QTRY_COMPARE_WITH_TIMEOUT(itemStarted.count(), 1, 5000);
    // The QML-held payload is copied for the drag, never handed over.
    QCOMPARE(payload.data(QStringLiteral("application/x-test")), QByteArray("x"));
}

namespace {

// Counts the warnings that refuse a drag because another one runs.
int s_dragRefusals = 0;
// Keeps the handler that was active before, both to forward messages to it and to put it back
// after the test.
QtMessageHandler s_previousDragMessageHandler = nullptr;

// Every message is passed on after counting. Qt Test's own handler sits behind this one, and
// without the forwarding ignoreMessage() would never see the warnings it waits for.
void s_countDragRefusals(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // DragNDropUtils and the drag item spell the last word of their refusals differently, so both
    // spellings must be matched or one kind of refusal would go uncounted.
    if (message.contains(QLatin1String("drag-n-drop is in progress"))
        || message.contains(QLatin1String("drag-n-drop is in progess")))
        ++s_dragRefusals;
    s_previousDragMessageHandler(type, context, message);
}

} // namespace

void TestDragNDrop::dragItemDropsGrabsOvertakenByAnotherDrag()
{
    QQmlEngine engine;
    std::unique_ptr<QObject> root(createQml(engine, R"(
import QtQuick
import QtQuick.Window
import OrvalinkTarnel 1.0
Window {
    width: 100; height: 100; visible: true
    property alias dragItem: dragItem
    Rectangle { id: picture; width: 20; height: 10; color: "red" }
    DragNDropItem { id: dragItem; imageFromItem: picture }
}
)"));
    QVERIFY(root);
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* dragItem = root->property("dragItem").value<DragNDropItem*>();
    QVERIFY(dragItem);
    QMimeData payload;
    payload.setData(QStringLiteral("application/x-test"), "x");
    dragItem->setmimeData(&payload);

    DragNDropUtils& utils = DragNDropUtils::instance();
    QSignalSpy itemStarted(dragItem, &BaseDragNDropItem::dragStarted);
    QSignalSpy itemFinished(dragItem, &BaseDragNDropItem::dragFinished);

    // Two requests back to back: only the latest drags. Grabs finish in order,
    // so once a third request has dragged, none of the first two is pending.
    dragItem->startDrag();
    // The second request comes before the event loop has run, so the first grab is still pending
    // and is overtaken. Of the three requests in this part two drag, which gives the counts of 2
    // below.
    dragItem->startDrag();
    QTRY_COMPARE_WITH_TIMEOUT(itemStarted.count(), 1, 5000);
    dragItem->startDrag();
    QTRY_COMPARE_WITH_TIMEOUT(itemStarted.count(), 2, 5000);
    QCOMPARE(itemFinished.count(), 2);

    // A grab that is ready while another drag runs: refused, and nothing stays
    // armed to fire for the next, unrelated drag.
    itemStarted.clear();
    itemFinished.clear();
    s_dragRefusals = 0;
    s_previousDragMessageHandler = qInstallMessageHandler(s_countDragRefusals);
    // Only asks for the grab. It can't finish before the event loop runs again, and that first
    // happens inside the other drag started below.
    dragItem->startDrag();
    bool refusedDuringDrag = false;
    QMetaObject::Connection connection = connect(&utils, &DragNDropUtils::dragStarted, this, [&]() {
        // Waiting inside dragStarted keeps the other drag in progress while the event loop
        // delivers the finished grab. The headless platform would otherwise end that drag before
        // the grab is ready, and nothing would be refused.
        refusedDuringDrag = QTest::qWaitFor([]() { return s_dragRefusals > 0; }, 5000);
    }, Qt::SingleShotConnection);
    // The optional "r" accepts either spelling of the refusal, whichever of the two classes raises
    // it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("drag-n-drop is in progr?ess$")));
    utils.startDrag(QPixmap(), this, new QMimeData(), QPoint(), Qt::CopyAction, Qt::CopyAction);
    disconnect(connection);
    // The handler is restored before the checks, because a failing QVERIFY leaves the function at
    // once and would keep the counting handler installed for later tests.
    qInstallMessageHandler(s_previousDragMessageHandler);
    QVERIFY(refusedDuringDrag);
    QCOMPARE(itemStarted.count(), 0);

    // A second drag that has nothing to do with the item. If the refused request had left its
    // relay connected, the item would report this start and finish as its own.
    utils.startDrag(QPixmap(), this, new QMimeData(), QPoint(), Qt::CopyAction, Qt::CopyAction);
    QCOMPARE(itemStarted.count(), 0);
    QCOMPARE(itemFinished.count(), 0);
}

// Every payload a drag item makes and does not drag is deleted: the one of a
// grab overtaken by a newer request, and the one of a grab that is ready
// while another drag runs.
void TestDragNDrop::refusedDragPayloadsAreDeleted()
{
    // The counting type is registered under a module name of its own, which only the snippet of
    // this test imports.
    qmlRegisterType<CountingDragItem>("OrvalinkTarnelTest", 1, 0, "CountingDragItem");
    QQmlEngine engine;
    std::unique_ptr<QObject> root(createQml(engine, R"(
import QtQuick
import QtQuick.Window
import OrvalinkTarnelTest 1.0
Window {
    width: 100; height: 100; visible: true
    property alias dragItem: dragItem
    Rectangle { id: picture; width: 20; height: 10; color: "red" }
    CountingDragItem { id: dragItem; imageFromItem: picture }
}
)"));
    QVERIFY(root);
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* dragItem = qobject_cast<CountingDragItem*>(root->property("dragItem").value<QObject*>());
    QVERIFY(dragItem);
    // Resets the shared numbering, so that the three requests below make payloads 1, 2 and 3 and
    // the checks can name them.
    CountingDragItem::made = 0;
    CountingDragItem::destroyed.clear();

    // Two requests back to back: the first one's payload goes when its grab is ready.
    QSignalSpy itemStarted(dragItem, &BaseDragNDropItem::dragStarted);
    dragItem->startDrag();
    dragItem->startDrag();
    QTRY_COMPARE_WITH_TIMEOUT(itemStarted.count(), 1, 5000);
    QCOMPARE(CountingDragItem::made, 2);
    // Payload 1 belongs to the overtaken request. The check asks only whether it is in the list,
    // because payload 2, which was dragged, may have been destroyed as well.
    QVERIFY(CountingDragItem::destroyed.contains(1));

    // A grab ready while another drag runs: refused, its payload deleted then.
    DragNDropUtils& utils = DragNDropUtils::instance();
    s_dragRefusals = 0;
    s_previousDragMessageHandler = qInstallMessageHandler(s_countDragRefusals);
    // Makes payload 3. Its grab is still pending when the other drag starts, as no event is
    // processed in between.
    dragItem->startDrag();
    bool destroyedAtRefusal = false;
    QMetaObject::Connection connection = connect(&utils, &DragNDropUtils::dragStarted, this, [&]() {
        // The predicate is tested between rounds of event processing, so when the refusal is seen
        // the refusing call has already returned and must have deleted its payload. Checking here
        // and not after the drag shows that the deletion does not wait for the other drag to end.
        if (QTest::qWaitFor([]() { return s_dragRefusals > 0; }, 5000))
            destroyedAtRefusal = CountingDragItem::destroyed.contains(3);
    }, Qt::SingleShotConnection);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("drag-n-drop is in progr?ess$")));
    // The other drag carries a plain QMimeData, so it does not enter the numbering and the total
    // stays at 3.
    utils.startDrag(QPixmap(), this, new QMimeData(), QPoint(), Qt::CopyAction, Qt::CopyAction);
    disconnect(connection);
    qInstallMessageHandler(s_previousDragMessageHandler);
    QCOMPARE(CountingDragItem::made, 3);
    QVERIFY(destroyedAtRefusal);
}

// Creates the application object before any test runs, which the windows and the event loop need.
// The .moc file is included because classes with Q_OBJECT are declared in this source file and not
// in a header.
QTEST_MAIN(TestDragNDrop)
#include "tst_dragndrop.moc"
