#ifndef TIMELINEBACKGROUNDITEM_H
#define TIMELINEBACKGROUNDITEM_H

#include <QColor>
#include <QHash>
#include <QQuickItem>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include "chronoboard_export.h"
#include "timelinetickmark.h"
#include "timestep.h"

/**
 * @brief The ruler behind the lines of the timeline window: it maps the timeline's
 * milliseconds to the pixels of a zoomable, scrollable content, chooses the step
 * between two major ticks from the zoom, lists the ticks of the visible part and
 * draws each major tick as a dashed vertical line over its whole height.
 *
 * The window binds `contentX` and `contentWidth` to the Flickable that scrolls the
 * lines and changes `contentWidth` to zoom. Times are ms of the timeline clock
 * (0 is its start), in 64 bits throughout. Ticks are computed in the polish phase,
 * at most once a frame; all dashes are one geometry node with one vertex-colour
 * material. GUI thread (painting on the render thread as Qt Quick does).
 */
class CHRONOBOARD_EXPORT TimelineBackgroundItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(qint64 viewPortStartDateTime READ viewPortStartDateTime WRITE setviewPortStartDateTime NOTIFY
                   viewPortStartDateTimeChanged)
    Q_PROPERTY(qint64 viewPortEndDateTime READ viewPortEndDateTime WRITE setviewPortEndDateTime NOTIFY
                   viewPortEndDateTimeChanged)
    Q_PROPERTY(qint64 endTimeModel READ endTimeModel WRITE setendTimeModel NOTIFY endTimeModelChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* tickmarks READ tickmarks CONSTANT)
    Q_PROPERTY(QColor ticksColor READ ticksColor WRITE setticksColor NOTIFY ticksColorChanged)
    Q_PROPERTY(double ticksWidth READ ticksWidth WRITE setticksWidth NOTIFY ticksWidthChanged)
    Q_PROPERTY(double distanceMinBetweenTwoTicks READ distanceMinBetweenTwoTicks WRITE setdistanceMinBetweenTwoTicks
                   NOTIFY distanceMinBetweenTwoTicksChanged)
    Q_PROPERTY(double currentDistanceBetweenTwoTicks READ currentDistanceBetweenTwoTicks WRITE
                   setcurrentDistanceBetweenTwoTicks NOTIFY currentDistanceBetweenTwoTicksChanged)
    Q_PROPERTY(TimeStep::Value currentTimeStep READ currentTimeStep WRITE setcurrentTimeStep NOTIFY
                   currentTimeStepChanged)
    Q_PROPERTY(double contentWidth READ contentWidth WRITE setcontentWidth NOTIFY contentWidthChanged)
    Q_PROPERTY(double contentX READ contentX WRITE setcontentX NOTIFY contentXChanged)
    Q_PROPERTY(double currentMSecsPerPixel READ currentMSecsPerPixel WRITE setcurrentMSecsPerPixel NOTIFY
                   currentMSecsPerPixelChanged)

public:
    explicit TimelineBackgroundItem(QQuickItem* parent = nullptr);
    ~TimelineBackgroundItem() override;

    qint64 viewPortStartDateTime() const { return _viewPortStartDateTime; }
    void setviewPortStartDateTime(qint64 value);
    qint64 viewPortEndDateTime() const { return _viewPortEndDateTime; }
    void setviewPortEndDateTime(qint64 value);
    qint64 endTimeModel() const { return _endTimeModel; }
    void setendTimeModel(qint64 value);
    AbstractZqCustomItemListModel* tickmarks() { return &_tickmarks; }
    ZqCustomItemListModel<TimelineTickmark>& tickmarksAsReference() { return _tickmarks; }
    QColor ticksColor() const { return _ticksColor; }
    void setticksColor(const QColor& value);
    double ticksWidth() const { return _ticksWidth; }
    /// A negative width is stored as 0.
    void setticksWidth(double value);
    double distanceMinBetweenTwoTicks() const { return _distanceMinBetweenTwoTicks; }
    void setdistanceMinBetweenTwoTicks(double value);
    double currentDistanceBetweenTwoTicks() const { return _currentDistanceBetweenTwoTicks; }
    void setcurrentDistanceBetweenTwoTicks(double value);
    TimeStep::Value currentTimeStep() const { return _currentTimeStep; }
    void setcurrentTimeStep(TimeStep::Value value);
    double contentWidth() const { return _contentWidth; }
    void setcontentWidth(double value);
    double contentX() const { return _contentX; }
    void setcontentX(double value);
    double currentMSecsPerPixel() const { return _currentMSecsPerPixel; }
    void setcurrentMSecsPerPixel(double value);

    /// Minutes and seconds of @p dateTime ("mm:ss"; "00:00" for 0 or less).
    Q_INVOKABLE QString displayTimeMarkLabel(qint64 dateTime) const;
    /// @p pixels times @p currentMSecsPerPixel, rounded halves away from zero in 64 bits;
    /// -1 for a ms per pixel that is not positive.
    Q_INVOKABLE qint64 convertPixelsToMSecs(double pixels, double currentMSecsPerPixel) const;
    /// @p msecs divided by @p currentMSecsPerPixel; -1 while the item's own ms per pixel is
    /// not positive. QML passes the item's own value so that its bindings follow the zoom.
    Q_INVOKABLE double convertMSecsToPixels(qint64 msecs, double currentMSecsPerPixel) const;

    /// @p time rounded down to a minor tick of the current step (a tenth of it); -1 for a
    /// negative time or a step without duration.
    qint64 roundTimeDownWithCurrentTimeStep(qint64 time) const;
    /// The duration of @p step in ms; -1 for a step without one.
    qint64 durationOf(TimeStep::Value step) const { return _durations.value(static_cast<int>(step), -1); }

Q_SIGNALS:
    void viewPortStartDateTimeChanged();
    void viewPortEndDateTimeChanged();
    void endTimeModelChanged();
    void ticksColorChanged();
    void ticksWidthChanged();
    void distanceMinBetweenTwoTicksChanged();
    void currentDistanceBetweenTwoTicksChanged();
    void currentTimeStepChanged();
    void contentWidthChanged();
    void contentXChanged();
    void currentMSecsPerPixelChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private Q_SLOTS:
    void _onWidthChanged();
    void _onContentWidthChanged();
    void _onContentXChanged();

private:
    Q_DISABLE_COPY_MOVE(TimelineBackgroundItem)

    void _requestRecompute();
    void _requestRepaint();
    void _updateTimeStep();
    void _updateViewDateTimeBoundaries();
    void _computeTimeTicks();

    qint64 _viewPortStartDateTime = 0;
    qint64 _viewPortEndDateTime = -1;
    qint64 _endTimeModel = 0;
    ZqCustomItemListModel<TimelineTickmark> _tickmarks;
    QColor _ticksColor = QColor(Qt::red);
    double _ticksWidth = 1.0;
    double _distanceMinBetweenTwoTicks = 40.0;
    double _currentDistanceBetweenTwoTicks = 40.0;
    TimeStep::Value _currentTimeStep = TimeStep::NONE;
    double _contentWidth = -1.0;
    double _contentX = -1.0;
    double _currentMSecsPerPixel = -1.0;

    QHash<int, qint64> _durations;
    QList<TimeStep::Value> _steps;
    bool _recompute = false;
    bool _repaint = false;
};

#endif // TIMELINEBACKGROUNDITEM_H
