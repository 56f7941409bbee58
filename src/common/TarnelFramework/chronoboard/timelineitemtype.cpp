/*
 * Expands the macro that defines the members declared in TimelineItemType.
 */
#include "timelineitemtype.h"

ZQ_QML_ENUM_DEFINITIONS(TimelineItemType)
