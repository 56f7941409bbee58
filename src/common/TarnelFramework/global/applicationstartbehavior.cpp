/*
 * Maps the start choices 0 and 1 to translated labels; another integer, such as 2, gives
 * "Unknown".
 */
#include "applicationstartbehavior.h"

ZQ_QML_ENUM_DEFINITIONS(ApplicationStartBehavior)


QString ApplicationStartBehavior::enumToString(int value)
{
    switch (value) {
    case CONTINUE_LAST_SESSION:
        return tr("Continue last session");
    case START_EMPTY:
        return tr("Empty system");
    default:
        return tr("Unknown");
    }
}
