#include "systemviewinstanceundocommand.h"

#include <cassert>

#include <TarnelFramework/document/views/systemview.h>

namespace {

/// The view of @p instance, checked before the base command is built from it.
SystemView* s_systemviewinstanceundocommand_viewOf(SystemViewBaseInstance* instance)
{
    assert(instance != nullptr && "instance");
    SystemView* systemView = instance->systemView();
    assert(systemView != nullptr && "systemView");
    return systemView;
}

} // namespace


SystemViewInstanceUndoCommand::SystemViewInstanceUndoCommand(SystemView* systemView, SystemViewBaseInstance* instance,
                                                             QUndoCommand* parent)
    : SystemViewUndoCommand(systemView, parent)
{
    assert(instance != nullptr && "instance");
    assert(instance->systemView() == systemView && "instance->systemView() == systemView");
    _instanceUUID = instance->uuid();
}


SystemViewInstanceUndoCommand::SystemViewInstanceUndoCommand(SystemViewBaseInstance* instance, QUndoCommand* parent)
    : SystemViewInstanceUndoCommand(s_systemviewinstanceundocommand_viewOf(instance), instance, parent)
{
}


SystemViewInstanceUndoCommand::~SystemViewInstanceUndoCommand() = default;


SystemViewBaseInstance* SystemViewInstanceUndoCommand::getInstance() const
{
    return getSystemViewAndInstance().second;
}


std::pair<SystemView*, SystemViewBaseInstance*> SystemViewInstanceUndoCommand::getSystemViewAndInstance() const
{
    SystemView* systemView = getSystemView();
    if (systemView == nullptr)
        return {nullptr, nullptr};
    SystemViewBaseInstance* instance = findInstance(systemView, _instanceUUID);
    if (instance == nullptr)
        return {nullptr, nullptr};
    return {systemView, instance};
}


BaseUpdateInstanceUndoCommand::BaseUpdateInstanceUndoCommand(SystemViewBaseInstance* instance, QUndoCommand* parent)
    : SystemViewInstanceUndoCommand(instance, parent)
{
}


BaseUpdateInstanceUndoCommand::~BaseUpdateInstanceUndoCommand() = default;


void BaseUpdateInstanceUndoCommand::_undo()
{
    if (SystemViewBaseInstance* instance = getInstance())
        _performAction(instance, true);
}


void BaseUpdateInstanceUndoCommand::_redo()
{
    if (SystemViewBaseInstance* instance = getInstance())
        _performAction(instance, false);
}
