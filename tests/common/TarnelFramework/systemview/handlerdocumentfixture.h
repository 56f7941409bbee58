#ifndef HANDLERDOCUMENTFIXTURE_H
#define HANDLERDOCUMENTFIXTURE_H

// The handler's document as the QML tests of the canvas start from it: cleared
// together with the views' contexts and the undo stack, or replaced by a new
// empty document.

#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/undoredo/undoredo.h>

namespace HandlerDocumentFixture {

/// No undo step, no view context and no document left.
inline void clear()
{
    UndoRedo::instance().clear();
    SystemViewManager::instance().clearAll();
    SystemDocumentHandler::instance().clearCurrentDocument();
}

/// A new empty document of the handler; its current view.
inline SystemView* newEmptyDocument()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.setdocument(handler.createEmptySystemDocument());
    return handler.document()->currentSystemView();
}

} // namespace HandlerDocumentFixture

#endif // HANDLERDOCUMENTFIXTURE_H
