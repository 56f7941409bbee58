#ifndef SYSTEMFILETEXT_H
#define SYSTEMFILETEXT_H

#include <QByteArray>

#include <TarnelFramework/tarnelframework_export.h>

class SystemDocumentHandler;

namespace SystemFileText
{

/**
 * @brief The text SystemDocumentHandler::saveToFile() writes for the handler's current document
 * (which must exist): byte for byte toJsonDocument().toJson(QJsonDocument::Indented), written as
 * it is made instead of through one JSON tree of the whole document. @p depth, when given,
 * receives the levels of objects and arrays of the text (the root object is level 1).
 */
TARNELFRAMEWORK_EXPORT QByteArray write(const SystemDocumentHandler& handler, int* depth = nullptr);

} // namespace SystemFileText

#endif // SYSTEMFILETEXT_H
