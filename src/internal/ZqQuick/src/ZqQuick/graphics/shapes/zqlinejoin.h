#ifndef ZQLINEJOIN_H
#define ZQLINEJOIN_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

/**
 * @brief Join of the segments of a stroke; the values are those of Qt::PenJoinStyle.
 *
 * MITER is Qt::SvgMiterJoin (the SVG miter, cut at the miter limit), not
 * Qt::MiterJoin; it is declared first, so lists in declaration order start
 * with the largest value.
 */
class ZQQUICK_EXPORT ZqLineJoin : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value
    {
        MITER = Qt::SvgMiterJoin,
        BEVEL = Qt::BevelJoin,
        ROUND = Qt::RoundJoin,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(ZqLineJoin)
};

#endif // ZQLINEJOIN_H
