#ifndef TIMELINEDRAGNDROPMANAGER_H
#define TIMELINEDRAGNDROPMANAGER_H

#include <QObject>
#include <QString>

#include <TarnelFramework/chronoboard/abstracttimelineitem.h>

class QMimeData;
class ZqDropAreaEvent;

/**
 * @brief The drop target of one event or pattern line: accepts a drag of the line's
 * own item (matched by order id only) and turns a drop into a time in ms.
 *
 * The payload is the compact JSON {"event": orderId} or {"pattern": orderId} under
 * EVENTORPATTERN_MIMETYPE; other formats of the same drag are ignored. Held by value
 * by its line; native ownership towards QML. GUI thread.
 */
class TARNELFRAMEWORK_EXPORT TimelineDragNDropManager : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE(<ZqQuick/dragndrop/zqdropareaevent.h>)
    Q_PROPERTY(AbstractTimelineItem* timelineItem READ timelineItem WRITE settimelineItem NOTIFY timelineItemChanged)

public:
    static const QString EVENTORPATTERN_MIMETYPE;             // "application/vnd.orvalink.tarnel.chronoboard.eventorpattern"
    static const QString EVENTORPATTERN_KEY_EVENT_IDENTITY;   // "event"
    static const QString EVENTORPATTERN_KEY_PATTERN_IDENTITY; // "pattern"

    explicit TimelineDragNDropManager(QObject* parent = nullptr);
    ~TimelineDragNDropManager() override;

    AbstractTimelineItem* timelineItem() const { return _timelineItem; }
    void settimelineItem(AbstractTimelineItem* value);

    /// False without MIME data; @p event must not be null.
    Q_INVOKABLE bool canHandleDragNDropEvent(ZqDropAreaEvent* event) const;
    /// Emits the creation signal for an accepted drop at @p startDate ms; @p event must not be null.
    Q_INVOKABLE void handleDropEvent(ZqDropAreaEvent* event, double startDate);

    /// Whether @p mimeData holds a payload naming the order id of the line's item.
    bool canHandleMimeData(const QMimeData* mimeData) const;
    /// Emits createEventInstance or createPatternInstance with @p startDate rounded,
    /// halves away from zero; @p mimeData must not be null.
    void handleMimeData(const QMimeData* mimeData, double startDate);

    static bool isEventMimeDataType(const QMimeData* mimeData);
    static bool isPatternMimeDataType(const QMimeData* mimeData);

Q_SIGNALS:
    void timelineItemChanged();
    void createEventInstance(qint64 date);
    void createPatternInstance(qint64 date);

private Q_SLOTS:
    void _ontimelineItemDestroyed(QObject* object);

private:
    AbstractTimelineItem* _timelineItem = nullptr;
};

#endif // TIMELINEDRAGNDROPMANAGER_H
