/*
 * Undoable creation, deletion, renaming and code changes of user snippets in the current
 * document's library. Between calls the commands hold uuids and plain values, not pointers, and
 * look up the document, snippet, views and instances again on each redo and undo, since a snippet
 * that was deleted and re-created need not be the same object. Creation and deletion share one
 * pair of steps, run in opposite directions. A code change also captures geometries at
 * construction, narrows them on its first redo and puts them back on undo.
 */
#include "snippetcommands.h"

#include <cassert>
#include <cmath>
#include <limits>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/snippet.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

namespace {

SystemDocument* s_snippetCommandsDocument()
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    if (document == nullptr)
        qWarning() << "No current document";
    return document;
}

/// The snippet of @p uuid in the current document, with the warnings of a missing document or snippet.
Snippet* s_snippetCommandsFind(const QString& uuid, Library** library = nullptr)
{
    SystemDocument* document = s_snippetCommandsDocument();
    if (document == nullptr)
        return nullptr;
    Snippet* snippet = document->libraryAsReference().getSnippet(uuid);
    if (snippet == nullptr) {
        qWarning() << "Snippet" << uuid << "does not exist";
        return nullptr;
    }
    // Written only on success: on a null return the caller's library pointer is untouched, so the
    // snippet must be tested first.
    if (library != nullptr)
        *library = &document->libraryAsReference();
    return snippet;
}

// Equality of QPointF and QSizeF is approximate, so rounding noise in the coordinates does not
// count as a move.
bool s_snippetCommandsSameGeometry(const QRectF& a, const QRectF& b)
{
    return a.topLeft() == b.topLeft() && a.size() == b.size();
}

/// The instance of the remembered entry, with the warnings of a missing view or instance.
SystemViewBaseInstance* s_snippetCommandsInstance(SystemDocument& document, const QString& viewUuid,
                                                  const QString& instanceUuid, SystemView** viewCache)
{
    // The caller keeps one cache per view and starts it at null, so the view is looked up once for
    // all its entries. A cache still null after the call means the view is missing; a missing
    // instance returns null but leaves the cache set, and the caller can go on with the next
    // entry.
    if (*viewCache == nullptr) {
        *viewCache = document.getSystemViewForUUID(viewUuid);
        if (*viewCache == nullptr) {
            qWarning() << "SystemView" << viewUuid << "does not exist";
            return nullptr;
        }
    }
    SystemViewBaseInstance* instance = (*viewCache)->getInstanceByUuid(instanceUuid);
    if (instance == nullptr)
        qWarning() << "Instance" << instanceUuid << "does not exist in SystemView" << viewUuid;
    return instance;
}

} // namespace

// Creation -------------------------------------------------------------------------

CreateSnippetCommand::CreateSnippetCommand(QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
{
}

CreateSnippetCommand::CreateSnippetCommand(const QString& uuid, const QString& name, const QString& code,
                                           QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _uuid(uuid)
    , _name(name)
    , _code(code)
{
}

CreateSnippetCommand::~CreateSnippetCommand() = default;

void CreateSnippetCommand::_redo()
{
    _createSnippet();
}

void CreateSnippetCommand::_undo()
{
    _removeSnippet();
}

void CreateSnippetCommand::_createSnippet()
{
    SystemDocument* document = s_snippetCommandsDocument();
    if (document == nullptr)
        return;
    Library& library = document->libraryAsReference();
    Snippet* snippet = library.createUserSnippet(_uuid, _name, _code);
    if (snippet == nullptr) {
        qWarning() << "Failed to create snippet" << _name << "(" << _uuid << ")";
        return;
    }
    // The library may have given another uuid than the suggested one. Without this line
    // _removeSnippet() would search for the wrong snippet on undo, and a later redo could produce
    // yet another uuid, breaking the commands that follow on the stack.
    _uuid = snippet->uuid();
    library.addUserSnippet(snippet);
}

void CreateSnippetCommand::_removeSnippet()
{
    Library* library = nullptr;
    Snippet* snippet = s_snippetCommandsFind(_uuid, &library);
    if (snippet == nullptr)
        return;
    // The assertion vanishes in release builds; the test after it still keeps a predefined snippet
    // from being removed.
    assert(!snippet->isPredefined() && "user snippet");
    if (snippet->isPredefined())
        return;
    library->removeUserSnippet(snippet);
}

// Deletion -------------------------------------------------------------------------

DeleteSnippetCommand::DeleteSnippetCommand(Snippet* snippet, QUndoCommand* parent)
    : CreateSnippetCommand(parent)
{
    assert(snippet != nullptr && "snippet");
    // Copied while the snippet still exists: after the removal these three values are all that
    // _createSnippet() has to rebuild it from.
    _uuid = snippet->uuid();
    _name = snippet->name();
    _code = snippet->code();
}

DeleteSnippetCommand::~DeleteSnippetCommand() = default;

void DeleteSnippetCommand::_redo()
{
    _removeSnippet();
}

void DeleteSnippetCommand::_undo()
{
    _createSnippet();
}

// Name -------------------------------------------------------------------------------

UpdateSnippetNameCommand::UpdateSnippetNameCommand(Snippet* snippet, const QString& newName, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
{
    assert(snippet != nullptr && "snippet");
    _uuid = snippet->uuid();
    _previousName = snippet->name();
    _newName = newName;
    // QUndoStack discards an obsolete command instead of keeping it, so renaming to the current
    // name leaves no undo step.
    if (_previousName == _newName)
        setObsolete(true);
}

UpdateSnippetNameCommand::~UpdateSnippetNameCommand() = default;

void UpdateSnippetNameCommand::_redo()
{
    _apply(_newName);
}

void UpdateSnippetNameCommand::_undo()
{
    _apply(_previousName);
}

void UpdateSnippetNameCommand::_apply(const QString& name)
{
    Snippet* snippet = s_snippetCommandsFind(_uuid);
    if (snippet == nullptr)
        return;
    if (snippet->isPredefined()) {
        qWarning() << "Snippet" << _uuid << "is not editable, we can not rename it" << name;
        return;
    }
    snippet->setname(name);
}

// Code -------------------------------------------------------------------------------

UpdateSnippetCodeCommand::UpdateSnippetCodeCommand(Snippet* snippet, const QString& newCode,
                                                   const QList<ToolInstancesOfView>& toolInstances,
                                                   QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
{
    assert(snippet != nullptr && "snippet");
    _uuid = snippet->uuid();
    _previousCode = snippet->code();
    _newCode = newCode;
    if (_previousCode == _newCode)
        setObsolete(true);

    // Geometries must be read here, before the new code is applied: once the tools have rebuilt
    // their IOs the old positions are gone. The candidates of all tools of one view gather in a
    // single list, and a view without candidates gets no entry.
    for (const ToolInstancesOfView& pair : toolInstances) {
        assert(pair.first != nullptr && "view");
        QList<SystemViewBaseInstance*> candidates;
        for (SystemViewToolInstance* tool : pair.second) {
            assert(tool != nullptr && "tool instance");
            SystemView::computeCandidateInstancesToUpdateGeometry(candidates, true, tool, nullptr);
        }
        if (candidates.isEmpty())
            continue;
        QList<std::pair<QString, QRectF>> entries;
        entries.reserve(candidates.size());
        for (SystemViewBaseInstance* candidate : std::as_const(candidates))
            entries.append({candidate->uuid(), candidate->geometry()});
        _geometries.append({pair.first->uuid(), entries});
    }
}

UpdateSnippetCodeCommand::~UpdateSnippetCodeCommand() = default;

void UpdateSnippetCodeCommand::_redo()
{
    _apply(_newCode);
    // Later redos skip the narrowing, as the list already holds only the instances that moved.
    if (!isFirstRedo() || _geometries.isEmpty())
        return;
    // Fetched without the warning helper, because _apply() has already warned about a missing
    // document.
    SystemDocument* document = SystemDocumentHandler::instance().document();
    if (document == nullptr)
        return;
    Geometries moved;
    for (const auto& [viewUuid, entries] : std::as_const(_geometries)) {
        SystemView* view = nullptr;
        QList<std::pair<QString, QRectF>> kept;
        for (const auto& [instanceUuid, geometry] : entries) {
            SystemViewBaseInstance* instance = s_snippetCommandsInstance(*document, viewUuid, instanceUuid, &view);
            if (view == nullptr)
                break;
            // Runs after _apply(), so it compares the geometry under the new code with the
            // remembered one. If A grew from 100x50 to 100x80 and B stayed put, only A is kept,
            // with its old 100x50.
            if (instance != nullptr && !s_snippetCommandsSameGeometry(instance->geometry(), geometry))
                kept.append({instanceUuid, geometry});
        }
        if (!kept.isEmpty())
            moved.append({viewUuid, kept});
    }
    // When nothing moved this becomes empty, and undo then changes only the code.
    _geometries = moved;
}

void UpdateSnippetCodeCommand::_undo()
{
    // The code goes back first: it makes the tools rebuild and possibly resize again, which would
    // spoil geometries restored before it.
    _apply(_previousCode);
    if (_geometries.isEmpty())
        return;
    SystemDocument* document = SystemDocumentHandler::instance().document();
    if (document == nullptr)
        return;
    for (const auto& [viewUuid, entries] : std::as_const(_geometries)) {
        SystemView* view = nullptr;
        for (const auto& [instanceUuid, geometry] : entries) {
            SystemViewBaseInstance* instance = s_snippetCommandsInstance(*document, viewUuid, instanceUuid, &view);
            // Leaving the loop gives one warning for a missing view instead of one per entry; the
            // other views are still restored.
            if (view == nullptr)
                break;
            // Instances that the previous code already brought back to their old geometry are left
            // alone.
            if (instance != nullptr && !s_snippetCommandsSameGeometry(instance->geometry(), geometry))
                instance->restoreGeometry(geometry, false);
        }
    }
}

void UpdateSnippetCodeCommand::_apply(const QString& code)
{
    Snippet* snippet = s_snippetCommandsFind(_uuid);
    if (snippet == nullptr)
        return;
    if (snippet->isPredefined()) {
        qWarning() << "Snippet" << _uuid << "is not editable, we can not modify its code";
        return;
    }
    snippet->setcode(code);
}
