// Inputs, outputs, triggers and services of system-view instances, and the
// implicit IOs that resizable groups carry on their borders.

#include <QByteArray>
#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <numeric>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/models/sortfilterservice.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewservice.h>
#include <TarnelFramework/document/views/systemviewtriggerio.h>
#include <TarnelFramework/document/views/systemviewwildcardio.h>

#include "systemviewtestinstances.h"

namespace {
constexpr qint64 s_noTimestamp = std::numeric_limits<qint64>::min();
}

class TestSystemViewIOs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writingValues_data();
    void writingValues();
    void valuesFromTheAgentFrameworkThread();
    void rawValues_data();
    void rawValues();
    void namesAndTypes();
    void attachedClassIO();
    void oneClassIOShownByManyInstanceIOs();
    void implicitTags();
    void linkCounts();
    void wildcardResolution();
    void triggers();
    void triggerOwnerToldFirst();
    void implicitIOsOfAGroup();
    void services();
    void instanceServiceNameFollowsBothNames();
    void servicesSortedAndFilteredByInstanceServiceName();
};


void TestSystemViewIOs::writingValues_data()
{
    QTest::addColumn<IOValueType::Value>("valueType");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QList<qint64>>("timestamps");
    QTest::addColumn<QVariant>("expectedValue");
    QTest::addColumn<qint64>("expectedTimestamp");
    QTest::addColumn<int>("expectedWritten");
    QTest::addColumn<int>("expectedValueChanged");

    QTest::newRow("converted") << IOValueType::INTEGER << QVariantList{QStringLiteral("42")} << QList<qint64>{5}
                               << QVariant(42) << qint64(5) << 1 << 1;
    QTest::newRow("not convertible") << IOValueType::INTEGER << QVariantList{QByteArray("abc")} << QList<qint64>{5}
                                     << QVariant() << qint64(0) << 0 << 0;
    QTest::newRow("same value twice") << IOValueType::DOUBLE << QVariantList{1.5, 1.5} << QList<qint64>{7, 7}
                                      << QVariant(1.5) << qint64(7) << 2 << 1;
    QTest::newRow("without timestamp") << IOValueType::STRING << QVariantList{QStringLiteral("on")}
                                       << QList<qint64>{s_noTimestamp} << QVariant(QStringLiteral("on"))
                                       << s_noTimestamp << 1 << 1;
    QTest::newRow("impulsion") << IOValueType::IMPULSION << QVariantList{QVariant(), QVariant()}
                               << QList<qint64>{1, 2} << QVariant() << qint64(2) << 2 << 0;
}


void TestSystemViewIOs::writingValues()
{
    QFETCH(IOValueType::Value, valueType);
    QFETCH(QVariantList, values);
    QFETCH(QList<qint64>, timestamps);
    QFETCH(QVariant, expectedValue);
    QFETCH(qint64, expectedTimestamp);
    QFETCH(int, expectedWritten);
    QFETCH(int, expectedValueChanged);

    SystemViewIO io(IOType::OUTPUT, QStringLiteral("out"), valueType, false);
    QSignalSpy written(&io, &SystemViewBaseIO::written);
    QSignalSpy valueChanged(&io, &SystemViewBaseIO::currentValueChanged);
    if (expectedWritten == 0) {
        // Once per write below, the blocked one included.
        for (qsizetype i = 0; i <= values.size(); ++i)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Raw data")));
    }
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (timestamps.at(i) == s_noTimestamp)
            io.write(values.at(i));
        else
            io.write(values.at(i), timestamps.at(i));
    }
    QCOMPARE(io.currentValue(), expectedValue);
    QCOMPARE(io.currentValue().metaType(), expectedValue.metaType());
    QCOMPARE(io.currentTimestamp(), expectedTimestamp);
    QCOMPARE(io.hasOrvTimestamp(), expectedTimestamp != s_noTimestamp);
    QCOMPARE(written.count(), expectedWritten);
    QCOMPARE(valueChanged.count(), expectedValueChanged);

    // A blocked written signal stays silent; the value is still stored.
    io.blockWrittenSignal(true);
    written.clear();
    io.write(values.constFirst(), 99);
    QCOMPARE(written.count(), 0);
}


// Values handed over from a worker thread reach write() on the IO's thread,
// each once and in order, before the signal's receivers see them; on the IO's
// own thread the value is written at once. Values still on their way when the
// IO is deleted are dropped with it.
void TestSystemViewIOs::valuesFromTheAgentFrameworkThread()
{
    constexpr int count = 300;
    SystemViewIO io(IOType::INPUT, QStringLiteral("in"), IOValueType::INTEGER, false);
    QList<int> written;
    bool writtenOnThisThread = true;
    connect(&io, &SystemViewBaseIO::written, this, [&]() {
        written.append(io.currentValue().toInt());
        writtenOnThisThread = writtenOnThisThread && (QThread::currentThread() == thread());
    });
    // Receivers of the signal on this thread: each finds its value already written.
    QList<int> carried;
    bool carriedAfterWrite = true;
    connect(&io, &SystemViewBaseIO::writeInUIThread, this, [&](const QVariant& value, qint64 timestamp) {
        carried.append(value.toInt());
        carriedAfterWrite = carriedAfterWrite && (io.currentValue().toInt() == value.toInt())
                            && (io.currentTimestamp() == timestamp);
    });

    // The value "2" as text is converted to the IO's integer type on the way.
    std::unique_ptr<QThread> worker(QThread::create([&io]() {
        for (int i = 0; i < count; ++i) {
            const QVariant value = (i == 2) ? QVariant(QStringLiteral("2")) : QVariant(i);
            io.emitWriteInUIThread(value, 1000 + i);
        }
    }));
    worker->start();
    QVERIFY(worker->wait(5000));
    QTRY_COMPARE_WITH_TIMEOUT(written.size(), count, 5000);
    QTest::qWait(20);
    QList<int> expected(count);
    std::iota(expected.begin(), expected.end(), 0);
    QCOMPARE(written, expected);
    QCOMPARE(carried, expected);
    QVERIFY(writtenOnThisThread);
    QVERIFY(carriedAfterWrite);
    QCOMPARE(io.currentValue(), QVariant(count - 1));
    QCOMPARE(io.currentTimestamp(), qint64(1000 + count - 1));

    // On the IO's own thread: written before the call returns, receivers after.
    io.emitWriteInUIThread(QVariant(-5));
    QCOMPARE(io.currentValue(), QVariant(-5));
    QVERIFY(!io.hasOrvTimestamp());
    QCOMPARE(written.size(), count + 1);
    QCOMPARE(carried.last(), -5);
    QVERIFY(carriedAfterWrite);

    // A value that does not convert is dropped; the signal still carries it.
    io.emitWriteInUIThread(QVariant(QByteArray("abc")), 7);
    QCOMPARE(io.currentValue(), QVariant(-5));
    QCOMPARE(written.size(), count + 1);

    // An IO deleted while values are on their way: they go with it.
    auto* doomed = new SystemViewIO(IOType::INPUT, QStringLiteral("doomed"), IOValueType::INTEGER, false);
    int doomedWrites = 0;
    connect(doomed, &SystemViewBaseIO::written, this, [&doomedWrites]() { ++doomedWrites; });
    worker.reset(QThread::create([doomed]() {
        for (int i = 0; i < 50; ++i)
            doomed->emitWriteInUIThread(QVariant(i), i);
    }));
    worker->start();
    QVERIFY(worker->wait(5000));
    delete doomed;
    QCoreApplication::processEvents();
    QCOMPARE(doomedWrites, 0);
}


void TestSystemViewIOs::rawValues_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<QVariant>("expected");

    const qint32 integer = -12;
    const double number = 2.5;
    const QByteArray integerBytes(reinterpret_cast<const char*>(&integer), sizeof(integer));
    const QByteArray numberBytes(reinterpret_cast<const char*>(&number), sizeof(number));

    QTest::newRow("integer") << int(ORV_INTEGER_T) << integerBytes << qsizetype(4) << QVariant(-12);
    QTest::newRow("integer too short") << int(ORV_INTEGER_T) << integerBytes << qsizetype(2) << QVariant();
    QTest::newRow("double") << int(ORV_DOUBLE_T) << numberBytes << qsizetype(8) << QVariant(2.5);
    QTest::newRow("double too short") << int(ORV_DOUBLE_T) << numberBytes << qsizetype(4) << QVariant();
    QTest::newRow("bool") << int(ORV_BOOL_T) << QByteArray("\x01", 1) << qsizetype(1) << QVariant(true);
    QTest::newRow("bool without bytes") << int(ORV_BOOL_T) << QByteArray("\x01", 1) << qsizetype(0) << QVariant();
    QTest::newRow("text with its NUL") << int(ORV_STRING_T) << QByteArray("caf\xc3\xa9", 6) << qsizetype(6)
                                       << QVariant(QString::fromUtf8("caf\xc3\xa9"));
    QTest::newRow("text without NUL stops at the size")
        << int(ORV_STRING_T) << QByteArray("abcdef") << qsizetype(3) << QVariant(QStringLiteral("abc"));
    QTest::newRow("text stops at its first NUL")
        << int(ORV_STRING_T) << QByteArray("ab\0cd", 5) << qsizetype(5) << QVariant(QStringLiteral("ab"));
    QTest::newRow("null text") << int(ORV_STRING_T) << QByteArray() << qsizetype(0) << QVariant(QString());
    QTest::newRow("data") << int(ORV_DATA_T) << QByteArray("\0\1\2", 3) << qsizetype(3)
                          << QVariant(QByteArray("\0\1\2", 3));
    QTest::newRow("empty data") << int(ORV_DATA_T) << QByteArray("x") << qsizetype(0) << QVariant(QByteArray(""));
    QTest::newRow("impulsion") << int(ORV_IMPULSION_T) << QByteArray("x") << qsizetype(1) << QVariant();
    // What the bus library hands on for a type number it does not know.
    QTest::newRow("unknown type") << int(ORV_UNKNOWN_T) << QByteArray("x") << qsizetype(1) << QVariant();
}


void TestSystemViewIOs::rawValues()
{
    QFETCH(int, type);
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, size);
    QFETCH(QVariant, expected);

    // Copied into a buffer of exactly `size` bytes so that a read past the end is caught by sanitizers.
    std::unique_ptr<char[]> buffer(size > 0 ? new char[size] : nullptr);
    if (size > 0)
        std::memcpy(buffer.get(), bytes.constData(), static_cast<size_t>(size));
    const void* data = (size > 0) ? buffer.get() : (bytes.isNull() ? nullptr : bytes.constData());
    const QVariant value =
        SystemViewBaseIO::ioValueToQVariant(static_cast<orv_io_value_type_t>(type), data, static_cast<size_t>(size));
    QCOMPARE(value.metaType(), expected.metaType());
    QCOMPARE(value, expected);
}


void TestSystemViewIOs::namesAndTypes()
{
    SystemViewIO io(IOType::ATTRIBUTE, QStringLiteral("a\tb\nc"), IOValueType::BOOL, false);
    QCOMPARE(io.name(), QStringLiteral("abc"));
    QCOMPARE(io.subType(), SystemViewIOSubType::UNKNOWN);
    QVERIFY(!io.isInput() && !io.isTrigger() && !io.isImplicit() && !io.isMuted());
    QSignalSpy nameSpy(&io, &SystemViewBaseIO::nameChanged);
    io.setname(QStringLiteral("a\r\nb\vc\f"));
    QCOMPARE(io.name(), QStringLiteral("abc"));
    QCOMPARE(nameSpy.count(), 0);

    QSignalSpy typeSpy(&io, &SystemViewBaseIO::valueTypeChanged);
    QSignalSpy resolvedSpy(&io, &SystemViewBaseIO::resolvedValueTypeChanged);
    io.setvalueType(IOValueType::DOUBLE);
    io.setvalueType(IOValueType::DOUBLE);
    QCOMPARE(typeSpy.count(), 1);
    QCOMPARE(resolvedSpy.count(), 1);

    const QJsonObject json = io.exportToJson();
    QCOMPARE(json.value(QStringLiteral("name")).toString(), QStringLiteral("abc"));
    QCOMPARE(json.value(QStringLiteral("type")).toString(), QStringLiteral("DOUBLE"));

    SystemViewIO input(IOType::INPUT, QStringLiteral("in"), IOValueType::INTEGER, false);
    QCOMPARE(input.subType(), SystemViewIOSubType::INPUT);
    QVERIFY(input.isInput());

    QCOMPARE(SystemViewIOSubType::instance().allValues(),
             (QList<SystemViewIOSubType::Value>{SystemViewIOSubType::UNKNOWN, SystemViewIOSubType::INPUT,
                                                SystemViewIOSubType::OUTPUT, SystemViewIOSubType::TRIGGER_IN,
                                                SystemViewIOSubType::TRIGGER_OUT}));
}


void TestSystemViewIOs::attachedClassIO()
{
    auto* classIO = new IO(IOType::OUTPUT, QStringLiteral("speed"), IOValueType::DOUBLE);
    SystemViewIO io(classIO);
    QCOMPARE(io.name(), QStringLiteral("speed"));
    QCOMPARE(io.type(), IOType::OUTPUT);
    QCOMPARE(io.valueType(), IOValueType::DOUBLE);

    QTest::ignoreMessage(QtWarningMsg, "Can not set the name of a SystemViewIO attached to an IO");
    io.setname(QStringLiteral("other"));
    QCOMPARE(io.name(), QStringLiteral("speed"));

    QSignalSpy nameSpy(&io, &SystemViewBaseIO::nameChanged);
    QSignalSpy resolvedSpy(&io, &SystemViewBaseIO::resolvedValueTypeChanged);
    QSignalSpy mutedSpy(&io, &SystemViewIO::isMutedChanged);
    classIO->setname(QStringLiteral("velocity"));
    classIO->setvalueType(IOValueType::INTEGER);
    classIO->setisMuted(true);
    QCOMPARE(io.name(), QStringLiteral("velocity"));
    QCOMPARE(io.valueType(), IOValueType::INTEGER);
    QVERIFY(io.isMuted());
    QCOMPARE(nameSpy.count(), 1);
    QCOMPARE(resolvedSpy.count(), 1);
    QCOMPARE(mutedSpy.count(), 1);

    // The library may delete its IO at any time: the view IO then shows its own values.
    delete classIO;
    QCOMPARE(io.io(), nullptr);
    QVERIFY(!io.isMuted());
    QCOMPARE(io.type(), IOType::OUTPUT);
    QCOMPARE(nameSpy.count(), 2);
    io.setname(QStringLiteral("own"));
    QCOMPARE(io.name(), QStringLiteral("own"));
}


// Many instance IOs follow one class IO: those that left, were detached or were
// moved to another class IO hear nothing more, the others hear each change
// once, also when a follower is deleted while the change is being told.
void TestSystemViewIOs::oneClassIOShownByManyInstanceIOs()
{
    auto* classIO = new IO(IOType::INPUT, QStringLiteral("level"), IOValueType::INTEGER);
    IO otherClassIO(IOType::INPUT, QStringLiteral("other"), IOValueType::BOOL);
    std::vector<std::unique_ptr<SystemViewIO>> ios;
    for (int index = 0; index < 8; ++index)
        ios.push_back(std::make_unique<SystemViewIO>(classIO));
    const auto renameAndCount = [&](const QString& name) {
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const std::unique_ptr<SystemViewIO>& io : ios)
            spies.push_back(io ? std::make_unique<QSignalSpy>(io.get(), &SystemViewBaseIO::nameChanged) : nullptr);
        classIO->setname(name);
        QList<int> counts;
        for (std::size_t index = 0; index < ios.size(); ++index)
            counts.append(ios.at(index) ? int(spies.at(index)->count()) : -1);
        return counts;
    };

    // Leaving from the front, the middle and the end.
    ios.at(0).reset();
    ios.at(3).reset();
    ios.at(7).reset();
    QCOMPARE(renameAndCount(QStringLiteral("a")), QList<int>({-1, 1, 1, -1, 1, 1, 1, -1}));
    QCOMPARE(ios.at(6)->name(), QStringLiteral("a"));

    // Detached and moved to another class IO.
    ios.at(1)->setio(nullptr);
    ios.at(2)->setio(&otherClassIO);
    QCOMPARE(renameAndCount(QStringLiteral("b")), QList<int>({-1, 0, 0, -1, 1, 1, 1, -1}));
    QCOMPARE(ios.at(2)->name(), QStringLiteral("other"));
    ios.at(2)->setio(classIO);
    QCOMPARE(renameAndCount(QStringLiteral("c")), QList<int>({-1, 0, 1, -1, 1, 1, 1, -1}));

    // Deleted while the change is told: of 4 and 5, the first told deletes the
    // other before its turn; of 2 and 6, the second told deletes the first
    // after its turn. The survivors hear this change and the next one once.
    QObject context;
    bool told[8] = {};
    const auto pair = [&](std::size_t one, std::size_t other, bool afterItsTurn) {
        connect(ios.at(one).get(), &SystemViewBaseIO::nameChanged, &context, [&, one, other, afterItsTurn]() {
            told[one] = true;
            if (ios.at(other) && (classIO->name() == QStringLiteral("d")) && (told[other] == afterItsTurn))
                ios.at(other).reset();
        });
    };
    pair(4, 5, false);
    pair(5, 4, false);
    pair(2, 6, true);
    pair(6, 2, true);
    const QList<int> duringDeletions = renameAndCount(QStringLiteral("d"));
    QCOMPARE(std::count(duringDeletions.cbegin(), duringDeletions.cend(), 1), 2);
    QCOMPARE(std::count(duringDeletions.cbegin(), duringDeletions.cend(), -1), 5);
    QVERIFY((ios.at(4) == nullptr) != (ios.at(5) == nullptr));
    QVERIFY((ios.at(2) == nullptr) != (ios.at(6) == nullptr));
    QCOMPARE(renameAndCount(QStringLiteral("e")), duringDeletions);
    ios.push_back(std::make_unique<SystemViewIO>(classIO));
    classIO->setisMuted(true);
    for (const std::unique_ptr<SystemViewIO>& io : ios) {
        if (io)
            QCOMPARE(io->isMuted(), io.get() != ios.at(1).get());
    }

    // The class IO goes: every follower shows its own values again and the
    // followers can go after it.
    delete classIO;
    for (const std::unique_ptr<SystemViewIO>& io : ios) {
        if (io) {
            QCOMPARE(io->io(), nullptr);
            QVERIFY(!io->isMuted());
        }
    }
    ios.clear();
}


void TestSystemViewIOs::implicitTags()
{
    SystemViewIO implicit(IOType::INPUT, QString(), IOValueType::INTEGER, true);
    SystemViewIO first(IOType::INPUT, QStringLiteral("a"), IOValueType::INTEGER, false);
    SystemViewIO second(IOType::OUTPUT, QStringLiteral("b"), IOValueType::INTEGER, false);
    QVERIFY(implicit.isImplicit());
    QVERIFY(!implicit.hasImplicitTag(&first));
    QVERIFY(!implicit.isMainImplicitTag(&first));

    implicit.addImplicitTag(&first);
    implicit.addImplicitTag(&first);
    implicit.addImplicitTag(nullptr);
    implicit.addImplicitTag(&second);
    QCOMPARE(implicit.numberOfImplicitTags(), 2);
    QVERIFY(implicit.isMainImplicitTag(&first));
    QVERIFY(!implicit.isMainImplicitTag(&second));
    QVERIFY(implicit.hasImplicitTag(&second));
    QVERIFY(!implicit.hasImplicitTag(nullptr));

    implicit.removeImplicitTag(&first);
    QVERIFY(implicit.isMainImplicitTag(&second));
    QVERIFY(!implicit.hasImplicitTag(&first));
    implicit.clearImplicitTags();
    QCOMPARE(implicit.numberOfImplicitTags(), 0);
    QVERIFY(!implicit.hasImplicitTag(&second));

    // Tags keep the order they came in: the next one becomes the main tag.
    SystemViewIO third(IOType::OUTPUT, QStringLiteral("c"), IOValueType::INTEGER, false);
    for (const SystemViewIO* io : {&first, &second, &third})
        implicit.addImplicitTag(io);
    implicit.removeImplicitTag(&second);
    implicit.removeImplicitTag(&second);
    QCOMPARE(implicit.numberOfImplicitTags(), 2);
    QVERIFY(implicit.isMainImplicitTag(&first));
    implicit.removeImplicitTag(&first);
    QVERIFY(implicit.isMainImplicitTag(&third));
    QCOMPARE(implicit.numberOfImplicitTags(), 1);
    implicit.addImplicitTag(&first);
    QVERIFY(implicit.isMainImplicitTag(&third));
    implicit.removeImplicitTag(&third);
    QVERIFY(implicit.isMainImplicitTag(&first));
    implicit.removeImplicitTag(&first);
    QCOMPARE(implicit.numberOfImplicitTags(), 0);
    QVERIFY(!implicit.isMainImplicitTag(&first));
    implicit.addImplicitTag(&second);
    QVERIFY(implicit.isMainImplicitTag(&second));
}


void TestSystemViewIOs::linkCounts()
{
    SystemViewIO io(IOType::OUTPUT, QStringLiteral("o"), IOValueType::INTEGER, false);
    QSignalSpy spy(&io, &SystemViewBaseIO::hasLinksChanged);
    io.incrementLinksCountAsSource();
    io.incrementLinksCountAsDestination();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(io.linksCount(), 2);
    QVERIFY(io.hasLinksAsSource() && io.hasLinksAsDestination());
    io.decrementLinksCountAsSource();
    QCOMPARE(spy.count(), 1);
    io.decrementLinksCountAsDestination();
    QCOMPARE(spy.count(), 2);
    QVERIFY(!io.hasLinks());
}


void TestSystemViewIOs::wildcardResolution()
{
    SystemViewWildcardIO io(IOType::INPUT, QStringLiteral("any"), IOValueType::WILDCARD);
    QCOMPARE(io.resolvedValueType(), IOValueType::WILDCARD);
    io.setresolvedValueType(IOValueType::STRING);
    QSignalSpy resolveSpy(&io, &SystemViewWildcardIO::resolveWildcard);

    io.incrementLinksCountAsDestination();
    io.resetResolvedValueType();
    QCOMPARE(resolveSpy.count(), 1);
    QCOMPARE(io.resolvedValueType(), IOValueType::STRING);

    io.decrementLinksCountAsDestination();
    io.resetResolvedValueType();
    QCOMPARE(resolveSpy.count(), 1);
    QCOMPARE(io.resolvedValueType(), IOValueType::WILDCARD);

    // Changing the declared type leaves the resolved one alone.
    QSignalSpy resolvedChanged(&io, &SystemViewBaseIO::resolvedValueTypeChanged);
    io.setvalueType(IOValueType::WILDCARD_SINGLE_MAPPING);
    QCOMPARE(io.valueType(), IOValueType::WILDCARD_SINGLE_MAPPING);
    QCOMPARE(resolvedChanged.count(), 0);
}


void TestSystemViewIOs::triggers()
{
    SystemViewTriggerIO in(true);
    SystemViewTriggerIO out(false);
    QCOMPARE(in.name(), QStringLiteral("TRIGGER_IN"));
    QCOMPARE(out.name(), QStringLiteral("TRIGGER_OUT"));
    QCOMPARE(out.subType(), SystemViewIOSubType::TRIGGER_OUT);
    QCOMPARE(in.valueType(), IOValueType::TRIGGER);
    QVERIFY(in.isTrigger() && in.isInput() && !out.isInput() && !in.isImplicit());

    QTest::ignoreMessage(QtWarningMsg, "Can not set the name of a SystemViewTriggerIO (value=\"x\")");
    in.setname(QStringLiteral("x"));
    QTest::ignoreMessage(QtWarningMsg, "Can not set value type of a SystemViewTriggerIO - value= \"DOUBLE\"");
    in.setvalueType(IOValueType::DOUBLE);
    QCOMPARE(in.name(), QStringLiteral("TRIGGER_IN"));
    QCOMPARE(in.valueType(), IOValueType::TRIGGER);

    QSignalSpy spy(&out, &SystemViewTriggerIO::isLinkedToDescendantChanged);
    out.incrementLinksToDescendantCount();
    out.incrementLinksToDescendantCount();
    out.decrementLinksToDescendantCount();
    QVERIFY(out.isLinkedToDescendant());
    out.decrementLinksToDescendantCount();
    QVERIFY(!out.isLinkedToDescendant());
    QCOMPARE(spy.count(), 2);
}


namespace {

// Records what a trigger tells its owner, with what outside receivers had
// seen by then and on which thread.
class TriggerOwnerLog : public SystemViewTriggerIO::Owner
{
public:
    void triggerWritten(SystemViewTriggerIO* trigger) override { _log("written", trigger); }
    void triggerHasLinksChanged(SystemViewTriggerIO* trigger) override { _log("links", trigger); }
    void triggerIsLinkedToDescendantChanged(SystemViewTriggerIO* trigger) override { _log("descendant", trigger); }
    void triggerDestroyed(SystemViewTriggerIO* trigger) override { _log("destroyed", trigger); }

    QStringList events;
    bool onMainThread = true;

private:
    void _log(const char* event, SystemViewTriggerIO* trigger)
    {
        events.append(QStringLiteral("owner %1 %2").arg(QLatin1String(event), trigger->name()));
        onMainThread = onMainThread && (QThread::currentThread() == QCoreApplication::instance()->thread());
    }
};

} // namespace


// A trigger tells its owner of each event before any receiver of the signal,
// on the trigger's thread, and no more once the owner has left.
void TestSystemViewIOs::triggerOwnerToldFirst()
{
    TriggerOwnerLog owner;
    auto* in = new SystemViewTriggerIO(true);
    in->setowner(&owner);
    QCOMPARE(in->owner(), &owner);
    connect(in, &SystemViewBaseIO::written, this, [&owner]() { owner.events.append(QStringLiteral("written")); });
    connect(in, &SystemViewBaseIO::hasLinksChanged, this, [&owner]() { owner.events.append(QStringLiteral("links")); });
    connect(in, &SystemViewTriggerIO::isLinkedToDescendantChanged, this,
            [&owner]() { owner.events.append(QStringLiteral("descendant")); });
    connect(in, &QObject::destroyed, this, [&owner]() { owner.events.append(QStringLiteral("destroyed")); });

    in->incrementLinksCountAsSource();
    in->incrementLinksCountAsDestination();
    in->incrementLinksToDescendantCount();
    in->write();
    in->blockWrittenSignal(true);
    in->write();
    in->blockWrittenSignal(false);
    in->decrementLinksToDescendantCount();
    in->decrementLinksCountAsSource();
    in->decrementLinksCountAsDestination();
    const QStringList expected = {QStringLiteral("owner links TRIGGER_IN"),      QStringLiteral("links"),
                                  QStringLiteral("owner descendant TRIGGER_IN"), QStringLiteral("descendant"),
                                  QStringLiteral("owner written TRIGGER_IN"),    QStringLiteral("written"),
                                  QStringLiteral("owner descendant TRIGGER_IN"), QStringLiteral("descendant"),
                                  QStringLiteral("owner links TRIGGER_IN"),      QStringLiteral("links")};
    QCOMPARE(owner.events, expected);

    // written() emitted on another thread reaches the owner on the trigger's thread, still before the
    // receivers on that thread.
    owner.events.clear();
    std::unique_ptr<QThread> worker(QThread::create([in]() { in->emitWrittenSignal(); }));
    worker->start();
    QVERIFY(worker->wait(5000));
    QTRY_COMPARE_WITH_TIMEOUT(owner.events.size(), 2, 5000);
    QCOMPARE(owner.events, (QStringList{QStringLiteral("owner written TRIGGER_IN"), QStringLiteral("written")}));
    QVERIFY(owner.onMainThread);
    // A call still on its way when the owner leaves is not made.
    owner.events.clear();
    worker.reset(QThread::create([in]() { in->emitWrittenSignal(); }));
    worker->start();
    QVERIFY(worker->wait(5000));
    in->setowner(nullptr);
    QCoreApplication::processEvents();
    QCOMPARE(owner.events, QStringList{QStringLiteral("written")});

    in->setowner(&owner);
    owner.events.clear();
    delete in;
    QCOMPARE(owner.events, (QStringList{QStringLiteral("owner destroyed TRIGGER_IN"), QStringLiteral("destroyed")}));
}


void TestSystemViewIOs::implicitIOsOfAGroup()
{
    TestImplicitIOsGroup group;
    QCOMPARE(group.computeMinHeightFromIoCount(3, 1), 99.0);
    QCOMPARE(group.computeMinHeightFromIoCount(0, 0), 80.0);
    QCOMPARE(group.computeMinHeightFromIoCount(1, 0), 80.0);

    SystemViewIO source(IOType::OUTPUT, QStringLiteral("out"), IOValueType::DOUBLE, false);
    SystemViewIO destination(IOType::INPUT, QStringLiteral("in"), IOValueType::DOUBLE, false);
    SystemViewIO* implicit = group.addImplicitIO(&destination, &source);
    QVERIFY(implicit->isImplicit() && implicit->isInput());
    QCOMPARE(implicit->valueType(), IOValueType::DOUBLE);
    QCOMPARE(implicit->parent(), &group);
    QVERIFY(implicit->isMainImplicitTag(&destination));
    QCOMPARE(group.implicitInputsAsReference().count(), 1);
    QCOMPARE(group.getImplicitIO(&destination, &source), implicit);
    SystemViewIO unrelated(IOType::INPUT, QStringLiteral("x"), IOValueType::DOUBLE, false);
    QCOMPARE(group.getImplicitIO(&unrelated, &unrelated), nullptr);

    // More IO rows than the box holds: the box grows with its minimum height.
    SystemViewIO* output = group.addImplicitIO(&source, &destination);
    QCOMPARE(group.implicitOutputsAsReference().count(), 1);
    QVERIFY(!output->isInput());
    for (int i = 0; i < 3; ++i)
        group.addImplicitIO(&destination, &unrelated);
    QCOMPARE(group.minimumHeight(), 20 + 5 + 22 * 4 + 3 + 5.0);
    QCOMPARE(group.height(), 121.0);

    // A margin change that leaves the minimum height alone still moves the content area.
    TestImplicitIOsGroup other;
    other.setcontentTopMargin(15);
    QCOMPARE(other.minimumHeight(), 80.0);
    QCOMPARE(other.getContentAreaViewport(), QRectF(0, 0, 480, 160));

    // The last link leaving an implicit IO removes it from the group and deletes it.
    QPointer<SystemViewIO> guard(implicit);
    implicit->incrementLinksCountAsSource();
    implicit->incrementLinksCountAsDestination();
    implicit->decrementLinksCountAsSource();
    QCOMPARE(group.implicitInputsAsReference().count(), 4);
    implicit->decrementLinksCountAsDestination();
    QCOMPARE(group.implicitInputsAsReference().count(), 3);
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 5000);
}


void TestSystemViewIOs::services()
{
    auto* classService = new Service(QStringLiteral("start"));
    QPointer<Service> classGuard(classService);
    TestClassType type;
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &type);
    SystemViewService shown(&instance, classService, false);
    QCOMPARE(shown.name(), QStringLiteral("start"));
    QVERIFY(!shown.isAgentService());
    QCOMPARE(shown.argumentsCount(), 0);
    QCOMPARE(shown.toJson().value(QStringLiteral("name")).toString(), QStringLiteral("start"));

    QSignalSpy countSpy(&shown, &SystemViewService::argumentsCountChanged);
    QSignalSpy nameSpy(&shown, &SystemViewService::nameChanged);
    classService->createArgument(IOValueType::DOUBLE, QStringLiteral("speed"), -1);
    QCOMPARE(shown.argumentsCount(), 1);
    QCOMPARE(countSpy.count(), 1);
    classService->setname(QStringLiteral("go"));
    QCOMPARE(shown.name(), QStringLiteral("go"));
    QCOMPARE(nameSpy.count(), 1);
    // The name on the instance follows the instance's name too.
    QSignalSpy instanceNameSpy(&shown, &SystemViewService::instanceServiceNameChanged);
    instance.setname(QStringLiteral("tank"));
    QCOMPARE(shown.instanceServiceName(), QStringLiteral("tank.go"));
    QCOMPARE(instanceNameSpy.count(), 1);

    // A class service is not owned: replacing it keeps it.
    auto* agentService = new Service(QStringLiteral("agent"));
    QPointer<Service> agentGuard(agentService);
    shown.changeService(agentService, true);
    QVERIFY(!classGuard.isNull());
    QVERIFY(shown.isAgentService());
    // An agent service is owned: replacing it deletes it.
    shown.changeService(classService, false);
    QVERIFY(agentGuard.isNull());

    // A service deleted by the library is forgotten.
    delete classService;
    QCOMPARE(shown.service(), nullptr);
    QVERIFY(shown.name().isEmpty());
    QCOMPARE(shown.argumentsCount(), 0);
    QVERIFY(shown.toJson().isEmpty());

    {
        auto* owned = new Service(QStringLiteral("own"));
        QPointer<Service> ownedGuard(owned);
        { SystemViewService holder(&instance, owned, true); }
        QVERIFY(ownedGuard.isNull());
    }
}


// The name on the instance is announced once per change of either name,
// whether or not it was read in between, and not when neither name changed.
void TestSystemViewIOs::instanceServiceNameFollowsBothNames()
{
    TestClassType type;
    Service* start = type.addService(QStringLiteral("start"));
    Service* otherStart = type.addService(QStringLiteral("start"));
    Service* stop = type.addService(QStringLiteral("stop"));
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &type);
    instance.setname(QStringLiteral("motor"));
    // A service the instance does not parent follows it through connections; one it made is told by it.
    SystemViewService outside(&instance, start, false);
    SystemViewService* own = instance.getSystemViewClassService(start);
    QVERIFY(own != nullptr);
    QCOMPARE(own->parent(), &instance);
    for (SystemViewService* service : {&outside, own}) {
        const QByteArray which = (service == own) ? "own" : "outside";
        QCOMPARE(service->instanceServiceName(), QStringLiteral("motor.start"));
        QSignalSpy spy(service, &SystemViewService::instanceServiceNameChanged);

        // Renamed twice without a read in between: two notices, the last name read.
        instance.setname(QStringLiteral("pump"));
        start->setname(QStringLiteral("go"));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(service->instanceServiceName(), QStringLiteral("pump.go"));
        // Another service of the same name, an instance given its own name: no notice.
        start->setname(QStringLiteral("start"));
        spy.clear();
        service->changeService(otherStart, false);
        instance.setname(instance.name());
        QCOMPARE(spy.count(), 0);
        QCOMPARE(service->instanceServiceName(), QStringLiteral("pump.start"));
        service->changeService(stop, false);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(service->instanceServiceName(), QStringLiteral("pump.stop"));
        // The same name reached again through a change and back, unread in between.
        instance.setname(QStringLiteral("a.b"));
        instance.setname(QStringLiteral("pump"));
        QCOMPARE(spy.count(), 3);
        QCOMPARE(service->instanceServiceName(), QStringLiteral("pump.stop"));

        service->changeService(start, false);
        instance.setname(QStringLiteral("motor"));
        QVERIFY2(service->instanceServiceName() == QStringLiteral("motor.start"), which.constData());
    }
}


QTEST_GUILESS_MAIN(TestSystemViewIOs)
// The search proxy of a view's services, over real services of a class
// instance: ordered by "<instance>.<service>" without regard to case,
// filtered on it with accents removed, and following a renamed instance.
void TestSystemViewIOs::servicesSortedAndFilteredByInstanceServiceName()
{
    TestClassType type;
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &type);
    instance.setname(QStringLiteral("Pump"));
    QList<SystemViewService*> shown;
    for (const char* name : {"stop", "Start", "\xc3\xa9mettre", "reset"})
        shown.append(new SystemViewService(&instance, new Service(QString::fromUtf8(name)), true));
    ZqCustomItemListModel<SystemViewService> services;
    services.append(shown);

    SortFilterService proxy;
    proxy.setSourceModel(&services);
    const auto names = [&proxy] {
        QStringList result;
        for (QObject* object : proxy.toQObjectList())
            result.append(object->property("instanceServiceName").toString());
        return result;
    };
    QCOMPARE(names(), QStringList({"Pump.reset", "Pump.Start", "Pump.stop", QString::fromUtf8("Pump.\xc3\xa9mettre")}));
    proxy.setsearchPattern(QStringLiteral("st"));
    QCOMPARE(names(), QStringList({"Pump.Start", "Pump.stop"}));
    proxy.setsearchPattern(QStringLiteral("EMET"));
    QCOMPARE(names(), QStringList({QString::fromUtf8("Pump.\xc3\xa9mettre")}));
    proxy.setsearchPattern(QStringLiteral("valve"));
    QVERIFY(names().isEmpty());
    instance.setname(QStringLiteral("Valve"));
    QCOMPARE(proxy.count(), 4);
    proxy.setsearchPattern(QString());
    QCOMPARE(names().first(), QStringLiteral("Valve.reset"));

    // Sorted once after being held (a view being read): a service renamed by a
    // listener of that sort still finds its place by its new name.
    ZqCustomItemListModel<SystemViewService> arriving;
    SortFilterService held;
    held.setSourceModel(&arriving);
    held.holdSorting();
    arriving.append(shown);
    QCOMPARE(held.rowCount(), 4);
    bool renamed = false;
    connect(&held, &QAbstractItemModel::layoutChanged, &held, [&] {
        if (!renamed) {
            renamed = true;
            shown.at(3)->service()->setname(QStringLiteral("zero"));
        }
    });
    held.releaseSorting();
    QVERIFY(renamed);
    QStringList heldNames;
    for (QObject* object : held.toQObjectList())
        heldNames.append(object->property("instanceServiceName").toString());
    QCOMPARE(heldNames, QStringList({"Valve.Start", "Valve.stop", "Valve.zero", QString::fromUtf8("Valve.\xc3\xa9mettre")}));
    arriving.clear();
    services.clear();
    qDeleteAll(shown);
}

#include "tst_systemviewios.moc"
