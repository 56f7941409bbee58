#ifndef SYSTEMVIEWBASELEAFINSTANCE_H
#define SYSTEMVIEWBASELEAFINSTANCE_H

#include <QSizeF>

#include <TarnelFramework/document/views/systemviewbaseinstance.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Base of the instances without children (tools).
 *
 * Has a content scale of its own, at least 0.01 and within optional bounds
 * (minimum 1 by default, no maximum). When cornerResizingPreservesAspectRatio
 * is set, a corner resize keeps the aspect ratio and scales the content with
 * the box; any other resize only changes the rectangle.
 */
class TARNELFRAMEWORK_EXPORT SystemViewBaseLeafInstance : public SystemViewBaseInstance
{
    Q_OBJECT

public:
    SystemViewBaseLeafInstance(const QString& uuid, QObject* parent = nullptr);
    ~SystemViewBaseLeafInstance() override;

    double contentScale() const override { return _contentScale; }
    /// NaN becomes 1; then at least 0.01 and within the bounds.
    void setcontentScale(double value);
    double minimumContentScale() const { return _minimumContentScale; }
    /// NaN for no bound; otherwise at least 0.01 and at most the maximum.
    void setminimumContentScale(double value);
    double maximumContentScale() const { return _maximumContentScale; }
    /// NaN for no bound; otherwise at least 0.01 (the maximum wins over the minimum).
    void setmaximumContentScale(double value);
    bool cornerResizingPreservesAspectRatio() const override { return _cornerResizingPreservesAspectRatio; }
    void setcornerResizingPreservesAspectRatio(bool value);

Q_SIGNALS:
    void minimumContentScaleChanged();
    void maximumContentScaleChanged();

protected:
    /// @p value within 0.01 and the bounds.
    double _getValidContentScale(double value) const;
    bool _restoreSystemViewData(const QRectF& rect, double z, double contentScale) override;
    void _startResize(QQuickItem::TransformOrigin origin) override;
    void _resize(QQuickItem::TransformOrigin origin, double x, double y, double width, double height) override;
    void _finishResize(QQuickItem::TransformOrigin origin) override;
    bool _fitToContent() override { return false; }

private:
    void _clampContentScale();
    QSizeF _shrinkToAspectRatio(double width, double height) const;

    double _minimumContentScale = 1;
    double _maximumContentScale;
    bool _cornerResizingPreservesAspectRatio = false;
    double _contentScale = 1;
    double _contentScaleAtResizeStart = 0;
    QSizeF _sizeAtResizeStart;
    QSizeF _minimumSizeBeforeResize;
    QSizeF _maximumSizeBeforeResize;
    bool _resizingWithAspectRatio = false;
    double _aspectRatioAtResizeStart = 0;
};

#endif // SYSTEMVIEWBASELEAFINSTANCE_H
