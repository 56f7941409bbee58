#ifndef REFERENCEEVENTLINE_H
#define REFERENCEEVENTLINE_H

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/chronoboard/abstractline.h>
#include <TarnelFramework/chronoboard/referenceeventinstance.h>

class ReferenceEvent;

/**
 * @brief The line of one reference event under a pattern line: shows the
 * reference-event instances of every instance of the pattern that stand for the same
 * event.
 *
 * The instances belong to their pattern instances: the line never deletes them.
 * `patternId`, `baseEventId` and `referenceEventOrderId` follow the reference event
 * and tie the line to it again after loading.
 */
class TARNELFRAMEWORK_EXPORT ReferenceEventLine : public AbstractLine
{
    Q_OBJECT
    Q_MOC_INCLUDE(<TarnelFramework/chronoboard/referenceevent.h>)
    Q_PROPERTY(ReferenceEvent* referenceEvent READ referenceEvent WRITE setreferenceEvent NOTIFY referenceEventChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* instances READ instances CONSTANT)

public:
    explicit ReferenceEventLine(QObject* parent = nullptr);
    ~ReferenceEventLine() override;

    ReferenceEvent* referenceEvent() const { return _referenceEvent; }
    void setreferenceEvent(ReferenceEvent* value);
    qint64 patternId() const { return _patternId; }
    void setpatternId(qint64 value);
    qint64 baseEventId() const { return _baseEventId; }
    void setbaseEventId(qint64 value);
    qint64 referenceEventOrderId() const { return _referenceEventOrderId; }
    void setreferenceEventOrderId(qint64 value);
    AbstractZqCustomItemListModel* instances() { return &_instances; }
    ZqCustomItemListModel<ReferenceEventInstance>& instancesAsReference() { return _instances; }
    const ZqCustomItemListModel<ReferenceEventInstance>& instancesAsReference() const { return _instances; }

    qint64 orderId() const override;

    Q_INVOKABLE void addInstance(ReferenceEventInstance* instance);
    /// The first instance starting exactly at @p time, or null.
    ReferenceEventInstance* getInstanceAt(qint64 time) const;

Q_SIGNALS:
    void referenceEventChanged();
    void patternIdChanged();
    void baseEventIdChanged();
    void referenceEventOrderIdChanged();

private Q_SLOTS:
    void _onReferenceEventDestroyed(QObject* object);
    void _onReferenceEventOrderIdChanged();

private:
    void _copyReferenceEventIds();

    ReferenceEvent* _referenceEvent = nullptr;
    qint64 _patternId = 0;
    qint64 _baseEventId = 0;
    qint64 _referenceEventOrderId = 0;
    ZqCustomItemListModel<ReferenceEventInstance> _instances;
};

#endif // REFERENCEEVENTLINE_H
