// SystemDocumentHandler: importing a saved system into a new container group
// of the current system view.

#include "systemdocumenthandler.h"

#include <cassert>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/importsystemcommands.h>
#include <TarnelFramework/undoredo/undoredo.h>

// With undoable set, the import runs as a command on the undo stack, and its errors, success and
// root group are read back from that command. Otherwise ImportSystemCommand::doAction() does the
// work directly and no step reaches the stack. Either way the result is whether the import
// succeeded, and only a successful import can scroll the view to the new group.
bool SystemDocumentHandler::createInstanceWithContentOfSystemJson(const QJsonDocument& json, bool flag,
                                                                  const QString& name,
                                                                  SystemViewBaseGroupInstance* parent,
                                                                  const QPointF& position, bool importLibrary,
                                                                  bool undoable, bool ensureVisible,
                                                                  QList<JsonDocumentError>* errors)
{
    assert(_document != nullptr && "document");
    SystemView* view = _document->currentSystemView();
    assert(view != nullptr && "currentSystemView");

    bool imported = false;
    QString groupUuid;
    if (undoable) {
        auto* command = new ImportSystemCommand(view, json, flag, name, parent, position, importLibrary);
        UndoRedo& stack = UndoRedo::instance();
        // push() runs the import at once, so the errors, the success flag and the uuid can be read
        // only after this line.
        stack.push(command);
        if (errors != nullptr)
            errors->append(command->errors());
        // Cleared even if the caller passed no list, so a command that stays on the stack does not
        // keep them.
        command->clearErrors();
        imported = command->succeeded();
        if (imported) {
            groupUuid = command->rootInstanceUuid();
        } else {
            // Nothing was imported: the step leaves the stack again, and the change it counted with it.
            command->setObsolete(true);
            // Removal is allowed only if this command is the newest entry and nothing is undone:
            // with count 3, index must be 3 and entry 2 must be this command. Otherwise the
            // obsolete mark is all it gets.
            if ((stack.count() > 0) && (stack.index() == stack.count()) && (stack.command(stack.count() - 1) == command))
                stack.undoAndRemoveLastCommand();
        }
    } else {
        const SystemImportResult result = ImportSystemCommand::doAction(_document, view, json, flag, name, parent,
                                                                        position, importLibrary, errors);
        imported = result.succeeded;
        if (imported)
            groupUuid = result.rootInstanceUuid;
    }

    if (ensureVisible && imported && !groupUuid.isEmpty()) {
        if (SystemViewBaseInstance* group = view->getInstanceByUuid(groupUuid))
            SystemViewManager::instance().ensureInstanceIsVisible(group);
    }
    return imported;
}


SystemViewParentGroupFilter::Value SystemDocumentHandler::parentGroupFilterForSystemJson(const QJsonDocument& json)
{
    return ImportSystemCommand::parentGroupFilterForJson(json);
}
