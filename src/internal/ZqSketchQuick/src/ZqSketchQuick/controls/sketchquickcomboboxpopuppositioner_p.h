#ifndef SKETCHQUICKCOMBOBOXPOPUPPOSITIONER_P_H
#define SKETCHQUICKCOMBOBOXPOPUPPOSITIONER_P_H

#include <QtQuickTemplates2/private/qquickpopup_p_p.h>
#include <QtQuickTemplates2/private/qquickpopuppositioner_p_p.h>

#include <ZqSketchQuick/zqsketchquick_export.h>

/**
 * @brief Places a SketchQuickComboBoxPopup inside its window overlay.
 *
 * The template's stages (flip, push inside the margins, shrink, grow back
 * to the implicit size) with the overlay's size as bounds, flips computed
 * in the parent item's coordinates (so a scaled parent flips by its scaled
 * size) and the popup's scale read at each placement. Popups centred by
 * anchors, or whose parent has no window, are left to the template.
 */
class ZQSKETCHQUICK_EXPORT SketchQuickComboBoxPopupPositioner : public QQuickPopupPositioner
{
public:
    explicit SketchQuickComboBoxPopupPositioner(QQuickPopup* popup);

    void reposition() override;
};

/// The popup's private part: hands out the positioner above.
class SketchQuickComboBoxPopupPrivate : public QQuickPopupPrivate
{
public:
    QQuickPopupPositioner* getPositioner() override;
};

#endif // SKETCHQUICKCOMBOBOXPOPUPPOSITIONER_P_H
