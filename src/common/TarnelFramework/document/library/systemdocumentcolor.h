#ifndef SYSTEMDOCUMENTCOLOR_H
#define SYSTEMDOCUMENTCOLOR_H

#include <QList>

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Colour chosen by the user for a package, a class or an instance.
 *
 * Documents store the number, so the numbers never change. The theme palette
 * turns a colour and a usage into what is drawn; NONE is drawn transparent.
 */
class TARNELFRAMEWORK_EXPORT SystemDocumentColor : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    // Int-sized: QML hands any number to the palette's rawColor(); one that
    // names no colour must be a value of the type (it is drawn as nothing).
    enum Value : int {
        NONE = -1,
        GREY = 0,
        YELLOW = 1,
        CYAN = 2,
        ORANGE = 3,
        PINK = 4,
        GREEN = 5,
        BLUE = 6,
        RED = 7,
        DARK_GREY = 8,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(SystemDocumentColor)

public:
    /// The colours a user picks for library elements: GREY to RED, without NONE and DARK_GREY.
    Q_INVOKABLE static QList<int> defaultColorPalette();

    /// Every colour in picker order: NONE, GREY, DARK_GREY, then YELLOW to RED.
    Q_INVOKABLE static QList<int> allColors();
};

#endif // SYSTEMDOCUMENTCOLOR_H
