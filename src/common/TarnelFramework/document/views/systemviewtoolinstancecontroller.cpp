#include "systemviewtoolinstancecontroller.h"

#include <QDebug>
#include <QJSEngine>

#include <cassert>

#include "systemviewtoolinstance.h"
#include "systemviewwildcardio.h"

#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/instance_updategeometry_commands.h>
#include <TarnelFramework/undoredo/undoredo.h>

SystemViewToolInstanceController::SystemViewToolInstanceController(SystemViewToolInstance* instance)
    : SystemViewBaseInstanceController(nullptr)
    , _instance(instance)
{
    assert(instance != nullptr && "instance");
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    connect(instance, &QObject::destroyed, this, &SystemViewToolInstanceController::_onInstanceDestroyed);
}

SystemViewToolInstanceController::~SystemViewToolInstanceController()
{
    clearIOs();
    setHasTriggerIn(false);
    setHasTriggerOut(false);
    if (_instance != nullptr)
        disconnect(_instance, nullptr, this, nullptr);
}

void SystemViewToolInstanceController::_onInstanceDestroyed()
{
    qFatal("Something went wrong: instance has been destroyed before our controller");
}

SystemViewToolInstance* SystemViewToolInstanceController::instance() const
{
    assert(_instance != nullptr && "instance");
    return _instance;
}

QJsonObject SystemViewToolInstanceController::instanceData() const
{
    return instance()->data();
}

bool SystemViewToolInstanceController::instanceIsExpanded() const
{
    return instance()->isExpanded();
}

QPair<QSizeF, double> SystemViewToolInstanceController::getValidSizeAndContentScale(double width, double height,
                                                                                   double contentScale)
{
    return {QSizeF(width, height), contentScale};
}

void SystemViewToolInstanceController::updateFromIsExpanded(bool isExpanded, bool initializing)
{
    Q_UNUSED(isExpanded)
    Q_UNUSED(initializing)
}

void SystemViewToolInstanceController::expandOrCollapse(bool expand)
{
    assert(instance() != nullptr && "instance");
    if (instance()->isExpanded() == expand)
        return;
    SystemDocumentHandler::instance().updateInstanceIsExpanded(instance(), expand);
}

QUndoCommand* SystemViewToolInstanceController::getUndoRedoCommandToSetColor(SystemDocumentColor::Value color)
{
    Q_UNUSED(color)
    return nullptr;
}

void SystemViewToolInstanceController::updateFromData(const QJsonObject& data, bool initializing)
{
    Q_UNUSED(data)
    Q_UNUSED(initializing)
}

QJsonObject SystemViewToolInstanceController::exportData() const
{
    return instanceData();
}

SystemViewIO* SystemViewToolInstanceController::fallbackMissingInput(const QString& name)
{
    Q_UNUSED(name)
    return nullptr;
}

SystemViewIO* SystemViewToolInstanceController::fallbackMissingOutput(const QString& name)
{
    Q_UNUSED(name)
    return nullptr;
}

void SystemViewToolInstanceController::openUrls(const QList<QUrl>& urls)
{
    Q_UNUSED(urls)
}

QPointF SystemViewToolInstanceController::getPaintPositionOfTriggerOrIO(SystemViewBaseIO* io) const
{
    assert(io != nullptr && "io");
    return QPointF(io->isInput() ? 0 : instance()->width(), instance()->height() / 2);
}

bool SystemViewToolInstanceController::isPaintedIOCollapsed(SystemViewIO* io) const
{
    return instance()->defaultIsPaintedIOCollapsed(io);
}

void SystemViewToolInstanceController::paintInstance(QPainter& painter, const SystemViewThemePalette& palette) const
{
    Q_UNUSED(painter)
    Q_UNUSED(palette)
}

void SystemViewToolInstanceController::saveData(const QJsonObject& data, SavePropertyMode mode)
{
    if (mode == UNDOABLE) {
        // Obsolete, so neither run nor kept, when the data do not change.
        UndoRedo::instance().push(new UpdateInstanceDataCommand(instance(), data, true));
        return;
    }
    instance()->_setdata(data, mode != DIRECT_SILENT, false);
}

void SystemViewToolInstanceController::saveIsExpanded(bool value, SavePropertyMode mode)
{
    SystemViewToolInstance* tool = instance();
    if (mode == UNDOABLE) {
        SystemDocumentHandler::instance().updateInstanceIsExpanded(tool, value);
        return;
    }
    if (tool->_isExpanded == value)
        return;
    tool->_isExpanded = value;
    if (mode != DIRECT_SILENT) {
        updateFromIsExpanded(value, false);
        Q_EMIT isExpandedChanged();
    }
}

// Geometry of the controlled instance -------------------------------------------

double SystemViewToolInstanceController::instanceWidth() const
{
    return instance()->width();
}

double SystemViewToolInstanceController::instanceHeight() const
{
    return instance()->height();
}

QSizeF SystemViewToolInstanceController::instanceSize() const
{
    return instance()->size();
}

double SystemViewToolInstanceController::instanceMinimumWidth() const
{
    return instance()->minimumWidth();
}

double SystemViewToolInstanceController::instanceMinimumHeight() const
{
    return instance()->minimumHeight();
}

QSizeF SystemViewToolInstanceController::instanceMinimumSize() const
{
    return instance()->minimumSize();
}

double SystemViewToolInstanceController::instanceMaximumWidth() const
{
    return instance()->maximumWidth();
}

double SystemViewToolInstanceController::instanceMaximumHeight() const
{
    return instance()->maximumHeight();
}

QSizeF SystemViewToolInstanceController::instanceMaximumSize() const
{
    return instance()->maximumSize();
}

double SystemViewToolInstanceController::instanceMinimumConentScale() const
{
    return instance()->minimumContentScale();
}

double SystemViewToolInstanceController::instanceMaximumContentScale() const
{
    return instance()->maximumContentScale();
}

bool SystemViewToolInstanceController::instanceCornerResizingPreservesAspectRatio() const
{
    return instance()->cornerResizingPreservesAspectRatio();
}

void SystemViewToolInstanceController::setinstanceWidth(double value)
{
    instance()->setwidth(value);
}

void SystemViewToolInstanceController::setinstanceHeight(double value)
{
    instance()->setheight(value);
}

void SystemViewToolInstanceController::setinstanceMinimumWidth(double value)
{
    instance()->setminimumWidth(value);
}

void SystemViewToolInstanceController::setinstanceMinimumHeight(double value)
{
    instance()->setminimumHeight(value);
}

void SystemViewToolInstanceController::setinstanceMaximumWidth(double value)
{
    instance()->setmaximumWidth(value);
}

void SystemViewToolInstanceController::setinstanceMaximumHeight(double value)
{
    instance()->setmaximumHeight(value);
}

void SystemViewToolInstanceController::setinstanceSize(const QSizeF& size)
{
    instance()->setsize(size);
}

void SystemViewToolInstanceController::setinstanceSize(double width, double height)
{
    instance()->setsize(width, height);
}

void SystemViewToolInstanceController::setinstanceMinimumSize(const QSizeF& size)
{
    instance()->setminimumSize(size);
}

void SystemViewToolInstanceController::setinstanceMinimumSize(double width, double height)
{
    instance()->setminimumSize(width, height);
}

void SystemViewToolInstanceController::setinstanceMaximumSize(const QSizeF& size)
{
    instance()->setmaximumSize(size);
}

void SystemViewToolInstanceController::setinstanceMaximumSize(double width, double height)
{
    instance()->setmaximumSize(width, height);
}

void SystemViewToolInstanceController::setinstanceMinimumContentScale(double value)
{
    instance()->setminimumContentScale(value);
}

void SystemViewToolInstanceController::setinstanceMaximumContentScale(double value)
{
    instance()->setmaximumContentScale(value);
}

void SystemViewToolInstanceController::setinstanceCornerResizingPreservesAspectRatio(bool value)
{
    instance()->setcornerResizingPreservesAspectRatio(value);
}

SystemViewIO* SystemViewToolInstanceController::createInput(const QString& name, IOValueType::Value valueType,
                                                            int index)
{
    return _createAndAddIO(IOType::INPUT, name, valueType, index);
}

SystemViewIO* SystemViewToolInstanceController::createOutput(const QString& name, IOValueType::Value valueType,
                                                             int index)
{
    return _createAndAddIO(IOType::OUTPUT, name, valueType, index);
}

SystemViewIO* SystemViewToolInstanceController::createIO(IOType::Value type, const QString& name,
                                                         IOValueType::Value valueType, int index)
{
    return _createAndAddIO(type, name, valueType, index);
}

SystemViewIO* SystemViewToolInstanceController::_findIO(const ZqCustomItemListModel<SystemViewIO>& list,
                                                        const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    for (SystemViewIO* io : list) {
        if ((io != nullptr) && (io->name() == name))
            return io;
    }
    return nullptr;
}

SystemViewIO* SystemViewToolInstanceController::_createAndAddIO(IOType::Value type, const QString& name,
                                                                IOValueType::Value valueType, int index)
{
    if ((type != IOType::INPUT) && (type != IOType::OUTPUT)) {
        qWarning() << "SystemViewToolInstanceController can not create an IO with type"
                   << IOType::instance().enumToString(type);
        return nullptr;
    }
    ZqCustomItemListModel<SystemViewIO>& list = (type == IOType::INPUT) ? _inputs : _outputs;
    if (SystemViewIO* existing = _findIO(list, name)) {
        if (_warningWhenIOExists) {
            qWarning() << "Warning:" << IOType::instance().enumToString(type) << name << "already exists with type"
                       << IOValueType::instance().enumToString(existing->valueType());
        }
        return nullptr;
    }
    SystemViewIO* io = nullptr;
    if ((valueType == IOValueType::WILDCARD) || (valueType == IOValueType::WILDCARD_SINGLE_MAPPING))
        io = new SystemViewWildcardIO(type, name, valueType);
    else
        io = new SystemViewIO(type, name, valueType, false);
    if ((index >= 0) && (index < list.count()))
        list.insert(index, io);
    else
        list.append(io);
    return io;
}

void SystemViewToolInstanceController::deleteIO(SystemViewIO* io)
{
    assert(io != nullptr && "io");
    const IOType::Value type = io->type();
    if (type == IOType::INPUT)
        _inputs.remove(io);
    else if (type == IOType::OUTPUT)
        _outputs.remove(io);
    else
        qWarning() << "SystemViewToolInstanceController can not delete an IO with type"
                   << IOType::instance().enumToString(type);
    delete io;
}

void SystemViewToolInstanceController::clearIOs()
{
    _inputs.deleteAllItems();
    _outputs.deleteAllItems();
}

SystemViewIO* SystemViewToolInstanceController::getInput(const QString& name) const
{
    return _findIO(_inputs, name);
}

SystemViewIO* SystemViewToolInstanceController::getInput(const QString& name, bool useFallback)
{
    if (name.isEmpty())
        return nullptr;
    SystemViewIO* io = _findIO(_inputs, name);
    if ((io == nullptr) && useFallback)
        io = fallbackMissingInput(name);
    return io;
}

SystemViewIO* SystemViewToolInstanceController::getOutput(const QString& name, bool useFallback)
{
    if (name.isEmpty())
        return nullptr;
    SystemViewIO* io = _findIO(_outputs, name);
    if ((io == nullptr) && useFallback)
        io = fallbackMissingOutput(name);
    return io;
}

SystemViewIO* SystemViewToolInstanceController::getIO(IOType::Value type, const QString& name, bool useFallback)
{
    if (type == IOType::INPUT)
        return getInput(name, useFallback);
    if (type == IOType::OUTPUT)
        return getOutput(name, useFallback);
    return nullptr;
}

SystemViewBaseIO* SystemViewToolInstanceController::getIO(SystemViewIOSubType::Value subType, const QString& name,
                                                          bool useFallback)
{
    switch (subType) {
    case SystemViewIOSubType::INPUT:
        return getInput(name, useFallback);
    case SystemViewIOSubType::OUTPUT:
        return getOutput(name, useFallback);
    case SystemViewIOSubType::TRIGGER_IN:
        return _triggerIn;
    case SystemViewIOSubType::TRIGGER_OUT:
        return _triggerOut;
    default:
        return nullptr;
    }
}

void SystemViewToolInstanceController::setHasTriggerIn(bool value)
{
    if (value) {
        if (_triggerIn == nullptr)
            settriggerIn(new SystemViewTriggerIO(true));
    } else if (_triggerIn != nullptr) {
        SystemViewTriggerIO* trigger = _triggerIn;
        disconnect(trigger, nullptr, this, nullptr);
        _triggerIn = nullptr;
        Q_EMIT triggerInChanged();
        delete trigger;
    }
}

void SystemViewToolInstanceController::setHasTriggerOut(bool value)
{
    if (value) {
        if (_triggerOut == nullptr)
            settriggerOut(new SystemViewTriggerIO(false));
    } else if (_triggerOut != nullptr) {
        SystemViewTriggerIO* trigger = _triggerOut;
        disconnect(trigger, nullptr, this, nullptr);
        _triggerOut = nullptr;
        Q_EMIT triggerOutChanged();
        delete trigger;
    }
}

void SystemViewToolInstanceController::settriggerIn(SystemViewTriggerIO* trigger)
{
    if (_triggerIn == trigger)
        return;
    if (_triggerIn != nullptr)
        disconnect(_triggerIn, &QObject::destroyed, this, nullptr);
    _triggerIn = trigger;
    if (_triggerIn != nullptr) {
        connect(_triggerIn, &QObject::destroyed, this, [this]() {
            _triggerIn = nullptr;
            Q_EMIT triggerInChanged();
        });
    }
    Q_EMIT triggerInChanged();
}

void SystemViewToolInstanceController::settriggerOut(SystemViewTriggerIO* trigger)
{
    if (_triggerOut == trigger)
        return;
    if (_triggerOut != nullptr)
        disconnect(_triggerOut, &QObject::destroyed, this, nullptr);
    _triggerOut = trigger;
    if (_triggerOut != nullptr) {
        connect(_triggerOut, &QObject::destroyed, this, [this]() {
            _triggerOut = nullptr;
            Q_EMIT triggerOutChanged();
        });
    }
    Q_EMIT triggerOutChanged();
}

void SystemViewToolInstanceController::setwarningWhenIOExists(bool value)
{
    if (_warningWhenIOExists == value)
        return;
    _warningWhenIOExists = value;
    Q_EMIT warningWhenIOExistsChanged();
}
