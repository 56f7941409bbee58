#include "timestep.h"

ZQ_QML_ENUM_DEFINITIONS(TimeStep)
