#include "abstractzqcustomitemlistmodel.h"

#include <QDebug>
#include <QJSEngine>
#include <QMetaMethod>

#include <QtCore/private/qmetaobject_p.h>
#include <QtCore/private/qobject_p.h>
#include <QtCore/private/qobject_p_p.h>

AbstractZqCustomItemListModel::AbstractZqCustomItemListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // Models reach QML through properties of their owners: the engine must
    // never take them over and delete them. The engine never deletes an
    // object that has a parent, so only a model made without one is marked:
    // marking creates the engine's data for the object, a few hundred bytes
    // per model, and a document holds several models per instance.
    if (parent == nullptr)
        QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

AbstractZqCustomItemListModel::~AbstractZqCustomItemListModel()
{
    _roleNames.clear();
    // Emitted last, while we are still a valid QObject, so that proxies can
    // let go of us after our rows are already gone.
    Q_EMIT willBeDestroyed();
}

qsizetype AbstractZqCustomItemListModel::count() const
{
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
    _isRefreshing = true;
    beginResetModel();
}

void AbstractZqCustomItemListModel::endRefresh()
{
    if (!_isRefreshing)
    {
        qWarning() << this << ": endRefresh() called while no refresh is in progress. You must call startRefresh() first";
        return;
    }
    _isRefreshing = false;
    endResetModel();
    // Views bound to count re-read it after a refresh even when it did not
    // change, so a refresh always announces it exactly once.
    if (!_updateCount())
        Q_EMIT countChanged();
}

void AbstractZqCustomItemListModel::forceRefresh()
{
    startRefresh();
    endRefresh();
}

void AbstractZqCustomItemListModel::connectNotify(const QMetaMethod& signal)
{
    QAbstractListModel::connectNotify(signal);
    static const QMetaMethod dataChangedSignal = QMetaMethod::fromSignal(&QAbstractItemModel::dataChanged);
    if (!_watchesItemProperties && (signal == dataChangedSignal))
    {
        // Set first: connecting to the items does not connect to us, but a
        // subclass might, and the items are walked once.
        _watchesItemProperties = true;
        _watchItemProperties();
    }
}

QObject* AbstractZqCustomItemListModel::_currentSender(int* signalMethodIndex) const
{
    *signalMethodIndex = -1;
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
    static const int index = QObject::staticMetaObject.indexOfSignal("destroyed(QObject*)");
    return index;
}
