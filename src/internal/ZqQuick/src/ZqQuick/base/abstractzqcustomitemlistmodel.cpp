/*
 * Supplies the role lookup, refresh bracket and row notifications of a list model whose rows are
 * stored by a subclass. A structural change is wrapped in a begin and an end call, and the
 * subclass alters its rows between the two. Each pair serves two audiences: Qt's own signals,
 * which inserts and removals skip when nobody could notice, and a concatenation proxy that is
 * called directly. Watching the items' properties is put off until dataChanged() gets a receiver.
 * Several shortcuts read Qt's private headers, so they depend on the internals of the Qt version
 * built against.
 */
#include "abstractzqcustomitemlistmodel.h"

#include <QDebug>
#include <QMetaMethod>

#include <ZqQuick/base/zqconcatenatelistsproxymodel.h>

#include <QtCore/private/qabstractitemmodel_p.h>
#include <QtCore/private/qmetaobject_p.h>
#include <QtCore/private/qobject_p.h>
#include <QtCore/private/qobject_p_p.h>

AbstractZqCustomItemListModel::AbstractZqCustomItemListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // No ownership stated for script engines: see the class documentation.
}

AbstractZqCustomItemListModel::~AbstractZqCustomItemListModel()
{
    // Cleared before the signal, so a receiver that still asks for roleNames() gets an empty
    // table.
    _roleNames.clear();
    // Emitted last, while we are still a valid QObject, so that proxies can
    // let go of us after our rows are already gone.
    Q_EMIT willBeDestroyed();
    // Read after the signal, not before, so that a link dropped by a receiver is no longer used.
    if (_concatenation != nullptr)
        _concatenation->removeSourceModel(this);
}

qsizetype AbstractZqCustomItemListModel::count() const
{
    // Goes through the virtual rowCount(), so a subclass that overrides it gets count(), size()
    // and isEmpty() right as well.
    return rowCount();
}

qsizetype AbstractZqCustomItemListModel::size() const
{
    return count();
}

bool AbstractZqCustomItemListModel::isEmpty() const
{
    return rowCount() == 0;
}

// Fallback for subclasses to override. It also answers while this class's destructor runs: the
// subclass part is gone by then, and the model has to look empty.
int AbstractZqCustomItemListModel::rowCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QHash<int, QByteArray> AbstractZqCustomItemListModel::roleNames() const
{
    return _roleNames;
}

int AbstractZqCustomItemListModel::roleForName(const QString& name) const
{
    const QByteArray utf8Name = name.toUtf8();
    // The table is keyed by role, so a name needs a linear search. If two roles shared a name,
    // hash order would decide which one is returned.
    for (auto it = _roleNames.constBegin(); it != _roleNames.constEnd(); ++it)
    {
        if (it.value() == utf8Name)
            return it.key();
    }
    return -1;
}

void AbstractZqCustomItemListModel::setallowDuplicateItems(bool value)
{
    if (_allowDuplicateItems == value)
        return;
    _allowDuplicateItems = value;
    Q_EMIT allowDuplicateItemsChanged(value);
}

void AbstractZqCustomItemListModel::startRefresh()
{
    if (_isRefreshing)
    {
        qWarning() << this << ": startRefresh() called while a refresh is already in progress. You must call endRefresh() first";
        return;
    }
    // Raised before the reset is announced, so a receiver that calls startRefresh() again gets the
    // warning instead of a nested reset.
    _isRefreshing = true;
    _beginResetRows();
}

void AbstractZqCustomItemListModel::endRefresh()
{
    if (!_isRefreshing)
    {
        qWarning() << this << ": endRefresh() called while no refresh is in progress. You must call startRefresh() first";
        return;
    }
    // Lowered before the reset ends, because views re-read the rows during that call and a
    // receiver may begin a new refresh from it.
    _isRefreshing = false;
    _endResetRows();
    // Views bound to count re-read it after a refresh even when it did not
    // change, so a refresh always announces it exactly once.
    if (!_updateCount())
        Q_EMIT countChanged();
}

// Call it outside a startRefresh()/endRefresh() pair: inside one, the endRefresh() here would
// close the outer refresh early.
void AbstractZqCustomItemListModel::forceRefresh()
{
    startRefresh();
    endRefresh();
}

void AbstractZqCustomItemListModel::setFollowsItemDestruction(bool value)
{
    if (_followsItemDestruction == value)
        return;
    // Stored before the items are walked, so code reached from _watchItemDestruction() already
    // reads the new setting.
    _followsItemDestruction = value;
    _watchItemDestruction(value);
}

void AbstractZqCustomItemListModel::connectNotify(const QMetaMethod& signal)
{
    QAbstractListModel::connectNotify(signal);
    static const QMetaMethod dataChangedSignal = QMetaMethod::fromSignal(&QAbstractItemModel::dataChanged);
    // The flag is not lowered here when a receiver leaves, so later receivers do not connect the
    // items a second time.
    if (!_watchesItemProperties && (signal == dataChangedSignal))
    {
        // Set first: connecting to the items does not connect to us, but a
        // subclass might, and the items are walked once.
        _watchesItemProperties = true;
        _watchItemProperties();
    }
}

bool AbstractZqCustomItemListModel::_rowSignalsObserved(const QMetaMethod& aboutToChange, const QMetaMethod& changed) const
{
    // Without receivers and persistent indexes, Qt's begin and end calls only
    // record the change (growing the model's stacks of changes on its first
    // rows): nothing can tell whether they were made.
    const auto* model = static_cast<const QAbstractItemModelPrivate*>(QObjectPrivate::get(this));
    // Persistent indexes are shifted by Qt's begin and end calls themselves, so they need those
    // calls even when no signal is connected.
    if (!model->persistent.indexes.isEmpty())
        return true;
    // The cheap test comes first and spares the two signal lookups on a model without connections.
    return _mayBeObserved() && (isSignalConnected(aboutToChange) || isSignalConnected(changed));
}

bool AbstractZqCustomItemListModel::_mayBeObserved() const
{
    // A model nobody connected to, in C++ or in QML, has neither table: no search of its signals then.
    const QObjectPrivate* model = QObjectPrivate::get(this);
    // True means only "perhaps": a connection that has nothing to do with row changes is enough,
    // which is why _rowSignalsObserved() goes on to test the signals themselves.
    return (model->connections.loadRelaxed() != nullptr) || (model->declarativeData != nullptr);
}

bool AbstractZqCustomItemListModel::_beginInsertRows(int first, int last)
{
    static const QMetaMethod aboutToChange = QMetaMethod::fromSignal(&QAbstractItemModel::rowsAboutToBeInserted);
    static const QMetaMethod changed = QMetaMethod::fromSignal(&QAbstractItemModel::rowsInserted);
    // Decided once and handed to the end call. If the end call asked again, a receiver connected
    // in between would cause an endInsertRows() without its beginInsertRows().
    const bool notified = _rowSignalsObserved(aboutToChange, changed);
    if (notified)
        beginInsertRows(QModelIndex(), first, last);
    if (_concatenation != nullptr)
        _concatenation->_onSourceRowsAboutToBeInserted(this, QModelIndex(), first, last);
    return notified;
}

// The rows are passed again because Qt holds a record of them only when notified is true, while
// the concatenation needs them either way.
void AbstractZqCustomItemListModel::_endInsertRows(int first, int last, bool notified)
{
    if (notified)
        endInsertRows();
    if (_concatenation != nullptr)
        _concatenation->_onSourceRowsInserted(this, QModelIndex(), first, last);
}

// Call it while the rows are still in place. The range is inclusive: removing three rows from row
// 2 means first 2 and last 4.
bool AbstractZqCustomItemListModel::_beginRemoveRows(int first, int last)
{
    static const QMetaMethod aboutToChange = QMetaMethod::fromSignal(&QAbstractItemModel::rowsAboutToBeRemoved);
    static const QMetaMethod changed = QMetaMethod::fromSignal(&QAbstractItemModel::rowsRemoved);
    const bool notified = _rowSignalsObserved(aboutToChange, changed);
    if (notified)
        beginRemoveRows(QModelIndex(), first, last);
    if (_concatenation != nullptr)
        _concatenation->_onSourceRowsAboutToBeRemoved(this, QModelIndex(), first, last);
    return notified;
}

void AbstractZqCustomItemListModel::_endRemoveRows(int first, int last, bool notified)
{
    if (notified)
        endRemoveRows();
    if (_concatenation != nullptr)
        _concatenation->_onSourceRowsRemoved(this, QModelIndex(), first, last);
}

// The destination is the row, numbered before the move, in front of which the rows are put: for
// row 1 to end up at row 3, pass 4. Qt refuses a destination from first to last + 1, as nothing
// would move; for row 1 that is 1 or 2. After false, leave the rows alone and do not call
// _endMoveRows().
bool AbstractZqCustomItemListModel::_beginMoveRows(int first, int last, int destinationChild)
{
    // Moves are rare and Qt checks them: always through Qt.
    if (!beginMoveRows(QModelIndex(), first, last, QModelIndex(), destinationChild))
        return false;
    if (_concatenation != nullptr)
        _concatenation->_onSourceRowsAboutToBeMoved(this, QModelIndex(), first, last, QModelIndex(), destinationChild);
    return true;
}

void AbstractZqCustomItemListModel::_endMoveRows()
{
    endMoveRows();
    if (_concatenation != nullptr)
        _concatenation->_onSourceRowsMoved(this, QModelIndex());
}

// Unlike inserts and removals, a reset always goes through Qt, with no test for receivers.
void AbstractZqCustomItemListModel::_beginResetRows()
{
    beginResetModel();
    if (_concatenation != nullptr)
        _concatenation->_onSourceAboutToBeReset();
}

void AbstractZqCustomItemListModel::_endResetRows()
{
    endResetModel();
    if (_concatenation != nullptr)
        _concatenation->_onSourceReset(this);
}

void AbstractZqCustomItemListModel::_tellDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                                     const QList<int>& roles)
{
    // Only the concatenation is told here; emitting dataChanged() is left to the caller. The flag
    // spares the call when the concatenation does not follow data.
    if ((_concatenation != nullptr) && _concatenationFollowsData)
        _concatenation->_onSourceDataChanged(this, topLeft, bottomRight, roles);
}

QObject* AbstractZqCustomItemListModel::_currentSender(int* signalMethodIndex) const
{
    *signalMethodIndex = -1;
    // Qt fills in currentSender only while it is delivering a signal to this object. In a slot
    // called as a plain function the result is therefore null, with index -1.
    const QObjectPrivate::ConnectionData* connections = QObjectPrivate::get(this)->connections.loadRelaxed();
    if ((connections == nullptr) || (connections->currentSender == nullptr))
        return nullptr;
    QObject* sender = connections->currentSender->sender;
    if (sender == nullptr)
        return nullptr;
    // The delivery records the signal by its index among signals only.
    *signalMethodIndex = QMetaObjectPrivate::signal(sender->metaObject(), connections->currentSender->signal).methodIndex();
    return sender;
}

// The slot is looked up in this class's meta-object, yet a call by this index reaches the
// subclass's override because the slot is virtual. The text has to match the declaration: after a
// rename the lookup would give -1 with no compile error.
int AbstractZqCustomItemListModel::_listItemChangedSlotIndex()
{
    static const int index = staticMetaObject.indexOfSlot("_onListItemChanged()");
    return index;
}

int AbstractZqCustomItemListModel::_listItemExternalDeletionSlotIndex()
{
    static const int index = staticMetaObject.indexOfSlot("_onListItemExternalDeletion(QObject*)");
    return index;
}

int AbstractZqCustomItemListModel::_destroyedSignalIndex()
{
    // The full signature matters: destroyed() has a default argument, so the meta-object also
    // lists a form without the pointer, which the deletion slot needs.
    static const int index = QObject::staticMetaObject.indexOfSignal("destroyed(QObject*)");
    return index;
}
