/*
 * Lists of colour numbers for pickers, each built once on the first call and returned as an
 * implicitly shared copy.
 */
#include "systemdocumentcolor.h"

ZQ_QML_ENUM_DEFINITIONS(SystemDocumentColor)


QList<int> SystemDocumentColor::defaultColorPalette()
{
    static const QList<int> palette = {GREY, YELLOW, CYAN, ORANGE, PINK, GREEN, BLUE, RED};
    return palette;
}


QList<int> SystemDocumentColor::allColors()
{
    static const QList<int> colors = {NONE, GREY, DARK_GREY, YELLOW, CYAN, ORANGE, PINK, GREEN, BLUE, RED};
    return colors;
}
