/*
 * Keeps the last value and timestamp of a connection point and tells followers when they change. A
 * value comes in through emitWriteInUIThread(), from any thread, and reaches write() on the
 * object's own thread, which converts it, stores it through the two setters and ends in
 * emitWrittenSignal(). Separately, links raise and lower two counters whose sum drives
 * hasLinksChanged(). Before written() and hasLinksChanged(), _aboutToNotify() gives a subclass the
 * first word. ioValueToQVariant() stands apart: it turns raw buffers into QVariants without
 * touching any object.
 */
#include "systemviewbaseio.h"

#include <QByteArray>
#include <QJSEngine>
#include <QThread>

#include <cassert>
#include <cstring>

#include <TarnelFramework/global/tarnelutils.h>

const QString SystemViewBaseIO::JSON_KEY_NAME = QStringLiteral("name");
const QString SystemViewBaseIO::JSON_KEY_TYPE = QStringLiteral("type");


SystemViewBaseIO::SystemViewBaseIO(QObject* parent)
    : QObject(parent)
{
    // The engine never deletes an object that has a parent, so only a parentless IO needs its ownership stated
    // (which gives it QML data of its own, a cost every IO of a large view would pay). Whoever takes the parent
    // away again states it first.
    if (parent == nullptr)
        QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}


SystemViewBaseIO::~SystemViewBaseIO() = default;


IOValueType::Value SystemViewBaseIO::resolvedValueType() const
{
    return valueType();
}


QJsonObject SystemViewBaseIO::exportToJson() const
{
    QJsonObject json;
    json.insert(JSON_KEY_NAME, name());
    json.insert(JSON_KEY_TYPE, IOValueType::instance().enumToString(valueType()));
    return json;
}


SystemSimulationContext SystemViewBaseIO::currentSimulationContext() const
{
    // Made even on a const read and then kept, so two reads in a row return the same run rather
    // than two new ones.
    if (_currentSimulationContext == nullptr)
        _currentSimulationContext = std::make_unique<SystemSimulationContext>();
    return *_currentSimulationContext;
}


void SystemViewBaseIO::setcurrentSimulationContext(const SystemSimulationContext& context)
{
    // Built straight from the given context, which spares making a new run only to overwrite it.
    if (_currentSimulationContext == nullptr)
        _currentSimulationContext = std::make_unique<SystemSimulationContext>(context);
    else
        *_currentSimulationContext = context;
}


void SystemViewBaseIO::setcurrentValue(const QVariant& value)
{
    // QVariant compares numbers across types, so an int 1 equals a double 1.0; the type check
    // makes such a change count and be announced.
    if ((_currentValue.metaType() == value.metaType()) && (_currentValue == value))
        return;
    _currentValue = value;
    Q_EMIT currentValueChanged();
}


void SystemViewBaseIO::setcurrentTimestamp(qint64 timestamp)
{
    if (_currentTimestamp == timestamp)
        return;
    // Taken before the store, as hasOrvTimestamp() is derived from the timestamp. Going from 5 to
    // 6 emits one signal, going from 5 to NO_TIMESTAMP emits both.
    const bool hadTimestamp = hasOrvTimestamp();
    _currentTimestamp = timestamp;
    Q_EMIT currentTimestampChanged();
    if (hadTimestamp != hasOrvTimestamp())
        Q_EMIT hasOrvTimestampChanged();
}


void SystemViewBaseIO::incrementLinksCountAsSource()
{
    ++_linksCountAsSource;
    // A sum of 1 means that it has just left 0. A second link, in either direction, takes it to 2
    // and stays silent.
    if (linksCount() == 1) {
        _aboutToNotify(Notice::HasLinksChanged);
        Q_EMIT hasLinksChanged();
    }
}


void SystemViewBaseIO::incrementLinksCountAsDestination()
{
    ++_linksCountAsDestination;
    if (linksCount() == 1) {
        _aboutToNotify(Notice::HasLinksChanged);
        Q_EMIT hasLinksChanged();
    }
}


void SystemViewBaseIO::decrementLinksCountAsSource()
{
    assert(_linksCountAsSource > 0 && "_linksCountAsSource > 0");
    --_linksCountAsSource;
    // Only the last link leaving is announced: with one link as source and one as destination, the
    // first decrement gives 1 and emits nothing.
    if (linksCount() == 0) {
        _aboutToNotify(Notice::HasLinksChanged);
        Q_EMIT hasLinksChanged();
    }
}


void SystemViewBaseIO::decrementLinksCountAsDestination()
{
    assert(_linksCountAsDestination > 0 && "_linksCountAsDestination > 0");
    --_linksCountAsDestination;
    if (linksCount() == 0) {
        _aboutToNotify(Notice::HasLinksChanged);
        Q_EMIT hasLinksChanged();
    }
}


void SystemViewBaseIO::emitWrittenSignal()
{
    // Blocking silences the subclass hook and the links as well, not just the signal.
    if (_writtenSignalBlocked)
        return;
    _aboutToNotify(Notice::Written);
    if (thread() == QThread::currentThread()) {
        _linkWatchers.tellWritten();
    } else {
        // The links are the GUI thread's: they hear of it there, as a queued receiver would.
        QMetaObject::invokeMethod(
            this, [this]() { _linkWatchers.tellWritten(); }, Qt::QueuedConnection);
    }
    Q_EMIT written();
}


void SystemViewBaseIO::_emitResolvedValueTypeChanged()
{
    _linkWatchers.tellResolvedValueTypeChanged();
    Q_EMIT resolvedValueTypeChanged();
}


void SystemViewBaseIO::_aboutToNotify(Notice notice)
{
    Q_UNUSED(notice)
}


void SystemViewBaseIO::emitWriteInUIThread(const QVariant& value, qint64 timestamp)
{
    if (thread() == QThread::currentThread()) {
        write(value, timestamp);
    } else {
        // Posted before the signal is emitted, so queued receivers of the signal find the value written.
        // Events posted to one object by one thread are delivered in the order they were posted, and are
        // removed with the object.
        QMetaObject::invokeMethod(
            this, [this, value, timestamp]() { write(value, timestamp); }, Qt::QueuedConnection);
    }
    Q_EMIT writeInUIThread(value, timestamp);
}


void SystemViewBaseIO::write(const QVariant& value, qint64 timestamp)
{
    bool ok = false;
    const QVariant converted = IOValueType::convertQVariantToType(value, valueType(), &ok);
    if (!ok)
        return;
    // Both are stored before written() goes out, so its receivers read a matching pair; a receiver
    // of currentValueChanged() still finds the previous timestamp.
    setcurrentValue(converted);
    setcurrentTimestamp(timestamp);
    emitWrittenSignal();
}


QString SystemViewBaseIO::cleanName(const QString& name)
{
    return TarnelUtils::cleanIOName(name);
}


QVariant SystemViewBaseIO::ioValueToQVariant(orv_io_value_type_t type, const void* data, size_t size)
{
    // The agent framework hands out raw buffers: never read past @p size.
    switch (type) {
    case ORV_INTEGER_T: {
        if ((data == nullptr) || (size < sizeof(qint32)))
            return QVariant();
        qint32 integer = 0;
        // Copied bytewise because a raw buffer need not be aligned for the type.
        std::memcpy(&integer, data, sizeof(integer));
        return QVariant(static_cast<int>(integer));
    }
    case ORV_DOUBLE_T: {
        if ((data == nullptr) || (size < sizeof(double)))
            return QVariant();
        double number = 0;
        std::memcpy(&number, data, sizeof(number));
        return QVariant(number);
    }
    case ORV_STRING_T: {
        if ((data == nullptr) || (size == 0))
            return QVariant(QString());
        const char* text = static_cast<const char*>(data);
        // The search stops at size, so a text without a terminator is taken whole: the 5 bytes a,
        // b, NUL, c, d give "ab", and so do the 2 bytes a, b.
        const void* nul = std::memchr(text, '\0', size);
        const size_t length = (nul != nullptr) ? static_cast<size_t>(static_cast<const char*>(nul) - text) : size;
        return QVariant(QString::fromUtf8(text, static_cast<qsizetype>(length)));
    }
    case ORV_BOOL_T: {
        if ((data == nullptr) || (size < 1))
            return QVariant();
        // A non-zero first byte is true; further bytes are ignored.
        return QVariant(*static_cast<const unsigned char*>(data) != 0);
    }
    case ORV_DATA_T:
        if ((data == nullptr) || (size == 0))
            return QVariant(QByteArray(""));
        // QByteArray copies the bytes, NULs included, so the result does not depend on the buffer
        // afterwards.
        return QVariant(QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size)));
    default:
        return QVariant();
    }
}
