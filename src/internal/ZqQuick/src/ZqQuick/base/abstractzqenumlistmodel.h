#ifndef ABSTRACTZQENUMLISTMODEL_H
#define ABSTRACTZQENUMLISTMODEL_H

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantList>

#include <ZqQuick/zqquick_export.h>
#include <ZqQuick/base/zqenumlistitemdata.h>

/**
 * @brief QML-facing base of ZqEnumListModel<T>: a list of values of one enum
 * wrapper, one ZqEnumListItemData per row.
 *
 * QML and owners handle every enum list model through this type; the
 * template binds it to a wrapper class. Roles: 256 "QtObject" and
 * 257 "qtObject" (the item), then one role per property of
 * ZqEnumListItemData at 258 + property index ("objectName", "key", "value",
 * "name").
 *
 * The model owns its items: delete operations destroy them at once, remove
 * operations hand them back to the caller undestroyed and unwatched. An item
 * destroyed from outside drops out of the list. Queries never warn; an index
 * out of range gives null, 0 or an empty string.
 *
 * GUI thread only. Native ownership towards QML.
 */
class ZQQUICK_EXPORT AbstractZqEnumListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(qsizetype count READ count NOTIFY countChanged)

public:
    using const_iterator = QList<ZqEnumListItemData*>::const_iterator;

    explicit AbstractZqEnumListModel(QObject* parent = nullptr);
    /// Deletes every item, with the usual removal and count notifications.
    ~AbstractZqEnumListModel() override;

    Q_INVOKABLE qsizetype size() const;
    Q_INVOKABLE qsizetype count() const;
    Q_INVOKABLE bool isEmpty() const;
    Q_INVOKABLE ZqEnumListItemData* get(qsizetype index) const;
    Q_INVOKABLE int getValue(qsizetype index) const;
    Q_INVOKABLE QString getKey(qsizetype index) const;
    Q_INVOKABLE bool containsEnumValue(int enumValue) const;
    Q_INVOKABLE qsizetype indexOfEnumValue(int enumValue) const;

    /// Appends one row; refused with a warning when listed already or not a
    /// value of the enum.
    Q_INVOKABLE virtual void appendEnumValue(int enumValue) = 0;
    /// Takes the first row with this value out without destroying its item.
    Q_INVOKABLE virtual void removeEnumValue(int enumValue) = 0;
    /// Takes the first row with this value out and destroys its item.
    Q_INVOKABLE virtual void deleteEnumValue(int enumValue) = 0;
    /// Appends, in the given order and in one insertion, the values that are
    /// not listed yet; values of no key are skipped with a warning.
    Q_INVOKABLE virtual void appendEnumValues(const QList<int>& enumValues) = 0;
    Q_INVOKABLE virtual bool containsEnumKey(const QString& enumKey) const = 0;
    Q_INVOKABLE virtual qsizetype indexOfEnumKey(const QString& enumKey) const = 0;
    Q_INVOKABLE virtual void appendEnumKey(const QString& enumKey) = 0;
    Q_INVOKABLE virtual void removeEnumKey(const QString& enumKey) = 0;
    Q_INVOKABLE virtual void deleteEnumKey(const QString& enumKey) = 0;
    Q_INVOKABLE virtual void appendEnumKeys(const QStringList& enumKeys) = 0;
    /// Lists every key of the enum in declaration order; a non-empty model is
    /// emptied first, with a warning.
    Q_INVOKABLE virtual void fillWithAllEnumValues() = 0;

    /// Removes and destroys every item in one removal notification.
    Q_INVOKABLE void deleteAllItems();
    Q_INVOKABLE QVariantList toVariantList() const;
    Q_INVOKABLE ZqEnumListItemData* getItemWithValue(int enumValue) const;
    Q_INVOKABLE ZqEnumListItemData* getItemWithKey(const QString& enumKey) const;

    QList<int> toEnumValuesList() const;
    QList<ZqEnumListItemData*> toList() const;
    const_iterator begin() const { return _items.constBegin(); }
    const_iterator end() const { return _items.constEnd(); }
    const_iterator constBegin() const { return _items.constBegin(); }
    const_iterator constEnd() const { return _items.constEnd(); }

    /// Role number of @p name, -1 when no role has it.
    int roleForName(const QString& name) const;
    QHash<int, QByteArray> roleNames() const override;

    static constexpr int QtObjectRole() { return Qt::UserRole; }
    static constexpr int qtObjectRole() { return Qt::UserRole + 1; }

Q_SIGNALS:
    void countChanged();

protected Q_SLOTS:
    void _onListItemExternalDeletion(QObject* item);

protected:
    /// Emits countChanged() when the row count differs from the last one
    /// announced.
    void _listUpdated();
    void _subscribeToItem(ZqEnumListItemData* item);
    void _unsubscribeToItem(ZqEnumListItemData* item);

    /// Builds the role table from ZqEnumListItemData's properties.
    void _initRoleNames();

    /// Appends @p items as consecutive rows in one insertion, watched for
    /// destruction; no notification when empty.
    void _appendItems(const QList<ZqEnumListItemData*>& items);

    /// Takes the item at @p index out in one removal notification; it is no
    /// longer watched and belongs to the caller.
    ZqEnumListItemData* _takeItemAt(qsizetype index);

    /// data() of every enum list model; warnings name no enum class.
    QVariant _itemData(const QModelIndex& index, int role) const;

    /// removeRows() of every enum list model; @p enumClassName is only used
    /// in the warning of an invalid range.
    bool _removeItemRows(int row, int count, const char* enumClassName);

    qsizetype _lastAnnouncedCount = 0;
    QList<ZqEnumListItemData*> _items;
    QHash<int, QByteArray> _roleNames;
};

#endif // ABSTRACTZQENUMLISTMODEL_H
