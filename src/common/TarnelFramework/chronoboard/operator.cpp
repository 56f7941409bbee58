#include "operator.h"

ZQ_QML_ENUM_DEFINITIONS(Operator)
