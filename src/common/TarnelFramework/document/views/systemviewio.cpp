/*
 * Implements an IO of an instance in a view, which either mirrors a class IO or stands alone with
 * its own name and types. While attached, the getters read the class IO directly, and its changes
 * arrive through one shared SystemViewIOFollowers object that passes them to each IO following it.
 * Changes of name and value type go through the _emit functions, which tell the owner instance
 * before the signal. The implicit tags are separate from this: they are kept here and mirrored in
 * the index of the border group while the IO is listed there.
 */
#include "systemviewio.h"

#include <QDebug>

#include <cassert>
#include <functional>

#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/views/systemviewbaseresizablegroupwithimplicitiosinstance.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewfollowers_p.h>
#include <TarnelFramework/global/tarnelutils.h>

/// The instance IOs showing one class IO (see SystemViewFollowers).
class SystemViewIOFollowers : public SystemViewFollowers<SystemViewIO, &SystemViewIO::_followerIndex>
{
public:
    // Connects once per class IO instead of once per view IO: 1000 followers of one IO share these
    // four connections rather than needing 4000.
    explicit SystemViewIOFollowers(IO* io)
        : SystemViewFollowers(io, Lookup::HeldByFollowed)
    {
        io->_viewFollowers = this;
        connect(io, &QObject::destroyed, this, [this]() { tell(std::mem_fn(&SystemViewIO::_onIODestroyed)); });
        connect(io, &IO::nameChanged, this, [this]() { tell(std::mem_fn(&SystemViewIO::_emitNameChanged)); });
        connect(io, &IO::valueTypeChanged, this,
                [this]() { tell(std::mem_fn(&SystemViewIO::_onIOValueTypeChanged)); });
        connect(io, &IO::isMutedChanged, this, [this]() { tell(std::mem_fn(&SystemViewIO::isMutedChanged)); });
    }

    // Null only when the IO has no followers object and create is false. Code that passes false
    // uses the result unchecked, because an attached IO was already added through _attachio().
    static SystemViewIOFollowers* of(IO* io, bool create)
    {
        if (io->_viewFollowers != nullptr)
            return io->_viewFollowers;
        return create ? new SystemViewIOFollowers(io) : nullptr;
    }
};


SystemViewIO::SystemViewIO(IO* io, QObject* parent)
    : SystemViewBaseIO(parent)
    , _type(IOType::INPUT)
    , _valueType(IOValueType::UNKNOWN)
{
    assert(io != nullptr && "io");
    _valueType = io->valueType();
    // Without setio()'s signals: nothing can be connected to an IO still being made, and a view makes tens
    // of thousands of them at load.
    _attachio(io);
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
    if (_io != nullptr)
        return _io->name();
    return (_unbacked != nullptr) ? _unbacked->name : QString();
}


void SystemViewIO::setname(const QString& name)
{
    if (_io != nullptr) {
        qWarning() << "Can not set the name of a SystemViewIO attached to an IO";
        return;
    }
    // Compared after cleaning, so a name that differs only in what cleanName() alters causes no
    // signal. An empty result on a fresh IO equals name() and allocates nothing.
    const QString cleaned = cleanName(name);
    if (cleaned == this->name())
        return;
    _madeUnbacked().name = cleaned;
    _emitNameChanged();
}


IOValueType::Value SystemViewIO::valueType() const
{
    // The class IO's value type wins while attached; _valueType is only the fallback for when
    // there is none.
    return (_io != nullptr) ? _io->valueType() : _valueType;
}


void SystemViewIO::setvalueType(IOValueType::Value valueType)
{
    _setvalueType(valueType, true);
}


// Passing false for notifyResolvedValueType leaves the resolved value type's signal out, so the
// caller has to see to it.
void SystemViewIO::_setvalueType(IOValueType::Value valueType, bool notifyResolvedValueType)
{
    if (_valueType == valueType)
        return;
    _valueType = valueType;
    _emitValueTypeChanged();
    if (notifyResolvedValueType)
        _emitResolvedValueTypeChanged();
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
    // Must precede _attachio(): the IO has a single _followerIndex, so it can be in only one
    // followers list at a time.
    if (_io != nullptr)
        SystemViewIOFollowers::of(_io, false)->remove(this);
    _attachio(io);
    // Emitted after the switch, so that listeners calling the getters already read the new IO's
    // values.
    _emitAttachedValuesChanged();
}


void SystemViewIO::_attachio(IO* io)
{
    _io = io;
    if (_io != nullptr) {
        // The copy lets type() keep its answer after the class IO is detached or destroyed.
        _type = _io->type();
        SystemViewIOFollowers::of(_io, true)->add(this);
    }
}


void SystemViewIO::setisInRunningInstance(bool value)
{
    if (_isInRunningInstance == value)
        return;
    _isInRunningInstance = value;
    Q_EMIT isInRunningInstanceChanged();
}


// Null and repeated tags are ignored. The first tag goes into _mainImplicitTag and further ones
// into the list, so an IO with a single tag needs no Unbacked. Adding A, B, C gives main A and
// others B, C.
void SystemViewIO::addImplicitTag(const QObject* io)
{
    if ((io == nullptr) || hasImplicitTag(io))
        return;
    if (_mainImplicitTag == nullptr)
        _mainImplicitTag = io;
    else
        _madeUnbacked().otherImplicitTags.append(io);
    if (auto* group = _borderGroup())
        group->_indexImplicitTag(this, io);
}


bool SystemViewIO::isMainImplicitTag(const QObject* io) const
{
    return (io != nullptr) && (_mainImplicitTag == io);
}


void SystemViewIO::removeImplicitTag(const QObject* io)
{
    if (io == nullptr)
        return;
    auto* others = (_unbacked != nullptr) ? &_unbacked->otherImplicitTags : nullptr;
    if (_mainImplicitTag == io) {
        // The oldest remaining tag moves up: with main A and others B, C, removing A leaves main B
        // and others C. The list therefore never holds tags while the main one is null.
        _mainImplicitTag = ((others == nullptr) || others->isEmpty()) ? nullptr : others->front();
        // Returning for a tag that was not held keeps the group from unindexing something it never
        // indexed for this IO.
        if (_mainImplicitTag != nullptr)
            others->remove(0);
    } else if ((others == nullptr) || !others->removeOne(io))
        return;
    if (auto* group = _borderGroup())
        group->_unindexImplicitTag(this, io);
}


void SystemViewIO::clearImplicitTags()
{
    // The group is told first, because the loop reads the very fields that are cleared below.
    if (auto* group = _borderGroup())
        _forEachImplicitTag([this, group](const QObject* tag) { group->_unindexImplicitTag(this, tag); });
    _mainImplicitTag = nullptr;
    if (_unbacked != nullptr)
        _unbacked->otherImplicitTags.clear();
}


SystemViewBaseResizableGroupWithImplicitIOsInstance* SystemViewIO::_borderGroup() const
{
    // Listed only by the group that is its parent, which unlists it before it takes the parent away.
    return _listedOnBorder ? static_cast<SystemViewBaseResizableGroupWithImplicitIOsInstance*>(parent()) : nullptr;
}


// Allocates the rarely needed extras, a name of its own and the tags beyond the first, on first
// use. Readers test _unbacked for null instead of calling this, so that reading allocates nothing.
SystemViewIO::Unbacked& SystemViewIO::_madeUnbacked()
{
    if (_unbacked == nullptr)
        _unbacked = std::make_unique<Unbacked>();
    return *_unbacked;
}


void SystemViewIO::_aboutToNotify(Notice notice)
{
    if (notice != Notice::HasLinksChanged)
        return;
    if (auto* group = _borderGroup())
        group->_onImplicitIOHasLinksChanged(this);
}


void SystemViewIO::_onIODestroyed()
{
    // The followers go with the class IO.
    _io = nullptr;
    // Only the index is reset; calling remove() would reach into a list that is going away. With
    // _io null, the signals below make listeners read the fallbacks, not the dying object.
    _followerIndex = -1;
    _emitAttachedValuesChanged();
}


void SystemViewIO::_onIOValueTypeChanged()
{
    _emitValueTypeChanged();
    _emitResolvedValueTypeChanged();
}


void SystemViewIO::_onisInRunningInstanceDestroyed(QObject* object)
{
    Q_UNUSED(object)
}


// Signals everything without comparing old and new values, so moving to a class IO of the same
// name still emits nameChanged().
void SystemViewIO::_emitAttachedValuesChanged()
{
    _emitNameChanged();
    Q_EMIT typeChanged();
    _emitValueTypeChanged();
    _emitResolvedValueTypeChanged();
    Q_EMIT isMutedChanged();
}


void SystemViewIO::_emitNameChanged()
{
    // The owner is called directly and before the signal, so it has reacted by the time other
    // listeners run. The flag may be true only while _ownerInstance is set, as the pointer is not
    // checked.
    if (_ownerFollowsName)
        _ownerInstance->_onOwnIONameChanged(this);
    Q_EMIT nameChanged();
}


void SystemViewIO::_emitValueTypeChanged()
{
    if (_ownerFollowsValueType)
        _ownerInstance->_onOwnOutputValueTypeChanged(this);
    Q_EMIT valueTypeChanged();
}
