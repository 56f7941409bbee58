// SystemDocumentHandler: editing of user snippets.

#include "systemdocumenthandler.h"

#include <QDebug>

#include <cassert>

#include <TarnelFramework/document/library/snippet.h>
#include <TarnelFramework/document/library/snippetcommands.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/instance_updategeometry_commands.h>
#include <TarnelFramework/undoredo/undoredo.h>

namespace {

/// A link cut around a change of snippet code, to be made again from its ends' IOs.
struct SnippetsLinkRecord
{
    // The ends are kept as instance pointers, which must stay valid until the links are made
    // again. The IOs are kept by subtype and name instead of by pointer, because a change of code
    // can replace them.
    SystemViewBaseInstance* source;
    SystemViewIOSubType::Value sourceSubType;
    QString sourceName;
    SystemViewBaseInstance* destination;
    SystemViewIOSubType::Value destinationSubType;
    QString destinationName;
};

// An empty uuid asks for a new snippet, while an import passes the one read from its file. Returns
// an empty string unless the document's library really holds the snippet after the push.
QString s_snippetsPushCreation(const QString& uuid, const QString& name, const QString& code)
{
    auto* command = new CreateSnippetCommand(uuid, name, code);
    UndoRedo::instance().push(command);
    // Without a document the command created nothing and kept what it was given.
    SystemDocument* document = SystemDocumentHandler::instance().document();
    if (document == nullptr || document->libraryAsReference().getSnippet(command->uuid()) == nullptr)
        return QString();
    return command->uuid();
}

} // namespace

// The snippet starts with the basic example code, not with an empty text.
QString SystemDocumentHandler::createEmptySnippet(const QString& name)
{
    return s_snippetsPushCreation(QString(), name, Snippet::basicExampleCode());
}

// Copies name and code under a new UUID. A snippet named filter gives a copy named filter_copy.
QString SystemDocumentHandler::duplicateSnippet(Snippet* snippet)
{
    assert(snippet != nullptr && "snippet");
    return s_snippetsPushCreation(QString(), QStringLiteral("%1_copy").arg(snippet->name()), snippet->code());
}

// Reads the file into a temporary snippet, then creates the real one through an undo command with
// the same UUID, name and code. Returns an empty string if the file cannot be read or nothing was
// created.
QString SystemDocumentHandler::importSnippetFromXml(const QString& filePath, QStringList* errors)
{
    Snippet* read = Snippet::fromXml(filePath, errors, false, QString());
    if (read == nullptr) {
        qWarning() << "Failed to import snippet from" << filePath;
        return QString();
    }
    // The values are copied out first, because the temporary is deleted before the command is
    // pushed.
    const QString uuid = read->uuid();
    const QString name = read->name();
    const QString code = read->code();
    delete read;
    return s_snippetsPushCreation(uuid, name, code);
}

void SystemDocumentHandler::updateSnippetName(Snippet* snippet, const QString& name)
{
    assert(snippet != nullptr && "snippet");
    assert(snippet->isEditable() && "editable snippet");
    UndoRedo::instance().push(new UpdateSnippetNameCommand(snippet, name));
}

// Stops at the first view that uses the snippet. Needs a current document; where asserts are
// disabled, the answer without one is false.
bool SystemDocumentHandler::isSnippetUsed(Snippet* snippet) const
{
    assert(snippet != nullptr && "snippet");
    SystemDocument* current = document();
    assert(current != nullptr && "document");
    if (current == nullptr)
        return false;
    for (SystemView* view : current->allSystemViewsAsReference()) {
        if (view->isSnippetUsed(snippet))
            return true;
    }
    return false;
}

// Removes the tool instances that refer to the snippet from every view, then the snippet, all in
// one macro. On undo the snippet comes back first, so the restored instances find it again.
void SystemDocumentHandler::deleteSnippet(Snippet* snippet)
{
    assert(snippet != nullptr && "snippet");
    assert(snippet->isEditable() && "editable snippet");
    SystemDocument* current = document();
    assert(current != nullptr && "document");
    if (current == nullptr)
        return;

    UndoRedo& undoRedo = UndoRedo::instance();
    undoRedo.beginMacro(tr("Delete snippet"));
    const QList<SystemView*> views = current->allSystemViewsAsReference().toList();
    for (SystemView* view : views) {
        const QList<SystemViewToolInstance*> tools = view->getAllInstancesOfTool(ReservedAgentAndToolFamilies::SNIPPET);
        for (SystemViewToolInstance* tool : tools) {
            // The views hold instances of other snippets too, so the instance data decides which
            // ones go.
            if (snippet->isReferencedByData(tool->data()))
                _deleteInstance(tool, true);
        }
    }
    undoRedo.push(new DeleteSnippetCommand(snippet));
    undoRedo.endMacro();
}

// Changes the code in one macro: cuts the links of the snippet's instances, saves their data,
// pushes the new code, then puts back data and links. The order matters, since the new code may
// change the IOs the links are attached to.
void SystemDocumentHandler::updateSnippetCode(Snippet* snippet, const QString& code)
{
    assert(snippet != nullptr && "snippet");
    assert(snippet->isEditable() && "editable snippet");
    SystemDocument* current = document();
    assert(current != nullptr && "document");
    // Tested before the macro is opened, so unchanged code leaves no empty macro behind.
    if (current == nullptr || snippet->code() == code)
        return;

    UndoRedo& undoRedo = UndoRedo::instance();
    undoRedo.beginMacro(tr("Update snippet code"));

    QList<SnippetsLinkRecord> links;
    QList<std::pair<SystemViewToolInstance*, QJsonObject>> data;
    QList<UpdateSnippetCodeCommand::ToolInstancesOfView> toolsOfViews;
    const QList<SystemView*> views = current->allSystemViewsAsReference().toList();
    for (SystemView* view : views) {
        const QList<SystemViewToolInstance*> tools = view->getAllInstancesOfSnippet(snippet);
        for (SystemViewToolInstance* tool : tools) {
            // Links are asked for anew for each instance, so a link between two instances of this
            // snippet is cut with the first and recorded once.
            const QList<SystemViewLink*> toolLinks = view->getLinksForInstance(tool);
            // Cut last to first, and made again below in the reverse of the recorded order. An
            // instance with links L1 and L2 records L2, L1 and gets back L1, L2.
            for (auto it = toolLinks.crbegin(); it != toolLinks.crend(); ++it) {
                SystemViewLink* link = *it;
                assert(link->source() != nullptr && link->sourceIO() != nullptr && "link source");
                assert(link->destination() != nullptr && link->destinationIO() != nullptr && "link destination");
                // Recorded before the deletion, while the link can still be asked for its ends.
                links.append({link->source(), link->sourceIO()->subType(), link->sourceIO()->name(),
                              link->destination(), link->destinationIO()->subType(), link->destinationIO()->name()});
                _deleteLink(link);
            }
            const QJsonObject copy = tool->exportData();
            if (!copy.isEmpty())
                data.append({tool, copy});
        }
        toolsOfViews.append({view, tools});
    }

    undoRedo.push(new UpdateSnippetCodeCommand(snippet, code, toolsOfViews));

    // Only instances whose data the code change altered get a command to restore it.
    for (const auto& [tool, copy] : std::as_const(data)) {
        if (tool->exportData() != copy)
            undoRedo.push(new UpdateInstanceDataCommand(tool, copy, false));
    }

    for (auto it = links.crbegin(); it != links.crend(); ++it) {
        SystemViewBaseIO* sourceIO = it->source->getIO(it->sourceSubType, it->sourceName, false);
        SystemViewBaseIO* destinationIO = it->destination->getIO(it->destinationSubType, it->destinationName, false);
        // If the new code no longer has an IO with the recorded subtype and name, the lookup gives
        // null and the link stays removed.
        if (sourceIO != nullptr && destinationIO != nullptr)
            createLink(it->source, sourceIO, it->destination, destinationIO);
    }

    undoRedo.endMacro();
}
