#ifndef SKETCHQUICKCOMBOBOXPOPUP_H
#define SKETCHQUICKCOMBOBOXPOPUP_H

#include <QtQuickTemplates2/private/qquickpopup_p.h>

#include <ZqSketchQuick/zqsketchquick_export.h>

/**
 * @brief The template popup in which the kit's combo boxes open their list.
 *
 * Placed by its own positioner (SketchQuickComboBoxPopupPositioner), which
 * fits it into the window overlay as the template does (flip, push, shrink)
 * but flips in the parent item's own, possibly scaled, coordinates and reads
 * the popup's scale at every placement: on a zoomed canvas the list opens
 * where the combo box is drawn.
 */
class ZQSKETCHQUICK_EXPORT SketchQuickComboBoxPopup : public QQuickPopup
{
    Q_OBJECT

public:
    explicit SketchQuickComboBoxPopup(QObject* parent = nullptr);
};

#endif // SKETCHQUICKCOMBOBOXPOPUP_H
