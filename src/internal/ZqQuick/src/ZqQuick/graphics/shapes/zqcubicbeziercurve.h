#ifndef ZQCUBICBEZIERCURVE_H
#define ZQCUBICBEZIERCURVE_H

#include <QColor>

#include <ZqQuick/graphics/shapes/zqabstractsimplecubicbeziercurve.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief QML element "ZqCubicBezierCurve": the simple curve drawn in one `stroke`
 * colour (white by default) by a ZqQSGFuzzyNode.
 *
 * A stroke that is transparent draws only the fuzzy band. Colour changes refill the
 * geometries, they never triangulate again.
 */
class ZQQUICK_EXPORT ZqCubicBezierCurve : public ZqAbstractSimpleCubicBezierCurve
{
    Q_OBJECT
    Q_PROPERTY(QColor stroke READ stroke WRITE setstroke NOTIFY strokeChanged)

public:
    explicit ZqCubicBezierCurve(QQuickItem* parent = nullptr);

    const QColor& stroke() const { return _stroke; }
    void setstroke(const QColor& stroke);

Q_SIGNALS:
    void strokeChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    QColor _stroke = QColor(Qt::white);
};

#endif // ZQCUBICBEZIERCURVE_H
