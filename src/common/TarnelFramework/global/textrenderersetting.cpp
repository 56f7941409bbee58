/*
 * Maps each text renderer value to a translated label; an integer outside the enum gets the
 * fallback text.
 */
#include "textrenderersetting.h"

ZQ_QML_ENUM_DEFINITIONS(TextRendererSetting)


QString TextRendererSetting::enumToString(int value)
{
    switch (value) {
    case QT:
        return tr("Qt (default)");
    case NATIVE:
        return tr("Native (OS-specific)");
    case CURVE:
        return tr("Curve (hardware-accelerated)");
    default:
        return tr("unknown");
    }
}
