/*
 * Supplies the out-of-class part of RecorderEvent through a ZqQuick macro.
 */
#include "recorderevent.h"

ZQ_QML_ENUM_DEFINITIONS(RecorderEvent)
