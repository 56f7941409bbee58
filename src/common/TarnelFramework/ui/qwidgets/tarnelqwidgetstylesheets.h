#ifndef TARNELQWIDGETSTYLESHEETS_H
#define TARNELQWIDGETSTYLESHEETS_H

#include <QString>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Style sheets of the two push-button looks of the framework's widget
 * windows: the flat button and the primary (accent-coloured) button.
 *
 * The integers are, in order, the font size, the minimum width, the minimum
 * height and the left and right padding, in pixels.
 */
class TARNELFRAMEWORK_EXPORT TarnelQWidgetStyleSheets
{
public:
    TarnelQWidgetStyleSheets() = delete;

    /// Flat button for light backgrounds only: @p darkTheme must be false.
    static QString flatButtonStyleSheet(bool darkTheme, int fontSize, int minimumWidth, int minimumHeight, int padding);
    /// Primary button; the same on light and dark backgrounds (@p darkTheme is not used).
    static QString primaryButtonStyleSheet(bool darkTheme, int fontSize, int minimumWidth, int minimumHeight, int padding);
};

#endif // TARNELQWIDGETSTYLESHEETS_H
