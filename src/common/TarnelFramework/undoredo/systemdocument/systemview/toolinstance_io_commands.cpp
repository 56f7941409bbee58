#include "toolinstance_io_commands.h"

#include <QDebug>

#include <cassert>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>

namespace {

SystemViewToolInstance* s_toolinstanceio_checked(SystemViewToolInstance* instance)
{
    assert(instance != nullptr && "instance");
    return instance;
}


/// @p instance as a tool instance, or null after a warning.
SystemViewToolInstance* s_toolinstanceio_asTool(SystemViewBaseInstance* instance, const SystemView* view)
{
    auto* tool = qobject_cast<SystemViewToolInstance*>(instance);
    if (tool == nullptr)
        qWarning().noquote() << "Instance" << instance->uuid() << "is not a tool instance in SystemView"
                             << view->uuid();
    return tool;
}


void s_toolinstanceio_warnMissingIO(const SystemViewBaseInstance* instance, const QString& name,
                                    const SystemView* view)
{
    qWarning().noquote() << "Instance" << instance->uuid() << "doesn't have a system view io named" << name
                         << " in SystemView" << view->uuid();
}

} // namespace


// Delete ---------------------------------------------------------------------------------------

ToolInstanceDeleteIOCommand::ToolInstanceDeleteIOCommand(SystemViewToolInstance* instance, SystemViewIO* io,
                                                         const QJsonObject& dataAfter, qint64 index,
                                                         QUndoCommand* parent)
    : SystemViewInstanceUndoCommand(s_toolinstanceio_checked(instance), parent)
    , _index(index)
    , _dataBefore(instance->data())
    , _dataAfter(dataAfter)
{
    assert(io != nullptr && "io");
    if (const IO* classIO = io->io())
    {
        _type = classIO->type();
        _name = classIO->name();
        _valueType = classIO->valueType();
    }
    else
    {
        _type = io->type();
        _name = io->name();
        _valueType = io->valueType();
    }
    _subType = (_type == IOType::INPUT)    ? SystemViewIOSubType::INPUT
             : (_type == IOType::OUTPUT) ? SystemViewIOSubType::OUTPUT
                                         : SystemViewIOSubType::UNKNOWN;
}


ToolInstanceDeleteIOCommand::~ToolInstanceDeleteIOCommand() = default;


void ToolInstanceDeleteIOCommand::_undo()
{
    _performAction(true);
}


void ToolInstanceDeleteIOCommand::_redo()
{
    _performAction(false);
}


void ToolInstanceDeleteIOCommand::_performAction(bool isUndo)
{
    const auto [view, instance] = getSystemViewAndInstance();
    if (instance == nullptr)
        return;
    SystemViewToolInstance* tool = s_toolinstanceio_asTool(instance, view);
    if (tool == nullptr)
        return;
    SystemViewToolInstanceController* controller = tool->controller();
    if (controller == nullptr)
    {
        qWarning().noquote() << "Instance" << tool->uuid() << "doesn't have a controller in SystemView"
                             << view->uuid();
        return;
    }

    if (isUndo)
    {
        controller->createIO(_type, _name, _valueType, static_cast<int>(_index));
    }
    else
    {
        SystemViewIO* io = nullptr;
        if (_subType == SystemViewIOSubType::INPUT)
            io = controller->getInput(_name);
        else if (_subType == SystemViewIOSubType::OUTPUT)
            io = controller->getOutput(_name, false);
        if (io == nullptr)
        {
            s_toolinstanceio_warnMissingIO(tool, _name, view);
            return;
        }
        controller->deleteIO(io);
    }
    // Leaves equal data alone and tells the controller of a change.
    tool->setdata(isUndo ? _dataBefore : _dataAfter, true);
}


// Rename ---------------------------------------------------------------------------------------

ToolInstanceRenameIOCommand::ToolInstanceRenameIOCommand(SystemViewToolInstance* instance, SystemViewBaseIO* io,
                                                         const QString& newName, const QJsonObject& dataAfter,
                                                         QUndoCommand* parent)
    : BaseInstanceGeometryWillChangeCommand(s_toolinstanceio_checked(instance), parent)
    , _newName(newName)
    , _dataBefore(instance->data())
    , _dataAfter(dataAfter)
{
    assert(io != nullptr && "io");
    _subType = io->subType();
    _oldName = io->name();
}


ToolInstanceRenameIOCommand::~ToolInstanceRenameIOCommand() = default;


void ToolInstanceRenameIOCommand::_performUndoAction(SystemView* view, SystemViewBaseInstance* instance)
{
    _performAction(view, instance, _newName, _oldName, _dataBefore);
}


void ToolInstanceRenameIOCommand::_performRedoAction(SystemView* view, SystemViewBaseInstance* instance)
{
    _performAction(view, instance, _oldName, _newName, _dataAfter);
}


void ToolInstanceRenameIOCommand::_performAction(SystemView* view, SystemViewBaseInstance* instance,
                                                 const QString& currentName, const QString& newName,
                                                 const QJsonObject& data)
{
    assert(view != nullptr && instance != nullptr);
    SystemViewToolInstance* tool = s_toolinstanceio_asTool(instance, view);
    if (tool == nullptr)
        return;
    SystemViewBaseIO* io = tool->getIO(_subType, currentName, false);
    if (io == nullptr)
    {
        s_toolinstanceio_warnMissingIO(tool, currentName, view);
        return;
    }
    io->setname(newName);
    tool->setdata(data, true);
}
