/*
 * Base of the controllers attached to a group tool instance: it reads and saves the instance's
 * data and holds the height and aspect-ratio values the instance asks for. saveData() is the way
 * for a subclass to change the data, either through the undo stack or directly. The controller
 * must be destroyed before its instance.
 */
#include "systemviewgrouptoolinstancecontroller.h"

#include <cassert>

#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewnumbers_p.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/instance_updategeometry_commands.h>
#include <TarnelFramework/undoredo/undoredo.h>


// Made without a QObject parent and not attached here;
// SystemViewGroupToolInstance::setcontroller() does that.
SystemViewGroupToolInstanceController::SystemViewGroupToolInstanceController(SystemViewGroupToolInstance* instance)
    : SystemViewBaseInstanceController(nullptr)
    , _instance(instance)
{
    assert(instance != nullptr && "instance");
    connect(instance, &QObject::destroyed, this, &SystemViewGroupToolInstanceController::_onInstanceDestroyed);
}


SystemViewGroupToolInstanceController::~SystemViewGroupToolInstanceController()
{
    // Without this, a later destruction of the instance could not be told from the wrong order
    // that _onInstanceDestroyed() treats as fatal.
    if (_instance != nullptr)
        disconnect(_instance, nullptr, this, nullptr);
}


void SystemViewGroupToolInstanceController::_onInstanceDestroyed()
{
    qFatal("Something went wrong: instance has been destroyed before our controller");
}


QUndoCommand* SystemViewGroupToolInstanceController::getUndoRedoCommandToSetColor(SystemDocumentColor::Value color)
{
    // Null means there is no command for a colour change, and the instance passes it on, so
    // callers have to handle it.
    Q_UNUSED(color)
    return nullptr;
}


void SystemViewGroupToolInstanceController::updateFromData(const QJsonObject& data, bool initializing)
{
    Q_UNUSED(data)
    Q_UNUSED(initializing)
}


QJsonObject SystemViewGroupToolInstanceController::exportData() const
{
    // A subclass keeping state outside the instance's data object must override this, or that
    // state is not exported.
    return instanceData();
}


void SystemViewGroupToolInstanceController::paintInstanceBackground(QPainter& painter,
                                                                   const SystemViewThemePalette& palette) const
{
    Q_UNUSED(painter)
    Q_UNUSED(palette)
}


SystemViewGroupToolInstance* SystemViewGroupToolInstanceController::instance() const
{
    assert(_instance != nullptr && "instance");
    return _instance;
}


QJsonObject SystemViewGroupToolInstanceController::instanceData() const
{
    return instance()->data();
}


void SystemViewGroupToolInstanceController::saveData(const QJsonObject& data, SavePropertyMode mode)
{
    if (mode == UNDOABLE) {
        // Obsolete, so neither run nor kept, when the data do not change.
        UndoRedo::instance().push(new UpdateInstanceDataCommand(instance(), data, true));
        return;
    }
    // DIRECT_SILENT stores the data without calling updateFromData() back; other direct modes call
    // it with initializing false. Neither way creates an undo step.
    instance()->_setdata(data, mode != DIRECT_SILENT, false);
}


void SystemViewGroupToolInstanceController::setminimumHeight(double value)
{
    if (SystemViewNumbers::areEqual(value, _minimumHeight))
        return;
    // Set before the signal because the instance reads minimumHeight() again when it recomputes.
    // It listens only if definesMinimumHeight() was true on attaching.
    _minimumHeight = value;
    Q_EMIT minimumHeightChanged();
}


void SystemViewGroupToolInstanceController::setforceCornerResizingPreservesAspectRatio(bool value)
{
    if (_forceCornerResizingPreservesAspectRatio == value)
        return;
    _forceCornerResizingPreservesAspectRatio = value;
    // The instance forwards this as its own cornerResizingPreservesAspectRatioChanged.
    Q_EMIT forceCornerResizingPreservesAspectRatioChanged();
}


void SystemViewGroupToolInstanceController::setotherResizingPreservesAspectRatio(bool value)
{
    if (_otherResizingPreservesAspectRatio == value)
        return;
    _otherResizingPreservesAspectRatio = value;
    // The instance does not forward this signal; it reads the flag on each call of its
    // otherResizingPreservesAspectRatio().
    Q_EMIT otherResizingPreservesAspectRatioChanged();
}
