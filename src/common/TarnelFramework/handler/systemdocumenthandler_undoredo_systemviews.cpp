// SystemDocumentHandler: creating, duplicating, deleting, selecting and renaming
// the main system views of the current document.

#include "systemdocumenthandler.h"

#include <QDebug>

#include <cassert>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/systemview_commands.h>
#include <TarnelFramework/undoredo/undoredo.h>

// Handler operations -------------------------------------------------------------------

SystemView* SystemDocumentHandler::currentSystemView() const
{
    // Without a document there is no current view, so this gives null. currentSystemViewName() and
    // selectSystemView() rely on that and do no document check of their own.
    return (_document != nullptr) ? _document->currentSystemView() : nullptr;
}

QString SystemDocumentHandler::currentSystemViewName() const
{
    // An empty result stands both for no current view and for a view whose own name is empty.
    SystemView* systemView = currentSystemView();
    return (systemView != nullptr) ? systemView->name() : QString();
}

void SystemDocumentHandler::createSystemView()
{
    UndoRedo::instance().push(new CreateSystemViewCommand());
}

QString SystemDocumentHandler::duplicateSystemView(SystemView* systemView)
{
    assert(_document != nullptr && "document");
    assert(systemView != nullptr && "systemView");
    const qint64 index = _document->mainSystemViewsAsReference().indexOf(systemView);
    assert(index >= 0 && "index >= 0");
    // The copy is placed right after its original: a view at index 2 gets its duplicate at index
    // 3.
    auto* command = new DuplicateSystemViewCommand(systemView, index + 1);
    // Read before the command is handed over, so that the pointer is not used after the push.
    const QString uuid = command->uuid();
    UndoRedo::instance().push(command);
    return uuid;
}

void SystemDocumentHandler::deleteSystemView(SystemView* systemView)
{
    assert(systemView != nullptr && "systemView");
    assert(_document != nullptr && "document");
    ZqCustomItemListModel<SystemView>& views = _document->mainSystemViewsAsReference();
    // The last main view is kept: with a single view the call does nothing and pushes no command.
    if (views.count() < 2)
        return;
    const qint64 index = views.indexOf(systemView);
    assert(index >= 0 && "index >= 0");

    const bool isCurrent = _document->currentSystemView() == systemView;
    if (isCurrent) {
        // Selection and deletion form one undo step. The replacement is selected first, so the
        // view being removed is no longer the current one when its deletion is pushed.
        UndoRedo::instance().beginMacro(tr("Delete current system view"));
        SystemView* replacement = _document->getFirstMainSystemView(systemView);
        assert(replacement != nullptr && "replacement");
        selectSystemView(replacement);
    }
    UndoRedo::instance().push(new DeleteSystemViewCommand(systemView, index));
    // Must match the beginMacro() above, hence the flag taken before the selection changed the
    // current view.
    if (isCurrent)
        UndoRedo::instance().endMacro();
}

void SystemDocumentHandler::selectSystemView(SystemView* systemView)
{
    assert(systemView != nullptr && "systemView");
    // Selecting the current view again would only add an undo step without effect.
    if (currentSystemView() == systemView)
        return;
    UndoRedo::instance().push(new SelectSystemViewCommand(systemView));
}

void SystemDocumentHandler::updateSystemViewName(SystemView* systemView, const QString& name)
{
    assert(_document != nullptr && "document");
    assert(systemView != nullptr && "systemView");
    if (systemView->name() == name)
        return;
    // The name applied can differ from the one asked for, so callers should read it back from the
    // view.
    const QString applied = _document->generateValidMainSystemViewNameFromPreviousName(systemView->name(), name);
    UndoRedo::instance().push(new UpdateSystemViewNameCommand(systemView, applied));
}

bool SystemDocumentHandler::isMainSystemViewNameAlreadyUsed(const QString& name) const
{
    assert(_document != nullptr && "document");
    // An empty name never counts as used, and the document is not asked.
    return !name.isEmpty() && _document->isMainSystemViewNameAlreadyUsed(name);
}
