#include "systemviewtoolinstance.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include <QDebug>
#include <QFont>
#include <QPainter>
#include <QPen>

#include <TarnelFramework/document/views/systemviewnumbers_p.h>
#include <TarnelFramework/document/views/systemviewtooldata_p.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>

#include "systemviewio.h"
#include "systemviewtoolinstancecontroller.h"

const QString SystemViewToolInstance::JSON_KEY_TOOL = QStringLiteral("tool");
const QString SystemViewToolInstance::JSON_KEY_CONTENT_SCALE = QStringLiteral("contentScale");
const QString SystemViewToolInstance::JSON_KEY_IS_EXPANDED = QStringLiteral("isExpanded");
const QString SystemViewToolInstance::JSON_KEY_DATA = QStringLiteral("data");

SystemViewToolInstance::SystemViewToolInstance(const QString& uuid, const QString& toolUuid, const QString& toolName,
                                               QObject* parent)
    : SystemViewBaseLeafInstance(uuid, parent)
    , _toolUuid(toolUuid)
    , _toolName(toolName)
{
    setminimumWidth(30);
    setminimumHeight(30);
    setwidth(100);
    setheight(100);
}

SystemViewToolInstance::~SystemViewToolInstance()
{
    if (_controller != nullptr) {
        SystemViewToolInstanceController* controller = _controller;
        disconnect(controller, nullptr, this, nullptr);
        _controller = nullptr;
        Q_EMIT controllerChanged();
        delete controller;
    }
}

void SystemViewToolInstance::setcontroller(SystemViewToolInstanceController* controller)
{
    if (_controller == controller)
        return;
    if (_controller != nullptr)
        disconnect(_controller, &QObject::destroyed, this, &SystemViewToolInstance::_oncontrollerDestroyed);
    _controller = controller;
    if (_controller != nullptr) {
        connect(_controller, &QObject::destroyed, this, &SystemViewToolInstance::_oncontrollerDestroyed);
        _controller->updateFromData(_data, true);
        _controller->updateFromIsExpanded(_isExpanded, true);
    }
    Q_EMIT controllerChanged();
}

void SystemViewToolInstance::_oncontrollerDestroyed()
{
    _controller = nullptr;
    Q_EMIT controllerChanged();
}

void SystemViewToolInstance::_setdata(const QJsonObject& data, bool notifyController, bool initializing)
{
    if (_data == data)
        return;
    _data = data;
    if (notifyController && (_controller != nullptr))
        _controller->updateFromData(_data, initializing);
}

void SystemViewToolInstance::setdata(const QJsonObject& data, bool notifyController)
{
    _setdata(data, notifyController, false);
}

void SystemViewToolInstance::initdata(const QJsonObject& data)
{
    _setdata(data, true, true);
}

void SystemViewToolInstance::_setisExpanded(bool value, bool notifyController, bool initializing)
{
    if (_isExpanded == value)
        return;
    _isExpanded = value;
    if (notifyController && (_controller != nullptr)) {
        _controller->updateFromIsExpanded(value, initializing);
        Q_EMIT _controller->isExpandedChanged();
    }
}

void SystemViewToolInstance::setisExpanded(bool value, bool notifyController)
{
    _setisExpanded(value, notifyController, false);
}

void SystemViewToolInstance::initisExpanded(bool value)
{
    _setisExpanded(value, true, true);
}

QJsonObject SystemViewToolInstance::exportData() const
{
    return (_controller != nullptr) ? _controller->exportData() : _data;
}

bool SystemViewToolInstance::hasColor() const
{
    return (_controller != nullptr) && _controller->hasColor();
}

SystemDocumentColor::Value SystemViewToolInstance::color() const
{
    return (_controller != nullptr) ? _controller->color() : SystemDocumentColor::NONE;
}

QUndoCommand* SystemViewToolInstance::getUndoRedoCommandToSetColor(SystemDocumentColor::Value color)
{
    return (_controller != nullptr) ? _controller->getUndoRedoCommandToSetColor(color) : nullptr;
}

SystemViewBaseIO* SystemViewToolInstance::getIO(SystemViewIOSubType::Value subType, const QString& name,
                                                bool useFallback)
{
    if (_controller == nullptr)
        return nullptr;
    return _controller->getIO(subType, name, useFallback);
}

QJsonObject SystemViewToolInstance::exportToJsonObject(bool includeChildren) const
{
    QJsonObject json = SystemViewBaseLeafInstance::exportToJsonObject(includeChildren);
    json.insert(JSON_KEY_TOOL, _toolUuid);
    if (!SystemViewNumbers::areEqual(contentScale(), 1.0))
        json.insert(JSON_KEY_CONTENT_SCALE, contentScale());
    json.insert(JSON_KEY_IS_EXPANDED, _isExpanded);
    json.insert(JSON_KEY_DATA, exportData());
    return json;
}

void SystemViewToolInstance::initFromJsonObject(const QJsonObject& json, QList<JsonDocumentError>* errors,
                                                const QString& jsonPath)
{
    const auto readSize = [&json](const QString& key) {
        return json.contains(key) ? json.value(key).toDouble() : std::numeric_limits<double>::quiet_NaN();
    };
    const QSizeF storedSize(readSize(JSON_KEY_WIDTH), readSize(JSON_KEY_HEIGHT));
    SystemViewBaseLeafInstance::initFromJsonObject(json, errors, jsonPath);
    const bool isExpandedBefore = _isExpanded;

    if (const auto data = SystemViewToolData::read(json, JSON_KEY_DATA, errors, jsonPath))
        _setdata(*data, true, true);

    if (json.contains(JSON_KEY_IS_EXPANDED)) {
        const QJsonValue value = json.value(JSON_KEY_IS_EXPANDED);
        if (value.isBool())
            _setisExpanded(value.toBool(), true, true);
        else if (errors != nullptr)
            errors->append(
                JsonDocumentError(QStringLiteral("%1.%2 must be a boolean").arg(jsonPath, JSON_KEY_IS_EXPANDED)));
    } else if ((_isExpanded == isExpandedBefore)
               && ((_controller == nullptr) || _controller->canAssumeMissingIsExpandedFlagMeansTrue())) {
        _setisExpanded(true, true, true);
    }

    bool sizeCorrected = SystemViewNumbers::isSet(storedSize.width()) && SystemViewNumbers::isSet(storedSize.height())
        && (storedSize != size());
    const double storedScale =
        json.contains(JSON_KEY_CONTENT_SCALE) ? json.value(JSON_KEY_CONTENT_SCALE).toDouble() : 1.0;
    const double validScale = _getValidContentScale(storedScale);
    const QPair<QSizeF, double> valid = (_controller != nullptr)
        ? _controller->getValidSizeAndContentScale(width(), height(), validScale)
        : qMakePair(size(), validScale);
    if (valid.first != size()) {
        const QSizeF before = size();
        setsize(valid.first);
        sizeCorrected = sizeCorrected || (size() != before);
    }
    setcontentScale(valid.second);

    if ((!SystemViewNumbers::areEqual(valid.second, storedScale) || sizeCorrected)
        && ((_controller == nullptr) || _controller->canSetNonUndoableChangesOnInvalidSizeAndContentScale()))
        SystemDocumentHandler::instance().sethasNonUndoableChanges(true);
}

void SystemViewToolInstance::onAllInstancesReady()
{
    if (_controller != nullptr)
        _controller->onAllInstancesReady();
}

void SystemViewToolInstance::onAllLinksReady()
{
    if (_controller == nullptr)
        return;
    _controller->onAllLinksReady();
    _controller->updateFromIsExpanded(_isExpanded, true);
}

void SystemViewToolInstance::_paint(QPainter& painter, const SystemViewThemePalette& palette) const
{
    if ((_controller != nullptr) && _controller->hasCustomPaint())
        _controller->paintInstance(painter, palette);
    else
        defaultPaintInstance(painter, palette, true, true, true, false);
}

void SystemViewToolInstance::defaultPaintInstance(QPainter& painter, const SystemViewThemePalette& palette,
                                                  bool paintName, bool paintIOs, bool paintIOLabels,
                                                  bool paintOutline) const
{
    const double w = width();
    const double h = height();
    const QRectF body(0, 0, w, h);
    painter.save();

    if (paintOutline) {
        painter.setPen(QPen(palette.windowColor(), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(body.adjusted(-0.5, -0.5, 0.5, 0.5), 8.5, 8.5);
    }

    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.toolDefaultFillColor());
    painter.drawRoundedRect(body, 8, 8);

    if (paintName) {
        const QRectF textRect = body.adjusted(11, 8, -11, 0);
        QFont font(QStringLiteral("Asap Condensed"));
        font.setPointSizeF(16);
        font.setWeight(QFont::Weight(600));
        const QString elided = TarnelUtils::getFontMetricsAt72Dpi(font).elidedText(
            _toolName, Qt::ElideRight, std::max(textRect.width(), 0.0));
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(palette.textColor());
        painter.setFont(font);
        painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop, elided);
    }

    if ((_controller != nullptr) && (paintIOs || paintIOLabels)) {
        QList<SystemViewIO*> inputs;
        QList<SystemViewIO*> outputs;
        for (SystemViewIO* io : _controller->inputsAsReference().toList()) {
            if (io != nullptr)
                inputs.append(io);
        }
        for (SystemViewIO* io : _controller->outputsAsReference().toList()) {
            if (io != nullptr)
                outputs.append(io);
        }
        SystemViewTriggerIO* triggerIn = _controller->triggerIn();
        SystemViewTriggerIO* triggerOut = _controller->triggerOut();
        const qsizetype leftRows = inputs.count() + ((triggerIn != nullptr) ? 1 : 0);
        const qsizetype rightRows = outputs.count() + ((triggerOut != nullptr) ? 1 : 0);

        if (_isExpanded) {
            const auto paintColumn = [&](SystemViewTriggerIO* trigger, const QList<SystemViewIO*>& ios,
                                         qsizetype otherRows) {
                qsizetype row = 0;
                if (trigger != nullptr) {
                    if (paintIOs) {
                        paintTrigger(painter, palette, trigger->hasLinks(),
                                     defaultGetPaintPositionOfTriggerOrIO(trigger), 1);
                    }
                    ++row;
                }
                for (SystemViewIO* io : ios) {
                    const QPointF point = defaultGetPaintPositionOfTriggerOrIO(io);
                    const bool alone = (row >= otherRows);
                    if (paintIOLabels)
                        paintIOLabel(painter, palette, io, point, alone ? w : w / 2, alone, false, 0);
                    if (paintIOs)
                        paintIO(painter, palette, io, point, 1);
                    ++row;
                }
            };
            paintColumn(triggerIn, inputs, rightRows);
            paintColumn(triggerOut, outputs, leftRows);
        } else if (!paintIOs) {
            qWarning() << "SystemViewToolInstance::defaultPaintInstance: tool is collapsed and we don't know where "
                          "to paint IOs labels";
        } else {
            const auto paintSide = [&](SystemViewTriggerIO* trigger, const QList<SystemViewIO*>& ios, qsizetype rows,
                                       const QPointF& point) {
                if (rows > 1)
                    paintCollapsedIO(painter, palette, point, 1);
                else if ((rows == 1) && (trigger != nullptr))
                    paintTrigger(painter, palette, trigger->hasLinks(), point, 1);
                else if (rows == 1)
                    paintIO(painter, palette, ios.first(), point, 1);
            };
            paintSide(triggerIn, inputs, leftRows, QPointF(0, h / 2));
            paintSide(triggerOut, outputs, rightRows, QPointF(w, h / 2));
        }
    }

    painter.restore();
}

bool SystemViewToolInstance::isPaintedIOCollapsed(SystemViewIO* io) const
{
    assert(io != nullptr && "io");
    if ((_controller != nullptr) && _controller->hasCustomPaint())
        return _controller->isPaintedIOCollapsed(io);
    return defaultIsPaintedIOCollapsed(io);
}

QPointF SystemViewToolInstance::getPaintPositionOfTriggerOrIO(SystemViewBaseIO* io) const
{
    assert(io != nullptr && "io");
    if ((_controller != nullptr) && _controller->hasCustomPaint())
        return _controller->getPaintPositionOfTriggerOrIO(io);
    return defaultGetPaintPositionOfTriggerOrIO(io);
}

bool SystemViewToolInstance::defaultIsPaintedIOCollapsed(SystemViewIO* io) const
{
    assert(io != nullptr && "io");
    return !_isExpanded;
}

QPointF SystemViewToolInstance::defaultGetPaintPositionOfTriggerOrIO(SystemViewBaseIO* io) const
{
    assert(io != nullptr && "io");
    const double w = width();
    const double h = height();
    const bool left = io->isInput();
    const QPointF fallback(left ? 0 : w, h / 2);
    if ((_controller == nullptr) || !_isExpanded)
        return fallback;
    const ZqCustomItemListModel<SystemViewIO>& list =
        left ? _controller->inputsAsReference() : _controller->outputsAsReference();
    const SystemViewTriggerIO* trigger = left ? _controller->triggerIn() : _controller->triggerOut();
    const int t = (trigger != nullptr) ? 1 : 0;
    const double rows = list.count() + t;
    const double firstRowCentre = (h - rows * IO_ROW_HEIGHT) / 2 + IO_ROW_HEIGHT / 2;
    const double x = left ? 0 : w;
    if ((trigger != nullptr) && (io == trigger))
        return QPointF(x, firstRowCentre);
    const qsizetype k = list.indexOf(qobject_cast<SystemViewIO*>(io));
    if (k < 0)
        return fallback;
    return QPointF(x, firstRowCentre + (k + t) * IO_ROW_HEIGHT);
}
