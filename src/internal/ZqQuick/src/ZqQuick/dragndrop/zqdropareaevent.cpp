/*
 * Presents one raw drag event to QML by copying its actions, accepted state and source at
 * construction and reading the MIME data from it on demand. Handlers change only these copies
 * through the setters and accept methods; ignoreRawEvent() is the one method here that writes to
 * the raw event. The raw event is borrowed and must outlive its use here, while the source may die
 * earlier because its destroyed signal clears the pointer.
 */
#include "zqdropareaevent.h"

#include <QDropEvent>
#include <QJSEngine>
#include <QMimeData>

#include <cmath>
#include <limits>

#include <ZqQuick/dragndrop/zqbasedroparea.h>
#include <ZqQuick/dragndrop/zqdragmimedata_p.h>
#include <ZqQuick/zqquickgeneral.h>

ZqDropAreaEvent::ZqDropAreaEvent(QDropEvent* event, const QPointF& position, QObject* parent)
    : QObject(parent)
    , _x(position.x())
    , _y(position.y())
    , _rawEvent(event)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // A null event keeps the member defaults: no supported actions, Qt::IgnoreAction and not
    // accepted.
    if (event != nullptr) {
        _supportedActions = event->possibleActions();
        _proposedAction = event->proposedAction();
        _accepted = event->isAccepted();
        _action = event->dropAction();
    }
    setsource(ZqBaseDropArea::_getDragNDropEventSource(event));
}

ZqDropAreaEvent::ZqDropAreaEvent(QObject* source, const QPointF& position, QObject* parent)
    : QObject(parent)
    , _x(position.x())
    , _y(position.y())
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    setsource(source);
}

ZqDropAreaEvent::~ZqDropAreaEvent()
{
    setsource(nullptr);
    _rawEvent = nullptr;
}

void ZqDropAreaEvent::setx(double value)
{
    // A value fuzzily equal to the current one is neither stored nor signalled, so _x keeps the
    // older number.
    if (!ZqBaseDropArea::_fuzzyEqual(_x, value)) {
        _x = value;
        Q_EMIT xChanged();
    }
}

void ZqDropAreaEvent::sety(double value)
{
    if (!ZqBaseDropArea::_fuzzyEqual(_y, value)) {
        _y = value;
        Q_EMIT yChanged();
    }
}

void ZqDropAreaEvent::setsource(QObject* value)
{
    if (_source == value)
        return;
    if (_source != nullptr)
        disconnect(_source, &QObject::destroyed, this, &ZqDropAreaEvent::_onsourceDestroyed);
    _source = value;
    if (_source != nullptr)
        connect(_source, &QObject::destroyed, this, &ZqDropAreaEvent::_onsourceDestroyed);
    Q_EMIT sourceChanged();
}

void ZqDropAreaEvent::setsupportedActions(Qt::DropActions value)
{
    if (_supportedActions != value) {
        _supportedActions = value;
        Q_EMIT supportedActionsChanged();
    }
}

void ZqDropAreaEvent::setproposedAction(Qt::DropAction value)
{
    if (_proposedAction != value) {
        _proposedAction = value;
        Q_EMIT proposedActionChanged();
    }
}

void ZqDropAreaEvent::setAction(Qt::DropAction value)
{
    if (_action != value) {
        _action = value;
        Q_EMIT actionChanged();
    }
}

void ZqDropAreaEvent::resetAction()
{
    // Reads the proposed action as it is now, so an earlier setproposedAction() changes what the
    // reset yields.
    setAction(_proposedAction);
}

void ZqDropAreaEvent::setaccepted(bool value)
{
    if (_accepted != value) {
        _accepted = value;
        Q_EMIT acceptedChanged();
    }
}

// Asks the raw event at each call and caches nothing. The result is null for a synthetic event;
// the text, URL and format readers then return false or empty values.
const QMimeData* ZqDropAreaEvent::mimeData() const
{
    return _rawEvent != nullptr ? _rawEvent->mimeData() : nullptr;
}

QStringList ZqDropAreaEvent::keys() const
{
    return ZqDragMimeData::keys(mimeData());
}

bool ZqDropAreaEvent::hasText() const
{
    const QMimeData* data = mimeData();
    return data != nullptr && data->hasText();
}

bool ZqDropAreaEvent::hasUrls() const
{
    const QMimeData* data = mimeData();
    return data != nullptr && data->hasUrls();
}

QString ZqDropAreaEvent::text() const
{
    const QMimeData* data = mimeData();
    return data != nullptr ? data->text() : QString();
}

QList<QUrl> ZqDropAreaEvent::urls() const
{
    const QMimeData* data = mimeData();
    return data != nullptr ? data->urls() : QList<QUrl>();
}

QStringList ZqDropAreaEvent::formats() const
{
    const QMimeData* data = mimeData();
    return data != nullptr ? data->formats() : QStringList();
}

bool ZqDropAreaEvent::hasMimeData() const
{
    return ZqDragMimeData::hasData(mimeData());
}

void ZqDropAreaEvent::accept()
{
    setaccepted(true);
}

void ZqDropAreaEvent::accept(const QVariant& action)
{
    // Only an integral number names an action: QML hands numbers over as
    // int or double, so a double must hold an integer exactly.
    switch (action.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        setAction(static_cast<Qt::DropAction>(action.toInt()));
        break;
    case QMetaType::Double: {
        // 2.0 passes and becomes Qt::MoveAction, while 1.5 fails the truncation test and 3e9 the
        // range test, leaving the action as it was. The range is tested before the cast because
        // converting a double that does not fit an int is undefined behaviour. Infinity, NaN and
        // negative zero are refused too.
        const double value = action.toDouble();
        const bool integral = std::isfinite(value) && std::trunc(value) == value
            && value >= double(std::numeric_limits<int>::min()) && value <= double(std::numeric_limits<int>::max())
            && !(value == 0.0 && std::signbit(value));
        if (integral)
            setAction(static_cast<Qt::DropAction>(static_cast<int>(value)));
        break;
    }
    // Booleans, strings and undefined values end here: the action stays, and the event is still
    // accepted below.
    default:
        break;
    }
    setaccepted(true);
}

void ZqDropAreaEvent::acceptProposedAction()
{
    // The action comes first, so acceptedChanged handlers already read the new one.
    setAction(_proposedAction);
    setaccepted(true);
}

void ZqDropAreaEvent::ignoreRawEvent()
{
    if (_rawEvent == nullptr) {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO
                                  << "warning: Raw event is not defined - this is a synthetic event and not a native event";
        return;
    }
    // Only the raw event is refused; the accepted flag of this object keeps its value.
    _rawEvent->ignore();
}

bool ZqDropAreaEvent::hasKey(const QString& key) const
{
    return keys().contains(key);
}

void ZqDropAreaEvent::_onsourceDestroyed(QObject* object)
{
    // A dying QObject drops its connections itself, so the pointer is cleared without a
    // disconnect.
    Q_UNUSED(object)
    _source = nullptr;
    Q_EMIT sourceChanged();
}
