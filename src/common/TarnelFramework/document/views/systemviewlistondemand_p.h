#ifndef SYSTEMVIEWLISTONDEMAND_P_H
#define SYSTEMVIEWLISTONDEMAND_P_H

#include <QList>

#include <memory>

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

protected:
    bool _updateCount() override
    {
        if (this->count() != this->_announcedCount())
            (_owner->*_notify)();
        return ZqCustomItemListModel<T>::_updateCount();
    }

private:
    Owner* _owner;
    Notify _notify;
};

#endif // SYSTEMVIEWLISTONDEMAND_P_H
