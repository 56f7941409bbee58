/*
 * Builds the JSON payloads for system views and runs drags through QDrag. The addMimeData builders
 * write through s_setPayload, and the mimeDataFor functions wrap them around a new QMimeData. The
 * startDrag overloads for an image and for an item both end in the pixmap overload, which sets
 * _dragInProgress and emits dragStarted before QDrag::exec, then clears the flag and emits
 * dragFinished. That flag is the state shared by all drags, and it limits them to one at a time.
 */
#include "dragndroputils.h"

#include <QDrag>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtDebug>

#include "itemgrabber_p.h"

// These names must stay in lower case: DragNDropManager lowers each offered format before it
// searches for it among the two system view types, so a capital letter there would never match.
const QString DragNDropUtils::SYSTEMVIEW_INSTANCE_MIMETYPE = QStringLiteral("application/vnd.orvalink.tarnel.systemview.instance");
const QString DragNDropUtils::SYSTEMVIEW_INSTANCES_MIMETYPE = QStringLiteral("application/vnd.orvalink.tarnel.systemview.instances");
const QString DragNDropUtils::LIBRARY_CLASS_MIMETYPE = QStringLiteral("application/vnd.orvalink.tarnel.library.packagesandclasses");
const QString DragNDropUtils::LIBRARY_REQUIREMENT_MIMETYPE = QStringLiteral("application/vnd.orvalink.tarnel.library.packagesandrequirements");
const QString DragNDropUtils::LIBRARY_SCRIPT_MIMETYPE = QStringLiteral("application/vnd.orvalink.tarnel.library.packagesandscripts");

// DragNDropManager reads payloads with these same constants, so the writing and the reading side
// change together.
const QString DragNDropUtils::SYSTEMVIEW_INSTANCE_KEY_CLASS = QStringLiteral("class");
const QString DragNDropUtils::SYSTEMVIEW_INSTANCE_KEY_NAME = QStringLiteral("name");
const QString DragNDropUtils::SYSTEMVIEW_INSTANCE_KEY_TOOL = QStringLiteral("tool");
const QString DragNDropUtils::SYSTEMVIEW_INSTANCE_KEY_DATA = QStringLiteral("data");
const QString DragNDropUtils::LIBRARY_CLASS_KEY_UUID = QStringLiteral("uuid");
const QString DragNDropUtils::LIBRARY_CLASS_KEY_ISPACKAGE = QStringLiteral("isPackage");
const QString DragNDropUtils::LIBRARY_REQUIREMENT_KEY_UUID = QStringLiteral("uuid");
const QString DragNDropUtils::LIBRARY_REQUIREMENT_KEY_ISPACKAGE = QStringLiteral("isPackage");
const QString DragNDropUtils::LIBRARY_SCRIPT_KEY_UUID = QStringLiteral("uuid");
const QString DragNDropUtils::LIBRARY_SCRIPT_KEY_ISPACKAGE = QStringLiteral("isPackage");
const QString DragNDropUtils::DRAG_KEY_BASIC_INSTANCE = QStringLiteral("BASIC_INSTANCE");
const QString DragNDropUtils::DRAG_KEY_AGENT_INSTANCE = QStringLiteral("AGENT_INSTANCE");

namespace {

// Needs a non-null mimeData, which the builders check first. With setText, any plain text already
// set is replaced.
void s_setPayload(QMimeData* mimeData, const QString& mimeType, const QJsonDocument& document, bool setText)
{
    const QByteArray json = document.toJson(QJsonDocument::Compact);
    mimeData->setData(mimeType, json);
    if (setText) {
        mimeData->setText(QString::fromUtf8(json));
    }
}

QJsonObject s_toolObject(const QString& toolUuid, const QJsonObject& data)
{
    QJsonObject object;
    object.insert(DragNDropUtils::SYSTEMVIEW_INSTANCE_KEY_TOOL, toolUuid);
    // Empty data is left out, giving {"tool": "t1"}. The receiver starts from an empty object when
    // the key is absent, so nothing is lost.
    if (!data.isEmpty()) {
        object.insert(DragNDropUtils::SYSTEMVIEW_INSTANCE_KEY_DATA, data);
    }
    return object;
}

} // namespace

DragNDropUtils::DragNDropUtils(QObject* parent)
    : QObject(parent)
{
}

DragNDropUtils::~DragNDropUtils() = default;

DragNDropUtils& DragNDropUtils::instance()
{
    static DragNDropUtils s_instance;
    return s_instance;
}

QObject* DragNDropUtils::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    QObject* object = &instance();
    // The instance is a static object without a parent. Stating the ownership keeps the QML engine
    // from deleting it.
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

void DragNDropUtils::addMimeDataForSystemViewClassInstance(QMimeData* mimeData, const QString& classUuid,
                                                           const QString& instanceName, bool setText)
{
    if (mimeData == nullptr || classUuid.isEmpty()) {
        return;
    }
    QJsonObject object;
    object.insert(SYSTEMVIEW_INSTANCE_KEY_CLASS, classUuid);
    if (!instanceName.isEmpty()) {
        object.insert(SYSTEMVIEW_INSTANCE_KEY_NAME, instanceName);
    }
    s_setPayload(mimeData, SYSTEMVIEW_INSTANCE_MIMETYPE, QJsonDocument(object), setText);
}

void DragNDropUtils::addMimeDataForSystemViewClassInstances(QMimeData* mimeData, const QList<QString>& classUuids,
                                                            bool setText)
{
    if (mimeData == nullptr || classUuids.isEmpty()) {
        return;
    }
    QJsonArray array;
    for (const QString& classUuid : classUuids) {
        // The payload is written only after the loop, so a list such as "u1", "" leaves mimeData
        // untouched instead of carrying a shortened list.
        if (classUuid.isEmpty()) {
            return;
        }
        QJsonObject object;
        object.insert(SYSTEMVIEW_INSTANCE_KEY_CLASS, classUuid);
        array.append(object);
    }
    s_setPayload(mimeData, SYSTEMVIEW_INSTANCES_MIMETYPE, QJsonDocument(array), setText);
}

void DragNDropUtils::addMimeDataForSystemViewToolInstance(QMimeData* mimeData, const QString& toolUuid,
                                                          const QJsonObject& data, bool setText)
{
    if (mimeData == nullptr || toolUuid.isEmpty()) {
        return;
    }
    // Tools and classes share this MIME type; the receiver tells them apart by the key in the
    // object.
    s_setPayload(mimeData, SYSTEMVIEW_INSTANCE_MIMETYPE, QJsonDocument(s_toolObject(toolUuid, data)), setText);
}

void DragNDropUtils::addMimeDataForSystemViewToolInstances(QMimeData* mimeData,
                                                           const QList<std::pair<QString, QJsonObject>>& tools,
                                                           bool setText)
{
    if (mimeData == nullptr || tools.isEmpty()) {
        return;
    }
    QJsonArray array;
    for (const auto& [toolUuid, data] : tools) {
        // One empty UUID gives up the whole list, as for classes.
        if (toolUuid.isEmpty()) {
            return;
        }
        array.append(s_toolObject(toolUuid, data));
    }
    s_setPayload(mimeData, SYSTEMVIEW_INSTANCES_MIMETYPE, QJsonDocument(array), setText);
}

QMimeData* DragNDropUtils::mimeDataForSystemViewClassInstance(const QString& classUuid, const QString& instanceName,
                                                              bool setText)
{
    // The result is never null, even when the builder adds nothing, so a caller that must tell the
    // difference checks its arguments beforehand.
    auto* mimeData = new QMimeData();
    addMimeDataForSystemViewClassInstance(mimeData, classUuid, instanceName, setText);
    return mimeData;
}

QMimeData* DragNDropUtils::mimeDataForSystemViewClassInstances(const QList<QString>& classUuids, bool setText)
{
    auto* mimeData = new QMimeData();
    addMimeDataForSystemViewClassInstances(mimeData, classUuids, setText);
    return mimeData;
}

QMimeData* DragNDropUtils::mimeDataForSystemViewToolInstance(const QString& toolUuid, const QJsonObject& data,
                                                             bool setText)
{
    auto* mimeData = new QMimeData();
    addMimeDataForSystemViewToolInstance(mimeData, toolUuid, data, setText);
    return mimeData;
}

QMimeData* DragNDropUtils::mimeDataForSystemViewToolInstances(const QList<std::pair<QString, QJsonObject>>& tools,
                                                              bool setText)
{
    auto* mimeData = new QMimeData();
    addMimeDataForSystemViewToolInstances(mimeData, tools, setText);
    return mimeData;
}

Qt::DropAction DragNDropUtils::startDrag(const QPixmap& pixmap, QObject* source, QMimeData* mimeData,
                                         const QPoint& hotSpot, Qt::DropActions supportedActions,
                                         Qt::DropAction proposedAction)
{
    // exec() below runs a nested event loop, so handlers on this same thread can call in here
    // while a drag is still running.
    if (_dragInProgress) {
        qWarning() << "Can not call startDrag when a drag-n-drop is in progress";
        return Qt::IgnoreAction;
    }
    // Tested before the flag is set, so a refused call emits neither dragStarted nor dragFinished.
    if (mimeData == nullptr) {
        return Qt::IgnoreAction;
    }

    // QML bindings on dragInProgress must see the change before the drag's nested
    // event loop takes over.
    _setdragInProgress(true);
    Q_EMIT dragStarted();

    // The QDrag becomes a child of source, so it can also disappear if source is destroyed during
    // the drag. The QPointer turns null in that case.
    QPointer<QDrag> drag = new QDrag(source);
    // From here on the drag owns mimeData.
    drag->setMimeData(mimeData);
    drag->setHotSpot(hotSpot);
    // A null pixmap means that no drag image was given; an image in the payload then takes its
    // place.
    if (!pixmap.isNull()) {
        drag->setPixmap(pixmap);
    } else if (mimeData->hasImage()) {
        const QImage image = qvariant_cast<QImage>(mimeData->imageData());
        if (!image.isNull()) {
            drag->setPixmap(QPixmap::fromImage(image));
        }
    }

    const Qt::DropAction action = drag->exec(supportedActions, proposedAction);

    // Platforms that own their drag objects have already deleted it; the guard tells.
    if (!drag.isNull()) {
        drag->deleteLater();
    }

    // Cleared before dragFinished is emitted, so a slot on that signal can start the next drag
    // without being refused.
    if (_dragInProgress) {
        _setdragInProgress(false);
    }
    Q_EMIT dragFinished(action);
    return action;
}

Qt::DropAction DragNDropUtils::startDrag(const QImage& image, QObject* source, QMimeData* mimeData,
                                         const QPoint& hotSpot, Qt::DropActions supportedActions,
                                         Qt::DropAction proposedAction)
{
    // A null image becomes a null pixmap, so the image in the payload is still tried.
    return startDrag(QPixmap::fromImage(image), source, mimeData, hotSpot, supportedActions, proposedAction);
}

void DragNDropUtils::startDrag(QQuickItem* item, QObject* source, QMimeData* mimeData, const QPoint& hotSpot,
                               Qt::DropActions supportedActions, Qt::DropAction proposedAction)
{
    // A refusal here leaves mimeData with the caller, unlike a refusal in the callback below,
    // which deletes it.
    if (_dragInProgress) {
        qWarning() << "Can not call startDrag when a drag-n-drop is in progress";
        return;
    }

    if (item != nullptr) {
        // The drag starts on a later turn of the event loop: the source may be gone by then.
        QPointer<QObject> guardedSource = source;
        // dragInProgress stays false while the grab is pending, so a second call can be accepted
        // in the meantime. If two grabs are pending, the first to finish starts its drag, and the
        // other is dropped with its payload if it finishes while that drag runs.
        const bool accepted = Internal::grabItemAsDragPixmap(
            item, [this, guardedSource, mimeData, hotSpot, supportedActions, proposedAction](const QPixmap& pixmap) {
                // The caller has long returned: a drag refused now takes its payload along.
                if (_dragInProgress) {
                    qWarning() << "Can not call startDrag when a drag-n-drop is in progress";
                    delete mimeData;
                    return;
                }
                // A source destroyed during the wait arrives as null instead of as a dangling
                // pointer.
                startDrag(pixmap, guardedSource.data(), mimeData, hotSpot, supportedActions, proposedAction);
            });
        // The callback now holds mimeData, so falling through would use the same payload for two
        // drags.
        if (accepted) {
            return;
        }
        qWarning() << "grabToImage() has failed";
    }
    // Reached with a null item or after a refused grab. Unlike the accepted path, this call blocks
    // until the drag ends.
    startDrag(QPixmap(), source, mimeData, hotSpot, supportedActions, proposedAction);
}

void DragNDropUtils::_setdragInProgress(bool value)
{
    // Signals only a real change, so bindings on dragInProgress are not evaluated again for an
    // unchanged value.
    if (_dragInProgress != value) {
        _dragInProgress = value;
        Q_EMIT dragInProgressChanged();
    }
}
