#ifndef EVENTORPATTERNMIMEDATAITEM_H
#define EVENTORPATTERNMIMEDATAITEM_H

#include <QMimeData>
#include <QObject>

#include <TarnelFramework/chronoboard/abstracttimelineitem.h>

#include "chronoboard_export.h"

/**
 * @brief The drag payload of an event or a pattern of the events panel, kept ready
 * before any drag starts: a timeline line accepts it (its "event" or "pattern" order
 * id) and the system view reads it as an event tool to place.
 *
 * Every change of `eventOrPattern` builds a new `mimeData`; the item owns it (parent)
 * and deletes the previous one. A reference event gets none. Created from QML, one
 * per row of the events panel. GUI thread.
 */
class CHRONOBOARD_EXPORT EventOrPatternMimeDataItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AbstractTimelineItem* eventOrPattern READ eventOrPattern WRITE seteventOrPattern NOTIFY
                   eventOrPatternChanged)
    Q_PROPERTY(QMimeData* mimeData READ mimeData NOTIFY mimeDataChanged)

public:
    explicit EventOrPatternMimeDataItem(QObject* parent = nullptr);
    ~EventOrPatternMimeDataItem() override;

    AbstractTimelineItem* eventOrPattern() const { return _eventOrPattern; }
    void seteventOrPattern(AbstractTimelineItem* value);
    QMimeData* mimeData() const { return _mimeData; }

Q_SIGNALS:
    void eventOrPatternChanged();
    void mimeDataChanged();

private Q_SLOTS:
    void _oneventOrPatternDestroyed(QObject* object);

private:
    Q_DISABLE_COPY_MOVE(EventOrPatternMimeDataItem)

    void _updateMimeData();
    void _setMimeData(QMimeData* value);

    AbstractTimelineItem* _eventOrPattern = nullptr;
    QMimeData* _mimeData = nullptr;
};

#endif // EVENTORPATTERNMIMEDATAITEM_H
