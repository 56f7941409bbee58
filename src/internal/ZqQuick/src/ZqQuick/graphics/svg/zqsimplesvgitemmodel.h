#ifndef ZQSIMPLESVGITEMMODEL_H
#define ZQSIMPLESVGITEMMODEL_H

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <QUrl>

#include <ZqQuick/graphics/svg/zqsimplesvgitemtype.h>
#include <ZqQuick/zqquick_export.h>

// A plain value of the simple SVG model: getter `name()`, setter `setname` that stores
// what it is given, no change signal.
#define ZQ_SIMPLE_SVG_VALUE(Type, name)      \
public:                                      \
    Type name() const { return m_##name; }   \
    void set##name(Type value)               \
    {                                        \
        m_##name = value;                    \
    }                                        \
                                             \
private:                                     \
    Type m_##name

/**
 * @brief One element of a parsed SVG file with its resolved presentation values.
 *
 * The tree mirrors the document through QObject parenthood; the parser owns it.
 * Clamping setters: the opacities to [0, 1], the stroke width to 0 or more.
 */
class ZQQUICK_EXPORT ZqSimpleSvgItemModel : public QObject
{
    Q_OBJECT

public:
    ZqSimpleSvgItemModel(const QString& rawUid, ZqSimpleSvgItemType::Value type, QObject* parent = nullptr);

    QString uid() const { return m_uid; }
    void setuid(const QString& value) { m_uid = value; }
    /// Does not recompute `uid`.
    void setrawUid(const QString& value) { m_rawUid = value; }
    QString rawUid() const { return m_rawUid; }
    ZqSimpleSvgItemType::Value type() const { return m_type; }
    void settype(ZqSimpleSvgItemType::Value value) { m_type = value; }
    double opacity() const { return m_opacity; }
    void setopacity(double value);
    ZQ_SIMPLE_SVG_VALUE(QTransform, transform);
    ZQ_SIMPLE_SVG_VALUE(bool, visible) = true;
    ZQ_SIMPLE_SVG_VALUE(QColor, fill);

public:
    double fillOpacity() const { return m_fillOpacity; }
    void setfillOpacity(double value);
    ZQ_SIMPLE_SVG_VALUE(Qt::FillRule, fillRule);
    ZQ_SIMPLE_SVG_VALUE(QColor, stroke);

public:
    double strokeOpacity() const { return m_strokeOpacity; }
    void setstrokeOpacity(double value);
    double strokeWidth() const { return m_strokeWidth; }
    void setstrokeWidth(double value);
    ZQ_SIMPLE_SVG_VALUE(Qt::PenCapStyle, strokeLineCap);
    ZQ_SIMPLE_SVG_VALUE(Qt::PenJoinStyle, strokeLineJoin);
    ZQ_SIMPLE_SVG_VALUE(double, strokeMiterLimit);
    ZQ_SIMPLE_SVG_VALUE(QString, strokeDashArray);
    ZQ_SIMPLE_SVG_VALUE(double, strokeDashOffset);

public:
    bool isRoot() const;
    ZqSimpleSvgItemModel* parentItemModel() const;

    /// Copies the presentation of @p other (not ids, type or dash array); null changes nothing.
    virtual void configureWith(const ZqSimpleSvgItemModel* other);

private:
    QString m_uid;
    QString m_rawUid;
    ZqSimpleSvgItemType::Value m_type;
    double m_opacity;
    double m_fillOpacity;
    double m_strokeOpacity;
    double m_strokeWidth;
};

/// "g", and the base of the other containers; its children are its QObject children.
class ZQQUICK_EXPORT ZqSimpleSvgGroupModel : public ZqSimpleSvgItemModel
{
    Q_OBJECT

public:
    explicit ZqSimpleSvgGroupModel(const QString& rawUid, QObject* parent = nullptr);

protected:
    ZqSimpleSvgGroupModel(const QString& rawUid, ZqSimpleSvgItemType::Value type, QObject* parent);
};

/// "svg": the viewport of the document (or of a nested "svg").
class ZQQUICK_EXPORT ZqSimpleSvgRootModel : public ZqSimpleSvgGroupModel
{
    Q_OBJECT

public:
    explicit ZqSimpleSvgRootModel(QObject* parent = nullptr);

    ZQ_SIMPLE_SVG_VALUE(double, x) = 0;
    ZQ_SIMPLE_SVG_VALUE(double, y) = 0;
    ZQ_SIMPLE_SVG_VALUE(double, width) = 0;
    ZQ_SIMPLE_SVG_VALUE(double, height) = 0;
};

/// "defs".
class ZQQUICK_EXPORT ZqSimpleSvgDefsModel : public ZqSimpleSvgGroupModel
{
    Q_OBJECT

public:
    explicit ZqSimpleSvgDefsModel(QObject* parent = nullptr);
};

/// "symbol", with its viewport.
class ZQQUICK_EXPORT ZqSimpleSvgSymbolModel : public ZqSimpleSvgGroupModel
{
    Q_OBJECT

public:
    explicit ZqSimpleSvgSymbolModel(const QString& rawUid, QObject* parent = nullptr);

    ZQ_SIMPLE_SVG_VALUE(double, x) = 0;
    ZQ_SIMPLE_SVG_VALUE(double, y) = 0;
    ZQ_SIMPLE_SVG_VALUE(double, width) = 0;
    ZQ_SIMPLE_SVG_VALUE(double, height) = 0;
};

/// "use": `href` without its "#"; `hrefItem` (not owned) is resolved at the end of the parse.
class ZQQUICK_EXPORT ZqSimpleSvgUseModel : public ZqSimpleSvgItemModel
{
    Q_OBJECT

public:
    explicit ZqSimpleSvgUseModel(const QString& rawUid, QObject* parent = nullptr);

    ZQ_SIMPLE_SVG_VALUE(QString, href);
    ZQ_SIMPLE_SVG_VALUE(double, x) = 0;
    ZQ_SIMPLE_SVG_VALUE(double, y) = 0;
    ZQ_SIMPLE_SVG_VALUE(double, width) = 0;
    ZQ_SIMPLE_SVG_VALUE(double, height) = 0;
    ZQ_SIMPLE_SVG_VALUE(ZqSimpleSvgItemModel*, hrefItem) = nullptr;
};

/// "image".
class ZQQUICK_EXPORT ZqSimpleSvgImageModel : public ZqSimpleSvgItemModel
{
    Q_OBJECT

public:
    explicit ZqSimpleSvgImageModel(const QString& rawUid, QObject* parent = nullptr);

    ZQ_SIMPLE_SVG_VALUE(QUrl, source);
    ZQ_SIMPLE_SVG_VALUE(double, x) = 0;
    ZQ_SIMPLE_SVG_VALUE(double, y) = 0;
    ZQ_SIMPLE_SVG_VALUE(double, width) = 0;
    ZQ_SIMPLE_SVG_VALUE(double, height) = 0;

public:
    QRectF bounds() const;
    QPointF center() const;
};

/// "text" and "tspan".
class ZQQUICK_EXPORT ZqSimpleSvgTextModel : public ZqSimpleSvgItemModel
{
    Q_OBJECT

public:
    explicit ZqSimpleSvgTextModel(const QString& rawUid, QObject* parent = nullptr);

    ZQ_SIMPLE_SVG_VALUE(double, x) = 0;
    ZQ_SIMPLE_SVG_VALUE(double, y) = 0;
    ZQ_SIMPLE_SVG_VALUE(QString, text);
    ZQ_SIMPLE_SVG_VALUE(QFont, font);

public:
    void addText(const QString& text);
    /// White space trimmed and every inner run made one space.
    void simplified();

    /// The presentation, and from another text its position, text and font too.
    void configureWith(const ZqSimpleSvgItemModel* other) override;
};

#endif // ZQSIMPLESVGITEMMODEL_H
