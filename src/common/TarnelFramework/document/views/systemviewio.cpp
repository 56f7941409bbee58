#include "systemviewio.h"

#include <QDebug>

#include <cassert>

#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/global/tarnelutils.h>

/**
 * @brief The instance IOs showing one class IO, told of its changes through one
 * connection per signal of the class IO, however many instances show it.
 *
 * A child of the class IO, made when the first instance IO follows it: it goes
 * with the class IO, after having told its followers that the class IO is gone.
 * A follower leaves in constant time (the last one takes its place); one
 * leaving while the followers are being told leaves a hole, closed afterwards.
 */
class SystemViewIOFollowers : public QObject
{
public:
    explicit SystemViewIOFollowers(IO* io)
        : QObject(io)
    {
        connect(io, &QObject::destroyed, this, [this]() { _tell(&SystemViewIO::_onIODestroyed); });
        connect(io, &IO::nameChanged, this, [this]() { _tell(&SystemViewIO::nameChanged); });
        connect(io, &IO::valueTypeChanged, this, [this]() { _tell(&SystemViewIO::_onIOValueTypeChanged); });
        connect(io, &IO::isMutedChanged, this, [this]() { _tell(&SystemViewIO::isMutedChanged); });
    }

    /// The followers of @p io, made on first use when @p create.
    static SystemViewIOFollowers* of(IO* io, bool create)
    {
        for (QObject* child : io->children()) {
            if (auto* followers = dynamic_cast<SystemViewIOFollowers*>(child))
                return followers;
        }
        return create ? new SystemViewIOFollowers(io) : nullptr;
    }

    void add(SystemViewIO* follower)
    {
        assert((follower->_followerIndex < 0) && "follower->_followerIndex < 0");
        follower->_followerIndex = _followers.size();
        _followers.append(follower);
    }

    void remove(SystemViewIO* follower)
    {
        const qsizetype index = follower->_followerIndex;
        assert((index >= 0) && (index < _followers.size()) && (_followers.at(index) == follower) && "follower");
        follower->_followerIndex = -1;
        if (_telling > 0) {
            _followers[index] = nullptr;
            _hasHoles = true;
            return;
        }
        SystemViewIO* last = _followers.takeLast();
        if (last != follower) {
            _followers[index] = last;
            last->_followerIndex = index;
        }
    }

private:
    template<typename Call>
    void _tell(Call call)
    {
        ++_telling;
        // Followers that come while telling are not told.
        const qsizetype count = _followers.size();
        for (qsizetype i = 0; i < count; ++i) {
            if (SystemViewIO* follower = _followers.at(i))
                (follower->*call)();
        }
        if ((--_telling == 0) && _hasHoles) {
            _hasHoles = false;
            _followers.removeAll(nullptr);
            for (qsizetype i = 0; i < _followers.size(); ++i)
                _followers.at(i)->_followerIndex = i;
        }
    }

    QList<SystemViewIO*> _followers;
    int _telling = 0;
    bool _hasHoles = false;
};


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
    // Stop following the class IO: its changes must not reach a half-destroyed object.
    if (_io != nullptr)
        SystemViewIOFollowers::of(_io, false)->remove(this);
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
    if (_io != nullptr)
        SystemViewIOFollowers::of(_io, false)->remove(this);
    _io = io;
    if (_io != nullptr) {
        _type = _io->type();
        SystemViewIOFollowers::of(_io, true)->add(this);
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
    if ((io != nullptr) && !_implicitTags.contains(io))
        _implicitTags.append(io);
}


bool SystemViewIO::hasImplicitTag(const QObject* io) const
{
    return (io != nullptr) && _implicitTags.contains(io);
}


bool SystemViewIO::isMainImplicitTag(const QObject* io) const
{
    return (io != nullptr) && !_implicitTags.isEmpty() && (_implicitTags.first() == io);
}


void SystemViewIO::removeImplicitTag(const QObject* io)
{
    if (io != nullptr)
        _implicitTags.removeOne(io);
}


void SystemViewIO::_onIODestroyed()
{
    // The followers go with the class IO.
    _io = nullptr;
    _followerIndex = -1;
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
