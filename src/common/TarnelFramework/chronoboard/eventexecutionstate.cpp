/*
 * Expands the QML enum definitions macro for EventExecutionState, outside its class.
 */
#include "eventexecutionstate.h"

ZQ_QML_ENUM_DEFINITIONS(EventExecutionState)
