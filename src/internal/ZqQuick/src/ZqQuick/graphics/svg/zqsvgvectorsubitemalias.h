#ifndef ZQSVGVECTORSUBITEMALIAS_H
#define ZQSVGVECTORSUBITEMALIAS_H

#include <QColor>
#include <QFont>
#include <QQuickItem>
#include <QString>

#include <ZqQuick/zqquick_export.h>

// A forward declaration is enough, since this header only handles pointers to the class; code that
// calls into the source needs its full definition.
class ZqSvgVectorItem;

/**
 * @brief Stands in QML for one element of a ZqSvgVectorItem (its source), chosen by id.
 *
 * Neither draws nor moves the element: it reports the element's geometry, mirrors its
 * own visibility, z and opacity onto it, forwards the presentation values QML sets on
 * it, and answers hit tests for it. Only values set explicitly (even to their default)
 * are pushed, again onto every element found after a rebuild of the source.
 */
class ZQQUICK_EXPORT ZqSvgVectorSubItemAlias : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(ZqSvgVectorItem* source READ source WRITE setsource NOTIFY sourceChanged)
    Q_PROPERTY(QString svgElementId READ svgElementId WRITE setsvgElementId NOTIFY svgElementIdChanged)
    Q_PROPERTY(bool svgElementIdExists READ svgElementIdExists NOTIFY svgElementIdExistsChanged)
    Q_PROPERTY(QQuickItem* item READ item NOTIFY itemChanged)
    Q_PROPERTY(double svgX READ svgX NOTIFY svgXChanged)
    Q_PROPERTY(double svgY READ svgY NOTIFY svgYChanged)
    Q_PROPERTY(double svgWidth READ svgWidth NOTIFY svgWidthChanged)
    Q_PROPERTY(double svgHeight READ svgHeight NOTIFY svgHeightChanged)
    Q_PROPERTY(bool useAdvancedContains READ useAdvancedContains WRITE setuseAdvancedContains NOTIFY
                   useAdvancedContainsChanged)
    Q_PROPERTY(
        double hitTestAreaMargin READ hitTestAreaMargin WRITE sethitTestAreaMargin NOTIFY hitTestAreaMarginChanged)
    Q_PROPERTY(QColor fill READ fill WRITE setfill NOTIFY fillChanged)
    Q_PROPERTY(double fillOpacity READ fillOpacity WRITE setfillOpacity NOTIFY fillOpacityChanged)
    Q_PROPERTY(Qt::FillRule fillRule READ fillRule WRITE setfillRule NOTIFY fillRuleChanged)
    Q_PROPERTY(QColor stroke READ stroke WRITE setstroke NOTIFY strokeChanged)
    Q_PROPERTY(double strokeOpacity READ strokeOpacity WRITE setstrokeOpacity NOTIFY strokeOpacityChanged)
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setstrokeWidth NOTIFY strokeWidthChanged)
    Q_PROPERTY(Qt::PenCapStyle strokeLineCap READ strokeLineCap WRITE setstrokeLineCap NOTIFY strokeLineCapChanged)
    Q_PROPERTY(
        Qt::PenJoinStyle strokeLineJoin READ strokeLineJoin WRITE setstrokeLineJoin NOTIFY strokeLineJoinChanged)
    Q_PROPERTY(double strokeMiterLimit READ strokeMiterLimit WRITE setstrokeMiterLimit NOTIFY strokeMiterLimitChanged)
    Q_PROPERTY(QString strokeDashArray READ strokeDashArray WRITE setstrokeDashArray NOTIFY strokeDashArrayChanged)
    Q_PROPERTY(double strokeDashOffset READ strokeDashOffset WRITE setstrokeDashOffset NOTIFY strokeDashOffsetChanged)
    Q_PROPERTY(QString text READ text WRITE settext NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setfont NOTIFY fontChanged)

public:
    explicit ZqSvgVectorSubItemAlias(QQuickItem* parent = nullptr);
    ~ZqSvgVectorSubItemAlias() override;

    ZqSvgVectorItem* source() const { return m_source; }
    void setsource(ZqSvgVectorItem* value);
    QString svgElementId() const { return m_svgElementId; }
    void setsvgElementId(const QString& value);
    bool svgElementIdExists() const { return m_svgElementIdExists; }
    // Callable from C++, but the property has no WRITE, so QML can read the outcome of the lookup
    // and not assign it. The same holds for item and the four svg geometry values.
    void setsvgElementIdExists(bool value);
    QQuickItem* item() const { return m_item; }
    void setitem(QQuickItem* value);
    double svgX() const { return m_svgX; }
    void setsvgX(double value);
    double svgY() const { return m_svgY; }
    void setsvgY(double value);
    double svgWidth() const { return m_svgWidth; }
    void setsvgWidth(double value);
    double svgHeight() const { return m_svgHeight; }
    void setsvgHeight(double value);
    bool useAdvancedContains() const { return m_useAdvancedContains; }
    void setuseAdvancedContains(bool value);
    double hitTestAreaMargin() const { return m_hitTestAreaMargin; }
    void sethitTestAreaMargin(double value);

    // The getters from here to font() return what is stored in this alias and do not ask the
    // element. With nothing stored yet, fillOpacity() gives 0 even when the element is drawn fully
    // opaque.
    QColor fill() const { return m_fill; }
    void setfill(const QColor& value);
    double fillOpacity() const { return m_fillOpacity; }
    void setfillOpacity(double value);
    Qt::FillRule fillRule() const { return m_fillRule; }
    void setfillRule(Qt::FillRule value);
    QColor stroke() const { return m_stroke; }
    void setstroke(const QColor& value);
    double strokeOpacity() const { return m_strokeOpacity; }
    void setstrokeOpacity(double value);
    double strokeWidth() const { return m_strokeWidth; }
    void setstrokeWidth(double value);
    Qt::PenCapStyle strokeLineCap() const { return m_strokeLineCap; }
    void setstrokeLineCap(Qt::PenCapStyle value);
    Qt::PenJoinStyle strokeLineJoin() const { return m_strokeLineJoin; }
    void setstrokeLineJoin(Qt::PenJoinStyle value);
    double strokeMiterLimit() const { return m_strokeMiterLimit; }
    void setstrokeMiterLimit(double value);
    // Kept as text, the way SVG writes a dash list, for example "4 2"; nothing in this header
    // splits it into lengths.
    QString strokeDashArray() const { return m_strokeDashArray; }
    void setstrokeDashArray(const QString& value);
    double strokeDashOffset() const { return m_strokeDashOffset; }
    void setstrokeDashOffset(double value);
    QString text() const { return m_text; }
    void settext(const QString& value);
    QFont font() const { return m_font; }
    void setfont(const QFont& value);

    /// Whether the element's item contains @p point (in this alias's coordinates).
    bool contains(const QPointF& point) const override;

Q_SIGNALS:
    void sourceChanged();
    void svgElementIdChanged();
    void svgElementIdExistsChanged();
    void itemChanged();
    void svgXChanged();
    void svgYChanged();
    void svgWidthChanged();
    void svgHeightChanged();
    void useAdvancedContainsChanged();
    void hitTestAreaMarginChanged();
    void fillChanged();
    void fillOpacityChanged();
    void fillRuleChanged();
    void strokeChanged();
    void strokeOpacityChanged();
    void strokeWidthChanged();
    void strokeLineCapChanged();
    void strokeLineJoinChanged();
    void strokeMiterLimitChanged();
    void strokeDashArrayChanged();
    void strokeDashOffsetChanged();
    void textChanged();
    void fontChanged();

protected Q_SLOTS:
    // QObject::destroyed is emitted from the QObject destructor, when the derived parts of the
    // sender are already gone. The argument is therefore good for comparing addresses, not for
    // calling ZqSvgVectorItem methods.
    void _onSourceDestroyed(QObject* sender);
    void _updateItemIfNeeded();
    // Visibility, opacity and z belong to QQuickItem, whose setters are not virtual. Mirroring
    // them therefore has to start from their change notifications, unlike fill or stroke, which
    // have setters of their own here.
    void _onVisibleChanged();
    void _onOpacityChanged();
    void _onZChanged();

protected:
    // QML calls this after assigning the initial properties, so source and svgElementId are both
    // known by then, whichever of them was written first.
    void componentComplete() override;

private Q_SLOTS:
    void _onitemDestroyed();

private:
    // Writes the warning of a property the element's kind does not have.
    void _warnCanNotSet(const char* property) const;
    // A rebuilt element starts from the document's own attributes, so values set earlier from QML
    // must be sent again. The Set flags below tell which ones; a false flag leaves the document's
    // attribute in force.
    void _pushSetValues();

    // A plain pointer: it does not become null by itself when the source is deleted, so it has to
    // be reset on destruction. The same goes for m_item.
    ZqSvgVectorItem* m_source = nullptr;
    QString m_svgElementId;
    bool m_svgElementIdExists = false;
    QQuickItem* m_item = nullptr;
    double m_svgX = 0;
    double m_svgY = 0;
    double m_svgWidth = 0;
    double m_svgHeight = 0;
    bool m_useAdvancedContains = false;
    double m_hitTestAreaMargin = 0;
    // A default QColor is invalid, not black or transparent. m_fillSet is still needed, because
    // any colour value, even an invalid one, may be assigned explicitly.
    QColor m_fill;
    bool m_fillSet = false;
    // SVG starts from an opacity of 1, so this 0 would hide the fill if it were pushed without
    // m_fillOpacitySet being true.
    double m_fillOpacity = 0;
    bool m_fillOpacitySet = false;
    // SVG's initial rule is nonzero, which corresponds to Qt::WindingFill. Pushing this starting
    // value unasked could open holes in self-overlapping shapes.
    Qt::FillRule m_fillRule = Qt::OddEvenFill;
    bool m_fillRuleSet = false;
    QColor m_stroke;
    bool m_strokeSet = false;
    double m_strokeOpacity = 0;
    bool m_strokeOpacitySet = false;
    double m_strokeWidth = 0;
    bool m_strokeWidthSet = false;
    // This one equals SVG's initial butt cap, yet the flag still matters: an element whose
    // document asks for round caps would otherwise lose them.
    Qt::PenCapStyle m_strokeLineCap = Qt::FlatCap;
    bool m_strokeLineCapSet = false;
    Qt::PenJoinStyle m_strokeLineJoin = Qt::MiterJoin;
    bool m_strokeLineJoinSet = false;
    // SVG's initial miter limit is 4 and its initial stroke width is 1, so neither 0 stored here
    // can pass for an unset attribute.
    double m_strokeMiterLimit = 0;
    bool m_strokeMiterLimitSet = false;
    QString m_strokeDashArray;
    bool m_strokeDashArraySet = false;
    double m_strokeDashOffset = 0;
    bool m_strokeDashOffsetSet = false;
    // An empty text is a legitimate request to blank the element, so emptiness cannot serve as the
    // sign that nothing was set.
    QString m_text;
    bool m_textSet = false;
    // A default QFont carries the application's font, which would replace the document's one if
    // pushed without its flag.
    QFont m_font;
    bool m_fontSet = false;
    // Has no value field beside it, because the opacity itself is held by QQuickItem.
    bool m_opacitySet = false;
};

#endif // ZQSVGVECTORSUBITEMALIAS_H
