#ifndef SYSTEMVIEWPREVIEW_H
#define SYSTEMVIEWPREVIEW_H

#include <QQuickPaintedItem>

#include <TarnelFramework/tarnelframework_export.h>

class SystemView;
class SystemViewBaseInstance;
class SystemViewThemePalette;

/**
 * @brief A thumbnail of a whole system view (its root instance with all its
 * content), painted with a theme palette.
 *
 * The drawing is scaled to fit the item minus its paddings and centred in the
 * whole item. The implicit size is the content at zoom 1 plus the paddings,
 * never above 16384 in either direction; `constrainedHeight` is the height the
 * item needs at its current width, and `bottomY` where the last painting put
 * the drawing's lower edge. QML calls refresh() when the content changed.
 *
 * The view, palette (and instance) are not owned and are forgotten when destroyed.
 */
class TARNELFRAMEWORK_EXPORT SystemViewPreview : public QQuickPaintedItem
{
    Q_OBJECT
    Q_MOC_INCLUDE("TarnelFramework/document/views/systemview.h")
    Q_MOC_INCLUDE("TarnelFramework/systemview/systemviewthemepalette.h")
    Q_PROPERTY(SystemView* systemView READ systemView WRITE setsystemView NOTIFY systemViewChanged)
    Q_PROPERTY(SystemViewThemePalette* palette READ palette WRITE setpalette NOTIFY paletteChanged)
    Q_PROPERTY(double topPadding READ topPadding WRITE settopPadding NOTIFY topPaddingChanged)
    Q_PROPERTY(double bottomPadding READ bottomPadding WRITE setbottomPadding NOTIFY bottomPaddingChanged)
    Q_PROPERTY(double leftPadding READ leftPadding WRITE setleftPadding NOTIFY leftPaddingChanged)
    Q_PROPERTY(double rightPadding READ rightPadding WRITE setrightPadding NOTIFY rightPaddingChanged)
    Q_PROPERTY(double constrainedHeight READ constrainedHeight NOTIFY constrainedHeightChanged)
    Q_PROPERTY(double bottomY READ bottomY NOTIFY bottomYChanged)

public:
    explicit SystemViewPreview(QQuickItem* parent = nullptr);
    ~SystemViewPreview() override;

    SystemView* systemView() const { return _systemView; }
    void setsystemView(SystemView* view);
    SystemViewThemePalette* palette() const { return _palette; }
    void setpalette(SystemViewThemePalette* palette);
    double topPadding() const { return _topPadding; }
    /// A negative padding is stored as 0.
    void settopPadding(double value);
    double bottomPadding() const { return _bottomPadding; }
    void setbottomPadding(double value);
    double leftPadding() const { return _leftPadding; }
    void setleftPadding(double value);
    double rightPadding() const { return _rightPadding; }
    void setrightPadding(double value);
    double constrainedHeight() const { return _constrainedHeight; }
    double bottomY() const { return _bottomY; }

    /// Sizes again and repaints.
    Q_INVOKABLE void refresh();

    /// May run on the render thread; bottomY then follows on the item's thread.
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void systemViewChanged();
    void paletteChanged();
    void topPaddingChanged();
    void bottomPaddingChanged();
    void leftPaddingChanged();
    void rightPaddingChanged();
    void constrainedHeightChanged();
    void bottomYChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

    /// The content at zoom 1 plus the paddings, within 16384 × 16384; 1 × 1 without drawing.
    virtual void _updateImplicitSize();
    /// The height the drawing needs at the current width, and the candidate bottom.
    virtual void _updateConstrainedHeight();
    /// What is drawn: the view's root instance here.
    virtual SystemViewBaseInstance* _drawnInstance() const;
    /// Whether everything painting needs is set.
    virtual bool _canPaint() const;

    /// Sizes, repaints and emits @p changed: what a new drawn object needs.
    void _onDrawnObjectChanged(void (SystemViewPreview::*changed)());

private Q_SLOTS:
    void _onSystemViewDestroyed();
    void _onPaletteDestroyed();

private:
    void _setPadding(double& stored, double value, void (SystemViewPreview::*changed)());
    void _setbottomY(double value);

    SystemView* _systemView = nullptr;
    SystemViewThemePalette* _palette = nullptr;
    double _topPadding = 0;
    double _bottomPadding = 0;
    double _leftPadding = 0;
    double _rightPadding = 0;
    double _constrainedHeight = 0;
    double _bottomY = 0;
};

#endif // SYSTEMVIEWPREVIEW_H
