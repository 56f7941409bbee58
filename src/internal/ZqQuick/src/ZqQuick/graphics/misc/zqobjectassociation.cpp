/*
 * Links objects to the QML items that represent them and keeps queries for those items current.
 * Attached associations and queries both register in one process-wide registry under the address
 * of their object. When the associations of an address change, the registry looks up the item
 * again for the queries filed under that address and pushes it to them through setitem(). The key
 * of each registrant is also stored separately, so that it can still be removed after its object
 * pointer has changed or been cleared. Queries take part only after componentComplete().
 */
#include "zqobjectassociation.h"

#include <QJSEngine>
#include <QQmlInfo>
#include <QQuickItem>

// ---------------------------------------------------------------------------
// Registry

ZqObjectAssociation::ZqObjectAssociation()
{
    // The registry is a static C++ object, so a QML engine that gets hold of it must not
    // garbage-collect it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

ZqObjectAssociation::~ZqObjectAssociation() = default;

ZqObjectAssociation& ZqObjectAssociation::instance()
{
    static ZqObjectAssociation registry;
    return registry;
}

// The removal also refreshes the queries, so they may pass through an intermediate item. With A
// and B registered in that order, adding A again first leaves [B] and queries switch to B; then
// the list is [B, A] and they switch back to A.
void ZqObjectAssociation::addAssociation(ZqObjectAssociationAttachedProperty* association)
{
    if (association == nullptr)
        return;
    // Re-adding moves the association to the end: it becomes the preferred one.
    removeAssociation(association);
    if (association->associatedObject() == nullptr)
        return;
    const quint64 objectKey = _pointerToKey(association->associatedObject());
    _associationObjectKeys.insert(association, objectKey);
    _associationsByObjectKey[objectKey].append(association);
    _updateQueriesForObjectKey(objectKey);
}

// Finds the list through the stored key instead of associatedObject(), which may already point to
// another object or be null. Unregistered associations and null are ignored.
void ZqObjectAssociation::removeAssociation(ZqObjectAssociationAttachedProperty* association)
{
    const auto found = _associationObjectKeys.constFind(association);
    if (association == nullptr || found == _associationObjectKeys.constEnd())
        return;
    const quint64 objectKey = found.value();
    _associationObjectKeys.erase(found);
    const auto list = _associationsByObjectKey.find(objectKey);
    if (list != _associationsByObjectKey.end()) {
        list->removeOne(association);
        // Empty lists are dropped so that addresses no longer in use do not pile up in the hash.
        if (list->isEmpty())
            _associationsByObjectKey.erase(list);
        _updateQueriesForObjectKey(objectKey);
    }
}

void ZqObjectAssociation::updateAssociation(ZqObjectAssociationAttachedProperty* association)
{
    if (association != nullptr && association->associatedObject() != nullptr)
        _updateQueriesForObjectKey(_pointerToKey(association->associatedObject()));
}

// A query is filed at most once, hence the removal first. That step also resets its item to null,
// so a query that had an item can emit itemChanged twice: once for null and once for the new
// result.
void ZqObjectAssociation::addQuery(ZqObjectAssociationQuery* query)
{
    if (query == nullptr)
        return;
    removeQuery(query);
    if (query->requiredObject() == nullptr)
        return;
    const quint64 objectKey = _pointerToKey(query->requiredObject());
    _queryObjectKeys.insert(query, objectKey);
    _queriesByObjectKey[objectKey].append(query);
    query->setitem(_itemForObjectKey(objectKey, query->tag(), query->tagIsRequired()));
}

void ZqObjectAssociation::removeQuery(ZqObjectAssociationQuery* query)
{
    if (query == nullptr)
        return;
    const auto found = _queryObjectKeys.constFind(query);
    if (found != _queryObjectKeys.constEnd()) {
        const quint64 objectKey = found.value();
        _queryObjectKeys.erase(found);
        const auto list = _queriesByObjectKey.find(objectKey);
        if (list != _queriesByObjectKey.end()) {
            list->removeOne(query);
            if (list->isEmpty())
                _queriesByObjectKey.erase(list);
        }
    }
    // Runs for unregistered queries too: a removed query never keeps an old item.
    query->setitem(nullptr);
}

void ZqObjectAssociation::updateQuery(ZqObjectAssociationQuery* query)
{
    if (query == nullptr || query->requiredObject() == nullptr)
        return;
    query->setitem(_itemForObjectKey(_pointerToKey(query->requiredObject()), query->tag(), query->tagIsRequired()));
}

QQuickItem* ZqObjectAssociation::quickitemForObject(QObject* object, const QString& tag) const
{
    Q_ASSERT(object != nullptr);
    // A non-empty tag is binding here, with no fallback to other tags.
    return _itemForObjectKey(_pointerToKey(object), tag, !tag.isEmpty());
}

QQuickItem* ZqObjectAssociation::_itemForObjectKey(quint64 objectKey, const QString& tag, bool tagIsRequired) const
{
    const auto found = _associationsByObjectKey.constFind(objectKey);
    if (found == _associationsByObjectKey.constEnd())
        return nullptr;
    return _itemForObjectKey(tag, tagIsRequired, found.value());
}

// Searches from the newest association to the oldest and skips those not attached to an item. For
// [item1 tagged "a", item2 tagged "b"], tag "a" gives item1; tag "c" gives null if the tag is
// required, otherwise item2. An empty tag skips the first pass, so it gives item2 even when
// tagIsRequired is set.
QQuickItem* ZqObjectAssociation::_itemForObjectKey(const QString& tag, bool tagIsRequired,
                                                   const QList<ZqObjectAssociationAttachedProperty*>& associations)
{
    if (!tag.isEmpty()) {
        for (auto it = associations.crbegin(); it != associations.crend(); ++it) {
            QQuickItem* item = (*it)->parentAsItem();
            if (item != nullptr && (*it)->tag() == tag)
                return item;
        }
        if (tagIsRequired)
            return nullptr;
    }
    // The latest representation of any tag.
    for (auto it = associations.crbegin(); it != associations.crend(); ++it) {
        if (QQuickItem* item = (*it)->parentAsItem())
            return item;
    }
    return nullptr;
}

void ZqObjectAssociation::_updateQueriesForObjectKey(quint64 objectKey)
{
    const auto queries = _queriesByObjectKey.constFind(objectKey);
    if (queries == _queriesByObjectKey.constEnd() || queries->isEmpty())
        return;
    const QList<ZqObjectAssociationAttachedProperty*> associations = _associationsByObjectKey.value(objectKey);
    // A copy: an itemChanged handler may add or remove queries.
    const QList<ZqObjectAssociationQuery*> queryList = queries.value();
    for (ZqObjectAssociationQuery* query : queryList) {
        // A query dropped by an earlier handler may already be deleted, because its destructor
        // unregisters it. It is therefore checked against the hash before it is dereferenced.
        if (query == nullptr || !_queryObjectKeys.contains(query))
            continue;
        query->setitem(_itemForObjectKey(query->tag(), query->tagIsRequired(), associations));
    }
}

// ---------------------------------------------------------------------------
// Attached association

ZqObjectAssociationAttachedProperty::ZqObjectAssociationAttachedProperty(QObject* parent)
    : QObject(parent)
{
}

ZqObjectAssociationAttachedProperty::~ZqObjectAssociationAttachedProperty()
{
    if (_registered)
        ZqObjectAssociation::instance().removeAssociation(this);
}

ZqObjectAssociationAttachedProperty* ZqObjectAssociationAttachedProperty::qmlAttachedProperties(QObject* object)
{
    if (qobject_cast<QQuickItem*>(object) == nullptr)
        qmlWarning(object) << "warning: ZqObjectAssociation must be attached to an Item";
    return new ZqObjectAssociationAttachedProperty(object);
}

QQuickItem* ZqObjectAssociationAttachedProperty::parentAsItem() const
{
    return qobject_cast<QQuickItem*>(parent());
}

bool ZqObjectAssociationAttachedProperty::_isActive() const
{
    return _registered && _enabled && _associatedObject != nullptr && parentAsItem() != nullptr;
}

// The registry is updated before the signal, so handlers already see the new registration. A null
// value ends the registration.
void ZqObjectAssociationAttachedProperty::setassociatedObject(QObject* value)
{
    if (_associatedObject == value)
        return;
    if (_associatedObject != nullptr)
        disconnect(_associatedObject, &QObject::destroyed, this,
                   &ZqObjectAssociationAttachedProperty::_onAssociatedObjectDestroyed);
    _associatedObject = value;
    if (_associatedObject != nullptr)
        connect(_associatedObject, &QObject::destroyed, this,
                &ZqObjectAssociationAttachedProperty::_onAssociatedObjectDestroyed);
    _addOrRemoveAssociation();
    Q_EMIT associatedObjectChanged();
}

void ZqObjectAssociationAttachedProperty::settag(const QString& value)
{
    if (_tag == value)
        return;
    _tag = value;
    // Tags are read at look-up time: the registration itself stays.
    _updateAssociationIfNeeded();
    Q_EMIT tagChanged();
}

void ZqObjectAssociationAttachedProperty::setenabled(bool value)
{
    if (_enabled == value)
        return;
    _enabled = value;
    // Enabling again registers anew, which puts this item ahead of others for the same object.
    _addOrRemoveAssociation();
    Q_EMIT enabledChanged();
}

// The entry has to go at once: the registry is keyed by address, and a new object could be created
// at the same one. The registry uses its stored key, so the pointer can be cleared first.
void ZqObjectAssociationAttachedProperty::_onAssociatedObjectDestroyed()
{
    _associatedObject = nullptr;
    _addOrRemoveAssociation();
    Q_EMIT associatedObjectChanged();
}

void ZqObjectAssociationAttachedProperty::_addOrRemoveAssociation()
{
    if (parentAsItem() != nullptr && _enabled && _associatedObject != nullptr) {
        // Also called when already registered: addAssociation() then moves the entry from the old
        // object's list to the new one.
        ZqObjectAssociation::instance().addAssociation(this);
        _registered = true;
    } else if (_registered) {
        ZqObjectAssociation::instance().removeAssociation(this);
        _registered = false;
    }
}

void ZqObjectAssociationAttachedProperty::_updateAssociationIfNeeded()
{
    if (_isActive())
        ZqObjectAssociation::instance()._updateQueriesForObjectKey(ZqObjectAssociation::_pointerToKey(_associatedObject));
}

// ---------------------------------------------------------------------------
// Query

ZqObjectAssociationQuery::ZqObjectAssociationQuery(QObject* parent)
    : QObject(parent)
{
}

ZqObjectAssociationQuery::~ZqObjectAssociationQuery()
{
    // The registry holds plain pointers, so the query must leave it before its memory is released.
    ZqObjectAssociation::instance().removeQuery(this);
}

void ZqObjectAssociationQuery::classBegin()
{
}

// Until now the setters only stored values. Registering here means one look-up with all declared
// properties in place, instead of one per assignment.
void ZqObjectAssociationQuery::componentComplete()
{
    _completed = true;
    _addOrRemoveQuery();
}

void ZqObjectAssociationQuery::setrequiredObject(QObject* value)
{
    if (_requiredObject == value)
        return;
    if (_requiredObject != nullptr)
        disconnect(_requiredObject, &QObject::destroyed, this, &ZqObjectAssociationQuery::_onRequiredObjectDestroyed);
    _requiredObject = value;
    if (_requiredObject != nullptr)
        connect(_requiredObject, &QObject::destroyed, this, &ZqObjectAssociationQuery::_onRequiredObjectDestroyed);
    _addOrRemoveQuery();
    Q_EMIT requiredObjectChanged();
}

void ZqObjectAssociationQuery::settag(const QString& value)
{
    if (_tag == value)
        return;
    _tag = value;
    // The key depends on the object alone, so a new tag needs a new look-up but no new
    // registration.
    _updateQueryIfNeeded();
    Q_EMIT tagChanged();
}

void ZqObjectAssociationQuery::settagIsRequired(bool value)
{
    if (_tagIsRequired == value)
        return;
    _tagIsRequired = value;
    _updateQueryIfNeeded();
    Q_EMIT tagIsRequiredChanged();
}

void ZqObjectAssociationQuery::setenabled(bool value)
{
    if (_enabled == value)
        return;
    _enabled = value;
    _addOrRemoveQuery();
    Q_EMIT enabledChanged();
}

// Watches the item for destruction, since _item is a plain pointer. Setting the same item again
// emits nothing.
void ZqObjectAssociationQuery::setitem(QQuickItem* value)
{
    if (_item == value)
        return;
    if (_item != nullptr)
        disconnect(_item, &QObject::destroyed, this, &ZqObjectAssociationQuery::_onitemDestroyed);
    _item = value;
    if (_item != nullptr)
        connect(_item, &QObject::destroyed, this, &ZqObjectAssociationQuery::_onitemDestroyed);
    Q_EMIT itemChanged();
}

// Only clears the pointer. A replacement arrives through setitem() when the association attached
// to the dying item leaves the registry.
void ZqObjectAssociationQuery::_onitemDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _item = nullptr;
    Q_EMIT itemChanged();
}

void ZqObjectAssociationQuery::_onRequiredObjectDestroyed()
{
    _requiredObject = nullptr;
    if (_completed)
        ZqObjectAssociation::instance().removeQuery(this);
    Q_EMIT requiredObjectChanged();
}

// Does nothing before completion. Afterwards an inactive query is removed, which also clears its
// item.
void ZqObjectAssociationQuery::_addOrRemoveQuery()
{
    if (!_completed)
        return;
    if (_isActive())
        ZqObjectAssociation::instance().addQuery(this);
    else
        ZqObjectAssociation::instance().removeQuery(this);
}

void ZqObjectAssociationQuery::_updateQueryIfNeeded()
{
    if (_isActive())
        ZqObjectAssociation::instance().updateQuery(this);
}
