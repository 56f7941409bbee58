/*
 * Creates, deletes, duplicates, selects and renames the main system views of the current document
 * as undoable steps. Two helpers carry most of the work: one releases a view, the other rebuilds
 * it from JSON. Deleting and duplicating are mirror images that use this pair in opposite order,
 * and creating a view is undone by the same release. Selecting goes through the view manager and
 * renaming only sets the name, so neither adds or removes a view.
 */
#include "systemview_commands.h"

#include <QDebug>

#include <cassert>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/handler/systemdocumenthelpers.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/systemviewundocommand.h>

namespace {

/// The current document, or null after the warning "No current document".
SystemDocument* s_systemview_commands_document()
{
    // Fetched anew on each call, so a step works on the document that is current when it runs, and
    // no command keeps a pointer to it.
    SystemDocument* document = SystemDocumentHandler::instance().document();
    if (document == nullptr)
        qWarning() << "No current document";
    return document;
}

void s_systemview_commands_disconnectIfConnected()
{
    NetworkConfiguration& network = NetworkConfiguration::instance();
    if (network.isConnected())
        network.disconnectFromOrvalink(false);
}

/**
 * Removes the main view @p systemView from @p document and deletes it. Its open
 * palettes are closed first; when it was the current view, the editor leaves the
 * network and the first remaining main view becomes current.
 */
void s_systemview_commands_releaseSystemView(SystemDocument* document, SystemView* systemView)
{
    assert(document != nullptr && "document");
    assert(systemView != nullptr && "systemView");
    SystemViewManager& manager = SystemViewManager::instance();
    // The context is looked up through the view, so its palettes have to be cleared while the view
    // still exists.
    FullSystemViewInteractionContext* context = manager._getOrCreateContextForSystemView(systemView);
    context->palettesAsReference().clear();

    // The answer is needed on both sides of the deletion, first to disconnect and later to choose
    // a successor, and it can only be found out while the view is still there.
    const bool wasCurrent = document->currentSystemView() == systemView;
    if (wasCurrent)
        s_systemview_commands_disconnectIfConnected();
    document->deleteMainSystemView(systemView);
    if (wasCurrent) {
        // With views A and B and A current, deleting A selects B, while deleting B leaves both the
        // selection and the network alone. When no view remains, nothing is selected here.
        if (SystemView* first = document->getFirstMainSystemView())
            manager.doSelectSystemView(first);
    }
}

/// Finds the view of @p uuid (warnings when it can not) and releases it.
void s_systemview_commands_releaseSystemView(const QString& uuid)
{
    SystemDocument* document = s_systemview_commands_document();
    if (document == nullptr)
        return;
    if (SystemView* systemView = SystemViewUndoCommand::findSystemView(uuid))
        s_systemview_commands_releaseSystemView(document, systemView);
}

/// Builds a main view from @p json under @p uuid and inserts it at @p index; it does not become current.
void s_systemview_commands_restoreSystemView(const QJsonObject& json, const QString& uuid, qint64 index)
{
    SystemDocument* document = s_systemview_commands_document();
    if (document == nullptr)
        return;
    // The UUID is passed beside the JSON, so the caller decides the identity: undoing a deletion
    // gives back the old UUID, while a duplicate gets a new one for the same content.
    SystemView* systemView = SystemDocumentHelpers::parseSystemView(document, json, uuid, nullptr, QString());
    if (systemView == nullptr) {
        qWarning() << "Failed to create systemview";
        return;
    }
    document->addMainSystemView(systemView, index);
}

} // namespace


// CreateSystemViewCommand -------------------------------------------------------

CreateSystemViewCommand::CreateSystemViewCommand(QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
{
}

CreateSystemViewCommand::~CreateSystemViewCommand() = default;

void CreateSystemViewCommand::_redo()
{
    SystemDocument* document = s_systemview_commands_document();
    if (document == nullptr)
        return;
    // Must be asked before the new view is added, because from then on the document has at least
    // one.
    const bool hadNoView = !document->hasMainSystemViews();
    // The UUID is empty on the first redo. Later redos hand back the one stored below, so that
    // commands further up the stack which hold this UUID find the view again.
    SystemView* systemView = document->createMainSystemView(_uuid, QString());
    document->addMainSystemView(systemView, -1);
    if (hadNoView)
        document->setcurrentSystemView(systemView);
    _uuid = systemView->uuid();
}

void CreateSystemViewCommand::_undo()
{
    // Still empty when no redo got as far as making a view, for example because there was no
    // current document.
    if (_uuid.isEmpty()) {
        qWarning() << "Can not delete systemview - UUID is empty";
        return;
    }
    s_systemview_commands_releaseSystemView(_uuid);
}


// DeleteSystemViewCommand -------------------------------------------------------

DeleteSystemViewCommand::DeleteSystemViewCommand(SystemView* systemView, qint64 index, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
{
    assert(systemView != nullptr && "systemView");
    _uuid = systemView->uuid();
    // The snapshot is taken at construction and _redo() does not refresh it, so undo brings back
    // the content the view has at this moment.
    _json = systemView->exportToJsonObject();
    _index = index;
}

DeleteSystemViewCommand::~DeleteSystemViewCommand() = default;

void DeleteSystemViewCommand::_redo()
{
    s_systemview_commands_releaseSystemView(_uuid);
}

void DeleteSystemViewCommand::_undo()
{
    s_systemview_commands_restoreSystemView(_json, _uuid, _index);
}


// DuplicateSystemViewCommand ----------------------------------------------------

DuplicateSystemViewCommand::DuplicateSystemViewCommand(SystemView* systemView, qint64 index, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
{
    assert(systemView != nullptr && "systemView");
    SystemDocument* document = SystemDocumentHandler::instance().document();
    assert(document != nullptr && "document");
    _json = systemView->exportToJsonObject();
    // UUID and name are fixed here and not in _redo(), so each redo inserts the same copy and
    // uuid() is known before the command has run.
    _uuid = document->generateSystemViewUUID(QString());
    // insert() replaces the source's name that came with the exported JSON.
    _json.insert(SystemView::JSON_KEY_NAME,
                 document->generateValidMainSystemViewNameFromPreviousName(QString(), systemView->name()));
    _index = index;
}

DuplicateSystemViewCommand::~DuplicateSystemViewCommand() = default;

void DuplicateSystemViewCommand::_redo()
{
    s_systemview_commands_restoreSystemView(_json, _uuid, _index);
}

void DuplicateSystemViewCommand::_undo()
{
    s_systemview_commands_releaseSystemView(_uuid);
}


// SelectSystemViewCommand -------------------------------------------------------

SelectSystemViewCommand::SelectSystemViewCommand(SystemView* systemView, QUndoCommand* parent)
    : UndoCommand(parent)
{
    assert(systemView != nullptr && "systemView");
    _newUuid = systemView->uuid();
    SystemDocument* document = SystemDocumentHandler::instance().document();
    SystemView* current = (document != nullptr) ? document->currentSystemView() : nullptr;
    // Without a document or a current view the previous UUID stays empty, and undo then goes back
    // to having no current view.
    if (current != nullptr)
        _previousUuid = current->uuid();
    setObsolete(current == systemView);
}

SelectSystemViewCommand::~SelectSystemViewCommand() = default;

void SelectSystemViewCommand::redo()
{
    _selectSystemView(_newUuid);
}

void SelectSystemViewCommand::undo()
{
    _selectSystemView(_previousUuid);
}

// A QUndoStack calls this on the older command after the newer one has run, so only the stored
// target is updated and no view is selected here.
bool SelectSystemViewCommand::mergeWith(const QUndoCommand* other)
{
    assert(other != nullptr && "other");
    if (other->id() != ID)
        return false;
    const auto* selection = dynamic_cast<const SelectSystemViewCommand*>(other);
    if (selection == nullptr)
        return false;
    // The starting view is kept and only the target is taken over: A to B followed by B to C
    // becomes A to C. If C to A comes next, target and start are equal and the command turns
    // obsolete.
    _newUuid = selection->_newUuid;
    setObsolete(_newUuid == _previousUuid);
    return true;
}

void SelectSystemViewCommand::_selectSystemView(const QString& uuid)
{
    if (s_systemview_commands_document() == nullptr)
        return;
    s_systemview_commands_disconnectIfConnected();
    // Handled before the lookup, because an empty UUID stands for no view and not for a view that
    // is missing.
    if (uuid.isEmpty()) {
        SystemViewManager::instance().doSelectSystemView(nullptr);
        return;
    }
    if (SystemView* systemView = SystemViewUndoCommand::findSystemView(uuid))
        SystemViewManager::instance().doSelectSystemView(systemView);
}


// UpdateSystemViewNameCommand ---------------------------------------------------------

UpdateSystemViewNameCommand::UpdateSystemViewNameCommand(SystemView* systemView, const QString& name,
                                                         QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
{
    assert(systemView != nullptr && "systemView");
    _uuid = systemView->uuid();
    _newName = name;
    _previousName = systemView->name();
    setObsolete(_newName == _previousName);
}

UpdateSystemViewNameCommand::~UpdateSystemViewNameCommand() = default;

void UpdateSystemViewNameCommand::_redo()
{
    // Looked up by UUID, since the view may have been deleted and rebuilt as another object
    // between two steps.
    if (SystemView* systemView = SystemViewUndoCommand::findSystemView(_uuid))
        systemView->setname(_newName);
}

void UpdateSystemViewNameCommand::_undo()
{
    // Sets the name read at construction, whatever the view is called now.
    if (SystemView* systemView = SystemViewUndoCommand::findSystemView(_uuid))
        systemView->setname(_previousName);
}
