/*
 * Maps sample counts to translated labels, so 4 gives "4x" and an undefined value such as 3 gives
 * "Unknown".
 */
#include "antialiasingsetting.h"

ZQ_QML_ENUM_DEFINITIONS(AntialiasingSetting)


QString AntialiasingSetting::enumToString(int value)
{
    switch (value) {
    case NONE:
        return tr("None");
    case MSAA_2X:
        return tr("2x");
    case MSAA_4X:
        return tr("4x");
    case MSAA_8X:
        return tr("8X");
    default:
        return tr("Unknown");
    }
}
