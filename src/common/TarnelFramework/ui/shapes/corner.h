#ifndef CORNER_H
#define CORNER_H

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/ui/shapes/abstractroundedcorner.h>

/**
 * @brief The band along the two sides that meet at the item's corner named by `corner`,
 * rounded there by `radius`.
 */
class TARNELFRAMEWORK_EXPORT Corner : public AbstractRoundedCorner
{
    Q_OBJECT
    Q_PROPERTY(Qt::Corner corner READ corner WRITE setcorner NOTIFY cornerChanged)

public:
    explicit Corner(QQuickItem* parent = nullptr);
    ~Corner() override;

    Qt::Corner corner() const { return _corner; }
    void setcorner(Qt::Corner corner);

Q_SIGNALS:
    void cornerChanged();

protected:
    void _appendSharpBands(double w, double h, double t) override;
    void _appendRoundedPieces(double w, double h, double t, double r) override;

    Qt::Corner _corner = Qt::TopLeftCorner;
};

#endif // CORNER_H
