// Auto-inputs of the editor's agent: one input per observed output of a
// running agent, mapped to it, whose values reach the output IO of the class
// instance in the current system view. Against a real orvtestagent on the
// loopback device, which puts values on its outputs when whispered
// "SET_OUTPUT", as editors ask it.
#include "networktestsupport.h"
#include "orvtestports.h"
#include "systemviewtestinstances.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <functional>
#include <thread>

#include <orvalink.h>

#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/orvalinkinterface.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>

namespace {

// "any" has no fixed type on the editor's side; an agent always declares one.
const char* const s_tankDefinition = R"({"definition":{"name":"tank","family":"test","outputs":[
  {"name":"level","type":"DOUBLE"},{"name":"label","type":"STRING"},{"name":"any","type":"INTEGER"}]}})";

bool s_whisper(const QString& peerId, const QList<QByteArray>& frames)
{
    zmsg_t* msg = zmsg_new();
    for (const QByteArray& frame : frames)
        zmsg_addmem(msg, frame.constData(), size_t(frame.size()));
    return orv_channel_whisper_zmsg(peerId.toUtf8().constData(), &msg) == ORV_SUCCESS;
}

QByteArray s_autoInputName(const QString& classInstanceUuid, const QString& outputName)
{
    return (classInstanceUuid + QLatin1Char('.') + outputName).toUtf8();
}

// What an IO of the view received: each written() with the value stored at
// that moment, each writeInUIThread() with the value it carried, and whether
// every one of them came on the GUI thread.
class IORecorder : public QObject
{
public:
    explicit IORecorder(SystemViewBaseIO* io)
    {
        connect(io, &SystemViewBaseIO::written, this, [this, io]() {
            written.append(io->currentValue());
            onGuiThread = onGuiThread && QThread::currentThread() == qApp->thread();
        });
        connect(io, &SystemViewBaseIO::writeInUIThread, this, [this](const QVariant& value, qint64 timestamp) {
            carried.append(value);
            timestamps.append(timestamp);
            onGuiThread = onGuiThread && QThread::currentThread() == qApp->thread();
        });
    }

    QList<QVariant> written;
    QList<QVariant> carried;
    QList<qint64> timestamps;
    bool onGuiThread = true;
};

// While installed, counts the "No agent named" warnings instead of printing
// them (thousands come while values stream into a deleted instance).
class MissingInstanceWarnings
{
public:
    MissingInstanceWarnings() { _previous() = qInstallMessageHandler(&MissingInstanceWarnings::_handler); }
    ~MissingInstanceWarnings() { qInstallMessageHandler(_previous()); }
    Q_DISABLE_COPY_MOVE(MissingInstanceWarnings)

    static int count() { return _count().load(); }

private:
    static std::atomic<int>& _count()
    {
        static std::atomic<int> count{0};
        return count;
    }
    static QtMessageHandler& _previous()
    {
        static QtMessageHandler previous = nullptr;
        return previous;
    }
    static void _handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type == QtWarningMsg && text.startsWith(QLatin1String("No agent named")))
            ++_count();
        else if (_previous() != nullptr)
            _previous()(type, context, text);
    }
};

} // namespace

class TestAutoInputs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void creationMakesOneInputPerInstanceAndOutput();
    void valuesReachTheInstanceOnGuiThread();
    void valuesThatFindNothing();
    void typeChangeCreatesTheInputAgain();
    void removal();
    void disconnectionRemovesEveryAutoInput();
    void valuesStreamWhileTheInstanceIsDeleted();
    void valuesOnTheirWayWhenTheInputsGoAreDropped();
    void aReceiverRunningAnEventLoopSeesEachValueOnce();

private:
    SystemViewClassInstance* _addInstance(const QString& uuid, Class* type);
    // Whispers "SET_OUTPUT" to the agent until @p done holds (bounded): the
    // agent may not know the editor's new mapping yet when the first one goes.
    bool _setOutputUntil(const QByteArray& output, const QByteArray& value, const std::function<bool()>& done);
    // The instance's output "level", observed and feeding a link, once the agent's 0 has reached it; null
    // when it did not.
    SystemViewBaseIO* _levelFedFromZero();
    // Has the agent put first, first + 1, ..., last on "level" (from any thread).
    void _streamLevel(int first, int last) const;

    std::unique_ptr<nettest::LogCapture> _logs;
    QTemporaryDir _dir;
    unsigned int _port = 0;
    nettest::LineProcess _agent;
    QString _agentPeerId;
    QString _agentUuid;
    TestClassType* _tankType = nullptr;
    TestClassType* _otherType = nullptr;
    SystemView* _view = nullptr;
    QString _uuid; // of the instance _tank
    SystemViewClassInstance* _tank = nullptr;
    size_t _mappingsBefore = 0;
};

void TestAutoInputs::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_autoinputs"));
    _logs = std::make_unique<nettest::LogCapture>();
    // The agent's definition, sent again on each connection, makes a class.
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
    QVERIFY(_dir.isValid());
    const QString definitionFile = _dir.filePath(QStringLiteral("tank.json"));
    QFile definition(definitionFile);
    QVERIFY(definition.open(QIODevice::WriteOnly));
    definition.write(s_tankDefinition);
    definition.close();

    orv_agent_set_name(OrvalinkInterface::TARNEL_AGENT_NAME);
    OrvalinkInterface& orvalinkInterface = OrvalinkInterface::instance();
    _port = orvtest::freeUdpPort();
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    configuration.setcurrentNetworkDevice(QStringLiteral("lo"));
    configuration.setcurrentPort(_port);
    QCOMPARE(configuration.connectToOrvalink(), ORV_SUCCESS);

    QSignalSpy definitions(&orvalinkInterface, &OrvalinkInterface::definitionReceived);
    QVERIFY(_agent.start(QStringLiteral(ORV_TESTAGENT), {"--name", "tank", "--definition", definitionFile, "--device",
                                                         "lo", "--port", QString::number(_port)}));
    QTRY_VERIFY_WITH_TIMEOUT(!definitions.isEmpty(), 15000);
    _agentPeerId = definitions.first().at(0).toString();
    QCOMPARE(definitions.first().at(1).toString(), QStringLiteral("tank"));
    _agentUuid = definitions.first().at(2).toString();
}

void TestAutoInputs::init()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.setdocument(handler.createEmptySystemDocument());
    _tankType = new TestClassType(QStringLiteral("Tank"));
    _tankType->addIO(IOType::OUTPUT, QStringLiteral("level"), IOValueType::DOUBLE);
    _tankType->addIO(IOType::OUTPUT, QStringLiteral("label"), IOValueType::STRING);
    _tankType->addIO(IOType::OUTPUT, QStringLiteral("any"), IOValueType::WILDCARD);
    handler.document()->library()->addClass(_tankType);
    _otherType = new TestClassType(QStringLiteral("Valve"));
    _otherType->addIO(IOType::OUTPUT, QStringLiteral("flow"), IOValueType::DOUBLE);
    handler.document()->library()->addClass(_otherType);
    _view = handler.currentSystemView();
    QVERIFY(_view != nullptr);
    _uuid = TarnelUtils::generateUUID();
    _tank = _addInstance(_uuid, _tankType);
    _mappingsBefore = orv_mapping_count();
    nettest::LogCapture::clear();
}

void TestAutoInputs::cleanup()
{
    OrvalinkInterface::instance().removeAllAutoInputsAndMappings();
    // Values still on their way are written (or dropped) before the document goes.
    QTest::qWait(50);
    SystemDocumentHandler::instance().clearCurrentDocument();
    _view = nullptr;
    _tank = nullptr;
    _tankType = nullptr;
    _otherType = nullptr;
}

void TestAutoInputs::cleanupTestCase()
{
    _agent.stop();
}

SystemViewClassInstance* TestAutoInputs::_addInstance(const QString& uuid, Class* type)
{
    auto* instance = new SystemViewClassInstance(uuid, type);
    instance->setname(type->name());
    instance->setisAgent(true);
    _view->addInstance(instance);
    return instance;
}

bool TestAutoInputs::_setOutputUntil(const QByteArray& output, const QByteArray& value,
                                     const std::function<bool()>& done)
{
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        if (!s_whisper(_agentPeerId, {"SET_OUTPUT", output, value, _agentUuid.toUtf8()}))
            return false;
        QDeadlineTimer step(200);
        while (!step.hasExpired()) {
            QTest::qWait(10);
            if (done())
                return true;
        }
    }
    return false;
}

void TestAutoInputs::creationMakesOneInputPerInstanceAndOutput()
{
    OrvalinkInterface& orvalinkInterface = OrvalinkInterface::instance();
    const QByteArray level = s_autoInputName(_uuid, "level");

    orvalinkInterface.mapToSystemAgentOutput(_uuid, "tank", "level", IOValueType::DOUBLE);
    QVERIFY(orv_input_exists(level.constData()));
    QCOMPARE(orv_input_type(level.constData()), ORV_DOUBLE_T);
    QCOMPARE(orv_mapping_count(), _mappingsBefore + 1);
    const OrvalinkInterface::ObservedSystemViewAgentOutput entry =
        orvalinkInterface.getObservedSystemAgentOutput(QString::fromUtf8(level));
    QCOMPARE(entry.classInstanceUuid, _uuid);
    QCOMPARE(entry.agentName, QStringLiteral("tank"));
    QCOMPARE(entry.outputName, QStringLiteral("level"));
    QCOMPARE(entry.outputType, IOValueType::DOUBLE);

    // Once per instance and output name, whichever of its agents asks.
    orvalinkInterface.mapToSystemAgentOutput(_uuid, "tank", "level", IOValueType::DOUBLE);
    orvalinkInterface.mapToSystemAgentOutput(_uuid, "tank_2", "level", IOValueType::DOUBLE);
    QCOMPARE(orv_mapping_count(), _mappingsBefore + 1);
    QCOMPARE(orvalinkInterface.getObservedSystemAgentOutput(QString::fromUtf8(level)).agentName,
             QStringLiteral("tank"));

    // No fixed type: an input of the library's type 0, which takes any value.
    const QByteArray any = s_autoInputName(_uuid, "any");
    orvalinkInterface.mapToSystemAgentOutput(_uuid, "tank", "any", IOValueType::WILDCARD);
    QVERIFY(orv_input_exists(any.constData()));
    QCOMPARE(orv_input_type(any.constData()), ORV_UNKNOWN_T);
    QCOMPARE(orv_mapping_count(), _mappingsBefore + 2);

    // Through the document handler's signal, as its definition handling asks.
    const QByteArray label = s_autoInputName(_uuid, "label");
    Q_EMIT SystemDocumentHandler::instance().newSystemAgentOutput(_uuid, "tank", "label", IOValueType::STRING);
    QCOMPARE(orv_input_type(label.constData()), ORV_STRING_T);
    QCOMPARE(orv_mapping_count(), _mappingsBefore + 3);

    QCOMPARE(nettest::LogCapture::count(QtWarningMsg) + nettest::LogCapture::count(QtCriticalMsg), 0);
    const QString other = TarnelUtils::generateUUID();
    orvalinkInterface.mapToSystemAgentOutput(other, "", "level", IOValueType::DOUBLE);
    QVERIFY(nettest::LogCapture::find(
        {"Given agentName is empty. Tarnel cannot observe an agent which name is empty."}));
    const auto second = nettest::LogCapture::find(
        {"This may indicate a problem with the current orvsystem file, which contains agents without names."});
    QVERIFY(second);
    QCOMPARE(second->type, QtCriticalMsg);
    QVERIFY(!orv_input_exists(s_autoInputName(other, "level").constData()));
    QCOMPARE(orv_mapping_count(), _mappingsBefore + 3);

    const OrvalinkInterface::ObservedSystemViewAgentOutput none =
        orvalinkInterface.getObservedSystemAgentOutput(QString::fromUtf8(s_autoInputName(other, "level")));
    QVERIFY(none.classInstanceUuid.isEmpty() && none.agentName.isEmpty() && none.outputName.isEmpty());
    QCOMPARE(none.outputType, IOValueType::UNKNOWN);
}

void TestAutoInputs::valuesReachTheInstanceOnGuiThread()
{
    OrvalinkInterface& orvalinkInterface = OrvalinkInterface::instance();
    SystemViewBaseIO* level = _tank->getIO(SystemViewIOSubType::OUTPUT, QStringLiteral("level"), false);
    SystemViewBaseIO* label = _tank->getIO(SystemViewIOSubType::OUTPUT, QStringLiteral("label"), false);
    SystemViewBaseIO* any = _tank->getIO(SystemViewIOSubType::OUTPUT, QStringLiteral("any"), false);
    QVERIFY(level && label && any);
    IORecorder levelRecord(level);
    orvalinkInterface.mapToSystemAgentOutput(_uuid, "tank", "level", IOValueType::DOUBLE);
    orvalinkInterface.mapToSystemAgentOutput(_uuid, "tank", "label", IOValueType::STRING);
    orvalinkInterface.mapToSystemAgentOutput(_uuid, "tank", "any", IOValueType::WILDCARD);

    // The output feeds no link: the view only hears that it was written.
    QVERIFY(!_view->needToPropagateValueToIO(level));
    QVERIFY(_setOutputUntil("level", "2.5", [&] { return !levelRecord.written.isEmpty(); }));
    QVERIFY(!level->currentValue().isValid());
    QVERIFY(levelRecord.carried.isEmpty());

    // It feeds one: the value is written, with the time it was received.
    level->incrementLinksCountAsSource();
    const qint64 before = orv_rt_get_current_timestamp();
    QVERIFY(_setOutputUntil("level", "3.75", [&] { return level->currentValue() == QVariant(3.75); }));
    QCOMPARE(levelRecord.carried.last(), QVariant(3.75));
    QVERIFY(levelRecord.timestamps.last() >= before);
    QCOMPARE(level->currentTimestamp(), levelRecord.timestamps.last());
    QCOMPARE(levelRecord.written.last(), QVariant(3.75));
    QVERIFY(levelRecord.onGuiThread);

    const QString text = QStringLiteral("Zoë à Ærøskøbing, 漢字 ✓");
    label->incrementLinksCountAsSource();
    QVERIFY(_setOutputUntil("label", text.toUtf8(), [&] { return label->currentValue().isValid(); }));
    QCOMPARE(label->currentValue().toString(), text);

    any->incrementLinksCountAsSource();
    QVERIFY(_setOutputUntil("any", "42", [&] { return any->currentValue().isValid(); }));
    QCOMPARE(any->currentValue().toInt(), 42);

    // Nothing was refused for this instance. (The running agent "tank" can be mapped meanwhile to
    // an instance the editor makes for it in an earlier document: such lines name that instance.)
    for (const nettest::LogLine& line : nettest::LogCapture::lines())
        QVERIFY2(line.type != QtWarningMsg || !line.text.contains(_uuid), qPrintable(line.text));
    level->decrementLinksCountAsSource();
    label->decrementLinksCountAsSource();
    any->decrementLinksCountAsSource();
}

void TestAutoInputs::valuesThatFindNothing()
{
    OrvalinkInterface& orvalinkInterface = OrvalinkInterface::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();

    // The instance was deleted from the view.
    orvalinkInterface.mapToSystemAgentOutput(_uuid, "tank", "level", IOValueType::DOUBLE);
    QVERIFY(_view->deleteInstance(_tank));
    _tank = nullptr;
    const QString level = QString::fromUtf8(s_autoInputName(_uuid, "level"));
    QVERIFY(_setOutputUntil("level", "1.5", [&] {
        return nettest::LogCapture::find({"No agent named", level, "in system view", _view->uuid()}).has_value();
    }));

    // The instance has no such output.
    const QString valveUuid = TarnelUtils::generateUUID();
    _addInstance(valveUuid, _otherType);
    orvalinkInterface.mapToSystemAgentOutput(valveUuid, "tank", "label", IOValueType::STRING);
    const QString valveLabel = QString::fromUtf8(s_autoInputName(valveUuid, "label"));
    QVERIFY(_setOutputUntil("label", "x", [&] {
        return nettest::LogCapture::find({"Agent", valveLabel, "does not have an output named", "\"label\""})
            .has_value();
    }));

    // Built values: an input the interface did not create, then no current view.
    const double value = 7;
    nettest::LogCapture::clear();
    OrvalinkInterface::observedInputCallback(ORV_INPUT_T, "someone.level", ORV_DOUBLE_T,
                                             const_cast<double*>(&value), sizeof value, &orvalinkInterface);
    QTRY_VERIFY_WITH_TIMEOUT(nettest::LogCapture::find({"Input", "\"someone.level\"",
                                                        "does not correspond to any of the inputs created by Tarnel "
                                                        "to observe agents"}),
                             5000);

    SystemViewClassInstance* valve = qobject_cast<SystemViewClassInstance*>(_view->getInstanceByUuid(valveUuid));
    QVERIFY(valve);
    QSignalSpy written(valve->getIO(SystemViewIOSubType::OUTPUT, QStringLiteral("flow"), false),
                       &SystemViewBaseIO::written);
    orvalinkInterface.mapToSystemAgentOutput(valveUuid, "tank", "flow", IOValueType::DOUBLE);
    const QByteArray flow = s_autoInputName(valveUuid, "flow");
    QTest::qWait(300); // the last answers of the agent above
    SystemDocument* document = handler.document();
    handler.setdocument(nullptr);
    nettest::LogCapture::clear();
    for (const char* name : {flow.constData(), "someone.level"}) {
        std::thread library([&] {
            OrvalinkInterface::observedInputCallback(ORV_INPUT_T, name, ORV_DOUBLE_T, const_cast<double*>(&value),
                                                     sizeof value, &orvalinkInterface);
        });
        library.join();
    }
    QTest::qWait(100);
    handler.setdocument(document);
    QTest::qWait(50);
    QCOMPARE(written.count(), 0);
    QVERIFY(!nettest::LogCapture::find({"someone.level"}));
    QVERIFY(!nettest::LogCapture::find({QString::fromUtf8(flow)}));

    // The same built value with the view back reaches the instance.
    OrvalinkInterface::observedInputCallback(ORV_INPUT_T, flow.constData(), ORV_DOUBLE_T, const_cast<double*>(&value),
                                             sizeof value, &orvalinkInterface);
    QTRY_COMPARE_WITH_TIMEOUT(written.count(), 1, 5000);
}

void TestAutoInputs::typeChangeCreatesTheInputAgain()
{
    OrvalinkInterface& orvalinkInterface = OrvalinkInterface::instance();
    const QByteArray level = s_autoInputName(_uuid, "level");
    orvalinkInterface.mapToSystemAgentOutput(_uuid, "tank", "level", IOValueType::DOUBLE);
    QCOMPARE(orv_mapping_count(), _mappingsBefore + 1);

    // The same type: the input is left alone (a new one would have lost its value).
    QCOMPARE(orv_input_set_double(level.constData(), 8.5), ORV_SUCCESS);
    orvalinkInterface.updateSystemAgentOutputType(_uuid, "tank", "level", IOValueType::DOUBLE);
    QCOMPARE(orv_input_double(level.constData()), 8.5);
    QCOMPARE(orv_input_type(level.constData()), ORV_DOUBLE_T);
    QCOMPARE(orv_mapping_count(), _mappingsBefore + 1);
    QTest::qWait(50); // the interface receives the value written above too

    // Another type, through the document handler's signal.
    Q_EMIT SystemDocumentHandler::instance().updateSystemAgentOutputType(_uuid, "tank", "level", IOValueType::STRING);
    QCOMPARE(orv_input_type(level.constData()), ORV_STRING_T);
    QCOMPARE(orv_mapping_count(), _mappingsBefore + 1);
    QCOMPARE(orvalinkInterface.getObservedSystemAgentOutput(QString::fromUtf8(level)).outputType, IOValueType::STRING);

    SystemViewBaseIO* io = _tank->getIO(SystemViewIOSubType::OUTPUT, QStringLiteral("level"), false);
    io->incrementLinksCountAsSource();
    IORecorder record(io);
    QVERIFY(_setOutputUntil("level", "6.25", [&] { return !record.carried.isEmpty(); }));
    QCOMPARE(record.carried.size(), 1);
    QCOMPARE(record.carried.first().typeId(), int(QMetaType::QString));
    QCOMPARE(record.carried.first().toDouble(), 6.25);
    QCOMPARE(io->currentValue(), QVariant(6.25));
    io->decrementLinksCountAsSource();

    QCOMPARE(nettest::LogCapture::count(QtWarningMsg), 0);
    orvalinkInterface.updateSystemAgentOutputType(_uuid, "tank", "label", IOValueType::DATA);
    QVERIFY(nettest::LogCapture::find({"Tarnel input", QString::fromUtf8(s_autoInputName(_uuid, "label")),
                                       "doesn't exist"}));
    QVERIFY(!orv_input_exists(s_autoInputName(_uuid, "label").constData()));
}

void TestAutoInputs::removal()
{
    OrvalinkInterface& orvalinkInterface = OrvalinkInterface::instance();
    const QString other = TarnelUtils::generateUUID();
    orvalinkInterface.mapToSystemAgentOutput(_uuid, "tank", "level", IOValueType::DOUBLE);
    orvalinkInterface.mapToSystemAgentOutput(_uuid, "tank", "label", IOValueType::STRING);
    orvalinkInterface.mapToSystemAgentOutput(other, "tank", "level", IOValueType::DOUBLE);
    QCOMPARE(orv_mapping_count(), _mappingsBefore + 3);

    orvalinkInterface.removeAutoInputsAndMappingsForClassUuid(_uuid);
    QVERIFY(!orv_input_exists(s_autoInputName(_uuid, "level").constData()));
    QVERIFY(!orv_input_exists(s_autoInputName(_uuid, "label").constData()));
    QVERIFY(orv_input_exists(s_autoInputName(other, "level").constData()));
    QCOMPARE(orv_mapping_count(), _mappingsBefore + 1);
    QCOMPARE(orvalinkInterface.getObservedSystemAgentOutput(QString::fromUtf8(s_autoInputName(_uuid, "level")))
                 .outputType,
             IOValueType::UNKNOWN);
    orvalinkInterface.removeAutoInputsAndMappingsForClassUuid(QString());
    QCOMPARE(orv_mapping_count(), _mappingsBefore + 1);

    // Again for U after a new creation: the index holds U once more.
    orvalinkInterface.mapToSystemAgentOutput(_uuid, "tank", "level", IOValueType::DOUBLE);
    QVERIFY(orv_input_exists(s_autoInputName(_uuid, "level").constData()));

    orvalinkInterface.removeAllAutoInputsAndMappings();
    QVERIFY(!orv_input_exists(s_autoInputName(_uuid, "level").constData()));
    QVERIFY(!orv_input_exists(s_autoInputName(other, "level").constData()));
    QCOMPARE(orv_mapping_count(), _mappingsBefore);

    // A former instance: nothing of the library is touched any more, not even
    // an input and mapping of the same names made since by someone else.
    const QByteArray name = s_autoInputName(other, "level");
    QCOMPARE(orv_input_create(name.constData(), ORV_DOUBLE_T, nullptr, 0), ORV_SUCCESS);
    QCOMPARE(orv_mapping_add(name.constData(), "tank", "level"), ORV_SUCCESS);
    orvalinkInterface.removeAutoInputsAndMappingsForClassUuid(other);
    QVERIFY(orv_input_exists(name.constData()));
    QCOMPARE(orv_mapping_count(), _mappingsBefore + 1);
    orv_mapping_remove_with_name(name.constData(), "tank", "level");
    orv_input_remove(name.constData());
}

void TestAutoInputs::disconnectionRemovesEveryAutoInput()
{
    OrvalinkInterface& orvalinkInterface = OrvalinkInterface::instance();
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    orvalinkInterface.mapToSystemAgentOutput(_uuid, "tank", "level", IOValueType::DOUBLE);
    orvalinkInterface.mapToSystemAgentOutput(_uuid, "tank", "label", IOValueType::STRING);
    QCOMPARE(orv_mapping_count(), _mappingsBefore + 2);

    configuration.disconnectFromOrvalink();
    QVERIFY(!configuration.isConnected());
    QVERIFY(!orv_input_exists(s_autoInputName(_uuid, "level").constData()));
    QVERIFY(!orv_input_exists(s_autoInputName(_uuid, "label").constData()));
    QCOMPARE(orv_mapping_count(), _mappingsBefore);

    QSignalSpy definitions(&orvalinkInterface, &OrvalinkInterface::definitionReceived);
    QCOMPARE(configuration.connectToOrvalink(), ORV_SUCCESS);
    QTRY_VERIFY_WITH_TIMEOUT(!definitions.isEmpty(), 15000);
    // The agent's definition, received again, observes its own agent instance's outputs.
    QTRY_VERIFY_WITH_TIMEOUT(_view->getAgentByName(QStringLiteral("tank")) != nullptr &&
                                 _view->getAgentByName(QStringLiteral("tank"))->agentIsRunning(),
                             15000);
    const size_t mappingsAfterDefinition = orv_mapping_count();
    orvalinkInterface.mapToSystemAgentOutput(_uuid, "tank", "level", IOValueType::DOUBLE);
    QVERIFY(orv_input_exists(s_autoInputName(_uuid, "level").constData()));
    QCOMPARE(orv_mapping_count(), mappingsAfterDefinition + 1);
    SystemViewBaseIO* level = _tank->getIO(SystemViewIOSubType::OUTPUT, QStringLiteral("level"), false);
    level->incrementLinksCountAsSource();
    QVERIFY(_setOutputUntil("level", "9.5", [&] { return level->currentValue() == QVariant(9.5); }));
    level->decrementLinksCountAsSource();

    // Disconnecting forgets every running agent of the view; the instance stays.
    SystemViewClassInstance* running = _view->getAgentByName(QStringLiteral("tank"));
    QVERIFY(!_view->getAllRunningAgentInfo().isEmpty());
    configuration.disconnectFromOrvalink();
    QVERIFY(_view->getAllRunningAgentInfo().isEmpty());
    QCOMPARE(_view->getAgentByName(QStringLiteral("tank")), running);
    QVERIFY(!running->agentIsRunning());
    definitions.clear();
    QCOMPARE(configuration.connectToOrvalink(), ORV_SUCCESS);
    QTRY_VERIFY_WITH_TIMEOUT(!definitions.isEmpty(), 15000);
}

SystemViewBaseIO* TestAutoInputs::_levelFedFromZero()
{
    OrvalinkInterface::instance().mapToSystemAgentOutput(_uuid, "tank", "level", IOValueType::DOUBLE);
    SystemViewBaseIO* level = _tank->getIO(SystemViewIOSubType::OUTPUT, QStringLiteral("level"), false);
    level->incrementLinksCountAsSource();
    if (!_setOutputUntil("level", "0", [&] { return level->currentValue() == QVariant(0.0); }))
        return nullptr;
    return level;
}

void TestAutoInputs::_streamLevel(int first, int last) const
{
    const QByteArray agentUuid = _agentUuid.toUtf8();
    for (int i = first; i <= last; ++i)
        s_whisper(_agentPeerId, {"SET_OUTPUT", "level", QByteArray::number(i), agentUuid});
}

void TestAutoInputs::valuesStreamWhileTheInstanceIsDeleted()
{
    SystemViewBaseIO* level = _levelFedFromZero();
    QVERIFY(level);

    // Every value, in order, none merged with the next.
    constexpr int count = 2000;
    auto record = std::make_unique<IORecorder>(level);
    const auto stream = [this](int first, int last, std::atomic<bool>* done) {
        _streamLevel(first, last);
        *done = true;
    };
    std::atomic<bool> sent{false};
    std::thread sender(stream, 1, count, &sent);
    QTRY_VERIFY_WITH_TIMEOUT(record->written.size() >= count, 30000);
    sender.join();
    QTest::qWait(100);
    QCOMPARE(record->written.size(), count);
    for (int i = 0; i < count; ++i)
        QCOMPARE(record->written.at(i), QVariant(double(i + 1)));
    record.reset();

    // Values keep coming while the GUI thread deletes the instance and makes
    // it again under the same uuid. Values may come in bursts that fall all
    // on one side, so streams follow each other until both sides of the race
    // were met: values written into instances made again, and values for an
    // instance deleted meanwhile.
    const MissingInstanceWarnings missing;
    int streams = 0;
    int rounds = 0;
    int reached = 0;
    int next = count + 1;
    QDeadlineTimer deadline(60000);
    while ((reached == 0 || MissingInstanceWarnings::count() == 0) && !deadline.hasExpired()) {
        std::atomic<bool> streamed{false};
        std::thread streamer(stream, next, next + 2 * count - 1, &streamed);
        next += 2 * count;
        ++streams;
        while (!streamed && !deadline.hasExpired()) {
            QVERIFY(_view->deleteInstance(_tank));
            QTest::qWait(2);
            _tank = _addInstance(_uuid, _tankType);
            SystemViewBaseIO* io = _tank->getIO(SystemViewIOSubType::OUTPUT, QStringLiteral("level"), false);
            io->incrementLinksCountAsSource();
            connect(io, &SystemViewBaseIO::written, this, [&reached]() { ++reached; });
            QTest::qWait(3);
            ++rounds;
        }
        streamer.join();
        QVERIFY(streamed);
        QTest::qWait(200);
    }
    const QString tries = QStringLiteral("%1 streams, %2 rounds").arg(streams).arg(rounds);
    QVERIFY2(rounds > 1, qPrintable(tries));
    QVERIFY2(reached > 0, qPrintable(tries));
    QVERIFY2(MissingInstanceWarnings::count() > 0, qPrintable(tries));
}

// A receiver of a value may run an event loop of its own (a dialog, a wait): the
// delivery posted meanwhile must not start a second pass over the values the
// first pass is still writing.
void TestAutoInputs::aReceiverRunningAnEventLoopSeesEachValueOnce()
{
    SystemViewBaseIO* level = _levelFedFromZero();
    QVERIFY(level);

    constexpr int count = 1000;
    IORecorder record(level);
    int nestedLoops = 0;
    QObject receiver;
    connect(level, &SystemViewBaseIO::written, &receiver, [&nestedLoops, &record]() {
        // Every hundredth value waits in an event loop while more values arrive.
        if (record.written.size() % 100 == 1) {
            ++nestedLoops;
            QTest::qWait(20);
        }
    });
    std::thread sender([this]() { _streamLevel(1, count); });
    QTRY_VERIFY_WITH_TIMEOUT(record.written.size() >= count, 30000);
    sender.join();
    QTest::qWait(200);
    QVERIFY(nestedLoops > 1);
    QCOMPARE(record.written.size(), count);
    for (int i = 0; i < count; ++i)
        QCOMPARE(record.written.at(i), QVariant(double(i + 1)));
    level->decrementLinksCountAsSource();
}

QTEST_GUILESS_MAIN(TestAutoInputs)

// The system is cleared while a value is on its way to the GUI thread: that value belongs to no
// auto-input any more and is dropped, neither written nor warned about.
void TestAutoInputs::valuesOnTheirWayWhenTheInputsGoAreDropped()
{
    OrvalinkInterface& orvalinkInterface = OrvalinkInterface::instance();
    SystemViewBaseIO* level = _tank->getIO(SystemViewIOSubType::OUTPUT, QStringLiteral("level"), false);
    QVERIFY(level != nullptr);
    orvalinkInterface.mapToSystemAgentOutput(_uuid, "tank", "level", IOValueType::DOUBLE);
    level->incrementLinksCountAsSource();
    QVERIFY(_setOutputUntil("level", "1.5", [&] { return level->currentValue() == QVariant(1.5); }));
    QTest::qWait(100);
    nettest::LogCapture::clear();

    // The GUI thread does not turn while the value comes: it waits in the queue.
    QVERIFY(s_whisper(_agentPeerId, {"SET_OUTPUT", "level", "9.5", _agentUuid.toUtf8()}));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    orvalinkInterface.removeAllAutoInputsAndMappings();
    QTest::qWait(300);
    QCOMPARE(level->currentValue(), QVariant(1.5));
    QCOMPARE(nettest::LogCapture::count(QtWarningMsg), 0);
    level->decrementLinksCountAsSource();
}

#include "tst_autoinputs.moc"
