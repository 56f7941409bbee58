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

private:
    QSGGeometryNode _fuzzyContourNode;
    bool _fuzzyContourIsBelowFill = true;
};

#endif // ZQQSGFUZZYNODE_H
