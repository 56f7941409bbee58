/*
 * Keeps a group tool's data object and lets an attached controller decide its colour, background,
 * resizing rules and, optionally, its minimum height. Data enter through _setdata(), which stores
 * them and may pass them on to the controller; they leave through exportData(), which prefers the
 * controller's version. Without a controller the stored data and the base group's behaviour apply.
 * The instance deletes its controller in its own destructor, before QObject's destructor announces
 * that the instance is gone.
 */
#include "systemviewgrouptoolinstance.h"

#include <algorithm>
#include <cassert>

#include <TarnelFramework/document/views/systemviewgrouptoolinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtooldata_p.h>


SystemViewGroupToolInstance::SystemViewGroupToolInstance(const QString& uuid, const QString& toolUuid,
                                                         const QString& toolName, QObject* parent)
    : SystemViewBaseResizableGroupWithImplicitIOsInstance(uuid, parent)
    , _toolUuid(toolUuid)
    , _toolName(toolName)
{
}


SystemViewGroupToolInstance::~SystemViewGroupToolInstance()
{
    _unsubscribeFromAllChildren();
    if (_controller != nullptr) {
        // Detached without recomputing a layout that is going away.
        SystemViewGroupToolInstanceController* controller = _controller;
        // Must come before the delete: otherwise the controller's destroyed signal would run
        // _oncontrollerDestroyed() and controllerChanged would be emitted a second time.
        disconnect(controller, nullptr, this, nullptr);
        // Null before the signal, so slots that read controller() do not get an object about to be
        // deleted.
        _controller = nullptr;
        Q_EMIT controllerChanged();
        // Deleting it here, while the instance is still whole, lets the controller's destructor
        // drop its own connection to the instance; its slot for a destroyed instance ends in
        // qFatal().
        delete controller;
    }
}


void SystemViewGroupToolInstance::_connectToController(bool doConnect)
{
    assert(_controller != nullptr && "_controller");
    if (doConnect) {
        connect(_controller, &QObject::destroyed, this, &SystemViewGroupToolInstance::_oncontrollerDestroyed);
        connect(_controller, &SystemViewGroupToolInstanceController::forceCornerResizingPreservesAspectRatioChanged,
                this, &SystemViewBaseInstance::cornerResizingPreservesAspectRatioChanged);
        // The answer is asked again when disconnecting, so a controller has to give the same one
        // as long as it is attached; if it changed to false in between, the height connection
        // would stay behind.
        if (_controller->definesMinimumHeight())
            connect(_controller, &SystemViewGroupToolInstanceController::minimumHeightChanged, this,
                    &SystemViewGroupToolInstance::_updateMinimumHeight);
    } else {
        disconnect(_controller, &QObject::destroyed, this, &SystemViewGroupToolInstance::_oncontrollerDestroyed);
        disconnect(_controller, &SystemViewGroupToolInstanceController::forceCornerResizingPreservesAspectRatioChanged,
                   this, &SystemViewBaseInstance::cornerResizingPreservesAspectRatioChanged);
        if (_controller->definesMinimumHeight())
            disconnect(_controller, &SystemViewGroupToolInstanceController::minimumHeightChanged, this,
                       &SystemViewGroupToolInstance::_updateMinimumHeight);
    }
}


void SystemViewGroupToolInstance::setcontroller(SystemViewGroupToolInstanceController* controller)
{
    if (_controller == controller)
        return;
    // _connectToController() works on _controller, so the old controller is disconnected before
    // the pointer is replaced.
    if (_controller != nullptr)
        _connectToController(false);
    _controller = controller;
    if (_controller != nullptr) {
        _connectToController(true);
        // The stored data are handed over as initial data before the height is computed, so a
        // minimum height the controller derives from them is already counted by
        // _updateMinimumHeight().
        _controller->updateFromData(_data, true);
    }
    _updateMinimumHeight();
    // Emitted on attaching and detaching alike, because the controller's flag is part of
    // cornerResizingPreservesAspectRatio().
    Q_EMIT cornerResizingPreservesAspectRatioChanged();
    Q_EMIT controllerChanged();
}


// Reached when the controller is deleted by something other than this instance's destructor. The
// stored data remain, and exportData() falls back to them.
void SystemViewGroupToolInstance::_oncontrollerDestroyed()
{
    _controller = nullptr;
    Q_EMIT controllerChanged();
}


void SystemViewGroupToolInstance::_setdata(const QJsonObject& data, bool notifyController, bool initializing)
{
    // Equal data stop here, before the controller is told, even when initializing. This also ends
    // the recursion when a controller saves the same data again from its updateFromData().
    if (_data == data)
        return;
    // Stored before the controller is told, so instanceData() already returns the new object
    // inside updateFromData().
    _data = data;
    if (notifyController && (_controller != nullptr))
        _controller->updateFromData(_data, initializing);
}


void SystemViewGroupToolInstance::setdata(const QJsonObject& data, bool notifyController)
{
    _setdata(data, notifyController, false);
}


void SystemViewGroupToolInstance::initdata(const QJsonObject& data)
{
    _setdata(data, true, true);
}


QJsonObject SystemViewGroupToolInstance::exportData() const
{
    // The controller's default exportData() returns this instance's stored data, so both branches
    // agree unless a subclass overrides it.
    return (_controller != nullptr) ? _controller->exportData() : _data;
}


bool SystemViewGroupToolInstance::hasColor() const
{
    return (_controller != nullptr) && _controller->hasColor();
}


SystemDocumentColor::Value SystemViewGroupToolInstance::color() const
{
    return (_controller != nullptr) ? _controller->color() : SystemDocumentColor::NONE;
}


QUndoCommand* SystemViewGroupToolInstance::getUndoRedoCommandToSetColor(SystemDocumentColor::Value color)
{
    return (_controller != nullptr) ? _controller->getUndoRedoCommandToSetColor(color) : nullptr;
}


bool SystemViewGroupToolInstance::cornerResizingPreservesAspectRatio() const
{
    return SystemViewBaseResizableGroupWithImplicitIOsInstance::cornerResizingPreservesAspectRatio()
        || ((_controller != nullptr) && _controller->forceCornerResizingPreservesAspectRatio());
}


bool SystemViewGroupToolInstance::otherResizingPreservesAspectRatio() const
{
    return (_controller != nullptr) && _controller->otherResizingPreservesAspectRatio();
}


QJsonObject SystemViewGroupToolInstance::exportToJsonObject(bool includeChildren) const
{
    QJsonObject json = SystemViewBaseResizableGroupWithImplicitIOsInstance::exportToJsonObject(includeChildren);
    json.insert(SystemViewToolInstance::JSON_KEY_TOOL, _toolUuid);
    // Written even when the object is empty. The data come from exportData() and not from _data,
    // so state held only by the controller is saved too.
    json.insert(SystemViewToolInstance::JSON_KEY_DATA, exportData());
    return json;
}


void SystemViewGroupToolInstance::initFromJsonObject(const QJsonObject& json, QList<JsonDocumentError>* errors,
                                                     const QString& jsonPath)
{
    SystemViewBaseResizableGroupWithImplicitIOsInstance::initFromJsonObject(json, errors, jsonPath);
    // When read() yields no value the current data are kept and the controller is not called.
    if (const auto data = SystemViewToolData::read(json, SystemViewToolInstance::JSON_KEY_DATA, errors, jsonPath))
        _setdata(*data, true, true);
}


void SystemViewGroupToolInstance::onAllLinksReady()
{
    SystemViewBaseResizableGroupWithImplicitIOsInstance::onAllLinksReady();
    if (_controller != nullptr)
        _controller->onAllLinksReady();
}


void SystemViewGroupToolInstance::onAllInstancesReady()
{
    SystemViewBaseResizableGroupWithImplicitIOsInstance::onAllInstancesReady();
    if (_controller != nullptr)
        _controller->onAllInstancesReady();
}


// The current group minimum is a floor in both branches. With a current value of 120, a controller
// asking for 80 leaves 120 and one asking for 150 gives 150. A controller that defines the height
// replaces the row count altogether, so it has to leave room for the implicit IO rows itself.
double SystemViewGroupToolInstance::_computeMinimumHeight()
{
    const double current = groupMinimumHeight();
    if ((_controller != nullptr) && _controller->definesMinimumHeight())
        return std::max(_controller->minimumHeight(), current);
    return std::max(computeMinHeightFromIoCount(implicitInputsList().count(), implicitOutputsList().count()),
                    current);
}


QPointF SystemViewGroupToolInstance::getPaintPositionOfTriggerOrIO(SystemViewBaseIO* io) const
{
    assert(io != nullptr && "io");
    auto* viewIO = qobject_cast<SystemViewIO*>(io);
    if ((viewIO != nullptr) && viewIO->isImplicit()) {
        const bool input = (viewIO->type() == IOType::INPUT);
        const qsizetype k = (input ? implicitInputsList() : implicitOutputsList()).indexOf(viewIO);
        if (k >= 0) {
            // Centre of row k: with rows of 22, k = 2 lies 2 * 22 + 11 = 55 below the two top
            // margins. Inputs sit at x = 0, outputs at the full width.
            return QPointF(input ? 0 : width(), iosTopMargin() + contentTopMargin()
                                                    + static_cast<double>(k) * IO_ROW_HEIGHT + IO_ROW_HEIGHT / 2);
        }
    }
    // Any other IO, including an implicit one that is not in its list (indexOf() gives -1), is
    // placed at mid-height of its edge.
    return QPointF(io->isInput() ? 0 : width(), height() / 2);
}


void SystemViewGroupToolInstance::_paintSelfBackground(QPainter& painter, const SystemViewThemePalette& palette) const
{
    // The controller's painting replaces the box instead of adding to it, and its default paints
    // nothing, so a controller that wants a background has to draw it.
    if (_controller != nullptr)
        _controller->paintInstanceBackground(painter, palette);
    else
        SystemViewBaseResizableGroupWithImplicitIOsInstance::_paintSelfBackground(painter, palette);
}


void SystemViewGroupToolInstance::_paintSelfForeground(QPainter& painter, const SystemViewThemePalette& palette) const
{
    // Same offset as for k = 0 in getPaintPositionOfTriggerOrIO(), where links are attached;
    // change the two together. Rows are then centred 11, 33 and 55 below the margins.
    const double firstRow = iosTopMargin() + contentTopMargin() + IO_ROW_HEIGHT / 2;
    for (const bool input : {true, false}) {
        const double x = input ? 0 : width();
        double y = firstRow;
        for (const SystemViewIO* io : (input ? implicitInputsList() : implicitOutputsList())) {
            if (io == nullptr)
                continue;
            paintIO(painter, palette, io, QPointF(x, y), 1);
            y += IO_ROW_HEIGHT;
        }
    }
}
