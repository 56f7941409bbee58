#ifndef SKETCHTEXTBEHAVIOUR_H
#define SKETCHTEXTBEHAVIOUR_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>
#include <ZqSketchQuick/zqsketchquick_export.h>

/// How a sketch text layer reacts to its text.
class ZQSKETCHQUICK_EXPORT SketchTextBehaviour : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value {
        AutoWidth = 0, ///< grows in width with its text
        AutoHeight = 1, ///< fixed width, grows in height
        FixedSize = 2 ///< fixed size, the text is cut
    };
    Q_ENUM(Value)
    ZQ_QML_ENUM_MEMBERS(SketchTextBehaviour)
};

#endif // SKETCHTEXTBEHAVIOUR_H
