/*
 * Gives the SVG element models their starting values and limits the numeric ones. The base
 * constructor takes the ZqSvgUtils defaults and derives uid from the raw id, while the subclasses
 * here pass on the type tag by which the parser later picks its static casts. configureWith copies
 * through the setters, so limited values stay in range on the way. Parent links are plain QObject
 * parenthood, which parentItemModel reads back.
 */
#include "zqsimplesvgitemmodel.h"

#include <ZqQuick/graphics/svg/zqsimplesvgparser.h>
#include <ZqQuick/graphics/svg/zqsvgutils.h>

namespace {

double s_svgItemClampUnit(double value)
{
    // 1.7 becomes 1 and -0.2 becomes 0.
    return qBound(0.0, value, 1.0);
}

} // namespace

ZqSimpleSvgItemModel::ZqSimpleSvgItemModel(const QString& rawUid, ZqSimpleSvgItemType::Value type, QObject* parent)
    : QObject(parent)
    , m_fill(ZqSvgUtils::DEFAULT_FILL)
    , m_fillRule(ZqSvgUtils::DEFAULT_FILL_RULE)
    , m_stroke(ZqSvgUtils::DEFAULT_STROKE)
    , m_strokeLineCap(ZqSvgUtils::DEFAULT_STROKE_LINECAP)
    , m_strokeLineJoin(ZqSvgUtils::DEFAULT_STROKE_LINEJOIN)
    , m_strokeMiterLimit(ZqSvgUtils::DEFAULT_STROKE_MITERLIMIT)
    , m_strokeDashArray(ZqSvgUtils::DEFAULT_STROKE_DASHARRAY)
    , m_strokeDashOffset(ZqSvgUtils::DEFAULT_STROKE_DASHOFFSET)
    , m_rawUid(rawUid)
    , m_type(type)
    , m_opacity(ZqSvgUtils::DEFAULT_OPACITY)
    , m_fillOpacity(ZqSvgUtils::DEFAULT_FILL_OPACITY)
    , m_strokeOpacity(ZqSvgUtils::DEFAULT_STROKE_OPACITY)
    , m_strokeWidth(ZqSvgUtils::DEFAULT_STROKE_WIDTH)
{
    // An empty raw id leaves uid empty too, and the parser enters no such element in its id table.
    if (!rawUid.isEmpty())
        m_uid = ZqSvgUtils::instance().convertAdobeIllustratorIdToSvgId(rawUid, true);
}

void ZqSimpleSvgItemModel::setopacity(double value)
{
    m_opacity = s_svgItemClampUnit(value);
}

void ZqSimpleSvgItemModel::setfillOpacity(double value)
{
    m_fillOpacity = s_svgItemClampUnit(value);
}

void ZqSimpleSvgItemModel::setstrokeOpacity(double value)
{
    m_strokeOpacity = s_svgItemClampUnit(value);
}

void ZqSimpleSvgItemModel::setstrokeWidth(double value)
{
    // A negative width is stored as 0, so -2 gives 0 while 1.5 is kept.
    m_strokeWidth = qMax(value, 0.0);
}

bool ZqSimpleSvgItemModel::isRoot() const
{
    return m_type == ZqSimpleSvgItemType::SvgRoot;
}

ZqSimpleSvgItemModel* ZqSimpleSvgItemModel::parentItemModel() const
{
    // Null for a top-level element, and also for a parent that is not an item model.
    return qobject_cast<ZqSimpleSvgItemModel*>(parent());
}

// The other item may be of a different kind, since only values of the base class are read.
void ZqSimpleSvgItemModel::configureWith(const ZqSimpleSvgItemModel* other)
{
    if (other == nullptr)
        return;
    setopacity(other->opacity());
    settransform(other->transform());
    setvisible(other->visible());
    setfill(other->fill());
    setfillOpacity(other->fillOpacity());
    setfillRule(other->fillRule());
    setstroke(other->stroke());
    setstrokeOpacity(other->strokeOpacity());
    setstrokeWidth(other->strokeWidth());
    setstrokeLineCap(other->strokeLineCap());
    setstrokeLineJoin(other->strokeLineJoin());
    setstrokeMiterLimit(other->strokeMiterLimit());
    setstrokeDashOffset(other->strokeDashOffset());
}

ZqSimpleSvgGroupModel::ZqSimpleSvgGroupModel(const QString& rawUid, QObject* parent)
    : ZqSimpleSvgItemModel(rawUid, ZqSimpleSvgItemType::SvgGroup, parent)
{
}

ZqSimpleSvgGroupModel::ZqSimpleSvgGroupModel(const QString& rawUid, ZqSimpleSvgItemType::Value type,
                                             QObject* parent)
    : ZqSimpleSvgItemModel(rawUid, type, parent)
{
}

ZqSimpleSvgRootModel::ZqSimpleSvgRootModel(QObject* parent)
    : ZqSimpleSvgGroupModel(QString(), ZqSimpleSvgItemType::SvgRoot, parent)
{
}

ZqSimpleSvgDefsModel::ZqSimpleSvgDefsModel(QObject* parent)
    : ZqSimpleSvgGroupModel(QString(), ZqSimpleSvgItemType::SvgDefs, parent)
{
}

ZqSimpleSvgSymbolModel::ZqSimpleSvgSymbolModel(const QString& rawUid, QObject* parent)
    : ZqSimpleSvgGroupModel(rawUid, ZqSimpleSvgItemType::SvgSymbol, parent)
{
}

ZqSimpleSvgUseModel::ZqSimpleSvgUseModel(const QString& rawUid, QObject* parent)
    : ZqSimpleSvgItemModel(rawUid, ZqSimpleSvgItemType::SvgUse, parent)
{
}

ZqSimpleSvgImageModel::ZqSimpleSvgImageModel(const QString& rawUid, QObject* parent)
    : ZqSimpleSvgItemModel(rawUid, ZqSimpleSvgItemType::SvgImage, parent)
{
}

QRectF ZqSimpleSvgImageModel::bounds() const
{
    return QRectF(m_x, m_y, m_width, m_height);
}

QPointF ZqSimpleSvgImageModel::center() const
{
    // With x = 10 and width = 4 the horizontal centre is 12.
    return QPointF(m_x + m_width / 2.0, m_y + m_height / 2.0);
}

// Starts with the parser's default font; the parser replaces it through setfont once the
// attributes are read.
ZqSimpleSvgTextModel::ZqSimpleSvgTextModel(const QString& rawUid, QObject* parent)
    : ZqSimpleSvgItemModel(rawUid, ZqSimpleSvgItemType::SvgText, parent)
    , m_font(ZqSimpleSvgParser::DEFAULT_FONT)
{
}

void ZqSimpleSvgTextModel::addText(const QString& text)
{
    // Appends, because the parser may deliver one run of text in several pieces.
    m_text += text;
}

void ZqSimpleSvgTextModel::simplified()
{
    m_text = m_text.simplified();
}

void ZqSimpleSvgTextModel::configureWith(const ZqSimpleSvgItemModel* other)
{
    ZqSimpleSvgItemModel::configureWith(other);
    // Null as well when other is null. An item that is not a text has already given its
    // presentation at this point and has nothing more to copy.
    const auto* text = qobject_cast<const ZqSimpleSvgTextModel*>(other);
    if (text == nullptr)
        return;
    setx(text->x());
    sety(text->y());
    settext(text->text());
    setfont(text->font());
}
