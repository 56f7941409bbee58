/*
 * Stores a border's width and colour and sorts colour changes by whether they alter the border's
 * visibility, so the owner can redo just what is needed.
 */
#include "zqborder.h"


ZqBorder::ZqBorder(QObject* parent)
    : QObject(parent)
{
}


ZqBorder::~ZqBorder() = default;


void ZqBorder::setwidth(double value)
{
    // NaN fails the comparison and is stored as 0.
    const double v = (value > 0.0) ? value : 0.0;
    if (qFuzzyCompare(v, _width))
        return;
    _width = v;
    Q_EMIT widthChanged();
}


void ZqBorder::setcolor(const QColor& color)
{
    if (color == _color)
        return;
    const bool wasTransparent = (_color.alpha() == 0);
    _color = color;
    if (wasTransparent == (color.alpha() == 0))
        Q_EMIT updateMaterials();
    else
        Q_EMIT updateMaterialsAndGeometryNodes();
    Q_EMIT colorChanged();
}


bool ZqBorder::isValid() const
{
    return (_color.alpha() != 0) && (_width != 0.0);
}
