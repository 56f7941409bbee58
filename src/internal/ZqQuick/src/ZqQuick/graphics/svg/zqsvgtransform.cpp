/*
 * Keeps six matrix numbers and one QTransform in step: a change on either side is copied to the
 * other, signalled, and passed to the scene with update(). The copies write the fields directly
 * instead of calling the setters, so neither side triggers the other in a loop.
 */
#include "zqsvgtransform.h"

#include <QMatrix4x4>

ZqSvgTransform::ZqSvgTransform(QObject* parent) : QQuickTransform(parent) {}

bool ZqSvgTransform::_setValue(double& field, double value)
{
    if (qFuzzyCompare(field, value))
        return false;
    // The matrix is rebuilt before the caller emits its own signal, so handlers of aChanged() and
    // the like already see the new transform.
    field = value;
    _updateFromABCDEF();
    return true;
}

void ZqSvgTransform::seta(double value)
{
    if (_setValue(_a, value))
        emit aChanged();
}

void ZqSvgTransform::setb(double value)
{
    if (_setValue(_b, value))
        emit bChanged();
}

void ZqSvgTransform::setc(double value)
{
    if (_setValue(_c, value))
        emit cChanged();
}

void ZqSvgTransform::setd(double value)
{
    if (_setValue(_d, value))
        emit dChanged();
}

void ZqSvgTransform::sete(double value)
{
    if (_setValue(_e, value))
        emit eChanged();
}

void ZqSvgTransform::setf(double value)
{
    if (_setValue(_f, value))
        emit fChanged();
}

void ZqSvgTransform::settransform(const QTransform& transform)
{
    if (_transform == transform)
        return;
    _transform = transform;
    _updateFromTransform();
    emit transformChanged();
}

void ZqSvgTransform::applyTo(QMatrix4x4* matrix) const
{
    // Multiplies on the right, so this transform acts on item points before those already in the
    // matrix.
    if (matrix)
        *matrix *= QMatrix4x4(_transform);
}

void ZqSvgTransform::_updateFromABCDEF()
{
    _transform = QTransform(_a, _b, _c, _d, _e, _f);
    emit transformChanged();
    update();
}

void ZqSvgTransform::_updateFromTransform()
{
    _a = _transform.m11();
    _b = _transform.m12();
    _c = _transform.m21();
    _d = _transform.m22();
    _e = _transform.dx();
    _f = _transform.dy();
    // All six are emitted, even for numbers that kept their value.
    emit aChanged();
    emit bChanged();
    emit cChanged();
    emit dChanged();
    emit eChanged();
    emit fChanged();
    update();
}
