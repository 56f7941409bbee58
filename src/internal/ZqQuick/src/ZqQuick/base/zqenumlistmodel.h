#ifndef ZQENUMLISTMODEL_H
#define ZQENUMLISTMODEL_H

#include <QMetaEnum>
#include <QMetaObject>

#include <ZqQuick/base/abstractzqenumlistmodel.h>
#include <ZqQuick/zqquickgeneral.h>

/**
 * @brief List model of values of the enum wrapper @p T (see
 * ZqAbstractQmlEnumClass), usually exposed as AbstractZqEnumListModel*.
 *
 * The owner fills it with fillWithAllEnumValues() or with a chosen subset in
 * a chosen order, after deleteAllItems() when the choice changes. Display
 * names come from T::instance().enumToString() when a row is made.
 *
 * A @p T without a `Value` enumerator or without enumToString(int) makes an
 * invalid model: it warns at construction and stays empty when filled.
 * Refused changes warn on ZqQuickGeneral and leave the list as it was.
 * GUI thread only.
 */
template<class T>
class ZqEnumListModel : public AbstractZqEnumListModel
{
public:
    explicit ZqEnumListModel(QObject* parent = nullptr)
        : AbstractZqEnumListModel(parent)
        , _metaObject(T::staticMetaObject)
    {
        _initRoleNames();

        const int index = _metaObject.indexOfEnumerator("Value");
        if (index < 0) {
            qCWarning(ZqQuickGeneral) << "ZqEnumListModel warning: class " << _metaObject.className()
                                      << " does not define an enum named 'Value', i.e. it is not an enum class"
                                      << " generated with a property helper";
            return;
        }
        _enumerator = _metaObject.enumerator(index);
        if (_metaObject.indexOfMethod("enumToString(int)") >= 0) {
            _isValid = true;
        } else {
            qCWarning(ZqQuickGeneral) << "ZqEnumListModel warning: class " << _metaObject.className()
                                      << " does not define a enumToString(int) method, i.e. it is not an enum class"
                                      << " generated with a property helper";
        }
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        Q_UNUSED(parent)
        return int(_items.size());
    }

    QVariant data(const QModelIndex& index, int role) const override { return _itemData(index, role); }

    /// Rows are read-only.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override
    {
        Q_UNUSED(index)
        Q_UNUSED(value)
        Q_UNUSED(role)
        return false;
    }

    /// Takes the rows out without destroying their items.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override
    {
        Q_UNUSED(parent)
        return _removeItemRows(row, count, _metaObject.className());
    }

    void appendEnumValue(int enumValue) override
    {
        if (containsEnumValue(enumValue)) {
            qCWarning(ZqQuickGeneral) << "ZqEnumListModel warning: enum value" << enumValue
                                      << "is already in our list";
            return;
        }
        const char* key = _enumerator.valueToKey(enumValue);
        if (!key) {
            qCWarning(ZqQuickGeneral) << "ZqEnumListModel warning: enum" << _metaObject.className()
                                      << " does not define value '" << enumValue << "'";
            return;
        }
        _appendItems({_newItem(QString::fromLatin1(key), enumValue)});
    }

    void removeEnumValue(int enumValue) override
    {
        const qsizetype index = indexOfEnumValue(enumValue);
        if (index < 0) {
            qCWarning(ZqQuickGeneral) << "ZqEnumListModel warning: enum value" << enumValue
                                      << "can not be removed because it is not in our list";
            return;
        }
        _takeItemAt(index);
    }

    void deleteEnumValue(int enumValue) override
    {
        const qsizetype index = indexOfEnumValue(enumValue);
        if (index < 0) {
            qCWarning(ZqQuickGeneral) << "ZqEnumListModel warning: enum value" << enumValue
                                      << "can not be deleted because it is not in our list";
            return;
        }
        delete _takeItemAt(index);
    }

    void appendEnumValues(const QList<int>& enumValues) override
    {
        QList<ZqEnumListItemData*> newItems;
        QList<int> pendingValues;
        for (int enumValue : enumValues) {
            // A value repeated within the call is refused like one listed
            // already, so a value never occupies two rows.
            if (containsEnumValue(enumValue) || pendingValues.contains(enumValue))
                continue;
            const char* key = _enumerator.valueToKey(enumValue);
            if (!key) {
                qCWarning(ZqQuickGeneral) << "ZqEnumListModel warning: enum " << _metaObject.className()
                                          << " does not define value '" << enumValue << "'";
                continue;
            }
            pendingValues.append(enumValue);
            newItems.append(_newItem(QString::fromLatin1(key), enumValue));
        }
        _appendItems(newItems);
    }

    bool containsEnumKey(const QString& enumKey) const override { return indexOfEnumKey(enumKey) >= 0; }

    qsizetype indexOfEnumKey(const QString& enumKey) const override
    {
        for (qsizetype i = 0; i < _items.size(); ++i) {
            if (_items.at(i)->key() == enumKey)
                return i;
        }
        return -1;
    }

    void appendEnumKey(const QString& enumKey) override
    {
        if (containsEnumKey(enumKey)) {
            qCWarning(ZqQuickGeneral) << "ZqEnumListModel warning: enum" << enumKey << "is already in our list";
            return;
        }
        bool found = false;
        const QByteArray latin1Key = enumKey.toLatin1();
        const int enumValue = _enumerator.isValid() ? _enumerator.keyToValue(latin1Key.constData(), &found) : -1;
        if (!found) {
            qCWarning(ZqQuickGeneral) << "ZqEnumListModel warning: enum " << _metaObject.className()
                                      << " does not define key '" << enumKey << "'";
            return;
        }
        _appendItems({_newItem(enumKey, enumValue)});
    }

    void removeEnumKey(const QString& enumKey) override
    {
        const qsizetype index = indexOfEnumKey(enumKey);
        if (index < 0) {
            qCWarning(ZqQuickGeneral) << "ZqEnumListModel warning: enum key" << enumKey
                                      << "can not be removed because it is not in our list";
            return;
        }
        _takeItemAt(index);
    }

    void deleteEnumKey(const QString& enumKey) override
    {
        const qsizetype index = indexOfEnumKey(enumKey);
        if (index < 0) {
            qCWarning(ZqQuickGeneral) << "ZqEnumListModel warning: enum key" << enumKey
                                      << "can not be deleted because it is not in our list";
            return;
        }
        delete _takeItemAt(index);
    }

    void appendEnumKeys(const QStringList& enumKeys) override
    {
        for (const QString& enumKey : enumKeys)
            appendEnumKey(enumKey);
    }

    void fillWithAllEnumValues() override
    {
        if (!_items.isEmpty()) {
            qCWarning(ZqQuickGeneral) << "ZqEnumListModel<" << _metaObject.className()
                                      << "> warning: list is not empty, deleteAllItems() should have been called before fillWithAllEnumValues()";
            deleteAllItems();
        }
        if (!_isValid) {
            qCWarning(ZqQuickGeneral) << "ZqEnumListModel warning: class " << _metaObject.className()
                                      << " does not define an enum named 'Value', i.e. it is not an enum class"
                                      << " generated with an ZqQuick property helper";
            return;
        }
        // Keys sharing one value give one row each, on purpose: the list
        // mirrors the declaration.
        QList<ZqEnumListItemData*> newItems;
        newItems.reserve(_enumerator.keyCount());
        for (int i = 0; i < _enumerator.keyCount(); ++i)
            newItems.append(_newItem(QString::fromLatin1(_enumerator.key(i)), _enumerator.value(i)));
        _appendItems(newItems);
    }

private:
    ZqEnumListItemData* _newItem(const QString& key, int enumValue)
    {
        return new ZqEnumListItemData(key, enumValue, T::instance().enumToString(enumValue));
    }

    bool _isValid = false;
    const QMetaObject _metaObject;
    QMetaEnum _enumerator;
};

#endif // ZQENUMLISTMODEL_H
