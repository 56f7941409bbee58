#ifndef BRACKET_H
#define BRACKET_H

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/ui/shapes/abstractroundedcorner.h>

/**
 * @brief A square bracket along three sides of the item: the side named by `edge` (the
 * back, whose two corners `radius` rounds) and the two sides next to it; the opposite
 * side stays open. Any `edge` that is not a single edge draws the bottom bracket.
 */
class TARNELFRAMEWORK_EXPORT Bracket : public AbstractRoundedCorner
{
    Q_OBJECT
    Q_PROPERTY(Qt::Edge edge READ edge WRITE setedge NOTIFY edgeChanged)

public:
    explicit Bracket(QQuickItem* parent = nullptr);
    ~Bracket() override;

    Qt::Edge edge() const { return _edge; }
    void setedge(Qt::Edge edge);

Q_SIGNALS:
    void edgeChanged();

protected:
    void _appendSharpBands(double w, double h, double t) override;
    void _appendRoundedPieces(double w, double h, double t, double r) override;

    Qt::Edge _edge = Qt::LeftEdge;
};

#endif // BRACKET_H
