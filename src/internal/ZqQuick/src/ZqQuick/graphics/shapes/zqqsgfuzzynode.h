#ifndef ZQQSGFUZZYNODE_H
#define ZQQSGFUZZYNODE_H

#include <ZqQuick/graphics/shapes/zqqsgantialiasednode.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief ZqQSGAntialiasedNode plus a "fuzzy" contour (a soft halo outside the
 * shape or a soft inner shadow) with vertex colours, drawn first (below the fill)
 * or last (above the border).
 */
class ZQQUICK_EXPORT ZqQSGFuzzyNode : public ZqQSGAntialiasedNode
{
public:
    ZqQSGFuzzyNode();
    ~ZqQSGFuzzyNode() override;

    QSGGeometryNode& fuzzyContourNode() { return _fuzzyContourNode; }
    bool fuzzyContourIsBelowFill() const { return _fuzzyContourIsBelowFill; }
    /// Makes the fuzzy contour the first child (@p below) or the last one.
    void setFuzzyContourIsBelowFill(bool below);
    /**
     * @brief Keeps as children only the parts that have vertices, in drawing order (the
     * fuzzy contour first or last, the opaque node before the fill): the renderer then tracks, sorts and batches no empty
     * geometry. The parts stay members whether shown or not.
     */
    void showOnlyDrawnParts();

private:
    QSGGeometry _fuzzyContourGeometry;
    QSGVertexColorMaterial _fuzzyContourMaterial;
    QSGGeometryNode _fuzzyContourNode;
    bool _fuzzyContourIsBelowFill = true;
};

#endif // ZQQSGFUZZYNODE_H
