/*
 * Maps theme values 0 and 1 to translated labels, and other integers to "Unknown".
 */
#include "applicationtheme.h"

ZQ_QML_ENUM_DEFINITIONS(ApplicationTheme)


QString ApplicationTheme::enumToString(int value)
{
    switch (value) {
    case DARK:
        return tr("Dark");
    case LIGHT:
        return tr("Light");
    default:
        return tr("Unknown");
    }
}
