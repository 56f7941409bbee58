#ifndef EVENTLINE_H
#define EVENTLINE_H

#include <QJsonObject>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/chronoboard/abstractline.h>
#include <TarnelFramework/chronoboard/eventinstance.h>
#include <TarnelFramework/chronoboard/timelinedragndropmanager.h>

class Event;

/**
 * @brief The line of one event on a timeline, holding the event's instances there.
 *
 * `baseEventOrderId` keeps the event's order id, so that the line still knows its
 * event after loading and after the event is gone. Owns its instances and its drop
 * manager, whose item is the event.
 */
class TARNELFRAMEWORK_EXPORT EventLine : public AbstractLine
{
    Q_OBJECT
    Q_MOC_INCLUDE(<TarnelFramework/chronoboard/event.h>)
    Q_PROPERTY(Event* baseEvent READ baseEvent WRITE setbaseEvent NOTIFY baseEventChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* instances READ instances CONSTANT)
    Q_PROPERTY(TimelineDragNDropManager* dragNDropManager READ dragNDropManager CONSTANT)

public:
    explicit EventLine(QObject* parent = nullptr);
    ~EventLine() override;

    Event* baseEvent() const { return _baseEvent; }
    void setbaseEvent(Event* value);
    qint64 baseEventOrderId() const { return _baseEventOrderId; }
    void setbaseEventOrderId(qint64 value);
    AbstractZqCustomItemListModel* instances() { return &_instances; }
    ZqCustomItemListModel<EventInstance>& instancesAsReference() { return _instances; }
    const ZqCustomItemListModel<EventInstance>& instancesAsReference() const { return _instances; }
    TimelineDragNDropManager* dragNDropManager() { return &_dragNDropManager; }
    TimelineDragNDropManager& dragNDropManagerAsReference() { return _dragNDropManager; }

    qint64 orderId() const override;

    /// A new instance of the event at @p time; null, with a warning, when one already
    /// starts exactly then. Requires a base event.
    Q_INVOKABLE EventInstance* createEventInstance(qint64 time);
    /// Appends the instance read from @p json (read problems are dropped).
    Q_INVOKABLE void addEventInstance(const QJsonObject& json);
    Q_INVOKABLE EventInstance* getEventInstanceAtTime(qint64 time) const;
    /// Deletes the instance starting exactly at @p time; nothing when there is none.
    Q_INVOKABLE void removeEventInstanceAtTime(qint64 time);

Q_SIGNALS:
    void baseEventChanged();
    void baseEventOrderIdChanged();

private Q_SLOTS:
    void _onBaseEventDestroyed(QObject* object);
    void _onBaseEventOrderIdChanged();

private:
    Event* _baseEvent = nullptr;
    qint64 _baseEventOrderId = 0;
    ZqCustomItemListModel<EventInstance> _instances;
    TimelineDragNDropManager _dragNDropManager;
};

#endif // EVENTLINE_H
