#ifndef TOOLBOXRICHTEXTSKETCHQML_H
#define TOOLBOXRICHTEXTSKETCHQML_H

#include <ZqCommon/zqcommon_export.h>

/**
 * @brief Registers the design components of the rich-text tool box under
 * "ToolboxRichtext.Sketch" 1.0: its theme and font-loader singletons, toggles,
 * toggle backgrounds and panels, from qrc:/qml/ToolboxRichtext/Sketch/.
 */
class ZQCOMMON_EXPORT ToolboxRichtextSketchQml
{
public:
    static void registerTypes();
};

#endif // TOOLBOXRICHTEXTSKETCHQML_H
