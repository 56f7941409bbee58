#ifndef ZQBORDER_H
#define ZQBORDER_H

#include <QColor>
#include <QObject>

#include <ZqQuick/zqquick_export.h>

/**
 * @brief The grouped `border` (width and colour) of the shapes that draw a solid border.
 *
 * The owning shape creates it on the first read of its `border` property, with itself
 * as parent, and connects `widthChanged` to its vertex recomputation and the two update
 * signals to its material and geometry updates. A colour change emits
 * `updateMaterials` while the border stays visible (or invisible), and
 * `updateMaterialsAndGeometryNodes` when it appears or disappears (alpha 0), then
 * `colorChanged`.
 */
class ZQQUICK_EXPORT ZqBorder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double width READ width WRITE setwidth NOTIFY widthChanged)
    Q_PROPERTY(QColor color READ color WRITE setcolor NOTIFY colorChanged)

public:
    explicit ZqBorder(QObject* parent = nullptr);
    ~ZqBorder() override;

    double width() const { return _width; }
    /// Stores max(@p value, 0).
    void setwidth(double value);
    const QColor& color() const { return _color; }
    void setcolor(const QColor& color);

    /// Something is drawn: a width other than 0 and a colour that is not fully transparent.
    bool isValid() const;

Q_SIGNALS:
    void widthChanged();
    void colorChanged();
    void updateMaterials();
    void updateMaterialsAndGeometryNodes();

private:
    double _width = 1.0;
    QColor _color = QColor(Qt::black);
};

#endif // ZQBORDER_H
