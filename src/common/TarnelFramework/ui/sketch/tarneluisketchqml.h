#ifndef TARNELUISKETCHQML_H
#define TARNELUISKETCHQML_H

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Makes the application's design kit "Tarnel.UI.Sketch" 1.0 known to QML:
 * the theme and font-loader singletons, then every generated control, symbol and
 * popup of the kit, each from its file under "qrc:/qml/Tarnel/UI/Sketch/".
 *
 * Static only; registrations are process-wide. Call once, on the GUI thread, after
 * the sketch kit's own registration. Nothing is read at registration: a file is
 * loaded the first time its type is used.
 */
class TARNELFRAMEWORK_EXPORT TarnelUISketchQml
{
public:
    static void registerTypes();
};

#endif // TARNELUISKETCHQML_H
