/*
 * Builds a QMimeData for the event or pattern set on the item, holding its order id as compact
 * JSON plus the tool payload for the system view. The setter and the destroyed signal of the
 * current target both go through _updateMimeData, which picks the JSON key by the target's type,
 * and _setMimeData, which swaps the owned payload. A payload is a snapshot taken when the target
 * is set.
 */
#include "eventorpatternmimedataitem.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlInfo>

#include <TarnelFramework/chronoboard/event.h>
#include <TarnelFramework/chronoboard/pattern.h>
#include <TarnelFramework/chronoboard/timelinedragndropmanager.h>
#include <TarnelFramework/dragndrop/dragndroputils.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>

namespace {

// A new payload naming @p orderId under @p key, with the event tool's payload of the
// system view carrying @p data.
QMimeData* s_eventOrPatternMimeData(const QString& key, qint64 orderId, const QJsonObject& data)
{
    auto* mimeData = new QMimeData;
    const QJsonObject payload{{key, orderId}};
    mimeData->setData(TimelineDragNDropManager::EVENTORPATTERN_MIMETYPE,
                      QJsonDocument(payload).toJson(QJsonDocument::Compact));
    DragNDropUtils::addMimeDataForSystemViewToolInstance(mimeData, ReservedAgentAndToolFamilies::EVENT, data, false);
    return mimeData;
}

} // namespace

EventOrPatternMimeDataItem::EventOrPatternMimeDataItem(QObject* parent)
    : QObject(parent)
{
}

EventOrPatternMimeDataItem::~EventOrPatternMimeDataItem()
{
    // The mime data is a child: deleted with the item.
    _mimeData = nullptr;
}

void EventOrPatternMimeDataItem::seteventOrPattern(AbstractTimelineItem* value)
{
    if (_eventOrPattern == value)
        return;
    // Dropping the old connection keeps the later death of a former target from clearing the
    // current one.
    if (_eventOrPattern != nullptr)
        disconnect(_eventOrPattern, &QObject::destroyed, this, &EventOrPatternMimeDataItem::_oneventOrPatternDestroyed);
    _eventOrPattern = value;
    if (_eventOrPattern != nullptr)
        connect(_eventOrPattern, &QObject::destroyed, this, &EventOrPatternMimeDataItem::_oneventOrPatternDestroyed);
    _updateMimeData();
    Q_EMIT eventOrPatternChanged();
}

void EventOrPatternMimeDataItem::_oneventOrPatternDestroyed(QObject* object)
{
    // When destroyed is emitted the target is already down to its QObject part, so the pointer is
    // cleared first and _updateMimeData takes its null branch instead of casting it.
    Q_UNUSED(object)
    _eventOrPattern = nullptr;
    _updateMimeData();
    Q_EMIT eventOrPatternChanged();
}

void EventOrPatternMimeDataItem::_updateMimeData()
{
    if (_eventOrPattern == nullptr) {
        _setMimeData(nullptr);
        return;
    }
    if (auto* event = qobject_cast<Event*>(_eventOrPattern)) {
        _setMimeData(s_eventOrPatternMimeData(TimelineDragNDropManager::EVENTORPATTERN_KEY_EVENT_IDENTITY,
                                              event->orderId(), event->data()));
        return;
    }
    if (auto* pattern = qobject_cast<Pattern*>(_eventOrPattern)) {
        _setMimeData(s_eventOrPatternMimeData(TimelineDragNDropManager::EVENTORPATTERN_KEY_PATTERN_IDENTITY,
                                              pattern->orderId(), pattern->data()));
        return;
    }
    qmlWarning(this) << "Non supported AbstractTimelineItem type";
    _setMimeData(nullptr);
}

void EventOrPatternMimeDataItem::_setMimeData(QMimeData* value)
{
    // Replacing null by null emits nothing. The new payload is stored before the old one is
    // deleted, so a reader of mimeData() does not get the deleted object.
    QMimeData* previous = _mimeData;
    if ((previous == nullptr) && (value == nullptr))
        return;
    _mimeData = value;
    if (_mimeData != nullptr)
        _mimeData->setParent(this);
    delete previous;
    Q_EMIT mimeDataChanged();
}
