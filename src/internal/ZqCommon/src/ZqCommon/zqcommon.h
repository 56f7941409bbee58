#ifndef ZQCOMMON_H
#define ZQCOMMON_H

#include <ZqCommon/zqcommon_export.h>

/**
 * @brief Makes the rich-text library known to QML: the tool box's design
 * components ("ToolboxRichtext.Sketch"), then "ZqCommon" (icon font, shared
 * toolbar, document handler), "ZqCommon.Controls" (rich-text area, toolbar,
 * shadowed rectangle) and "ZqCommon.Sketch.impl" (tool box and colour choosers).
 *
 * Static only. Call once on the GUI thread at start-up, after the sketch kit's
 * registration and before any QML that uses these modules is loaded.
 */
class ZQCOMMON_EXPORT ZqCommon
{
public:
    static void registerTypes();
};

#endif // ZQCOMMON_H
