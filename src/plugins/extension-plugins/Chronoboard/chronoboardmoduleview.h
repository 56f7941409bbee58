#ifndef CHRONOBOARDMODULEVIEW_H
#define CHRONOBOARDMODULEVIEW_H

#include <QList>

#include <ZqQuick/base/zqconcatenatelistsproxymodel.h>

#include <TarnelFramework/chronoboard/timeline.h>
#include <TarnelFramework/plugins/tarnelmodule.h>

#include "chronoboard_export.h"
#include "eventspatternssortfilter.h"
#include "timelinebackgrounditem.h"

class AbstractLine;
class AbstractTimelineInstance;
class EventInstance;

/**
 * @brief The module object of one timeline window: its last size, the timeline it
 * shows, the events and patterns of its events panel, and the selection of timeline
 * instances with the merging of selected event instances into a new pattern.
 *
 * The selection itself is the `selected` flag of each instance, so it survives the
 * view; the view reads and writes the flags of the lines of `currentTimeline`, in
 * their list order (the reference-event lines inside a pattern line are the nested
 * lines). Choosing another timeline stops the player and sets its clock back to 0;
 * destroying the view stops the player and clears the selection. Owned by its window;
 * GUI thread.
 */
class CHRONOBOARD_EXPORT ChronoboardModuleView : public TarnelModule
{
    Q_OBJECT
    Q_PROPERTY(double width READ width WRITE setwidth NOTIFY widthChanged)
    Q_PROPERTY(double height READ height WRITE setheight NOTIFY heightChanged)
    Q_PROPERTY(Timeline* currentTimeline READ currentTimeline WRITE setcurrentTimeline NOTIFY currentTimelineChanged)
    Q_PROPERTY(bool mergeSelectionAllowed READ mergeSelectionAllowed NOTIFY mergeSelectionAllowedChanged)
    Q_PROPERTY(ZqConcatenateListsProxyModel* eventsAndPatterns READ eventsAndPatterns CONSTANT)
    Q_PROPERTY(EventsPatternsSortFilter* sortedEventsPatterns READ sortedEventsPatterns CONSTANT)
    Q_PROPERTY(TimelineBackgroundItem* timelineBackgroundItem READ timelineBackgroundItem WRITE
                   settimelineBackgroundItem NOTIFY timelineBackgroundItemChanged)
    Q_PROPERTY(bool forceSelectionUpdate READ forceSelectionUpdate NOTIFY forceSelectionUpdateChanged)

public:
    explicit ChronoboardModuleView(QObject* parent = nullptr);
    ~ChronoboardModuleView() override;

    double width() const { return _width; }
    void setwidth(double value);
    double height() const { return _height; }
    void setheight(double value);
    Timeline* currentTimeline() const { return _currentTimeline; }
    void setcurrentTimeline(Timeline* value);
    bool mergeSelectionAllowed() const { return _mergeSelectionAllowed; }
    ZqConcatenateListsProxyModel* eventsAndPatterns() { return &_eventsAndPatterns; }
    EventsPatternsSortFilter* sortedEventsPatterns() { return &_sortedEventsPatterns; }
    TimelineBackgroundItem* timelineBackgroundItem() const { return _timelineBackgroundItem; }
    void settimelineBackgroundItem(TimelineBackgroundItem* value);
    /// Always false: its change signal makes bindings on the selection re-evaluate.
    bool forceSelectionUpdate() const { return false; }

    /// Clears the selection of the event and pattern lines of the current timeline
    /// (and of the reference-event lines inside the pattern lines); the merge is then not allowed.
    Q_INVOKABLE void deselectAllInstances();
    /// Selects the whole @p line alone, or clears the selection when it already was exactly that line.
    Q_INVOKABLE void selectWholeLine(AbstractLine* line);
    /// Adds every instance of @p line to the selection.
    Q_INVOKABLE void addWholeLineToSelection(AbstractLine* line);
    /// The plain click: @p instance alone becomes selected, or nothing when it was the only one.
    Q_INVOKABLE void toggleSingleInstanceSelection(AbstractTimelineInstance* instance);
    /// The click with a modifier: @p instance joins or leaves the selection.
    Q_INVOKABLE void toggleInstanceToSelection(AbstractTimelineInstance* instance);
    /// One undoable pattern made of the selected event instances, in line order then instance order.
    Q_INVOKABLE void mergeSelection();
    /// Whether @p instance is the one selected instance of the current timeline; the
    /// second argument is ignored (QML passes `forceSelectionUpdate`).
    Q_INVOKABLE bool singleInstanceSelected(AbstractTimelineInstance* instance, bool qmlFakeParam) const;
    /// The order id of the entry at @p index of `sortedEventsPatterns`; -1 for an entry that is no timeline item.
    Q_INVOKABLE qint64 itemAtIndex(qint64 index) const;
    /// The first position in `sortedEventsPatterns` of the item of order id @p id, or -1.
    qint64 indexOfItem(qint64 id) const;

public Q_SLOTS:
    void _updateMergeSelectionAllowed();

Q_SIGNALS:
    void widthChanged();
    void heightChanged();
    void currentTimelineChanged();
    void mergeSelectionAllowedChanged();
    void timelineBackgroundItemChanged();
    void forceSelectionUpdateChanged();

private Q_SLOTS:
    void _oncurrentTimelineDestroyed(QObject* object);
    void _ontimelineBackgroundItemDestroyed(QObject* object);
    void _onTimelinesCountChanged();

private:
    Q_DISABLE_COPY_MOVE(ChronoboardModuleView)

    void _setmergeSelectionAllowed(bool value);
    /// The selected instances of the lines of the current timeline (nested lines left out).
    qsizetype _selectedInstanceCount() const;

    double _width = 0.0;
    double _height = 0.0;
    Timeline* _currentTimeline = nullptr;
    bool _mergeSelectionAllowed = false;
    ZqConcatenateListsProxyModel _eventsAndPatterns;
    EventsPatternsSortFilter _sortedEventsPatterns;
    TimelineBackgroundItem* _timelineBackgroundItem = nullptr;
};

#endif // CHRONOBOARDMODULEVIEW_H
