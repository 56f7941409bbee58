#include "systemviewundocommand.h"

#include <QDebug>

#include <cassert>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

SystemViewUndoCommand::SystemViewUndoCommand(SystemView* systemView, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
{
    assert(systemView != nullptr && "systemView");
    _systemViewUUID = systemView->uuid();
    _isPatternView = systemView->isPatternView();
}


SystemViewUndoCommand::SystemViewUndoCommand(const QString& systemViewUUID, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _systemViewUUID(systemViewUUID)
{
    assert(!systemViewUUID.isEmpty() && "!systemViewUUID.isEmpty()");
}


SystemViewUndoCommand::~SystemViewUndoCommand() = default;


SystemView* SystemViewUndoCommand::getSystemView() const
{
    return findSystemView(_systemViewUUID);
}


SystemView* SystemViewUndoCommand::findSystemView(const QString& systemViewUUID)
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    if (document == nullptr)
    {
        qWarning() << "No current document";
        return nullptr;
    }
    SystemView* systemView = document->getSystemViewForUUID(systemViewUUID);
    if (systemView == nullptr)
        qWarning() << "SystemView" << systemViewUUID << "does not exist";
    return systemView;
}


SystemViewBaseInstance* SystemViewUndoCommand::findInstance(SystemView* systemView, const QString& instanceUUID)
{
    assert(systemView != nullptr && "systemView");
    SystemViewBaseInstance* instance = systemView->getInstanceByUuid(instanceUUID);
    if (instance == nullptr)
        qWarning() << "Instance" << instanceUUID << "does not exist in SystemView" << systemView->uuid();
    return instance;
}


void SystemViewUndoCommand::_postUndo()
{
    if (_isPatternView)
        _notifySystemViewUpdateIfNeeded();
}


void SystemViewUndoCommand::_postRedo()
{
    if (_isPatternView)
        _notifySystemViewUpdateIfNeeded();
}


void SystemViewUndoCommand::_notifySystemViewUpdateIfNeeded(SystemView* systemView)
{
    assert(systemView != nullptr && "systemView");
    if (systemView->isPatternView())
        Q_EMIT systemView->updated();
}


void SystemViewUndoCommand::_notifySystemViewUpdateIfNeeded()
{
    SystemView* systemView = getSystemView();
    if (systemView == nullptr)
        return;
    _isPatternView = systemView->isPatternView();
    if (_isPatternView)
        Q_EMIT systemView->updated();
}
