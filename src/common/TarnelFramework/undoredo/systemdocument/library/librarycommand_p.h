#ifndef LIBRARYCOMMAND_P_H
#define LIBRARYCOMMAND_P_H

#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

namespace LibraryCommandHelpers {

/// The library of the handler's current document, or null when there is none.
inline Library* currentLibrary()
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    return (document != nullptr) ? &document->libraryAsReference() : nullptr;
}

} // namespace LibraryCommandHelpers

#endif // LIBRARYCOMMAND_P_H
