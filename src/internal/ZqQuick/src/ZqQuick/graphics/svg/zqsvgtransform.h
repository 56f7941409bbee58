/*
 * Declares a transform for the transform list of a Qt Quick item, editable number by number or as
 * a whole matrix. Points map as x' = a*x + c*y + e and y' = b*x + d*y + f. Bindings may use either
 * form, because a write to one also emits the change signals of the other.
 */
#ifndef ZQSVGTRANSFORM_H
#define ZQSVGTRANSFORM_H

#include <QQuickItem>
#include <QTransform>

#include <ZqQuick/zqquick_export.h>

/**
 * @brief QML transform applying a 2D affine matrix, given as the six SVG matrix
 * values a to f or as a QTransform; both always describe the same matrix.
 */
class ZQQUICK_EXPORT ZqSvgTransform : public QQuickTransform
{
    Q_OBJECT
    Q_PROPERTY(double a READ a WRITE seta NOTIFY aChanged)
    Q_PROPERTY(double b READ b WRITE setb NOTIFY bChanged)
    Q_PROPERTY(double c READ c WRITE setc NOTIFY cChanged)
    Q_PROPERTY(double d READ d WRITE setd NOTIFY dChanged)
    Q_PROPERTY(double e READ e WRITE sete NOTIFY eChanged)
    Q_PROPERTY(double f READ f WRITE setf NOTIFY fChanged)
    Q_PROPERTY(QTransform transform READ transform WRITE settransform NOTIFY transformChanged)

public:
    explicit ZqSvgTransform(QObject* parent = nullptr);
    ~ZqSvgTransform() override = default;

    double a() const { return _a; }
    double b() const { return _b; }
    double c() const { return _c; }
    double d() const { return _d; }
    double e() const { return _e; }
    double f() const { return _f; }
    QTransform transform() const { return _transform; }

    // Each setter rebuilds the matrix at once, so setting six numbers one by one passes through
    // intermediate matrices; settransform() changes them in one step.
    void seta(double value);
    void setb(double value);
    void setc(double value);
    void setd(double value);
    void sete(double value);
    void setf(double value);
    void settransform(const QTransform& transform);

    void applyTo(QMatrix4x4* matrix) const override;

signals:
    void aChanged();
    void bChanged();
    void cChanged();
    void dChanged();
    void eChanged();
    void fChanged();
    void transformChanged();

protected:
    void _updateFromABCDEF();
    void _updateFromTransform();

private:
    // Stores the value and rebuilds the matrix; false means unchanged, and the caller then emits
    // nothing.
    bool _setValue(double& field, double value);

    QTransform _transform;
    // The defaults form the identity matrix, matching a default QTransform.
    double _a = 1;
    double _b = 0;
    double _c = 0;
    double _d = 1;
    double _e = 0;
    double _f = 0;
};

#endif // ZQSVGTRANSFORM_H
