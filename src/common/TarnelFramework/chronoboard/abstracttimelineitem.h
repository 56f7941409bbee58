#ifndef ABSTRACTTIMELINEITEM_H
#define ABSTRACTTIMELINEITEM_H

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <TarnelFramework/chronoboard/timelineitemtype.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Base of the items of the events-and-patterns list: events, patterns and the
 * reference events of patterns.
 *
 * `orderId` identifies the item and is also its place in that list; events, patterns
 * and reference events share one sequence, and instances, lines, commands and the
 * timeline data refer to an item by it.
 *
 * Native ownership towards QML: whoever holds the item deletes it. GUI thread.
 */
class TARNELFRAMEWORK_EXPORT AbstractTimelineItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setname NOTIFY nameChanged)
    Q_PROPERTY(qint64 orderId READ orderId WRITE setorderId NOTIFY orderIdChanged)
    Q_PROPERTY(TimelineItemType::Value type READ type WRITE settype NOTIFY typeChanged)
    Q_PROPERTY(bool hoveredInList READ hoveredInList WRITE sethoveredInList NOTIFY hoveredInListChanged)
    Q_PROPERTY(bool inEditionMode READ inEditionMode WRITE setinEditionMode NOTIFY inEditionModeChanged)

public:
    static const QString JSON_KEY_NAME;     // "name"
    static const QString JSON_KEY_ORDER_ID; // "orderId"

    AbstractTimelineItem(const QString& name, qint64 orderId, TimelineItemType::Value type,
                         QObject* parent = nullptr);
    ~AbstractTimelineItem() override;

    QString name() const { return _name; }
    void setname(const QString& value);
    qint64 orderId() const { return _orderId; }
    void setorderId(qint64 value);
    TimelineItemType::Value type() const { return _type; }
    void settype(TimelineItemType::Value value);
    bool hoveredInList() const { return _hoveredInList; }
    void sethoveredInList(bool value);
    bool inEditionMode() const { return _inEditionMode; }
    void setinEditionMode(bool value);

Q_SIGNALS:
    void nameChanged();
    void orderIdChanged();
    void typeChanged();
    void hoveredInListChanged();
    void inEditionModeChanged();

public Q_SLOTS:
    /// The item's object of the timeline data.
    virtual QJsonObject exportToJson() const = 0;

private:
    QString _name;
    qint64 _orderId = 0;
    TimelineItemType::Value _type = TimelineItemType::EVENT;
    bool _hoveredInList = false;
    bool _inEditionMode = false;
};

#endif // ABSTRACTTIMELINEITEM_H
