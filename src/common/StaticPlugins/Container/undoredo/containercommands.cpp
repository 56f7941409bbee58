/*
 * Carries out a container's recorded changes in two ways. The colour and opacity commands share
 * _action(), which looks up the view, the instance and the controller, lets _customAction() change
 * the controller and then saves. The image command works inside a geometry command instead, since
 * it also reshapes the container, and so does its own controller lookup and saving. Previous
 * values are fixed at construction, so a command has to be built before its change is applied.
 */
#include "containercommands.h"

#include <QDebug>

#include <cassert>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/systemviewundocommand.h>

#include <StaticPlugins/Container/containercontroller.h>

namespace {

/// What every container command stores after its action: the controller's data, told to no one.
void s_containercommands_saveData(ContainerController* controller)
{
    // Rebuilds the whole data object rather than one key, because a fill change swaps the colour
    // key for the image keys or back.
    controller->saveData(controller->exportData(), SystemViewGroupToolInstanceController::DIRECT_SILENT);
}

/// The controller of the container @p instance of @p view, or null with a warning.
ContainerController* s_containercommands_controllerOf(SystemView* view, const QString& instanceUUID,
                                                      SystemViewBaseInstance* instance)
{
    // The cast also gives null for a null instance, which therefore ends in the same warning.
    auto* groupTool = qobject_cast<SystemViewGroupToolInstance*>(instance);
    if (groupTool == nullptr) {
        qWarning() << "Instance" << instanceUUID << "is not a group tool instance in SystemView" << view->uuid();
        return nullptr;
    }
    auto* controller = qobject_cast<ContainerController*>(groupTool->controller());
    // Null falls through to the return, so callers have to test the result.
    if (controller == nullptr)
        qWarning() << "Instance" << instanceUUID << "is not a container tool in SystemView" << view->uuid();
    return controller;
}

} // namespace

// BaseUpateContainertUndoCommand --------------------------------------------

BaseUpateContainertUndoCommand::BaseUpateContainertUndoCommand(ContainerController* controller, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
{
    assert(controller != nullptr && "controller");
    SystemViewGroupToolInstance* instance = controller->instance();
    assert(instance != nullptr && "instance");
    SystemView* view = instance->systemView();
    assert(view != nullptr && "systemView");
    // UUIDs rather than pointers: a command can outlive the objects it was made for, for example
    // when a deletion is undone and the container comes back as a new object.
    _systemViewUUID = view->uuid();
    _instanceUUID = instance->uuid();
}


BaseUpateContainertUndoCommand::~BaseUpateContainertUndoCommand() = default;


void BaseUpateContainertUndoCommand::_undo()
{
    _action(true);
}


void BaseUpateContainertUndoCommand::_redo()
{
    _action(false);
}


void BaseUpateContainertUndoCommand::_action(bool undo)
{
    SystemView* view = SystemViewUndoCommand::findSystemView(_systemViewUUID);
    if (view == nullptr)
        return;
    SystemViewBaseInstance* instance = SystemViewUndoCommand::findInstance(view, _instanceUUID);
    if (instance == nullptr)
        return;
    ContainerController* controller = s_containercommands_controllerOf(view, _instanceUUID, instance);
    if (controller == nullptr)
        return;
    // Change first, save second: the data is exported from the controller, so saving earlier would
    // store the state before the change.
    _customAction(controller, undo);
    s_containercommands_saveData(controller);
}

// UpdateContainerFillColorCommand -------------------------------------------

UpdateContainerFillColorCommand::UpdateContainerFillColorCommand(ContainerController* controller,
                                                                 SystemDocumentColor::Value color,
                                                                 QUndoCommand* parent)
    : BaseUpateContainertUndoCommand(controller, parent)
    , _previousColor(controller->fillColor())
    , _hadImage(controller->hasFillImage())
    , _previousImage(_hadImage ? controller->getImageInfo() : ImageInfo())
    , _nextColor(color)
{
    // The initialisers above depend on the declaration order in the class: _hadImage has to stay
    // ahead of _previousImage, which reads it.
    setObsolete(_nextColor == _previousColor);
}


void UpdateContainerFillColorCommand::_customAction(ContainerController* controller, bool undo)
{
    // With an image shown and GREY picked, redo drops the image and sets GREY; undo brings back
    // the image and then the recorded colour, NONE. Without an image only the colour moves, GREY
    // to another and back.
    if (undo) {
        if (_hadImage)
            controller->updateFromImageInfo(_previousImage);
        controller->setfillColor(_previousColor);
    } else {
        if (_hadImage)
            controller->resetImageInfo();
        controller->setfillColor(_nextColor);
    }
}

// UpdateContainerFillOpacityCommand -----------------------------------------

UpdateContainerFillOpacityCommand::UpdateContainerFillOpacityCommand(ContainerController* controller,
                                                                     double previousOpacity, double nextOpacity,
                                                                     QUndoCommand* parent)
    : BaseUpateContainertUndoCommand(controller, parent)
    , _previousOpacity(previousOpacity)
    , _nextOpacity(nextOpacity)
{
    // A relative comparison: 0 matches only 0, so the smallest step away from full transparency is
    // still recorded, while rounding noise around 0.5 is not.
    setObsolete(qFuzzyCompare(_previousOpacity, _nextOpacity));
}


void UpdateContainerFillOpacityCommand::_customAction(ContainerController* controller, bool undo)
{
    // The setter clamps into [0, 1], and the save that follows reads the controller, so a next
    // value of 1.2 is shown and stored as 1.
    controller->setfillOpacity(undo ? _previousOpacity : _nextOpacity);
}

// UpdateContainerBorderColorCommand -----------------------------------------

UpdateContainerBorderColorCommand::UpdateContainerBorderColorCommand(ContainerController* controller,
                                                                     SystemDocumentColor::Value color,
                                                                     QUndoCommand* parent)
    : BaseUpateContainertUndoCommand(controller, parent)
    , _previousColor(controller->borderColor())
    , _nextColor(color)
{
    setObsolete(_nextColor == _previousColor);
}


void UpdateContainerBorderColorCommand::_customAction(ContainerController* controller, bool undo)
{
    // Independent of the fill: an image or a fill colour stays as it is in both directions.
    controller->setborderColor(undo ? _previousColor : _nextColor);
}

// UpdateContainerFillImageCommand -------------------------------------------

UpdateContainerFillImageCommand::UpdateContainerFillImageCommand(SystemViewGroupToolInstance* instance,
                                                                 ContainerController* controller,
                                                                 const ImageInfo& image, QUndoCommand* parent)
    : BaseInstanceGeometryWillChangeCommand(instance, parent)
    , _hadImage(false)
    , _previousColor(SystemDocumentColor::NONE)
    , _previousOpacity(ContainerController::DEFAULT_FILL_OPACITY)
    , _nextImage(image)
{
    assert(instance != nullptr && "instance");
    assert(controller != nullptr && "controller");
    assert(instance->systemView() != nullptr && "systemView");
    // Replaces the placeholders of the initialiser list with the container's real state, once the
    // pointers have been checked.
    _hadImage = controller->hasFillImage();
    _previousImage = controller->getImageInfo();
    _previousColor = controller->fillColor();
    _previousOpacity = controller->fillOpacity();
    // Path, bytes and size all count: reading the same file again after it was edited gives other
    // bytes and is a real change.
    setObsolete(_nextImage == _previousImage);
}


void UpdateContainerFillImageCommand::_performRedoAction(SystemView* view, SystemViewBaseInstance* instance)
{
    ContainerController* controller = s_containercommands_controllerOf(view, instanceUUID(), instance);
    if (controller == nullptr)
        return;
    controller->updateFromImageInfo(_nextImage);
    // The first image replaces the colour and is shown as it is.
    if (!_hadImage) {
        controller->setfillColor(SystemDocumentColor::NONE);
        controller->setfillOpacity(1);
    }
    const QSize size = _nextImage.size();
    // Both sides have to be positive: this keeps out a division by zero and the -1 x -1 of an
    // image info without size. The cast matters too: 800 x 600 gives 1.33, where whole numbers
    // would give 1.
    if ((size.width() > 0) && (size.height() > 0))
        controller->instance()->ensureAspectRatio(static_cast<double>(size.width()) / size.height());
    s_containercommands_saveData(controller);
}


void UpdateContainerFillImageCommand::_performUndoAction(SystemView* view, SystemViewBaseInstance* instance)
{
    ContainerController* controller = s_containercommands_controllerOf(view, instanceUUID(), instance);
    if (controller == nullptr)
        return;
    // Mirrors redo: colour and opacity are put back only if redo replaced them, that is for the
    // first image. The geometry is not handled here but by the base command.
    if (_hadImage) {
        controller->updateFromImageInfo(_previousImage);
    } else {
        controller->resetImageInfo();
        controller->setfillColor(_previousColor);
        controller->setfillOpacity(_previousOpacity);
    }
    s_containercommands_saveData(controller);
}
