#include "classpatterncommands.h"

#include <QDebug>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

namespace {

/// The class of @p uuid in the current document, with the document; null when either is missing.
Class* s_classPatternCommandsFind(const QString& uuid, const char* step, SystemDocument** document)
{
    *document = SystemDocumentHandler::instance().document();
    if (uuid.isEmpty() || (*document == nullptr))
        return nullptr;
    Class* systemClass = (*document)->libraryAsReference().getClassWithUUID(uuid);
    if (systemClass == nullptr)
        qWarning().noquote() << step << "Class with UUID" << uuid << "not found in document library";
    return systemClass;
}

void s_classPatternCommandsCreate(const QString& uuid, const char* step)
{
    SystemDocument* document = nullptr;
    Class* systemClass = s_classPatternCommandsFind(uuid, step, &document);
    // A class that kept its pattern (the document cannot delete one) keeps it as it is.
    if ((systemClass != nullptr) && !systemClass->hasPattern())
        document->createPatternSystemView(systemClass);
}

void s_classPatternCommandsDelete(const QString& uuid, const char* step)
{
    SystemDocument* document = nullptr;
    Class* systemClass = s_classPatternCommandsFind(uuid, step, &document);
    if ((systemClass != nullptr) && systemClass->hasPattern())
        document->deletePatternSystemView(systemClass);
}

} // namespace

CreateClassPatternCommand::CreateClassPatternCommand(Class* systemClass, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
{
    Q_ASSERT_X(systemClass != nullptr, Q_FUNC_INFO, "systemClass");
    _uuid = systemClass->uuid();
    setObsolete(_uuid.isEmpty() || systemClass->hasPattern());
}


void CreateClassPatternCommand::_redo()
{
    s_classPatternCommandsCreate(_uuid, "CreateClassPatternCommand::_redo:");
}


void CreateClassPatternCommand::_undo()
{
    s_classPatternCommandsDelete(_uuid, "CreateClassPatternCommand::_undo:");
}

// ---------------------------------------------------------------------------

DeleteClassPatternCommand::DeleteClassPatternCommand(Class* systemClass, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
{
    Q_ASSERT_X(systemClass != nullptr, Q_FUNC_INFO, "systemClass");
    _uuid = systemClass->uuid();
    setObsolete(!systemClass->hasPattern());
}


void DeleteClassPatternCommand::_redo()
{
    s_classPatternCommandsDelete(_uuid, "DeleteClassPatternCommand::_redo:");
}


void DeleteClassPatternCommand::_undo()
{
    s_classPatternCommandsCreate(_uuid, "DeleteClassPatternCommand::_undo:");
}
