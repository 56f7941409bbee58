#ifndef TIMELINE_H
#define TIMELINE_H

#include <QJsonObject>
#include <QList>
#include <QString>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/chronoboard/abstractline.h>
#include <TarnelFramework/tarnelframework_export.h>

class Event;
class JsonDocumentError;
class EventLine;
class Pattern;
class PatternLine;
class ReferenceEvent;
class ReferenceEventLine;

/**
 * @brief One named scenario: a line per event, per pattern and per reference event of
 * each pattern, on which instances are placed at absolute times (ms).
 *
 * A reference-event line is listed both here and in its pattern line's
 * `referenceEventLines`; the timeline owns every line and deletes them all with
 * itself. The order of `lines` carries no meaning. Native ownership towards QML. GUI
 * thread.
 */
class TARNELFRAMEWORK_EXPORT Timeline : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint64 orderId READ orderId WRITE setorderId NOTIFY orderIdChanged)
    Q_PROPERTY(QString name READ name WRITE setname NOTIFY nameChanged)
    Q_PROPERTY(quint64 duration READ duration WRITE setduration NOTIFY durationChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* lines READ lines CONSTANT)

public:
    static const QString JSON_KEY_ORDER;             // "order"
    static const QString JSON_KEY_EVENT_INSTANCES;   // "eventInstances"
    static const QString JSON_KEY_PATTERN_INSTANCES; // "patternInstances"

    Timeline(const QString& name, qint64 orderId, QObject* parent = nullptr);
    ~Timeline() override;

    qint64 orderId() const { return _orderId; }
    void setorderId(qint64 value);
    QString name() const { return _name; }
    void setname(const QString& value);
    quint64 duration() const { return _duration; }
    void setduration(quint64 value);
    AbstractZqCustomItemListModel* lines() { return &_lines; }
    ZqCustomItemListModel<AbstractLine>& linesAsReference() { return _lines; }
    const ZqCustomItemListModel<AbstractLine>& linesAsReference() const { return _lines; }

    // The first line of that kind showing @p item (which must not be null), or null.
    EventLine* getEventLine(Event* event) const;
    PatternLine* getPatternLine(Pattern* pattern) const;
    ReferenceEventLine* getReferenceEventLine(ReferenceEvent* referenceEvent) const;

    /// "name", "order" and the instances of the event and pattern lines ("eventInstances",
    /// "patternInstances"), line after line; reference-event lines are kept inside the
    /// pattern instances.
    QJsonObject exportToJson() const;
    /**
     * @brief A timeline read from @p json with one event line per event of @p events and one
     * pattern line per pattern of @p patterns (with a reference-event line per reference
     * event), holding the instances read. The lines are tied to their items by order id
     * only. An instance of an order id that no event or pattern holds is dropped with a
     * warning and one error in @p errors. Never null; the caller owns it.
     */
    static Timeline* loadFrom(const QJsonObject& json, const QList<Event*>& events, const QList<Pattern*>& patterns,
                              QList<JsonDocumentError>& errors, QObject* parent = nullptr);

Q_SIGNALS:
    void orderIdChanged();
    void nameChanged();
    void durationChanged();

private:
    qint64 _orderId = 0;
    QString _name;
    quint64 _duration = 0;
    ZqCustomItemListModel<AbstractLine> _lines;
};

#endif // TIMELINE_H
