/*
 * Turns dropped MIME data into creation request signals. handleMimeData checks the formats with
 * canHandleMimeData and passes the bytes to _handleSingleInstance or _handleInstances, which parse
 * the JSON and emit either a request or mimeDataNotHandled. parentGroupFilterForMimeData reads the
 * same two payload types but emits nothing; it looks the named classes up in the library of the
 * current document.
 */
#include "dragndropmanager.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QMimeData>
#include <QtDebug>

#include "dragndroputils.h"

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

DragNDropManager::DragNDropManager(QObject* parent)
    : QObject(parent)
{
}

DragNDropManager::~DragNDropManager() = default;

const QSet<QString>& DragNDropManager::supportedMimeTypes()
{
    // Filled on the first call. A set at namespace level could be built before the constants,
    // which another source file defines.
    static const QSet<QString> s_types = {DragNDropUtils::SYSTEMVIEW_INSTANCE_MIMETYPE,
                                          DragNDropUtils::SYSTEMVIEW_INSTANCES_MIMETYPE};
    return s_types;
}

bool DragNDropManager::canHandleMimeData(const QMimeData* mimeData) const
{
    if (mimeData == nullptr) {
        return false;
    }
    const QSet<QString>& supported = supportedMimeTypes();
    const QStringList formats = mimeData->formats();
    for (const QString& format : formats) {
        // Only the offered format is lowered, because the supported names are in lower case
        // already.
        if (supported.contains(format.toLower())) {
            return true;
        }
    }
    return false;
}

void DragNDropManager::handleMimeData(const QMimeData* mimeData, double sceneX, double sceneY, const QString& token)
{
    if (mimeData == nullptr) {
        return;
    }
    if (!canHandleMimeData(mimeData)) {
        Q_EMIT mimeDataNotHandled(tr("Unsupported formats: %1").arg(mimeData->formats().join(QStringLiteral(", "))),
                                  token);
        return;
    }

    if (mimeData->hasFormat(DragNDropUtils::SYSTEMVIEW_INSTANCE_MIMETYPE)) {
        _handleSingleInstance(mimeData->data(DragNDropUtils::SYSTEMVIEW_INSTANCE_MIMETYPE), sceneX, sceneY, token);
    } else if (mimeData->hasFormat(DragNDropUtils::SYSTEMVIEW_INSTANCES_MIMETYPE)) {
        _handleInstances(mimeData->data(DragNDropUtils::SYSTEMVIEW_INSTANCES_MIMETYPE), sceneX, sceneY, token);
    }
    // A supported type in other letter case passed canHandleMimeData but is not ours.
}

// "class" is looked for before "tool", so an object with both asks for a class instance. A faulty
// UUID refuses the drop, while an optional value of the wrong type is only logged: {"class": " u1
// ", "name": 5} emits createClassInstance with "u1" and an empty name.
void DragNDropManager::_handleSingleInstance(const QByteArray& bytes, double sceneX, double sceneY,
                                             const QString& token)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    // Empty bytes end here too, since they are not valid JSON.
    if (parseError.error != QJsonParseError::NoError) {
        Q_EMIT mimeDataNotHandled(tr("JSON parsing failed: %1").arg(parseError.errorString()), token);
        return;
    }
    if (!document.isObject()) {
        Q_EMIT mimeDataNotHandled(tr("JSON root must be an object"), token);
        return;
    }

    const QJsonObject object = document.object();
    // Used only in the refusal messages and warnings below.
    const QString indentedJson = QString::fromUtf8(document.toJson(QJsonDocument::Indented));

    if (object.contains(DragNDropUtils::SYSTEMVIEW_INSTANCE_KEY_CLASS)) {
        const QJsonValue classValue = object.value(DragNDropUtils::SYSTEMVIEW_INSTANCE_KEY_CLASS);
        // Once the key is present there is no fallback to "tool": {"class": null, "tool": "t1"} is
        // refused.
        if (!classValue.isString()) {
            Q_EMIT mimeDataNotHandled(tr("Invalid JSON to create a systemview class instance: %1").arg(indentedJson),
                                      token);
            return;
        }
        // Trimmed before the empty test, so a UUID of blanks counts as empty and a padded one goes
        // out without its padding.
        const QString classUuid = classValue.toString().trimmed();
        if (classUuid.isEmpty()) {
            Q_EMIT mimeDataNotHandled(tr("Can not create a systemview class instance: 'class' is empty"), token);
            return;
        }
        // Stays empty when the key is absent or does not hold a string; the request is emitted in
        // both cases.
        QString name;
        if (object.contains(DragNDropUtils::SYSTEMVIEW_INSTANCE_KEY_NAME)) {
            const QJsonValue nameValue = object.value(DragNDropUtils::SYSTEMVIEW_INSTANCE_KEY_NAME);
            if (nameValue.isString()) {
                name = nameValue.toString();
            } else {
                qWarning().noquote() << "'name' must be a a string. JSON=" << indentedJson;
            }
        }
        Q_EMIT createClassInstance(sceneX, sceneY, classUuid, name, token);
        return;
    }

    if (object.contains(DragNDropUtils::SYSTEMVIEW_INSTANCE_KEY_TOOL)) {
        const QJsonValue toolValue = object.value(DragNDropUtils::SYSTEMVIEW_INSTANCE_KEY_TOOL);
        if (!toolValue.isString()) {
            Q_EMIT mimeDataNotHandled(tr("Invalid JSON to create a systemview tool instance: %1").arg(indentedJson),
                                      token);
            return;
        }
        const QString toolUuid = toolValue.toString().trimmed();
        if (toolUuid.isEmpty()) {
            Q_EMIT mimeDataNotHandled(tr("Can not create a systemview tool instance: 'tool' is empty"), token);
            return;
        }
        // Handled like the name above: {"tool": "t1", "data": [1]} logs a warning and still
        // requests the tool, with an empty object.
        QJsonObject data;
        if (object.contains(DragNDropUtils::SYSTEMVIEW_INSTANCE_KEY_DATA)) {
            const QJsonValue dataValue = object.value(DragNDropUtils::SYSTEMVIEW_INSTANCE_KEY_DATA);
            if (dataValue.isObject()) {
                data = dataValue.toObject();
            } else {
                qWarning().noquote() << "'data' must be an object. JSON=" << indentedJson;
            }
        }
        Q_EMIT createToolInstance(sceneX, sceneY, toolUuid, data, token);
        return;
    }

    // Reached by an object with neither key, such as {} or {"name": "x"}.
    Q_EMIT mimeDataNotHandled(tr("Unsupported JSON to create a systemview instance: %1").arg(indentedJson), token);
}

// Checks only that the root is an array. The elements go out as they came, so [{"class": "u1"}, 5]
// is emitted with both entries, and one signal covers the whole list.
void DragNDropManager::_handleInstances(const QByteArray& bytes, double sceneX, double sceneY, const QString& token)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        Q_EMIT mimeDataNotHandled(tr("JSON parsing failed: %1").arg(parseError.errorString()), token);
        return;
    }
    if (!document.isArray()) {
        Q_EMIT mimeDataNotHandled(tr("JSON root must be an array"), token);
        return;
    }
    const QJsonArray array = document.array();
    if (array.isEmpty()) {
        return;
    }
    Q_EMIT createInstances(sceneX, sceneY, array, token);
}

// Looks for one agent class among the elements. With [{"tool": "t1"}, {"class": "u1"}] the tool is
// passed over, and the answer is ADD_AGENT_INSTANCE if instances of u1 are agents by default.
SystemViewParentGroupFilter::Value DragNDropManager::parentGroupFilterForMimeData(const QMimeData* mimeData) const
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    // canHandleMimeData is false for null as well, so mimeData can be dereferenced from here on.
    if ((document == nullptr) || !canHandleMimeData(mimeData))
        return SystemViewParentGroupFilter::DEFAULT;
    const Library& library = *document->library();

    if (mimeData->hasFormat(DragNDropUtils::SYSTEMVIEW_INSTANCE_MIMETYPE)) {
        // No parse error is asked for: a failed parse leaves a null document, for which isObject()
        // is false.
        const QJsonDocument json = QJsonDocument::fromJson(mimeData->data(DragNDropUtils::SYSTEMVIEW_INSTANCE_MIMETYPE));
        if (json.isObject() && _namesAgentClass(json.object(), library))
            return SystemViewParentGroupFilter::ADD_AGENT_INSTANCE;
        // Returns without trying the list type, which keeps the precedence of handleMimeData when
        // both types are present.
        return SystemViewParentGroupFilter::DEFAULT;
    }

    if (mimeData->hasFormat(DragNDropUtils::SYSTEMVIEW_INSTANCES_MIMETYPE)) {
        const QJsonDocument json = QJsonDocument::fromJson(mimeData->data(DragNDropUtils::SYSTEMVIEW_INSTANCES_MIMETYPE));
        // A document that is not an array gives an empty one here, so the loop does not run and
        // DEFAULT is returned.
        const QJsonArray elements = json.array();
        for (const QJsonValue& element : elements) {
            if (_namesAgentClass(element, library))
                return SystemViewParentGroupFilter::ADD_AGENT_INSTANCE;
        }
    }
    return SystemViewParentGroupFilter::DEFAULT;
}

bool DragNDropManager::_namesAgentClass(const QJsonValue& value, const Library& library)
{
    // toObject() gives an empty object for any other kind of value, and a missing key gives an
    // undefined value, so the string test below covers both.
    const QJsonValue classValue = value.toObject().value(DragNDropUtils::SYSTEMVIEW_INSTANCE_KEY_CLASS);
    if (!classValue.isString())
        return false;
    // Trimmed as in _handleSingleInstance, so that the lookup uses the same UUID as the creation
    // request.
    const QString classUuid = classValue.toString().trimmed();
    if (classUuid.isEmpty())
        return false;
    const Class* systemClass = library.getClassWithUUID(classUuid);
    return (systemClass != nullptr) && systemClass->instanceIsAgentByDefault();
}
