#ifndef ZQQUICKDEBUGVISUALIZATIONMODE_H
#define ZQQUICKDEBUGVISUALIZATIONMODE_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

/**
 * @brief Scene-graph visualisation modes of ZqQuickDebug.
 *
 * Normal renders as usual; the others select Qt's renderer visualisations
 * "batches", "clip", "changes" and "overdraw".
 */
class ZQQUICK_EXPORT ZqQuickDebugVisualizationMode : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value
    {
        Normal = 0,
        Batches = 1,
        Clipping = 2,
        Changes = 3,
        Overdraw = 4,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(ZqQuickDebugVisualizationMode)
};

#endif // ZQQUICKDEBUGVISUALIZATIONMODE_H
