/*
 * Builds an error from a message its caller has already completed.
 */
#include "jsondocumenterror.h"

JsonDocumentError::JsonDocumentError(const QString& message)
    : message(message)
{
}
