#ifndef SYSTEMVIEWLISTONDEMAND_P_H
#define SYSTEMVIEWLISTONDEMAND_P_H

#include <QDebug>
#include <QList>

#include <cassert>
#include <memory>
#include <utility>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

/**
 * @brief A list of a view object that is empty for most objects, whose list model is only made when first
 * needed: when an item is added or when someone asks for the model itself (QML, a connection).
 *
 * Reading (count, search, iteration) never makes the model: an unmade list reads as empty. Removing from
 * an unmade list does nothing. Once made, the model stays the same object until the owner goes; it is
 * deleted with the owner, like a member model.
 */
template<typename T, typename Model = ZqCustomItemListModel<T>>
class SystemViewListOnDemand
{
public:
    /// The model, made at the first call; @p onMade is then called with it, before anything is listed.
    template<typename OnMade>
    Model& model(OnMade onMade)
    {
        return model([]() { return std::make_unique<Model>(); }, onMade);
    }
    /// The model, made by @p make (a std::unique_ptr<Model>) at the first call, then given to @p onMade.
    template<typename Make, typename OnMade>
    Model& model(Make make, OnMade onMade)
    {
        if (_model == nullptr) {
            _model = make();
            onMade(*_model);
        }
        return *_model;
    }
    /// The model when made, else null.
    Model* madeModel() const { return _model.get(); }

    const QList<T*>& toList() const
    {
        static const QList<T*> empty;
        return (_model != nullptr) ? _model->toList() : empty;
    }
    qsizetype count() const { return (_model != nullptr) ? _model->count() : 0; }
    bool isEmpty() const { return count() == 0; }
    /// As the model answers it: by a table of its items once the list is long (a group's children, the root's
    /// links), not by a walk over the list.
    bool contains(const T* item) const
    {
        return (_model != nullptr) && _model->contains(const_cast<QObject*>(static_cast<const QObject*>(item)));
    }
    qsizetype indexOf(const T* item) const { return toList().indexOf(item); }
    typename QList<T*>::const_iterator begin() const { return toList().cbegin(); }
    typename QList<T*>::const_iterator end() const { return toList().cend(); }

    void remove(T* item)
    {
        if (_model != nullptr)
            _model->remove(item);
    }
    /// Removes every row holding one of @p items in one pass (see ZqCustomItemListModel::removeAll()).
    qsizetype removeAll(const QSet<const QObject*>& items)
    {
        return (_model != nullptr) ? _model->removeAll(items) : 0;
    }
    void deleteAllItems()
    {
        if (_model != nullptr)
            _model->deleteAllItems();
    }
    void clear()
    {
        if (_model != nullptr)
            _model->clear();
    }

private:
    std::unique_ptr<Model> _model;
};

/**
 * @brief A member list model of a view object that follows the list's count: the owner is told of every
 * change of the count just before countChanged() reaches anyone, without a connection of its own (a
 * connection per list and per object at load).
 *
 * The owner is not told while the model itself is being destroyed (the rows it drops then are the
 * owner's own teardown).
 */
template<typename T, typename Owner>
class SystemViewCountedList final : public ZqCustomItemListModel<T>
{
public:
    using Notify = void (Owner::*)();

    SystemViewCountedList(Owner* owner, Notify notify)
        : _owner(owner)
        , _notify(notify)
    {
    }

    /// Appends @p items without telling the owner (which already counted them).
    void appendUntold(const QList<T*>& items)
    {
        _untold = true;
        this->append(items);
        _untold = false;
    }

protected:
    bool _updateCount() override
    {
        if (!_untold && (this->count() != this->_announcedCount()))
            (_owner->*_notify)();
        return ZqCustomItemListModel<T>::_updateCount();
    }

private:
    Owner* _owner;
    Notify _notify;
    bool _untold = false;
};

/**
 * @brief A list every object of a kind has (a class instance's IOs and services), kept as a plain list until
 * someone asks for its list model (QML, a connection, a test): the model is then made with the items, and
 * holds them from then on. A view of thousands of instances is read without a model per list.
 *
 * Until then it may hold nulls, places its owner fills (fill()) with items it makes when first asked for; the
 * owner fills every place before making the model. Its items are each listed once (the owner's own parts, made
 * for it) and always taken out of the list before being deleted: it neither searches for duplicates nor keeps a
 * watch on them. When given @p Notify, the owner is told of every change of the count, model made or not
 * (through a SystemViewCountedList once made). Until then nothing can be connected to the list, so nothing else
 * is told.
 */
template<typename T, typename Owner, void (Owner::*Notify)() = nullptr>
class SystemViewListModelOnRequest
{
public:
    using Model = ZqCustomItemListModel<T>;

    explicit SystemViewListModelOnRequest(Owner* owner)
        : _owner(owner)
    {
    }

    /// The model, made with the items at the first call. Asking for it changes nothing the list holds.
    Model& model() const
    {
        if (_model == nullptr) {
            if constexpr (Notify != nullptr) {
                auto counted = std::make_unique<SystemViewCountedList<T, Owner>>(_owner, Notify);
                counted->setFollowsItemDestruction(false);
                counted->appendUntold(_items);
                _model = std::move(counted);
            } else {
                _model = std::make_unique<Model>();
                _model->setFollowsItemDestruction(false);
                _model->append(_items);
            }
            _items = QList<T*>();
        }
        return *_model;
    }

    bool hasModel() const { return _model != nullptr; }
    const QList<T*>& toList() const { return (_model != nullptr) ? _model->toList() : _items; }
    qsizetype count() const { return toList().size(); }
    bool isEmpty() const { return count() == 0; }
    bool contains(const T* item) const { return toList().contains(item); }
    qsizetype indexOf(const T* item) const { return toList().indexOf(item); }
    T* at(qsizetype index) const { return toList().at(index); }
    typename QList<T*>::const_iterator begin() const { return toList().cbegin(); }
    typename QList<T*>::const_iterator end() const { return toList().cend(); }

    void append(T* item)
    {
        assert(item != nullptr && "item");
        if (_model != nullptr) {
            _model->append(item);
            return;
        }
        _items.append(item);
        _tell();
    }
    void append(const QList<T*>& items)
    {
        if (_model != nullptr) {
            _model->append(items);
            return;
        }
        if (items.isEmpty())
            return;
        if (_items.isEmpty())
            _items = items; // shared, not copied
        else
            _items.append(items);
        _tell();
    }
    void insert(qsizetype index, T* item)
    {
        assert(item != nullptr && "item");
        if (_model != nullptr) {
            _model->insert(index, item);
            return;
        }
        if ((index < 0) || (index > _items.size())) {
            qWarning() << "Can not insert an item at position" << index << "of a list of" << _items.size();
            return;
        }
        _items.insert(index, item);
        _tell();
    }
    void remove(T* item)
    {
        if (_model != nullptr) {
            _model->remove(item);
            return;
        }
        if (_items.removeOne(item))
            _tell();
    }
    /// Puts @p item in the null place @p index without telling anyone (the count stays): for an owner that
    /// lists placeholders for items it makes when first asked for. Only before the model is made.
    void fill(qsizetype index, T* item)
    {
        assert((_model == nullptr) && (_items.at(index) == nullptr) && (item != nullptr));
        _items[index] = item;
    }
    /// Takes out the place @p index, a valid row. Only before the model is made.
    void removeAt(qsizetype index)
    {
        assert(_model == nullptr);
        _items.removeAt(index);
        _tell();
    }
    /// Moves the item at @p from to @p to, both valid rows.
    void move(qsizetype from, qsizetype to)
    {
        if (_model != nullptr)
            _model->move(from, to);
        else
            _items.move(from, to);
    }
    void clear()
    {
        if (_model != nullptr) {
            _model->clear();
            return;
        }
        if (_items.isEmpty())
            return;
        _items.clear();
        _tell();
    }
    /// Takes every item out, then deletes them (none deletes another: an owner's own parts).
    void deleteAllIndependentItems()
    {
        const QList<T*> toDelete = toList();
        clear();
        for (T* item : toDelete)
            delete item;
    }

private:
    void _tell()
    {
        if constexpr (Notify != nullptr)
            (_owner->*Notify)();
    }

    Owner* _owner;
    mutable QList<T*> _items;
    mutable std::unique_ptr<Model> _model;
};

#endif // SYSTEMVIEWLISTONDEMAND_P_H
