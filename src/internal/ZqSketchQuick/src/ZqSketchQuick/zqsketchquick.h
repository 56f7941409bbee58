#ifndef ZQSKETCHQUICK_H
#define ZQSKETCHQUICK_H

#include <ZqSketchQuick/zqsketchquick_export.h>

/**
 * @brief Makes the sketch kit known to QML: its native primitives, styles,
 * controls and tooltip pair, and its QML files.
 *
 * Static only; registrations are process-wide and go to "ZqSketchQuick",
 * "ZqSketchQuick.Controls" and "ZqSketchQuick.Controls.impl", version 1.0.
 * Call once, on the GUI thread, after the Quick component library.
 */
class ZQSKETCHQUICK_EXPORT ZqSketchQuick
{
public:
    /**
     * @brief Registers the native types (when @p registerCppTypes), then
     * every QML file of the kit by its URL.
     *
     * Nothing is read at registration: a file is loaded the first time its
     * type is used, and a missing file fails only then.
     */
    static void registerTypes(bool registerCppTypes);
};

#endif // ZQSKETCHQUICK_H
