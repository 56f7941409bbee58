#ifndef ABSTRACTZQCUSTOMITEMLISTMODEL_H
#define ABSTRACTZQCUSTOMITEMLISTMODEL_H

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>

#include <ZqQuick/zqquick_export.h>
#include <ZqQuick/base/zqitemmodelinterface.h>

class ZqConcatenateListsProxyModel;

/**
 * @brief Non-template base of ZqCustomItemListModel<T>: everything QML sees of
 * an item list model (signals, invokable methods, `count` and
 * `allowDuplicateItems`).
 *
 * The item operations are abstract here and implemented by the template for
 * its item class. Lives on the GUI thread. The model never owns its items.
 * QML never deletes a model: one made without a parent is given C++ ownership,
 * and the engine leaves an object with a parent to that parent. Whoever takes
 * the parent away from a model later gives it C++ ownership too.
 */
class ZQQUICK_EXPORT AbstractZqCustomItemListModel : public QAbstractListModel, public ZqItemModelInterface
{
    Q_OBJECT
    Q_PROPERTY(qsizetype count READ count NOTIFY countChanged)
    Q_PROPERTY(bool allowDuplicateItems READ allowDuplicateItems WRITE setallowDuplicateItems NOTIFY allowDuplicateItemsChanged)

public:
    explicit AbstractZqCustomItemListModel(QObject* parent = nullptr);
    /// Empties the role-name table and emits willBeDestroyed(), after the
    /// template has already removed every row.
    ~AbstractZqCustomItemListModel() override;

    /// Reserves room for max(@p size, number of items) items; no signal.
    virtual void reserve(int size) = 0;

    /// QObject forms of the typed operations: a null item does nothing, an
    /// object that is not of the item class is refused with a warning.
    Q_INVOKABLE virtual void appendObject(QObject* item) = 0;
    Q_INVOKABLE virtual void prependObject(QObject* item) = 0;
    Q_INVOKABLE virtual void insertObject(qsizetype index, QObject* item) = 0;
    /// Returns the replaced item, or null when nothing was replaced.
    Q_INVOKABLE virtual QObject* replaceObject(qsizetype index, QObject* newItem) = 0;
    Q_INVOKABLE virtual void removeObject(QObject* item) = 0;
    /// Removes @p n rows from @p index; items are not deleted.
    Q_INVOKABLE virtual void remove(qsizetype index, qsizetype n = 1) = 0;
    /// Moves @p n rows; for a single row @p to is the row where it ends up.
    Q_INVOKABLE virtual void move(qsizetype from, qsizetype to, qsizetype n = 1) = 0;

    /// Removes every row without deleting the items.
    virtual void clear() = 0;
    /// Removes every row, then deletes the items at once.
    virtual void deleteAllItems() = 0;
    /// Removes rows and schedules their items with deleteLater().
    virtual bool deleteRows(int row, int count) = 0;

    /// Number of items (the `count` property).
    Q_INVOKABLE qsizetype count() const override;
    Q_INVOKABLE qsizetype size() const override;
    Q_INVOKABLE bool isEmpty() const override;
    /// The item at @p index; null without a warning outside the rows.
    Q_INVOKABLE QObject* get(qsizetype index) const override = 0;
    Q_INVOKABLE bool contains(QObject* item) const override = 0;
    Q_INVOKABLE qsizetype indexOf(QObject* item) const override = 0;
    Q_INVOKABLE QVariantList toVariantList() const override = 0;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QHash<int, QByteArray> roleNames() const override;

    int QtObjectRole() const { return ItemDataRole_QtObject; }
    int qtObjectRole() const { return ItemDataRole_qtObject; }
    /// The role whose name is the UTF-8 form of @p name, or -1.
    int roleForName(const QString& name) const;

    bool allowDuplicateItems() const { return _allowDuplicateItems; }
    void setallowDuplicateItems(bool value);

    /// Holds the model in a reset and mutes item-change notifications until
    /// endRefresh(); both only warn when called out of turn.
    void startRefresh();
    /// Ends the reset; every completed refresh emits countChanged() once.
    void endRefresh();
    /// startRefresh() then endRefresh(): views re-read every row.
    void forceRefresh();

    /// Whether the list watches each listed item's destroyed() to take out
    /// its rows when it is deleted (the default).
    bool followsItemDestruction() const { return _followsItemDestruction; }
    /**
     * @brief Turned off by an owner that never deletes a listed item without
     * taking it out of the list first, or that calls itemDestroyed() itself
     * from its own watch: the list then makes no connection per item for it.
     * An item deleted while listed without either would stay as a dangling
     * row. May be switched with items listed.
     */
    void setFollowsItemDestruction(bool value);
    /// Takes out every row of @p item, which is being destroyed (only its
    /// address is read), as the list's own watch does; nothing when it is not
    /// listed.
    void itemDestroyed(QObject* item) { _onListItemExternalDeletion(item); }

Q_SIGNALS:
    void willBeDestroyed();
    void countChanged();
    void allowDuplicateItemsChanged(bool value);

protected Q_SLOTS:
    virtual void _onListItemChanged() = 0;
    virtual void _onListItemExternalDeletion(QObject* item) = 0;

protected:
    /// Emits countChanged() when the number of items differs from the last
    /// announced one; true when it did.
    virtual bool _updateCount() = 0;

    /**
     * @brief The object whose signal is being delivered to this model's slot,
     * and that signal's method index (-1 when there is none).
     *
     * The same as sender() and senderSignalIndex(), without their walk over
     * every connection made to the model: a model connected to thousands of
     * items would pay that walk at every change of any of them.
     */
    QObject* _currentSender(int* signalMethodIndex) const;

    /// Watches the property signals of the items from the first receiver of
    /// dataChanged() on: until then no one can see the dataChanged() they
    /// cause, and a model nobody observes spares a connection per property
    /// signal and item (most models of a loaded document).
    void connectNotify(const QMetaMethod& signal) override;
    /// Connects the property signals of every listed item.
    virtual void _watchItemProperties() = 0;
    /// Connects (or disconnects) the destroyed() of every listed item.
    virtual void _watchItemDestruction(bool watch) = 0;

    // Row notifications: Qt's signals when someone receives them, then the
    // concatenation holding the model, if any. Each begin returns whether
    // Qt's signals were sent, to pass to the matching end with the same rows.
    bool _beginInsertRows(int first, int last);
    void _endInsertRows(int first, int last, bool notified);
    bool _beginRemoveRows(int first, int last);
    void _endRemoveRows(int first, int last, bool notified);
    /// False when Qt refuses the move (nothing is told then).
    bool _beginMoveRows(int first, int last, int destinationChild);
    void _endMoveRows();
    void _beginResetRows();
    void _endResetRows();
    /// False when nothing can receive the model's signals: no connection to or from it, in C++ or
    /// in QML. Most models of a loaded document, made and filled before anyone looks at them.
    bool _mayBeObserved() const;
    /// Tells the concatenation of a dataChanged() just emitted.
    void _tellDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);

    /// Method indexes for connections by index: the two item slots above and
    /// QObject::destroyed(QObject*), the same in every subclass.
    static int _listItemChangedSlotIndex();
    static int _listItemExternalDeletionSlotIndex();
    static int _destroyedSignalIndex();

    bool _allowDuplicateItems = true;
    bool _isRefreshing = false;
    /// Whether items' property signals are connected (see connectNotify()).
    bool _watchesItemProperties = false;
    /// Whether items' destroyed() is connected (see setFollowsItemDestruction()).
    bool _followsItemDestruction = true;
    QHash<int, QByteArray> _roleNames;

private:
    friend class ZqConcatenateListsProxyModel;
    /// Whether Qt's signals of a kind of row change have a receiver.
    bool _rowSignalsObserved(const QMetaMethod& aboutToChange, const QMetaMethod& changed) const;
    /// The concatenation told directly of our changes (the first one that
    /// holds us; later ones connect to our signals).
    ZqConcatenateListsProxyModel* _concatenation = nullptr;
    /// Whether it follows our data changes.
    bool _concatenationFollowsData = false;
};

#endif // ABSTRACTZQCUSTOMITEMLISTMODEL_H
