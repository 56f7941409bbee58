#ifndef ZQSVGVECTORGROUPITEM_H
#define ZQSVGVECTORGROUPITEM_H

#include <QQuickItem>
#include <QRectF>

#include <ZqQuick/graphics/svg/zqsvgvectorshapeitem.h>
#include <ZqQuick/zqquick_export.h>

class ZqSvgVectorItem;

/**
 * @brief Inner item of a ZqSvgVectorGroupItem holding the group's children at their
 * SVG coordinates; hands hit-test settings and antialiasing down to them and, with
 * useAdvancedContains, hit-tests them instead of its bounding rectangle.
 */
class ZQQUICK_EXPORT ZqSvgVectorGroupContentItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool useAdvancedContains READ useAdvancedContains WRITE setuseAdvancedContains NOTIFY
                   useAdvancedContainsChanged)
    Q_PROPERTY(
        double hitTestAreaMargin READ hitTestAreaMargin WRITE sethitTestAreaMargin NOTIFY hitTestAreaMarginChanged)

public:
    explicit ZqSvgVectorGroupContentItem(QQuickItem* parent = nullptr);
    ~ZqSvgVectorGroupContentItem() override = default;

    bool useAdvancedContains() const { return _useAdvancedContains; }
    void setuseAdvancedContains(bool value);
    double hitTestAreaMargin() const { return _hitTestAreaMargin; }
    void sethitTestAreaMargin(double value);

    /// The children's rectangle taken when the group was completed (a snapshot).
    QRectF contentBoundingBox() const { return _contentBoundingBox; }

    bool contains(const QPointF& point) const override;

signals:
    void useAdvancedContainsChanged();
    void hitTestAreaMarginChanged();

protected slots:
    void _onAntialiasingChanged();

protected:
    friend class ZqSvgVectorGroupItem;
    friend class ZqSvgVectorItem;

    /// Records the largest stroke width below and the children's rectangle.
    void _completeInit(double maximumStrokeWidth);
    void _onHitTestAreaMarginChanged();
    void _onUseAdvancedContainsChanged();

private:
    bool _useAdvancedContains = false;
    double _hitTestAreaMargin = 0;
    double _maximumStrokeWidth = 0;
    QRectF _contentBoundingBox;
};

/**
 * @brief An SVG group with an id, as an item: everything given to it as parent goes
 * into its content item; once completed it sits at its content's bounding box while
 * the children keep their SVG coordinates.
 */
class ZQQUICK_EXPORT ZqSvgVectorGroupItem : public QQuickItem, public ZqSvgVectorInterface
{
    Q_OBJECT
    Q_PROPERTY(ZqSvgVectorGroupContentItem* contentItem READ contentItem NOTIFY contentItemChanged)
    Q_PROPERTY(bool useAdvancedContains READ useAdvancedContains WRITE setuseAdvancedContains NOTIFY
                   useAdvancedContainsChanged)
    Q_PROPERTY(
        double hitTestAreaMargin READ hitTestAreaMargin WRITE sethitTestAreaMargin NOTIFY hitTestAreaMarginChanged)

public:
    explicit ZqSvgVectorGroupItem(QQuickItem* parent = nullptr);
    ~ZqSvgVectorGroupItem() override;

    ZqSvgVectorGroupContentItem* contentItem() const { return _contentItem; }
    void setcontentItem(ZqSvgVectorGroupContentItem* value);
    bool useAdvancedContains() const { return _useAdvancedContains; }
    void setuseAdvancedContains(bool value) override;
    double hitTestAreaMargin() const { return _hitTestAreaMargin; }
    void sethitTestAreaMargin(double value) override;

    /// The content item's bounding box; an empty rectangle without content item.
    QRectF contentBoundingBox() const;

    bool contains(const QPointF& point) const override;

signals:
    void contentItemChanged();
    void useAdvancedContainsChanged();
    void hitTestAreaMarginChanged();

protected slots:
    void _onAntialiasingChanged();

private slots:
    void _oncontentItemDestroyed();

protected:
    friend class ZqSvgVectorItem;

    /// Completes the content with the largest stroke width below; with @p moveToContent
    /// the group moves onto its content's bounding box, else it only takes its extent.
    void _completeInit(double maximumStrokeWidth, bool moveToContent);

    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    ZqSvgVectorGroupContentItem* _contentItem = nullptr;
    bool _useAdvancedContains = false;
    double _hitTestAreaMargin = 0;
};

#endif // ZQSVGVECTORGROUPITEM_H
