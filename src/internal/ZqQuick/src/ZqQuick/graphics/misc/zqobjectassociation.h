#ifndef ZQOBJECTASSOCIATION_H
#define ZQOBJECTASSOCIATION_H

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <ZqQuick/zqquick_export.h>

class QQuickItem;
class ZqObjectAssociationAttachedProperty;
class ZqObjectAssociationQuery;

/**
 * @brief Process-wide registry of the items that represent model objects.
 *
 * An item declares the object it draws with the attached
 * ZqObjectAssociation.associatedObject (optionally with a tag); anybody finds
 * the item of an object with quickitemForObject() or a
 * ZqObjectAssociationQuery, whose item follows the registrations. The latest
 * registered representation of an object wins. Objects are keyed by address
 * and never reached through the key; the registry owns nothing.
 */
class ZQQUICK_EXPORT ZqObjectAssociation : public QObject
{
    Q_OBJECT

public:
    static ZqObjectAssociation& instance();

    void addAssociation(ZqObjectAssociationAttachedProperty* association);
    void removeAssociation(ZqObjectAssociationAttachedProperty* association);
    void updateAssociation(ZqObjectAssociationAttachedProperty* association);
    void addQuery(ZqObjectAssociationQuery* query);
    void removeQuery(ZqObjectAssociationQuery* query);
    void updateQuery(ZqObjectAssociationQuery* query);

    /// The item representing @p object (not null); with an empty tag any
    /// association counts, otherwise only those of that tag.
    QQuickItem* quickitemForObject(QObject* object, const QString& tag = QString()) const;

    /// Re-evaluates every query of the object of key @p objectKey.
    void _updateQueriesForObjectKey(quint64 objectKey);
    static quint64 _pointerToKey(const QObject* object) { return reinterpret_cast<quintptr>(object); }

private:
    ZqObjectAssociation();
    ~ZqObjectAssociation() override;
    Q_DISABLE_COPY_MOVE(ZqObjectAssociation)

    QQuickItem* _itemForObjectKey(quint64 objectKey, const QString& tag, bool tagIsRequired) const;
    static QQuickItem* _itemForObjectKey(const QString& tag, bool tagIsRequired,
                                         const QList<ZqObjectAssociationAttachedProperty*>& associations);

    QHash<ZqObjectAssociationAttachedProperty*, quint64> _associationObjectKeys;
    QHash<quint64, QList<ZqObjectAssociationAttachedProperty*>> _associationsByObjectKey;
    QHash<ZqObjectAssociationQuery*, quint64> _queryObjectKeys;
    QHash<quint64, QList<ZqObjectAssociationQuery*>> _queriesByObjectKey;
};

/**
 * @brief The attached ZqObjectAssociation of an item: the item represents
 * associatedObject (under tag) while it is enabled.
 *
 * @code
 * Rectangle { ZqObjectAssociation.associatedObject: model.instance; ZqObjectAssociation.tag: "instance" }
 * @endcode
 */
class ZQQUICK_EXPORT ZqObjectAssociationAttachedProperty : public QObject
{
    Q_OBJECT
    QML_ATTACHED(ZqObjectAssociationAttachedProperty)
    Q_PROPERTY(QObject* associatedObject READ associatedObject WRITE setassociatedObject NOTIFY
                   associatedObjectChanged)
    Q_PROPERTY(QString tag READ tag WRITE settag NOTIFY tagChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setenabled NOTIFY enabledChanged)

public:
    explicit ZqObjectAssociationAttachedProperty(QObject* parent = nullptr);
    ~ZqObjectAssociationAttachedProperty() override;

    static ZqObjectAssociationAttachedProperty* qmlAttachedProperties(QObject* object);

    QObject* associatedObject() const { return _associatedObject; }
    void setassociatedObject(QObject* value);
    QString tag() const { return _tag; }
    void settag(const QString& value);
    bool enabled() const { return _enabled; }
    void setenabled(bool value);

    QQuickItem* parentAsItem() const;

Q_SIGNALS:
    void associatedObjectChanged();
    void tagChanged();
    void enabledChanged();

protected Q_SLOTS:
    void _onAssociatedObjectDestroyed();
    void _addOrRemoveAssociation();
    void _updateAssociationIfNeeded();

private:
    Q_DISABLE_COPY_MOVE(ZqObjectAssociationAttachedProperty)

    // Registered, on an item, enabled and with an object.
    bool _isActive() const;

    QObject* _associatedObject = nullptr;
    QString _tag;
    bool _enabled = true;
    bool _registered = false;
};

/**
 * @brief Follows the item that represents requiredObject (optionally only
 * under tag): item updates itself when representations come and go.
 */
class ZQQUICK_EXPORT ZqObjectAssociationQuery : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QObject* requiredObject READ requiredObject WRITE setrequiredObject NOTIFY requiredObjectChanged)
    Q_PROPERTY(QString tag READ tag WRITE settag NOTIFY tagChanged)
    Q_PROPERTY(bool tagIsRequired READ tagIsRequired WRITE settagIsRequired NOTIFY tagIsRequiredChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setenabled NOTIFY enabledChanged)
    Q_PROPERTY(QQuickItem* item READ item NOTIFY itemChanged)

public:
    explicit ZqObjectAssociationQuery(QObject* parent = nullptr);
    ~ZqObjectAssociationQuery() override;

    void classBegin() override;
    void componentComplete() override;

    QObject* requiredObject() const { return _requiredObject; }
    void setrequiredObject(QObject* value);
    QString tag() const { return _tag; }
    void settag(const QString& value);
    bool tagIsRequired() const { return _tagIsRequired; }
    void settagIsRequired(bool value);
    bool enabled() const { return _enabled; }
    void setenabled(bool value);
    QQuickItem* item() const { return _item; }
    /// Used by the registry.
    void setitem(QQuickItem* value);

Q_SIGNALS:
    void requiredObjectChanged();
    void tagChanged();
    void tagIsRequiredChanged();
    void enabledChanged();
    void itemChanged();

protected Q_SLOTS:
    void _onRequiredObjectDestroyed();
    void _addOrRemoveQuery();
    void _updateQueryIfNeeded();

private Q_SLOTS:
    void _onitemDestroyed(QObject* object);

private:
    Q_DISABLE_COPY_MOVE(ZqObjectAssociationQuery)

    // Completed, with an object and enabled: registered with the registry.
    bool _isActive() const { return _completed && _requiredObject != nullptr && _enabled; }

    QObject* _requiredObject = nullptr;
    QString _tag;
    bool _tagIsRequired = true;
    bool _enabled = true;
    QQuickItem* _item = nullptr;
    bool _completed = false;
};

#endif // ZQOBJECTASSOCIATION_H
