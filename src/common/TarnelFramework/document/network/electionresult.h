#ifndef ELECTIONRESULT_H
#define ELECTIONRESULT_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Outcome of the election between the editors connected to one bus.
 *
 * NONE until an election concluded since start; NO_ANSWER when nobody answered
 * within the election delay (the editor then acts as leader); WON when this
 * editor leads; LOST when another one does.
 */
class TARNELFRAMEWORK_EXPORT ElectionResult : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value {
        NONE = 0,
        NO_ANSWER = 1,
        WON = 2,
        LOST = 3,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(ElectionResult)
};

#endif // ELECTIONRESULT_H
