/*
 * Expands the QML enum definitions macro for the colour usages.
 */
#include "systemdocumentcolorusage.h"

ZQ_QML_ENUM_DEFINITIONS(SystemDocumentColorUsage)
