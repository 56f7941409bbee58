/*
 * Adds a fill to the stroked base shape by way of dirty flags. Setters store a value, raise the
 * matching flag and request a frame when updateIsUseful() allows it. _updatePolish() then rebuilds
 * the outline and the paths derived from it, and updatePaintNode() copies what changed into a
 * ZqSketchShapeNode. A flag is lowered only where its work is done, so changes made while no
 * update is useful are kept for later.
 */
#include "sketchfillableshapeprimitive.h"

#include <ZqSketchQuick/geometry/zqsketchshapenode.h>
#include <ZqSketchQuick/misc/sketchnumbers_p.h>

SketchFillableShapePrimitive::SketchFillableShapePrimitive(QQuickItem* parent)
    : SketchShapePrimitive(parent)
{
}

SketchFillableShapePrimitive::~SketchFillableShapePrimitive() = default;

void SketchFillableShapePrimitive::setfillTriangulationScaleFactor(double value)
{
    value = std::max(value, 0.1);
    if (qFuzzyCompare(m_fillTriangulationScaleFactor, value))
        return;
    m_fillTriangulationScaleFactor = value;
    updateFillGeometryNodes();
    emit fillTriangulationScaleFactorChanged();
}

void SketchFillableShapePrimitive::setfillColor(const QColor& value)
{
    if (m_fillColor == value)
        return;
    m_fillColor = value;
    updateFillMaterials();
    emit fillColorChanged();
}

void SketchFillableShapePrimitive::setfillOpacity(double value)
{
    // Clamping comes before the comparison, so 1.5 assigned to an opacity of 1 emits nothing.
    value = ZqSketchQuickInternal::clampUnit(value);
    if (qFuzzyCompare(m_fillOpacity, value))
        return;
    m_fillOpacity = value;
    updateFillOpacity();
    emit fillOpacityChanged();
}

void SketchFillableShapePrimitive::setfillRule(Qt::FillRule value)
{
    if (m_fillRule == value)
        return;
    m_fillRule = value;
    updateFillRule();
    emit fillRuleChanged();
}

bool SketchFillableShapePrimitive::isFilled() const
{
    return m_fillColor.isValid() && m_fillColor.alpha() > 0
           && !ZqSketchQuickInternal::isNegligible(m_fillOpacity);
}

void SketchFillableShapePrimitive::updateFillGeometryNodes()
{
    m_fillGeometryDirty = true;
    if (updateIsUseful())
        update();
}

void SketchFillableShapePrimitive::updateFillMaterials()
{
    m_fillMaterialDirty = true;
    if (updateIsUseful())
        update();
}

void SketchFillableShapePrimitive::updateFillOpacity()
{
    m_fillOpacityDirty = true;
    if (updateIsUseful())
        update();
}

void SketchFillableShapePrimitive::updateFillRule()
{
    m_fillRuleDirty = true;
    if (updateIsUseful()) {
        // The rule is applied to the path in _updatePolish(), so a repaint request alone would not
        // reach it.
        polish();
        update();
    }
}

bool SketchFillableShapePrimitive::_advancedContains(const QPointF& point) const
{
    if (m_fillPath.isEmpty())
        return false;
    // A fill that does not show takes no hits; such a shape can be hit on its border only.
    if (isFilled() && m_fillHitTestPath.contains(point))
        return true;
    return isStroked() && m_strokeHitTestPath.contains(point);
}

void SketchFillableShapePrimitive::_updatePolish()
{
    // The order matters: _postUpdateFillPath() raises flags that are tested further down, so one
    // pass carries a new outline through to the paths derived from it.
    if (m_fillPathDirty) {
        _updateFillPath();
        _postUpdateFillPath();
    }
    // Set ahead of the hit-test rebuild, which copies the path together with its rule.
    if (m_fillRuleDirty) {
        m_fillPath.setFillRule(m_fillRule);
        m_fillRuleDirty = false;
    }
    if (m_fillHitTestPathDirty)
        _rebuildFillHitTestPath();
    if (m_strokePathDirty)
        _rebuildStrokePath();
    if (m_strokeHitTestPathDirty)
        _rebuildStrokeHitTestPath();
}

void SketchFillableShapePrimitive::_postUpdateFillPath()
{
    m_fillPathDirty = false;
    m_fillHitTestPathDirty = true;
    // The outline was built anew by the subclass, so the rule has to be put on it again.
    m_fillRuleDirty = true;
    m_fillGeometryDirty = true;
    m_strokePathDirty = true;
    emit lengthChanged();
}

void SketchFillableShapePrimitive::_rebuildFillHitTestPath()
{
    // With no margin to add, or when only simple containment is wanted, the outline itself serves
    // and the expansion is spared.
    if (m_fillPath.isEmpty() || ZqSketchQuickInternal::isNegligible(hitTestAreaMargin())
        || !useAdvancedContains())
        m_fillHitTestPath = m_fillPath;
    else
        m_fillHitTestPath = _expandPath(m_fillPath, hitTestAreaMargin());
    m_fillHitTestPathDirty = false;
}

void SketchFillableShapePrimitive::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    // The outline is in item coordinates, so a mere move leaves it valid.
    if (newGeometry.size() != oldGeometry.size())
        updateFillPath();
    SketchShapePrimitive::geometryChange(newGeometry, oldGeometry);
}

QSGNode* SketchFillableShapePrimitive::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    if (m_fillPath.isEmpty()) {
        // Returning null without deleting the old node would leak it, since the item hands over
        // its ownership here.
        delete oldNode;
        return nullptr;
    }
    auto* node = static_cast<ZqSketchShapeNode*>(oldNode);
    if (!node) {
        node = new ZqSketchShapeNode;
        // A fresh node holds no mesh, colour or opacity, while the flags may have been lowered for
        // an earlier node that was deleted when the path became empty.
        m_fillGeometryDirty = m_fillMaterialDirty = m_fillOpacityDirty = true;
        m_strokeGeometryDirty = m_strokeMaterialDirty = m_strokeOpacityDirty = true;
    } else if (!m_fillGeometryDirty && !m_fillMaterialDirty && !m_fillOpacityDirty
               && !m_strokeGeometryDirty && !m_strokeMaterialDirty && !m_strokeOpacityDirty) {
        return node;
    }

    // A hidden part keeps its flags, so it is brought up to date when it shows again.
    const bool filled = isFilled();
    node->setFillVisible(filled);
    if (filled) {
        if (m_fillOpacityDirty) {
            node->setFillOpacity(m_fillOpacity);
            m_fillOpacityDirty = false;
        }
        if (m_fillMaterialDirty) {
            node->setFillColor(m_fillColor);
            m_fillMaterialDirty = false;
        }
        if (m_fillGeometryDirty) {
            node->setFillPath(m_fillPath, m_fillTriangulationScaleFactor);
            m_fillGeometryDirty = false;
        }
    }

    const bool stroked = isStroked();
    node->setStrokeVisible(stroked);
    if (stroked) {
        if (m_strokeOpacityDirty) {
            node->setStrokeOpacity(borderOpacity());
            m_strokeOpacityDirty = false;
        }
        if (m_strokeMaterialDirty) {
            node->setStrokeColor(borderColor());
            m_strokeMaterialDirty = false;
        }
        if (m_strokeGeometryDirty) {
            node->setStrokePath(m_strokePath, borderTriangulationScaleFactor());
            m_strokeGeometryDirty = false;
        }
    }
    return node;
}
