// Effects of timeline events: labels and validity, the arguments of service effects,
// their JSON, what apply() refuses to send, the mapping requests carried out on the
// GUI thread, and apply() on another thread while the GUI thread changes and deletes
// what the effects refer to.

#include <atomic>
#include <memory>
#include <thread>

#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <TarnelFramework/chronoboard/agentonoffeffect.h>
#include <TarnelFramework/chronoboard/iopeffect.h>
#include <TarnelFramework/chronoboard/mappingeffect.h>
#include <TarnelFramework/chronoboard/serviceeffect.h>
#include <TarnelFramework/chronoboard/serviceeffectargument.h>
#include <TarnelFramework/document/network/encounteredagentsonhost.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/library/serviceargument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewservice.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "../systemview/systemviewtestinstances.h"

namespace {

// Messages of every thread, counted or dropped while a test floods the log.
QMutex s_effectsLogMutex;
// Filled only while s_effectsLogCounting is set. Any thread may log, so this list and both flags
// are read and written under s_effectsLogMutex.
QStringList s_effectsLog;
// Wins over counting: while it is set the handler returns early, so a message is neither stored
// nor passed on to the previous handler.
bool s_effectsLogQuiet = false;
bool s_effectsLogCounting = false;
// Set once in initTestCase(), and read by the handler without the mutex.
QtMessageHandler s_effectsPreviousHandler = nullptr;

// Receives the messages of every thread, keeps a copy when counting, then passes them on. QtTest's
// own handler sits behind this one, so ignoreMessage() and failOnWarning() work only for messages
// that are forwarded.
void s_effectsMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    {
        // The inner block releases the mutex before the previous handler is called. QMutex is not
        // recursive, so a handler that logged in turn would otherwise lock up on its own thread.
        const QMutexLocker lock(&s_effectsLogMutex);
        if (s_effectsLogQuiet)
            return;
        if (s_effectsLogCounting)
            s_effectsLog.append(text);
    }
    if (s_effectsPreviousHandler != nullptr)
        s_effectsPreviousHandler(type, context, text);
}

// An open document whose current view holds agents A and B of a class with the
// inputs "msg" (STRING), "fire" (IMPULSION), "in" (INTEGER), "blob" (DATA), the
// output "out" and the service "reset" (an INTEGER and a DATA argument).
struct EffectsFixture
{
    // The undo stack and the document handler are singletons shared by the tests, so each fixture
    // starts by emptying the stack and opening a fresh document. The class gets its inputs, output
    // and service before make() builds instances from it.
    EffectsFixture()
    {
        UndoRedo::instance().clear();
        type.addIO(IOType::INPUT, QStringLiteral("msg"), IOValueType::STRING);
        type.addIO(IOType::INPUT, QStringLiteral("fire"), IOValueType::IMPULSION);
        type.addIO(IOType::INPUT, QStringLiteral("in"), IOValueType::INTEGER);
        type.addIO(IOType::INPUT, QStringLiteral("blob"), IOValueType::DATA);
        type.addIO(IOType::OUTPUT, QStringLiteral("out"), IOValueType::INTEGER);
        Service* reset = type.addService(QStringLiteral("reset"));
        // "count" comes before "payload", and serviceEffectArguments() relies on that order when
        // it reads the edition arguments at positions 0 and 1.
        reset->createArgument(IOValueType::INTEGER, QStringLiteral("count"), -1);
        reset->createArgument(IOValueType::DATA, QStringLiteral("payload"), -1);
        SystemDocumentHandler& handler = SystemDocumentHandler::instance();
        handler.setdocument(handler.createEmptySystemDocument());
        // Has to follow setdocument(), since the view belongs to the document just opened, and
        // precede make(), which adds to this view.
        view = handler.document()->currentSystemView();
        a = make(QStringLiteral("A"));
        b = make(QStringLiteral("B"));
    }
    // The body of a destructor runs before the members go, so the document is closed while "type",
    // which its instances point to, still exists. A test that has closed the document itself gets
    // here with no document left, so clearing twice has to work.
    ~EffectsFixture()
    {
        UndoRedo::instance().clear();
        SystemDocumentHandler::instance().clearCurrentDocument();
    }
    // The view takes the instance and closing the document deletes it, so the caller must not
    // delete the returned pointer.
    SystemViewClassInstance* make(const QString& name)
    {
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), &type);
        instance->setname(name);
        instance->setisAgent(true);
        view->addInstance(instance);
        return instance;
    }
    // Looks the input up by name at the time of the call. Tests hand the result straight to effect
    // constructors, so a misspelt name would show up there as an invalid effect rather than here.
    static SystemViewBaseIO* input(SystemViewClassInstance* instance, const char* name)
    {
        return instance->getIO(SystemViewIOSubType::INPUT, QString::fromLatin1(name), false);
    }
    static SystemViewBaseIO* output(SystemViewClassInstance* instance, const char* name)
    {
        return instance->getIO(SystemViewIOSubType::OUTPUT, QString::fromLatin1(name), false);
    }
    // Finds a link by comparing its four ends by address. Direction counts: a link from A.out to
    // B.in is not found when asked for from B.in to A.out. Returns nullptr when no link matches.
    SystemViewLink* linkBetween(SystemViewClassInstance* from, SystemViewBaseIO* fromIO, SystemViewClassInstance* to,
                                SystemViewBaseIO* toIO) const
    {
        for (SystemViewLink* link : view->links()) {
            if (link->source() == from && link->sourceIO() == fromIO && link->destination() == to
                && link->destinationIO() == toIO)
                return link;
        }
        return nullptr;
    }

    // Declared first so that it is destroyed last of the members. make() stores its address in
    // every instance.
    TestClassType type{QStringLiteral("Valve")};
    SystemView* view = nullptr;
    // Plain pointers that nobody resets: once a test deletes the instance or closes the document,
    // a and b must not be dereferenced any more.
    SystemViewClassInstance* a = nullptr;
    SystemViewClassInstance* b = nullptr;
};

} // namespace

// QtTest runs the private slots in the order they are declared, initTestCase() before the others,
// and valueTexts() once per row of valueTexts_data(). The tests that need a document build their
// own EffectsFixture, so no model state is carried from one to the next.
class TstTimelineEffects : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void labelsAndValidity();
    void emptyAgentOnOffEffect();
    void valueTexts_data();
    void valueTexts();
    void serviceEffectArguments();
    void editionArgumentsWithoutDescription();

    void jsonRoundTrips();
    void jsonDataValuesAndOlderKeys();
    void jsonUnresolvedServiceEffect();

    void agentOnStartsOnTheGuiThread();
    void nothingToSendWithoutRunningAgents();
    void serviceCallsRefusedBeforeSending();
    void mappingRequestsOnTheGuiThread();
    void applyOnAnotherThreadWhileTheModelChanges();
};

void TstTimelineEffects::initTestCase()
{
    // QSettings and QStandardPaths build their default locations from these two names, which keeps
    // whatever the library stores during the test apart from a real user's settings.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_timelineeffects"));
    // QtTest has installed its handler by now, so that is the one saved here and called by
    // s_effectsMessageHandler().
    s_effectsPreviousHandler = qInstallMessageHandler(s_effectsMessageHandler);
}

void TstTimelineEffects::labelsAndValidity()
{
    EffectsFixture f;
    SystemViewService* reset = f.a->getSystemViewService(QStringLiteral("reset"));
    QVERIFY(reset != nullptr);

    // Checked by index below: 0 is the text IO, 3 the mapping switched on, 5 and 6 the agent
    // switched on and off, 7 the service call. Inserting an effect shifts these as well as the two
    // lists of expected values. Being declared after the fixture, the effects are destroyed before
    // the document closes.
    std::vector<std::unique_ptr<Effect>> effects;
    effects.emplace_back(new IOPEffect(f.a, EffectsFixture::input(f.a, "msg"), QStringLiteral("hi")));
    effects.emplace_back(new IOPEffect(f.a, EffectsFixture::input(f.a, "fire"), QVariant()));
    effects.emplace_back(new IOPEffect(f.a, EffectsFixture::input(f.a, "in"), 42));
    // The agent that owns the input comes first and the one that owns the output second, while the
    // label reads in the direction of the data: B.out => A.in.
    effects.emplace_back(new MappingEffect(f.a, EffectsFixture::input(f.a, "in"), f.b, EffectsFixture::output(f.b, "out"), true));
    effects.emplace_back(new MappingEffect(f.a, EffectsFixture::input(f.a, "in"), f.b, EffectsFixture::output(f.b, "out"), false));
    effects.emplace_back(new AgentOnOffEffect(f.a, true));
    effects.emplace_back(new AgentOnOffEffect(f.a, false));
    effects.emplace_back(new ServiceEffect(f.a, reset, {}));

    // The form of an IO label depends on the value type: a STRING is quoted, an INTEGER is shown
    // bare, and an IMPULSION has no value, so just "A.fire" remains.
    const QStringList labels{QStringLiteral("A.msg = « hi »"), QStringLiteral("A.fire"), QStringLiteral("A.in = 42"),
                             QStringLiteral("B.out => A.in"), QStringLiteral("B.out =/=> A.in"),
                             QStringLiteral("A -> ON"), QStringLiteral("A -> OFF"), QStringLiteral("call A.reset")};
    const QList<EffectType::Value> types{EffectType::IOP, EffectType::IOP, EffectType::IOP, EffectType::MAPPING,
                                         EffectType::MAPPING, EffectType::AGENTONOFF, EffectType::AGENTONOFF,
                                         EffectType::SERVICE};
    for (size_t i = 0; i < effects.size(); ++i) {
        QCOMPARE(effects[i]->shortLabel(), labels.at(qsizetype(i)));
        QCOMPARE(effects[i]->type(), types.at(qsizetype(i)));
        QVERIFY(effects[i]->isValid());
    }
    // The static casts rely on the type() checks of the loop above.
    QCOMPARE(static_cast<AgentOnOffEffect*>(effects[5].get())->agentName(), QStringLiteral("A"));
    QCOMPARE(static_cast<IOPEffect*>(effects[0].get())->ioName(), QStringLiteral("msg"));

    // Labels follow the names of the objects.
    f.a->setname(QStringLiteral("Z"));
    // Both ends of the mapping are renamed so that effects[3] shows that each half of its label is
    // read from its own agent.
    f.b->setname(QStringLiteral("Y"));
    QCOMPARE(effects[0]->shortLabel(), QStringLiteral("Z.msg = « hi »"));
    QCOMPARE(effects[3]->shortLabel(), QStringLiteral("Y.out => Z.in"));
    QCOMPARE(effects[5]->shortLabel(), QStringLiteral("Z -> ON"));
    QCOMPARE(effects[7]->shortLabel(), QStringLiteral("call Z.reset"));
    // ... and so do the values and switches.
    static_cast<IOPEffect*>(effects[0].get())->setvalue(QStringLiteral("ho"));
    QCOMPARE(effects[0]->shortLabel(), QStringLiteral("Z.msg = « ho »"));
    static_cast<AgentOnOffEffect*>(effects[5].get())->seton(false);
    QCOMPARE(effects[5]->shortLabel(), QStringLiteral("Z -> OFF"));
    // The stored names stay what they were.
    QCOMPARE(static_cast<AgentOnOffEffect*>(effects[5].get())->agentName(), QStringLiteral("A"));

    // Clearing a reference makes an effect invalid.
    static_cast<IOPEffect*>(effects[0].get())->setio(nullptr);
    // One reference of each kind is cleared here, the IO, the other agent's output and the
    // service, while the agent itself remains. Losing a single reference is enough to make an
    // effect invalid.
    static_cast<MappingEffect*>(effects[3].get())->setotherOutput(nullptr);
    static_cast<ServiceEffect*>(effects[7].get())->setsystemViewService(nullptr);
    for (size_t i : {size_t(0), size_t(3), size_t(7)}) {
        QVERIFY(!effects[i]->isValid());
        QCOMPARE(effects[i]->shortLabel(), QStringLiteral("Invalid effect"));
    }

    // Deleting the agent clears every pointer to it.
    f.view->deleteInstance(f.a);
    // Objects released with deleteLater() are destroyed only when their DeferredDelete event is
    // delivered. No event loop is running inside the test, so the events are sent by hand before
    // the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The mappings still have agent B and its output, yet they are invalid too, because their own
    // agent A is gone.
    for (const std::unique_ptr<Effect>& effect : effects) {
        QVERIFY(!effect->isValid());
        QCOMPARE(effect->shortLabel(), QStringLiteral("Invalid effect"));
    }
    QCOMPARE(static_cast<AgentOnOffEffect*>(effects[6].get())->instance(), nullptr);
}

void TstTimelineEffects::emptyAgentOnOffEffect()
{
    // Built from a name, here an empty one, so the effect has no instance and both apply() calls
    // below have nothing to act on.
    AgentOnOffEffect effect(QString(), true);
    QCOMPARE(effect.agentName(), QString());
    QCOMPARE(effect.type(), EffectType::AGENTONOFF);
    QVERIFY(!effect.isValid());
    QCOMPARE(effect.shortLabel(), QStringLiteral("Invalid effect"));
    // From here to the end of the test any warning is a failure, so it has to come before the
    // first apply().
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    // Counts changes of the instance: neither apply() nor seton() may touch that reference.
    QSignalSpy requests(&effect, &AgentOnOffEffect::instanceChanged);
    effect.apply();
    effect.seton(false);
    effect.apply();
    // Delivers whatever apply() might have queued, so that a late change would be counted as well.
    QCoreApplication::processEvents();
    QCOMPARE(requests.count(), 0);
}

void TstTimelineEffects::valueTexts_data()
{
    // The value goes in as a QVariant and must come out of valueText() as exactly this text.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("double 0.1") << QVariant(0.1) << "0.1";
    QTest::newRow("true") << QVariant(true) << "true";
    QTest::newRow("int") << QVariant(-7) << "-7";
    QTest::newRow("string") << QVariant(QStringLiteral("a b")) << "a b";
    // A DATA value is held as a string of hexadecimal digits, so its text is the string itself,
    // without conversion.
    QTest::newRow("data text") << QVariant(QStringLiteral("0a0b")) << "0a0b";
    // The value of an impulsion is an invalid QVariant, and it gives an empty text rather than a
    // placeholder.
    QTest::newRow("invalid") << QVariant() << "";
}

void TstTimelineEffects::valueTexts()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QCOMPARE(IOPEffect::valueText(value), text);
}

void TstTimelineEffects::serviceEffectArguments()
{
    ServiceArgument doubleArgument(QStringLiteral("ratio"), IOValueType::DOUBLE);
    ServiceArgument dataArgument(QStringLiteral("payload"), IOValueType::DATA);

    ServiceEffectArgument ratio(&doubleArgument);
    QCOMPARE(ratio.argumentName(), QStringLiteral("ratio"));
    // A DOUBLE argument starts as an int 0, not as a double. The type is checked separately
    // because QVariant converts between numbers when comparing, so 0 and 0.0 would pass as equal.
    QCOMPARE(ratio.value().metaType(), QMetaType::fromType<int>());
    QCOMPARE(ratio.value().toInt(), 0);
    ServiceEffectArgument payload(&dataArgument);
    // The default of a DATA argument is one zero byte written in hexadecimal, so it is not empty.
    QCOMPARE(payload.value(), QVariant(QStringLiteral("00")));

    // A new type resets the value to its own default.
    ratio.setvalue(2.5);
    // The effect argument follows its description: 2.5 is dropped for false once the type becomes
    // BOOL, then for an empty but valid string once it becomes STRING. The value set just before
    // makes the reset visible.
    doubleArgument.setvalueType(IOValueType::BOOL);
    QCOMPARE(ratio.value(), QVariant(false));
    doubleArgument.setvalueType(IOValueType::STRING);
    QCOMPARE(ratio.value(), QVariant(QString()));

    // Arguments from names have neither description nor value.
    ServiceEffectArgument named(QStringLiteral("count"));
    QCOMPARE(named.argument(), nullptr);
    QVERIFY(!named.value().isValid());

    EffectsFixture f;
    SystemViewService* reset = f.a->getSystemViewService(QStringLiteral("reset"));
    Service* library = reset->service();
    QVERIFY(library != nullptr);
    // Both arguments are handed to the effect and the test never deletes them. The pointers are
    // kept so that the originals can be compared with the copies further down.
    auto* count = new ServiceEffectArgument(library->getArgument(QStringLiteral("count")));
    auto* data = new ServiceEffectArgument(library->getArgument(QStringLiteral("payload")));
    // 5 and "x" differ from the defaults 0 and "00", which tells a list filled from the service
    // description apart from one copied from the effect.
    count->setvalue(5);
    data->setvalue(QStringLiteral("x"));
    ServiceEffect effect(f.a, reset, {count, data});

    // Fills the edition list from the service's description, one argument each with its default
    // value, ignoring the 5 and "x" of the effect. Passing nullptr empties the list.
    effect.populateEditionArguments(reset);
    QCOMPARE(effect.editionArgumentsAsReference().count(), 2);
    QCOMPARE(effect.editionArgumentsAsReference().toList().at(0)->value(), QVariant(int(0)));
    QCOMPARE(effect.editionArgumentsAsReference().toList().at(1)->value(), QVariant(QStringLiteral("00")));
    effect.populateEditionArguments(nullptr);
    QCOMPARE(effect.editionArgumentsAsReference().count(), 0);

    // The edition list now holds new objects with the effect's current values, sharing the same
    // descriptions. Changing a copy to 6 leaves the original at 5, so an edit can be abandoned
    // without touching the effect.
    effect.copyArgumentsForEdition();
    const QList<ServiceEffectArgument*> copies = effect.editionArgumentsAsReference().toList();
    QCOMPARE(copies.size(), 2);
    QVERIFY(copies.at(0) != count && copies.at(1) != data);
    QCOMPARE(copies.at(0)->value(), QVariant(5));
    QCOMPARE(copies.at(1)->value(), QVariant(QStringLiteral("x")));
    QCOMPARE(copies.at(0)->argument(), count->argument());
    copies.at(0)->setvalue(6);
    QCOMPARE(count->value(), QVariant(5));
    QCOMPARE(effect.argumentsAsReference().toList(), (QList<ServiceEffectArgument*>{count, data}));
}

void TstTimelineEffects::editionArgumentsWithoutDescription()
{
    // Arguments whose description is gone give the editor nothing to edit for them
    // rather than a crash.
    EffectsFixture f;
    SystemViewService* reset = f.a->getSystemViewService(QStringLiteral("reset"));
    // A description that belongs to this test and not to the service, so that it can be deleted
    // while the effect still exists.
    auto orphan = std::make_unique<ServiceArgument>(QStringLiteral("gone"), IOValueType::INTEGER);
    auto* kept = new ServiceEffectArgument(reset->service()->getArgument(QStringLiteral("count")));
    auto* lost = new ServiceEffectArgument(orphan.get());
    // The argument that will lose its description comes first, so the copy has to step over it and
    // go on to "count" rather than stop there.
    ServiceEffect effect(f.a, reset, {lost, kept});
    // Deleting the description resets the pointer held by the effect argument, which is why
    // argument() gives nullptr and not a dangling address.
    orphan.reset();
    QCOMPARE(lost->argument(), nullptr);
    effect.copyArgumentsForEdition();
    QCOMPARE(effect.editionArgumentsAsReference().count(), 1);
    QCOMPARE(effect.editionArgumentsAsReference().toList().at(0)->argumentName(), QStringLiteral("count"));

    effect.populateEditionArguments(nullptr);
    QCOMPARE(effect.editionArgumentsAsReference().count(), 0);
}

void TstTimelineEffects::jsonRoundTrips()
{
    EffectsFixture f;
    SystemViewService* reset = f.a->getSystemViewService(QStringLiteral("reset"));
    Service* library = reset->service();
    // Only "count" is given, although the service also has "payload". The export writes the
    // arguments the effect holds, hence the single entry expected below.
    auto* count = new ServiceEffectArgument(library->getArgument(QStringLiteral("count")));
    count->setvalue(7);

    std::vector<std::unique_ptr<Effect>> written;
    written.emplace_back(new IOPEffect(f.a, EffectsFixture::input(f.a, "msg"), QStringLiteral("hi")));
    written.emplace_back(new IOPEffect(f.a, EffectsFixture::input(f.a, "in"), 42));
    written.emplace_back(new MappingEffect(f.a, EffectsFixture::input(f.a, "in"), f.b, EffectsFixture::output(f.b, "out"), true));
    written.emplace_back(new AgentOnOffEffect(f.b, true));
    written.emplace_back(new ServiceEffect(f.a, reset, {count}));
    // Orders run from 3 to 7, away from the defaults 0 and -1, so a value that was not written or
    // read back cannot pass by chance.
    for (size_t i = 0; i < written.size(); ++i)
        written[i]->setorder(qint64(i) + 3);

    // An IO value keeps its JSON type, 42 being a number, whereas a service argument is written as
    // text: the int 7 becomes "7". The keys and types here are the saved format, so changing one
    // affects documents already written.
    const QList<QJsonObject> expected{
        QJsonObject{{"type", "IOP"}, {"order", 3}, {"agent", "A"}, {"io", "msg"}, {"ioValueType", "STRING"}, {"value", "hi"}},
        QJsonObject{{"type", "IOP"}, {"order", 4}, {"agent", "A"}, {"io", "in"}, {"ioValueType", "INTEGER"}, {"value", 42}},
        QJsonObject{{"type", "MAPPING"}, {"order", 5}, {"agent", "A"}, {"input", "in"}, {"otherAgent", "B"},
                    {"otherOutput", "out"}, {"on", true}},
        QJsonObject{{"type", "AGENTONOFF"}, {"order", 6}, {"agent", "B"}, {"on", true}},
        QJsonObject{{"type", "SERVICE"}, {"order", 7}, {"agent", "A"}, {"service", "reset"},
                    {"arguments", QJsonArray{QJsonObject{{"name", "count"}, {"value", "7"}}}}},
    };
    for (size_t i = 0; i < written.size(); ++i)
        QCOMPARE(written[i]->exportToJson(), expected.at(qsizetype(i)));

    // Read back, unresolved: the names, order and values come back and the same
    // objects are written again.
    std::unique_ptr<Effect> iop(IOPEffect::loadFrom(expected.at(0)));
    // loadFrom() returns an Effect that the caller owns, hence the unique_ptr. The cast checks
    // that the right class was created.
    auto* iopRead = qobject_cast<IOPEffect*>(iop.get());
    QVERIFY(iopRead != nullptr);
    QCOMPARE(iopRead->agentName(), QStringLiteral("A"));
    QCOMPARE(iopRead->ioName(), QStringLiteral("msg"));
    QCOMPARE(iopRead->ioValueType(), QStringLiteral("STRING"));
    QCOMPARE(iopRead->value(), QVariant(QStringLiteral("hi")));
    QCOMPARE(iopRead->order(), 3);
    // Loading restores names only. The effect stays invalid until its agent and IO are resolved,
    // even though the fixture's open document has an agent A.
    QVERIFY(!iopRead->isValid());
    // An unresolved IO writes no value.
    QJsonObject unresolvedIop = expected.at(0);
    // Everything else, including the value type, is written back from the stored names. The value
    // becomes null although value() still returns "hi", so writing an unresolved effect loses it.
    unresolvedIop.insert(QStringLiteral("value"), QJsonValue::Null);
    QCOMPARE(iopRead->exportToJson(), unresolvedIop);

    std::unique_ptr<Effect> number(IOPEffect::loadFrom(expected.at(1)));
    // JSON numbers are read as doubles, so the int 42 comes back as 42.0.
    QCOMPARE(qobject_cast<IOPEffect*>(number.get())->value(), QVariant(42.0));

    // Unlike the IO effect, mapping and on/off effects write the very same object while
    // unresolved, since names, order and switch are all they store.
    std::unique_ptr<Effect> mapping(MappingEffect::loadFrom(expected.at(2)));
    QCOMPARE(mapping->exportToJson(), expected.at(2));
    QCOMPARE(mapping->type(), EffectType::MAPPING);
    std::unique_ptr<Effect> onOff(AgentOnOffEffect::loadFrom(expected.at(3)));
    QCOMPARE(onOff->exportToJson(), expected.at(3));

    std::unique_ptr<Effect> service(ServiceEffect::loadFrom(expected.at(4)));
    auto* serviceRead = qobject_cast<ServiceEffect*>(service.get());
    QCOMPARE(serviceRead->serviceName(), QStringLiteral("reset"));
    QCOMPARE(serviceRead->agentName(), QStringLiteral("A"));
    QCOMPARE(serviceRead->order(), 7);
    QCOMPARE(serviceRead->argumentsAsReference().count(), 1);
    QCOMPARE(serviceRead->argumentsAsReference().toList().at(0)->argumentName(), QStringLiteral("count"));
    // The text "7" is not turned back into an int, as no description is attached yet to give its
    // type.
    QCOMPARE(serviceRead->argumentsAsReference().toList().at(0)->value(), QVariant(QStringLiteral("7")));

    // Order defaults: 0, except for a service effect without "order" (-1).
    std::unique_ptr<Effect> noOrder(AgentOnOffEffect::loadFrom(QJsonObject{{"type", "AGENTONOFF"}}));
    QCOMPARE(noOrder->order(), 0);
    std::unique_ptr<Effect> noServiceOrder(ServiceEffect::loadFrom(QJsonObject{{"type", "SERVICE"}}));
    QCOMPARE(noServiceOrder->order(), -1);
    // The -1 stands for a missing key only. Here "order" is present but holds a string, which is
    // not parsed, so the result is 0 rather than 2 or -1.
    std::unique_ptr<Effect> textOrder(ServiceEffect::loadFrom(QJsonObject{{"type", "SERVICE"}, {"order", "2"}}));
    QCOMPARE(textOrder->order(), 0);
}

void TstTimelineEffects::jsonDataValuesAndOlderKeys()
{
    EffectsFixture f;
    // In memory DATA is hexadecimal text, in JSON it is Base64. "00ff" is the two bytes 0x00 and
    // 0xff, which encode to "AP8=", and loading turns that back into "00ff".
    IOPEffect data(f.a, EffectsFixture::input(f.a, "blob"), QStringLiteral("00ff"));
    const QJsonObject json = data.exportToJson();
    QCOMPARE(json.value(QStringLiteral("value")), QJsonValue(QStringLiteral("AP8=")));
    QCOMPARE(json.value(QStringLiteral("ioValueType")), QJsonValue(QStringLiteral("DATA")));
    std::unique_ptr<Effect> read(IOPEffect::loadFrom(json));
    QCOMPARE(qobject_cast<IOPEffect*>(read.get())->value(), QVariant(QStringLiteral("00ff")));

    // The two objects differ only in their keys, "iop" and "iopValueType" against "io" and
    // "ioValueType", and must load alike: "Cgs=" gives the bytes 0x0a and 0x0b, so "0a0b".
    // Dropping the older keys would break documents that still use them.
    const QJsonObject older{{"type", "IOP"}, {"agent", "A"}, {"iop", "blob"}, {"iopValueType", "DATA"}, {"value", "Cgs="}};
    const QJsonObject newer{{"type", "IOP"}, {"agent", "A"}, {"io", "blob"}, {"ioValueType", "DATA"}, {"value", "Cgs="}};
    std::unique_ptr<Effect> fromOlder(IOPEffect::loadFrom(older));
    std::unique_ptr<Effect> fromNewer(IOPEffect::loadFrom(newer));
    for (Effect* effect : {fromOlder.get(), fromNewer.get()}) {
        auto* iop = qobject_cast<IOPEffect*>(effect);
        QCOMPARE(iop->ioName(), QStringLiteral("blob"));
        QCOMPARE(iop->ioValueType(), QStringLiteral("DATA"));
        QCOMPARE(iop->value(), QVariant(QStringLiteral("0a0b")));
    }
    // The newer keys win over the older ones.
    QJsonObject both = older;
    // "iop" still says "blob", so reading "msg" proves which key is looked at first.
    both.insert(QStringLiteral("io"), QStringLiteral("msg"));
    std::unique_ptr<Effect> fromBoth(IOPEffect::loadFrom(both));
    QCOMPARE(qobject_cast<IOPEffect*>(fromBoth.get())->ioName(), QStringLiteral("msg"));

    // With no value type given, the JSON type decides: a bool stays a bool, while null and an
    // array, which have no matching IO value, give an invalid QVariant.
    QCOMPARE(IOPEffect::valueFromJson(QJsonValue(true), QString()), QVariant(true));
    QCOMPARE(IOPEffect::valueFromJson(QJsonValue(QJsonValue::Null), QString()), QVariant());
    QCOMPARE(IOPEffect::valueFromJson(QJsonArray{1}, QString()), QVariant());
}

void TstTimelineEffects::jsonUnresolvedServiceEffect()
{
    // Made from names alone, so there is no instance and no service to refer to. The export then
    // leaves out "agent" and "service" altogether, where a mapping or on/off effect would write
    // its stored names. The argument has no value and is written as an empty text.
    ServiceEffect effect(QStringLiteral("A"), QStringLiteral("reset"), {new ServiceEffectArgument(QStringLiteral("count"))});
    const QJsonObject json = effect.exportToJson();
    QVERIFY(!json.contains(QStringLiteral("agent")));
    QVERIFY(!json.contains(QStringLiteral("service")));
    QCOMPARE(json.value(QStringLiteral("arguments")).toArray(),
             (QJsonArray{QJsonObject{{"name", "count"}, {"value", ""}}}));
}

void TstTimelineEffects::agentOnStartsOnTheGuiThread()
{
    EffectsFixture f;
    Host host(QStringLiteral("10.0.0.5"), QStringLiteral("pc"));
    EncounteredAgentsOnHost* group = f.a->getOrCreateEncounteredAgentsOnHost(&host);
    // Two different command lines make two records on the same host. Switching the agent on asks
    // for each of them, so one apply() gives two requests.
    QVERIFY(f.a->createEncounteredAgentInfo(group, QStringLiteral("/opt/valve --name A")) != nullptr);
    QVERIFY(f.a->createEncounteredAgentInfo(group, QStringLiteral("/opt/valve --name A --port 5671")) != nullptr);

    QList<bool> onGuiThread;
    // With a direct connection the lambda runs on the thread that emits the signal, which is what
    // is being measured. An automatic connection would move the call to the thread of "this" and
    // report the GUI thread whatever apply() did.
    connect(f.a, &SystemViewClassInstance::startAgentRequested, this,
            [&onGuiThread](EncounteredAgentInfo*) { onGuiThread.append(QThread::currentThread() == qApp->thread()); },
            Qt::DirectConnection);

    AgentOnOffEffect effect(f.a, true);
    // The GUI thread waits in join() without handling events, so apply() has to queue its request
    // and return. If it waited for the GUI thread, both would be stuck.
    std::thread player([&effect] { effect.apply(); });
    player.join();
    // Runs the event loop until the two queued requests have been carried out.
    QTRY_COMPARE(onGuiThread.size(), 2);
    QCOMPARE(onGuiThread, (QList<bool>{true, true}));

    // A run by hand starts them at once.
    effect.apply();
    // No events are handled between apply() and this check, so going from 2 to 4 shows that on the
    // GUI thread the call is direct and not queued.
    QCOMPARE(onGuiThread.size(), 4);
}

void TstTimelineEffects::nothingToSendWithoutRunningAgents()
{
    EffectsFixture f;
    IOPEffect iop(f.a, EffectsFixture::input(f.a, "in"), 1);
    AgentOnOffEffect stop(f.a, false);
    // Both effects are valid, so silence below comes from having no running agent and not from a
    // missing reference.
    QVERIFY(iop.isValid() && stop.isValid());
    {
        // The block ends before apply() because the message handler takes the same mutex, and a
        // message logged while it was held here would block the test.
        const QMutexLocker lock(&s_effectsLogMutex);
        s_effectsLog.clear();
        s_effectsLogCounting = true;
    }
    iop.apply();
    stop.apply();
    const QMutexLocker lock(&s_effectsLogMutex);
    s_effectsLogCounting = false;
    // The list must be empty whatever the message type: having no running agent is a normal state
    // and not worth a warning.
    QCOMPARE(s_effectsLog, QStringList());
}

void TstTimelineEffects::serviceCallsRefusedBeforeSending()
{
    EffectsFixture f;
    SystemViewService* reset = f.a->getSystemViewService(QStringLiteral("reset"));
    Service* library = reset->service();
    // The description comes from the service itself, while the effect argument made from it is
    // kept so that its value can be changed between calls.
    ServiceArgument* payloadDescription = library->getArgument(QStringLiteral("payload"));
    auto* payload = new ServiceEffectArgument(payloadDescription);
    ServiceEffect effect(f.a, reset, {payload});

    struct Case
    {
        const char* text;
        const char* warning;
    };
    // "abc" has an odd number of digits and the second text is empty: both stop at the conversion.
    // "zz" has an even length but no hexadecimal digit, so it gets further and is refused because
    // no bytes come out.
    for (const Case& c : {Case{"abc", "Conversion from string to bytes failed. Service not send."},
                          Case{"", "Conversion from string to bytes failed. Service not send."},
                          Case{"zz", "Data is empty. Service not send."}}) {
        payload->setvalue(QString::fromLatin1(c.text));
        // Has to be announced before apply(). An expected message that never comes fails the test,
        // so this also checks that each text is refused.
        QTest::ignoreMessage(QtWarningMsg, c.warning);
        effect.apply();
    }

    // An impulsion has no argument form: it is left out and the call goes on.
    ServiceArgument impulsion(QStringLiteral("pulse"), IOValueType::IMPULSION);
    // The description is a local declared before the effect, so it outlives the argument that
    // points to it.
    ServiceEffect withImpulsion(f.a, reset, {new ServiceEffectArgument(&impulsion)});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Service cannot has an Impulsion as argument .*apply")));
    withImpulsion.apply();
}

void TstTimelineEffects::mappingRequestsOnTheGuiThread()
{
    EffectsFixture f;
    SystemViewBaseIO* in = EffectsFixture::input(f.a, "in");
    SystemViewBaseIO* out = EffectsFixture::output(f.b, "out");
    // Both effects describe the same link, from B.out to A.in, one to create it and the other to
    // remove it.
    MappingEffect on(f.a, in, f.b, out, true);
    MappingEffect off(f.a, in, f.b, out, false);
    // Applying a mapping from the timeline must not fill the user's undo history, so the count is
    // compared again after one creation and one removal.
    const int commands = UndoRedo::instance().count();

    // Applied on another thread, the view changes on the GUI thread.
    std::thread player([&on] { on.apply(); });
    player.join();
    // The other thread has finished but no events have been handled yet, so the link must not
    // exist: the request is still waiting. The next line runs the event loop until it appears.
    QCOMPARE(f.linkBetween(f.b, out, f.a, in), nullptr);
    QTRY_VERIFY(f.linkBetween(f.b, out, f.a, in) != nullptr);

    // Called on the GUI thread, the removal is done before apply() returns.
    off.apply();
    QCOMPARE(f.linkBetween(f.b, out, f.a, in), nullptr);
    QCOMPARE(UndoRedo::instance().count(), commands);

    // A link drawn the other way round is removed too.
    SystemViewBaseIO* aOut = EffectsFixture::output(f.a, "out");
    SystemViewBaseIO* bIn = EffectsFixture::input(f.b, "in");
    SystemViewLink* forward = f.view->createMapping(f.a, aOut, f.b, bIn);
    QVERIFY(forward != nullptr);
    // For these arguments the usual direction would be from B to A, as with "off" above, but the
    // link just drawn runs from A to B. Removing it requires the effect to look for the link both
    // ways.
    MappingEffect reverse(f.a, aOut, f.b, bIn, false);
    // reverse: its input is aOut on A and its other output bIn on B: the view's link
    // runs from its "instance" end to its "other" end.
    reverse.apply();
    QCOMPARE(f.linkBetween(f.a, aOut, f.b, bIn), nullptr);

    // A request that waited while a reference went away does nothing.
    std::thread late([&on] { on.apply(); });
    late.join();
    // The request is queued but not yet handled. It has to look at the effect's references when it
    // runs, not when apply() was called, or it would create the link removed earlier.
    on.setinput(nullptr);
    QCoreApplication::processEvents();
    QCOMPARE(f.linkBetween(f.b, out, f.a, in), nullptr);

    // Without a document, nothing either.
    MappingEffect orphan(f.a, in, f.b, out, true);
    // Closing the document deletes the agents and their inputs and outputs, so the pointers taken
    // from the fixture must not be used after this. The effect survives and has to become invalid
    // by itself.
    SystemDocumentHandler::instance().clearCurrentDocument();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!orphan.isValid());
}

void TstTimelineEffects::applyOnAnotherThreadWhileTheModelChanges()
{
    // The player applies effects while the GUI thread adds and removes running agents,
    // renames and finally deletes the instance (agents leaving, the view closed):
    // under AddressSanitizer any read of a deleted record or name fails here.
    EffectsFixture f;
    Host host(QStringLiteral("127.0.0.1"), QStringLiteral("loopback"));
    Peer peer(&host, QStringLiteral("peer-1"), QString(), QString(), QString(), QString());
    SystemViewService* reset = f.a->getSystemViewService(QStringLiteral("reset"));
    auto* count = new ServiceEffectArgument(reset->service()->getArgument(QStringLiteral("count")));

    IOPEffect iop(f.a, EffectsFixture::input(f.a, "in"), 3);
    AgentOnOffEffect stop(f.a, false);
    ServiceEffect service(f.a, reset, {count});
    // Switched off, so the player keeps sending removal requests to the GUI thread and no link is
    // ever created.
    MappingEffect mapping(f.a, EffectsFixture::input(f.a, "in"), f.b, EffectsFixture::output(f.b, "out"), false);

    {
        const QMutexLocker lock(&s_effectsLogMutex);
        s_effectsLogQuiet = true; // every send fails without a running node, and says so
    }
    // Shared by the two threads without a lock, hence atomic. "rounds" goes up after all four
    // effects have been applied.
    std::atomic<bool> stopPlayer{false};
    std::atomic<int> rounds{0};
    std::thread player([&] {
        while (!stopPlayer) {
            iop.apply();
            stop.apply();
            service.apply();
            mapping.apply();
            ++rounds;
        }
    });

    // Every pass adds a running agent, every third one renames A, and odd passes remove the agent
    // of the pass before: pass 1 removes agent-0, pass 3 removes agent-2. The odd ones stay, so
    // 100 agents are still there when the document closes.
    for (int i = 0; i < 200; ++i) {
        const QString uuid = QStringLiteral("agent-%1").arg(i);
        f.view->getOrCreateRunningAgentInfo(f.a, &peer, &host, uuid, f.a->name(), {}, false);
        if (i % 3 == 0)
            f.a->setname(QStringLiteral("A%1").arg(i));
        // Changed here while the player may be reading the same values in apply().
        count->setvalue(i);
        iop.setvalue(i);
        if (i % 2 == 1)
            f.view->deleteRunningAgentInfo(QStringLiteral("agent-%1").arg(i - 1));
        // Carries out the requests queued by the player, so they are mixed with the changes
        // instead of piling up until the end.
        QCoreApplication::processEvents();
    }
    // A view with running agents cannot lose an instance by hand; closing the
    // document deletes the instance with its running agents.
    SystemDocumentHandler::instance().clearCurrentDocument();
    // Makes sure the instances are really destroyed while the player is still applying effects
    // that referred to them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Handles requests that were queued before the deletion and now arrive with their objects
    // gone.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    // Waits for more than ten further rounds, so that the player is known to have applied every
    // effect several times after the deletion and did not merely stop in time.
    const int before = rounds;
    QTRY_VERIFY(rounds > before + 10);
    stopPlayer = true;
    // The player uses the local effects by reference, so it must have ended before they go out of
    // scope. The events handled next are its last requests, delivered while the effects still
    // exist.
    player.join();
    QCoreApplication::processEvents();
    {
        const QMutexLocker lock(&s_effectsLogMutex);
        // The flag is global, so it is reset once the player can no longer log. Left on, it would
        // hide every later message from QtTest.
        s_effectsLogQuiet = false;
    }
    QVERIFY(!iop.isValid() && !stop.isValid() && !service.isValid() && !mapping.isValid());
}

// Creates the application object and runs the slots on the main thread, which is the GUI thread
// the tests speak of. The class is declared in a source file, so the generated moc code has to be
// included after it.
QTEST_MAIN(TstTimelineEffects)

#include "tst_timelineeffects.moc"
