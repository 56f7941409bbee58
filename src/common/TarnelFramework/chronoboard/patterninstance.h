#ifndef PATTERNINSTANCE_H
#define PATTERNINSTANCE_H

#include <QJsonObject>
#include <QList>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/chronoboard/abstracttimelineinstance.h>
#include <TarnelFramework/chronoboard/referenceeventinstance.h>

class JsonDocumentError;
class Pattern;

/**
 * @brief A pattern placed on a timeline: one reference-event instance for each event
 * instance of the pattern, at absolute times; the pattern instance starts with the
 * earliest of them.
 *
 * Lines and the timeline data create the reference-event instances and add them with
 * addReferenceEventInstance(); the pattern instance owns them. GUI thread.
 */
class TARNELFRAMEWORK_EXPORT PatternInstance : public AbstractTimelineInstance
{
    Q_OBJECT
    Q_MOC_INCLUDE(<TarnelFramework/chronoboard/pattern.h>)
    Q_PROPERTY(Pattern* pattern READ pattern WRITE setpattern NOTIFY patternChanged)
    Q_PROPERTY(qint64 patternId READ patternId WRITE setpatternId NOTIFY patternIdChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* eventInstances READ eventInstances CONSTANT)
    Q_PROPERTY(qint64 duration READ duration NOTIFY durationChanged)

public:
    static const QString JSON_KEY_EVENT_INSTANCES; // "eventInstances"

    /// `patternId` from @p pattern (0 for null).
    PatternInstance(Pattern* pattern, qint64 startTime, QObject* parent = nullptr);
    /// No pattern yet: the timeline data resolves it from @p patternId.
    PatternInstance(qint64 patternId, qint64 startTime, QObject* parent = nullptr);
    ~PatternInstance() override;

    Pattern* pattern() const { return _pattern; }
    void setpattern(Pattern* value);
    qint64 patternId() const { return _patternId; }
    void setpatternId(qint64 value);
    AbstractZqCustomItemListModel* eventInstances() { return &_eventInstances; }
    ZqCustomItemListModel<ReferenceEventInstance>& eventInstancesAsReference() { return _eventInstances; }
    const ZqCustomItemListModel<ReferenceEventInstance>& eventInstancesAsReference() const
    {
        return _eventInstances;
    }
    /// From the start to the latest end of the instances whose reference event has a base event.
    qint64 duration() const;

    /// Takes over @p instance (null adds nothing) and follows its start and duration.
    void addReferenceEventInstance(ReferenceEventInstance* instance);
    /// The same at row @p index of `eventInstances` (the end when out of range).
    void insertReferenceEventInstance(qsizetype index, ReferenceEventInstance* instance);
    /**
     * @brief Lets @p instance go without deleting it (the caller owns it then); the
     * pattern instance starts again with the earliest of those it still holds.
     */
    void removeReferenceEventInstance(ReferenceEventInstance* instance);

    QJsonObject exportToJson() const;
    /// A pattern instance read from @p json with its reference-event instances,
    /// unresolved; never null, the caller owns it.
    static PatternInstance* loadFrom(const QJsonObject& json, QList<JsonDocumentError>& errors,
                                     QObject* parent = nullptr);

Q_SIGNALS:
    void patternChanged();
    void patternIdChanged();
    void durationChanged();

public Q_SLOTS:
    void clearExecutions();
    /// Moves every reference-event instance by the same amount so that the pattern
    /// instance starts at @p time; nothing for a negative time.
    void moveTo(qint64 time);

private Q_SLOTS:
    void _updateStartTime();
    void _onpatternDestroyed(QObject* object);
    void _onpatternOrderIdChanged();

private:
    Pattern* _pattern = nullptr;
    qint64 _patternId = 0;
    ZqCustomItemListModel<ReferenceEventInstance> _eventInstances;
};

#endif // PATTERNINSTANCE_H
