#include "systemviewio.h"

#include <QDebug>

#include <cassert>

#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/global/tarnelutils.h>


SystemViewIO::SystemViewIO(IO* io, QObject* parent)
    : SystemViewBaseIO(parent)
    , _type(IOType::INPUT)
    , _valueType(IOValueType::UNKNOWN)
{
    assert(io != nullptr && "io");
    _type = io->type();
    _valueType = io->valueType();
    setio(io);
}


SystemViewIO::SystemViewIO(IOType::Value type, const QString& name, IOValueType::Value valueType, bool isImplicit,
                           QObject* parent)
    : SystemViewBaseIO(parent)
    , _type(type)
    , _valueType(valueType)
    , _isImplicit(isImplicit)
{
    setname(name);
}


SystemViewIO::~SystemViewIO()
{
    // Stop following the class IO: its signals must not reach a half-destroyed object.
    for (const QMetaObject::Connection& connection : std::as_const(_ioConnections))
        disconnect(connection);
}


QString SystemViewIO::name() const
{
    return (_io != nullptr) ? _io->name() : _name;
}


void SystemViewIO::setname(const QString& name)
{
    if (_io != nullptr) {
        qWarning() << "Can not set the name of a SystemViewIO attached to an IO";
        return;
    }
    const QString cleaned = cleanName(name);
    if (cleaned == _name)
        return;
    _name = cleaned;
    Q_EMIT nameChanged();
}


IOValueType::Value SystemViewIO::valueType() const
{
    return (_io != nullptr) ? _io->valueType() : _valueType;
}


void SystemViewIO::setvalueType(IOValueType::Value valueType)
{
    _setvalueType(valueType, true);
}


void SystemViewIO::_setvalueType(IOValueType::Value valueType, bool notifyResolvedValueType)
{
    if (_valueType == valueType)
        return;
    _valueType = valueType;
    Q_EMIT valueTypeChanged();
    if (notifyResolvedValueType)
        Q_EMIT resolvedValueTypeChanged();
}


SystemViewIOSubType::Value SystemViewIO::subType() const
{
    switch (type()) {
    case IOType::INPUT:
        return SystemViewIOSubType::INPUT;
    case IOType::OUTPUT:
        return SystemViewIOSubType::OUTPUT;
    default:
        return SystemViewIOSubType::UNKNOWN;
    }
}


IOType::Value SystemViewIO::type() const
{
    return (_io != nullptr) ? _io->type() : _type;
}


bool SystemViewIO::isMuted() const
{
    return (_io != nullptr) && _io->isMuted();
}


void SystemViewIO::setio(IO* io)
{
    if (_io == io)
        return;
    for (const QMetaObject::Connection& connection : std::as_const(_ioConnections))
        disconnect(connection);
    _ioConnections.clear();
    _io = io;
    if (_io != nullptr) {
        _type = _io->type();
        _ioConnections = {connect(_io, &QObject::destroyed, this, &SystemViewIO::_onIODestroyed),
                          connect(_io, &IO::nameChanged, this, &SystemViewIO::nameChanged),
                          connect(_io, &IO::valueTypeChanged, this, &SystemViewIO::_onIOValueTypeChanged),
                          connect(_io, &IO::isMutedChanged, this, &SystemViewIO::isMutedChanged)};
    }
    _emitAttachedValuesChanged();
}


void SystemViewIO::setisInRunningInstance(bool value)
{
    if (_isInRunningInstance == value)
        return;
    _isInRunningInstance = value;
    Q_EMIT isInRunningInstanceChanged();
}


void SystemViewIO::addImplicitTag(const QObject* io)
{
    if (io == nullptr)
        return;
    const QString tag = _ioToTag(io);
    if (!_implicitTags.contains(tag))
        _implicitTags.append(tag);
}


bool SystemViewIO::hasImplicitTag(const QObject* io) const
{
    return (io != nullptr) && !_implicitTags.isEmpty() && _implicitTags.contains(_ioToTag(io));
}


bool SystemViewIO::isMainImplicitTag(const QObject* io) const
{
    return (io != nullptr) && !_implicitTags.isEmpty() && (_implicitTags.first() == _ioToTag(io));
}


void SystemViewIO::removeImplicitTag(const QObject* io)
{
    if (io != nullptr)
        _implicitTags.removeOne(_ioToTag(io));
}


QString SystemViewIO::_ioToTag(const QObject* io)
{
    assert(io != nullptr && "object");
    return TarnelUtils::qobjectAddressToString(io);
}


void SystemViewIO::_onIODestroyed()
{
    _io = nullptr;
    _emitAttachedValuesChanged();
}


void SystemViewIO::_onIOValueTypeChanged()
{
    Q_EMIT valueTypeChanged();
    Q_EMIT resolvedValueTypeChanged();
}


void SystemViewIO::_onisInRunningInstanceDestroyed(QObject* object)
{
    Q_UNUSED(object)
}


void SystemViewIO::_emitAttachedValuesChanged()
{
    Q_EMIT nameChanged();
    Q_EMIT typeChanged();
    Q_EMIT valueTypeChanged();
    Q_EMIT resolvedValueTypeChanged();
    Q_EMIT isMutedChanged();
}
