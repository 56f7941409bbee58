#include "serviceinfotype.h"

ZQ_QML_ENUM_DEFINITIONS(ServiceInfoType)
