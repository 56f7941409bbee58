// The agent class type's own conflicts with a running agent's class:
// descriptions, constraints and detailed types, their texts and blocks, and
// applying them through the class manager with undo.

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTest>

#include <memory>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/conflict.h>
#include <TarnelFramework/document/library/detailedtype.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include <StaticPlugins/OrvClass/orvclass.h>
#include <StaticPlugins/OrvClass/orvclassconflicts.h>
#include <StaticPlugins/OrvClass/orvclassio.h>
#include <StaticPlugins/OrvClass/orvclassreply.h>
#include <StaticPlugins/OrvClass/orvclassservice.h>
#include <StaticPlugins/OrvClass/orvclassserviceargument.h>
#include <StaticPlugins/OrvClass/undoredo/orvclassconstraintcommands.h>

#include "tarneltestplugins.h"

namespace {

QJsonObject s_orvConflictsJson(const QByteArray& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("bad JSON in test: %s", text.constData());
    return document.object();
}

QStringList s_orvConflictsLines(const QList<Conflict*>& conflicts)
{
    QStringList lines;
    for (const Conflict* conflict : conflicts)
        lines.append(QStringList{QString::fromLatin1(conflict->metaObject()->className()), conflict->section(),
                                 conflict->explanation(), conflict->textFromClass(), conflict->textFromAgent(),
                                 conflict->parameter()}
                         .join(QLatin1Char('|')));
    return lines;
}

// One input or output "level" with the given extra members.
QByteArray s_orvConflictsWithIO(const char* kind, const char* members)
{
    return QByteArray(R"({"name": "Tank", ")") + kind + R"(": [{"name": "level", )" + members + "}]}";
}

} // namespace

class TestOrvClassConflicts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TarnelTestPlugins::ensureLoaded(); }
    void init();
    void cleanup();

    void ioDifferences_data();
    void ioDifferences();
    void descriptionTexts();
    void detailedTypeCopyOutlivesTheAgentClass();

    void applyingAConstraint_data();
    void applyingAConstraint();
    void applyingADetailedType_data();
    void applyingADetailedType();
    void applyingDescriptions();

private:
    static SystemDocumentHandler& handler() { return SystemDocumentHandler::instance(); }
    static UndoRedo& stack() { return UndoRedo::instance(); }
    static Library* library() { return handler().library(); }
    static Class* libraryClass(const QByteArray& definition)
    {
        Class* systemClass = library()->createClassFromOrvalinkDefinition(s_orvConflictsJson(definition), true);
        library()->addClass(systemClass);
        return systemClass;
    }
    static std::unique_ptr<Class> agentClass(const QByteArray& definition)
    {
        return std::unique_ptr<Class>(
            library()->createClassFromOrvalinkDefinition(s_orvConflictsJson(definition), false));
    }
    static OrvClassIO* level(Class* systemClass, IOType::Value type)
    {
        return qobject_cast<OrvClassIO*>(systemClass->getIO(type, QStringLiteral("level")));
    }
    static DetailedType* addLibraryType(const QString& fullName, const QString& text)
    {
        auto* detailedType = new DetailedType();
        detailedType->loadFullName(fullName);
        detailedType->setdefinitionText(text);
        library()->addDetailedType(detailedType);
        return detailedType;
    }
};


void TestOrvClassConflicts::init()
{
    stack().clear();
    handler().setdocument(handler().createEmptySystemDocument());
    handler().resetChangesCount();
}


void TestOrvClassConflicts::cleanup()
{
    stack().clear();
    handler().clearCurrentDocument();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}


void TestOrvClassConflicts::ioDifferences_data()
{
    QTest::addColumn<QByteArray>("classDefinition");
    QTest::addColumn<QByteArray>("agentDefinition");
    QTest::addColumn<QStringList>("expected");

    const auto row = [](const char* name, const char* kind, const char* classMembers, const char* agentMembers,
                        const QStringList& expected) {
        QTest::newRow(name) << s_orvConflictsWithIO(kind, classMembers) << s_orvConflictsWithIO(kind, agentMembers)
                            << expected;
    };
    row("descriptions differing in markup only", "outputs",
        R"("type": "INTEGER", "description": "<html><body><p>Water <b>level</b></p></body></html>")",
        R"("type": "INTEGER", "description": "Water level")", {});
    row("range bounds", "inputs", R"("type": "INTEGER", "constraint": "[1,10]")",
        R"("type": "INTEGER", "constraint": "[1,20]")",
        {"IOAConstraintConflict|Input|Inputs level have different constraints|[1,10]|[1,20]|Constraint"});
    row("at least against at most", "inputs", R"("type": "INTEGER", "constraint": "min 5")",
        R"("type": "INTEGER", "constraint": "max 5")",
        {"IOAConstraintConflict|Input|Inputs level have different constraints|min 5|max 5|Constraint"});
    row("constraint on the agent only", "inputs", R"("type": "DOUBLE")",
        R"("type": "DOUBLE", "constraint": "max 2.5")",
        {"IOAConstraintConflict|Input|Inputs level have different constraints||max 2.5|Constraint"});
    row("same constraint", "inputs", R"("type": "STRING", "constraint": "~ ^[a-z]+$")",
        R"("type": "STRING", "constraint": "~ ^[a-z]+$")", {});
    row("same detailed type", "outputs",
        R"("type": "DATA", "detailed_type": "DATA::PROTOBUF::Pose", "specific\u0061tion": "message Pose {}")",
        R"("type": "DATA", "detailed_type": "DATA::PROTOBUF::Pose", "specific\u0061tion": "<p>message Pose {}</p>")", {});
    row("detailed type text", "outputs",
        R"("type": "DATA", "detailed_type": "DATA::PROTOBUF::Pose", "specific\u0061tion": "message Pose {}")",
        R"("type": "DATA", "detailed_type": "DATA::PROTOBUF::Pose", "specific\u0061tion": "message Pose { int32 x = 1; }")",
        {"IOADetailedTypeConflict|Output|Outputs level have different detailed types|Pose|Pose|Detailed type"});
    row("detailed type category under the same name", "outputs",
        R"("type": "DATA", "detailed_type": "DATA::PROTOBUF::Pose", "specific\u0061tion": "message Pose {}")",
        R"("type": "DATA", "detailed_type": "DATA::JSON::Pose", "specific\u0061tion": "message Pose {}")",
        {"IOADetailedTypeConflict|Output|Outputs level have different detailed types|Pose|Pose|Detailed type"});
    row("detailed type on the class only", "outputs",
        R"("type": "DATA", "detailed_type": "DATA::PROTOBUF::Pose", "specific\u0061tion": "message Pose {}")",
        R"("type": "DATA")",
        {"IOADetailedTypeConflict|Output|Outputs level have different detailed types|Pose||Detailed type"});
    row("value type, then the class type's differences", "inputs", R"("type": "INTEGER", "constraint": "min 1")",
        R"("type": "DOUBLE", "detailed_type": "DOUBLE::T", "specific\u0061tion": "t")",
        {"IOAValueTypeConflict|Input|Inputs level have different types : INTEGER vs. DOUBLE|integer|double|Type",
         "IOAConstraintConflict|Input|Inputs level have different constraints|min 1||Constraint",
         "IOADetailedTypeConflict|Input|Inputs level have different detailed types||T|Detailed type"});
}


void TestOrvClassConflicts::ioDifferences()
{
    QFETCH(QByteArray, classDefinition);
    QFETCH(QByteArray, agentDefinition);
    QFETCH(QStringList, expected);

    Class* systemClass = libraryClass(classDefinition);
    std::unique_ptr<Class> agent = agentClass(agentDefinition);
    const QList<Conflict*> conflicts = systemClass->computeConflictsWith(agent.get());
    const QStringList lines = s_orvConflictsLines(conflicts);
    for (const Conflict* conflict : conflicts) {
        if (qobject_cast<const IOAConstraintConflict*>(conflict) != nullptr)
            QCOMPARE(conflict->getBlockUrl(), QUrl(QStringLiteral("qrc:/qml/Conflicts/Blocks/ConstraintBlock.qml")));
        if (qobject_cast<const IOADetailedTypeConflict*>(conflict) != nullptr)
            QCOMPARE(conflict->getBlockUrl(), QUrl(QStringLiteral("qrc:/qml/Conflicts/Blocks/DetailedTypeBlock.qml")));
    }
    qDeleteAll(conflicts);
    QCOMPARE(lines, expected);
}


void TestOrvClassConflicts::descriptionTexts()
{
    Class* systemClass = libraryClass(R"({"name": "Tank",
        "outputs": [{"name": "level", "type": "INTEGER", "description": "Water level"}],
        "services": [{"name": "fill", "description": "Fills", "arguments": [{"name": "v", "type": "DOUBLE", "description": "Volume"}],
                      "replies": [{"name": "done", "description": "Done", "arguments": [{"name": "ok", "type": "BOOL", "description": "Ok"}]}]}]})");
    std::unique_ptr<Class> agent = agentClass(R"({"name": "Tank",
        "outputs": [{"name": "level", "type": "INTEGER", "description": "Oil level"}],
        "services": [{"name": "fill", "description": "Pours", "arguments": [{"name": "v", "type": "DOUBLE", "description": "Litres"}],
                      "replies": [{"name": "done", "description": "Finished", "arguments": [{"name": "ok", "type": "BOOL", "description": "Yes"}]}]}]})");
    const QList<Conflict*> conflicts = systemClass->computeConflictsWith(agent.get());

    const auto* classLevel = level(systemClass, IOType::OUTPUT);
    const auto* agentLevel = level(agent.get(), IOType::OUTPUT);
    auto* classFill = qobject_cast<OrvClassService*>(systemClass->getService(QStringLiteral("fill")));
    auto* agentFill = qobject_cast<OrvClassService*>(agent->getService(QStringLiteral("fill")));
    const auto argumentDescription = [](ServiceCommon* owner) {
        return qobject_cast<OrvClassServiceArgument*>(owner->argumentsAsReference().toList().at(0))->description();
    };
    Reply* classDone = classFill->repliesAsReference().toList().at(0);
    Reply* agentDone = agentFill->repliesAsReference().toList().at(0);

    // Order: the IO, then the service's argument, the service, the reply's argument, the reply.
    QCOMPARE(conflicts.count(), 5);
    auto* io = qobject_cast<IOADescriptionConflict*>(conflicts.at(0));
    QVERIFY(io != nullptr);
    QCOMPARE(io->explanation(), QStringLiteral("%1 %2 have different descriptions\n%3\n%4")
                                    .arg("Outputs", "level", classLevel->description(), agentLevel->description()));
    QCOMPARE(io->textFromClass(), classLevel->description());
    QCOMPARE(io->textFromAgent(), agentLevel->description());
    QCOMPARE(qobject_cast<OrvClassIO*>(io->divergentIO())->description(), agentLevel->description());

    // The service-side description conflicts present themselves as their bases.
    auto* argument = dynamic_cast<ServiceArgumentDescriptionConflict*>(conflicts.at(1));
    QVERIFY(argument != nullptr);
    QCOMPARE(argument->metaObject()->className(), "ServiceArgumentConflict");
    QCOMPARE(argument->explanation(),
             QStringLiteral("Service arguments v have different descriptions\n%1\n%2")
                 .arg(argumentDescription(classFill), argumentDescription(agentFill)));
    QCOMPARE(argument->textFromAgent(), argumentDescription(agentFill));

    auto* service = dynamic_cast<ServiceDescriptionConflict*>(conflicts.at(2));
    QVERIFY(service != nullptr);
    QCOMPARE(service->metaObject()->className(), "ServiceConflict");
    QCOMPARE(service->explanation(), QStringLiteral("Services fill have different descriptions\n%1\n%2")
                                         .arg(classFill->description(), agentFill->description()));
    QCOMPARE(service->divergentJson(), agentFill->exportToJsonObject());
    QCOMPARE(service->divergentService()->description(), agentFill->description());

    auto* replyArgument = dynamic_cast<ReplyArgumentDescriptionConflict*>(conflicts.at(3));
    QVERIFY(replyArgument != nullptr);
    QCOMPARE(replyArgument->explanation(),
             QStringLiteral("Reply arguments ok have different descriptions\n%1\n%2")
                 .arg(argumentDescription(classDone), argumentDescription(agentDone)));

    auto* reply = dynamic_cast<ReplyDescriptionConflict*>(conflicts.at(4));
    QVERIFY(reply != nullptr);
    QCOMPARE(reply->metaObject()->className(), "ReplyConflict");
    QCOMPARE(reply->explanation(), QStringLiteral("Replies done have different descriptions\n%1\n%2")
                                       .arg(classDone->description(), agentDone->description()));
    QCOMPARE(reply->section(), QStringLiteral("Services"));

    for (const Conflict* conflict : conflicts) {
        QCOMPARE(conflict->getBlockUrl(), QUrl(QStringLiteral("qrc:/qml/Conflicts/Blocks/DescriptionBlock.qml")));
        QVERIFY(conflict->parameter().isEmpty());
    }
    qDeleteAll(conflicts);
}


void TestOrvClassConflicts::detailedTypeCopyOutlivesTheAgentClass()
{
    Class* systemClass = libraryClass(s_orvConflictsWithIO("outputs", R"("type": "DATA")"));
    std::unique_ptr<Class> agent = agentClass(s_orvConflictsWithIO(
        "outputs", R"("type": "DATA", "detailed_type": "DATA::PROTOBUF::Pose", "specific\u0061tion": "message Pose {}")"));
    const QList<Conflict*> conflicts = systemClass->computeConflictsWith(agent.get());
    QCOMPARE(conflicts.count(), 1);
    // The agent's class keeps its own type: computing never changes it.
    QVERIFY(level(agent.get(), IOType::OUTPUT)->detailedType() != nullptr);
    agent.reset();

    auto* conflict = qobject_cast<IOADetailedTypeConflict*>(conflicts.first());
    QPointer<DetailedType> copy(conflict->divergentIO()->detailedType());
    QVERIFY(!copy.isNull());
    QCOMPARE(copy->fullyQualifiedName(), QStringLiteral("DATA::PROTOBUF::Pose"));
    QCOMPARE(copy->definitionText(), QStringLiteral("message Pose {}"));
    QVERIFY(library()->getDetailedTypeWithFullName(QStringLiteral("DATA::PROTOBUF::Pose")) == nullptr);
    delete conflict;
    QVERIFY(copy.isNull());
}


void TestOrvClassConflicts::applyingAConstraint_data()
{
    QTest::addColumn<QByteArray>("classMembers");
    QTest::addColumn<QByteArray>("agentMembers");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("result");

    QTest::newRow("at least to at most") << QByteArray(R"("type": "INTEGER", "constraint": "min 5")")
                                         << QByteArray(R"("type": "INTEGER", "constraint": "max 5")")
                                         << QStringList{"type", "value"} << "max 5";
    QTest::newRow("min 0 to max 10") << QByteArray(R"("type": "INTEGER", "constraint": "min 0")")
                                     << QByteArray(R"("type": "INTEGER", "constraint": "max 10")")
                                     << QStringList{"type", "value"} << "max 10";
    QTest::newRow("range bounds") << QByteArray(R"("type": "INTEGER", "constraint": "[1,10]")")
                                  << QByteArray(R"("type": "INTEGER", "constraint": "[1,20]")")
                                  << QStringList{"value"} << "[1,20]";
}


void TestOrvClassConflicts::applyingAConstraint()
{
    QFETCH(QByteArray, classMembers);
    QFETCH(QByteArray, agentMembers);
    QFETCH(QStringList, commands);
    QFETCH(QString, result);

    Class* systemClass = libraryClass(s_orvConflictsWithIO("inputs", classMembers.constData()));
    const QJsonObject before = systemClass->exportToJsonObject();
    std::unique_ptr<Class> agent = agentClass(s_orvConflictsWithIO("inputs", agentMembers.constData()));
    const QList<Conflict*> conflicts = systemClass->computeConflictsWith(agent.get());
    agent.reset();
    QCOMPARE(conflicts.count(), 1);

    stack().beginMacro(QStringLiteral("Apply conflicts to Library"));
    conflicts.first()->apply(systemClass);
    stack().endMacro();
    qDeleteAll(conflicts);

    const QUndoCommand* step = stack().command(stack().count() - 1);
    QStringList pushed;
    for (int i = 0; i < step->childCount(); ++i) {
        if (dynamic_cast<const UpdateOrvClassIOConstraintTypeCommand*>(step->child(i)) != nullptr)
            pushed.append(QStringLiteral("type"));
        else if (dynamic_cast<const UpdateOrvClassIOConstraintValueCommand*>(step->child(i)) != nullptr)
            pushed.append(QStringLiteral("value"));
        else
            pushed.append(QStringLiteral("other"));
    }
    QCOMPARE(pushed, commands);
    QCOMPARE(level(systemClass, IOType::INPUT)->formatConstraint(false), result);

    stack().undo();
    QCOMPARE(systemClass->exportToJsonObject(), before);
}


void TestOrvClassConflicts::applyingADetailedType_data()
{
    QTest::addColumn<QByteArray>("classMembers");
    QTest::addColumn<QByteArray>("agentMembers");
    QTest::addColumn<QString>("libraryTypeFirst");
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("newLibraryTypes");
    QTest::addColumn<QString>("stepText");

    const char* pose = R"("type": "DATA", "detailed_type": "DATA::PROTOBUF::Pose", "specific\u0061tion": "message Pose {}")";
    QTest::newRow("same full name, other text")
        << QByteArray(pose)
        << QByteArray(R"("type": "DATA", "detailed_type": "DATA::PROTOBUF::Pose", "specific\u0061tion": "message Pose { int32 x = 1; }")")
        << QString() << "DATA::PROTOBUF::Pose" << "message Pose { int32 x = 1; }" << 0 << QString();
    QTest::newRow("a full name the library lacks")
        << QByteArray(R"("type": "DATA")")
        << QByteArray(R"("type": "DATA", "detailed_type": "DATA::JSON::Cfg", "specific\u0061tion": "{}")")
        << QString() << "DATA::JSON::Cfg" << "{}" << 1 << "Create & register detailed type";
    QTest::newRow("a full name the library holds")
        << QByteArray(pose) << QByteArray(R"("type": "DATA", "detailed_type": "DATA::JSON::Cfg", "specific\u0061tion": "{ }")")
        << "DATA::JSON::Cfg" << "DATA::JSON::Cfg" << "{}" << 0 << QString();
    QTest::newRow("none on the agent") << QByteArray(pose) << QByteArray(R"("type": "DATA")") << QString() << QString()
                                       << QString() << 0 << QString();
}


void TestOrvClassConflicts::applyingADetailedType()
{
    QFETCH(QByteArray, classMembers);
    QFETCH(QByteArray, agentMembers);
    QFETCH(QString, libraryTypeFirst);
    QFETCH(QString, fullName);
    QFETCH(QString, text);
    QFETCH(int, newLibraryTypes);
    QFETCH(QString, stepText);

    if (!libraryTypeFirst.isEmpty())
        addLibraryType(libraryTypeFirst, QStringLiteral("{}"));
    Class* systemClass = libraryClass(s_orvConflictsWithIO("outputs", classMembers.constData()));
    OrvClassIO* classLevel = level(systemClass, IOType::OUTPUT);
    DetailedType* classType = classLevel->detailedType();
    const QString classTypeText = (classType != nullptr) ? classType->definitionText() : QString();
    const QJsonObject before = systemClass->exportToJsonObject();
    const qsizetype typeCount = library()->detailedTypesAsReference().count();

    std::unique_ptr<Class> agent = agentClass(s_orvConflictsWithIO("outputs", agentMembers.constData()));
    const QList<Conflict*> conflicts = systemClass->computeConflictsWith(agent.get());
    agent.reset();
    QCOMPARE(conflicts.count(), 1);
    QVERIFY(qobject_cast<IOADetailedTypeConflict*>(conflicts.first()) != nullptr);

    const int entries = stack().count();
    conflicts.first()->apply(systemClass);
    qDeleteAll(conflicts);
    QCOMPARE(stack().count(), entries + 1);
    if (!stepText.isEmpty())
        QCOMPARE(stack().text(stack().count() - 1), stepText);

    QCOMPARE(library()->detailedTypesAsReference().count(), typeCount + newLibraryTypes);
    DetailedType* result = classLevel->detailedType();
    if (fullName.isEmpty()) {
        QCOMPARE(result, nullptr);
    } else {
        QVERIFY(result != nullptr);
        QCOMPARE(result->fullyQualifiedName(), fullName);
        QCOMPARE(result->definitionText(), text);
        QCOMPARE(library()->getDetailedTypeWithFullName(fullName), result);
    }
    if (QTest::currentDataTag() == QByteArrayLiteral("same full name, other text"))
        QCOMPARE(result, classType);

    stack().undo();
    QCOMPARE(classLevel->detailedType(), classType);
    if (classType != nullptr)
        QCOMPARE(classType->definitionText(), classTypeText);
    QCOMPARE(library()->detailedTypesAsReference().count(), typeCount);
    QCOMPARE(systemClass->exportToJsonObject(), before);
}


void TestOrvClassConflicts::applyingDescriptions()
{
    Class* systemClass = libraryClass(R"({"name": "Tank",
        "inputs": [{"name": "level", "type": "INTEGER", "description": "Water level"}],
        "services": [{"name": "fill", "description": "Fills", "arguments": [{"name": "v", "type": "DOUBLE", "description": "Volume"}],
                      "replies": [{"name": "done", "description": "Done", "arguments": [{"name": "ok", "type": "BOOL", "description": "Ok"}]}]}]})");
    const QJsonObject before = systemClass->exportToJsonObject();
    const QByteArray agentDefinition = R"({"name": "Tank",
        "inputs": [{"name": "level", "type": "INTEGER", "description": "Oil level"}],
        "services": [{"name": "fill", "description": "Pours", "arguments": [{"name": "v", "type": "DOUBLE", "description": "Litres"}],
                      "replies": [{"name": "done", "description": "Finished", "arguments": [{"name": "ok", "type": "BOOL", "description": "Yes"}]}]}]})";
    std::unique_ptr<Class> agent = agentClass(agentDefinition);
    const QList<Conflict*> conflicts = systemClass->computeConflictsWith(agent.get());
    QCOMPARE(conflicts.count(), 5);

    // Each is one undoable command of its own.
    for (Conflict* conflict : conflicts) {
        const int entries = stack().count();
        conflict->apply(systemClass);
        QCOMPARE(stack().count(), entries + 1);
    }
    // Applied again, nothing is left to change.
    const int entries = stack().count();
    for (Conflict* conflict : conflicts)
        conflict->apply(systemClass);
    QCOMPARE(stack().count(), entries);
    qDeleteAll(conflicts);

    const QList<Conflict*> left = systemClass->computeConflictsWith(agent.get());
    QCOMPARE(s_orvConflictsLines(left), QStringList());
    qDeleteAll(left);

    for (int i = 0; i < 5; ++i)
        stack().undo();
    QCOMPARE(systemClass->exportToJsonObject(), before);
}

QTEST_MAIN(TestOrvClassConflicts)
#include "tst_orvclassconflicts.moc"
