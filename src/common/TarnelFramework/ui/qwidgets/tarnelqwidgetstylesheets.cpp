/*
 * Produces Qt style sheet text for two push-button looks from templates with numbered
 * placeholders. Both public methods hand their template and the four pixel values to
 * styleSheetsFill(), which returns a new string; nothing but the constant templates is kept
 * between calls, and the caller applies the text to a button.
 */
#include "tarnelqwidgetstylesheets.h"

#include <QtGlobal>

namespace {

// Fills %1 to %4 with font size, minimum width, minimum height and padding, in that order, so a
// template has to use these numbers. With 14, 60, 20 and 8 the flat template gets a 14px font and
// 8px of padding on both sides. Minimum sizes in a Qt style sheet measure the content without
// padding, so that button is at least 60 + 2 * 8 = 76 pixels wide. The values go in as given,
// without a range check.
QString styleSheetsFill(const char* styleTemplate, int fontSize, int minimumWidth, int minimumHeight, int padding)
{
    // The multi-argument arg() replaces every occurrence of each placeholder
    // (the padding is used twice).
    return QString::fromLatin1(styleTemplate)
        .arg(QString::number(fontSize), QString::number(minimumWidth), QString::number(minimumHeight),
             QString::number(padding));
}

} // namespace

QString TarnelQWidgetStyleSheets::flatButtonStyleSheet(bool darkTheme, int fontSize, int minimumWidth, int minimumHeight,
                                                       int padding)
{
    // Active unless QT_NO_DEBUG is defined; with the assertion compiled out, a dark request gets
    // this same look, and Q_UNUSED keeps the parameter from raising a warning there.
    Q_ASSERT_X(!darkTheme, Q_FUNC_INFO, "the flat button has no look for dark backgrounds");
    Q_UNUSED(darkTheme)
    static const char* const flatTemplate = "\n"
                                            "QPushButton {\n"
                                            "    background-color: none;\n"
                                            "    font-family: \"Asap\";\n"
                                            "    font-weight: normal;\n"
                                            "    font-size: %1px;\n"
                                            "    min-width: %2px;\n"
                                            "    min-height: %3px;\n"
                                            "    padding-left: %4px;\n"
                                            "    padding-right: %4px;\n"
                                            "    color: #4E5156;\n"
                                            "}\n"
                                            "\n"
                                            "QPushButton:pressed {\n"
                                            "    background-color: #809F9F9F;\n"
                                            "    border-color: none;\n"
                                            "    border-width: 0px;\n"
                                            "    border-style: solid;\n"
                                            "    border-radius: 3px;\n"
                                            "    color: #1C1D26;\n"
                                            "}\n"
                                            "\n"
                                            "QPushButton:hover:!pressed {\n"
                                            "    color: #212431;\n"
                                            "}\n";
    // The template limits its hover rule to :!pressed, because a plain :hover rule, standing after
    // the :pressed one, would override the pressed text colour while the pointer is on the button.
    return styleSheetsFill(flatTemplate, fontSize, minimumWidth, minimumHeight, padding);
}

QString TarnelQWidgetStyleSheets::primaryButtonStyleSheet(bool darkTheme, int fontSize, int minimumWidth,
                                                          int minimumHeight, int padding)
{
    Q_UNUSED(darkTheme)
    static const char* const primaryTemplate = "\n"
                                               "QPushButton {\n"
                                               "    background-color: #F39200;\n"
                                               "    border-color: none;\n"
                                               "    border-width: 0px;\n"
                                               "    border-style: solid;\n"
                                               "    border-radius: 3px;\n"
                                               "    font-family: \"Asap\";\n"
                                               "    font-weight: bold;\n"
                                               "    font-size: %1px;\n"
                                               "    min-width: %2px;\n"
                                               "    min-height: %3px;\n"
                                               "    padding-left: %4px;\n"
                                               "    padding-right: %4px;\n"
                                               "    color: \"#FFFFFF\";\n"
                                               "}\n"
                                               "\n"
                                               "QPushButton:pressed {\n"
                                               "    background-color: #B46B00;\n"
                                               "}\n"
                                               "\n"
                                               "QPushButton:hover:!pressed {\n"
                                               "    background-color: #DA8200;\n"
                                               "}\n"
                                               "\n"
                                               "QPushButton:disabled {\n"
                                               "    background-color: #875713;\n"
                                               "    color: #8D8E92;\n"
                                               "}\n";
    // The pressed and hover rules of this template name just a background; corners, font and
    // padding still come from the plain QPushButton rule, which applies in those states too. With
    // a width of 60 and a padding of 20 the button is at least 60 + 2 * 20 = 100 pixels wide.
    return styleSheetsFill(primaryTemplate, fontSize, minimumWidth, minimumHeight, padding);
}
