#ifndef PATTERNLINE_H
#define PATTERNLINE_H

#include <QJsonObject>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/chronoboard/abstractline.h>
#include <TarnelFramework/chronoboard/patterninstance.h>
#include <TarnelFramework/chronoboard/referenceeventline.h>
#include <TarnelFramework/chronoboard/timelinedragndropmanager.h>

class Pattern;
class ReferenceEvent;

/**
 * @brief The line of one pattern on a timeline, holding the pattern's instances there,
 * with the reference-event lines under it.
 *
 * A pattern instance placed here brings one reference-event instance per instance of
 * the master pattern, shown on the reference-event line of its event. Owns its pattern
 * instances and its drop manager; the reference-event lines belong to the timeline.
 */
class TARNELFRAMEWORK_EXPORT PatternLine : public AbstractLine
{
    Q_OBJECT
    Q_MOC_INCLUDE(<TarnelFramework/chronoboard/pattern.h>)
    Q_PROPERTY(Pattern* pattern READ pattern WRITE setpattern NOTIFY patternChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* instances READ instances CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* referenceEventLines READ referenceEventLines CONSTANT)
    Q_PROPERTY(TimelineDragNDropManager* dragNDropManager READ dragNDropManager CONSTANT)

public:
    explicit PatternLine(QObject* parent = nullptr);
    ~PatternLine() override;

    Pattern* pattern() const { return _pattern; }
    void setpattern(Pattern* value);
    qint64 patternOrderId() const { return _patternOrderId; }
    void setpatternOrderId(qint64 value);
    AbstractZqCustomItemListModel* instances() { return &_instances; }
    ZqCustomItemListModel<PatternInstance>& instancesAsReference() { return _instances; }
    const ZqCustomItemListModel<PatternInstance>& instancesAsReference() const { return _instances; }
    AbstractZqCustomItemListModel* referenceEventLines() { return &_referenceEventLines; }
    ZqCustomItemListModel<ReferenceEventLine>& referenceEventLinesAsReference() { return _referenceEventLines; }
    const ZqCustomItemListModel<ReferenceEventLine>& referenceEventLinesAsReference() const
    {
        return _referenceEventLines;
    }
    TimelineDragNDropManager* dragNDropManager() { return &_dragNDropManager; }
    TimelineDragNDropManager& dragNDropManagerAsReference() { return _dragNDropManager; }

    qint64 orderId() const override;

    /// A new instance of the pattern at @p time with its reference-event instances;
    /// null, with a warning, when one already starts exactly then. Requires a pattern.
    PatternInstance* createPatternInstanceAtTime(qint64 time);
    /// Deletes the instance starting exactly at @p time and takes its reference-event
    /// instances off the reference-event lines; nothing when there is none.
    void deletePatternInstanceAtTime(qint64 time);
    PatternInstance* getPatternInstanceAtTime(qint64 time) const;
    /// Adds the instance of the pattern read from @p json (read problems are dropped) at
    /// @p index of the instances, or last for an index out of range, and puts each of its
    /// reference-event instances not tied yet on the reference-event line of its base event.
    PatternInstance* addPatternInstance(const QJsonObject& json, qsizetype index = -1);

Q_SIGNALS:
    void patternChanged();
    void patternOrderIdChanged();

private Q_SLOTS:
    void _onPatternDestroyed(QObject* object);
    void _onPatternOrderIdChanged();

private:
    ReferenceEventLine* _getReferenceEventLineFromReferenceEvent(ReferenceEvent* referenceEvent) const;

    Pattern* _pattern = nullptr;
    qint64 _patternOrderId = 0;
    ZqCustomItemListModel<PatternInstance> _instances;
    ZqCustomItemListModel<ReferenceEventLine> _referenceEventLines;
    TimelineDragNDropManager _dragNDropManager;
};

#endif // PATTERNLINE_H
