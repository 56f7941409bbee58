/*
 * Adds a description to a service argument and carries it through JSON loading, JSON saving and
 * code generation. Loading converts the text to HTML, while the constructor and the setter store
 * what they are given. Loading also goes through setdescription(), so it raises the same signals
 * as an edit.
 */
#include "orvclassserviceargument.h"

#include <QJsonValue>

#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/tarnelutils.h>

#include "orvclassdescription_p.h"

const QString OrvClassServiceArgument::JSON_KEY_DESCRIPTION = QStringLiteral("description");


OrvClassServiceArgument::OrvClassServiceArgument(const QString& name, IOValueType::Value valueType,
                                                 const QString& description, QObject* parent)
    : ServiceArgument(name, valueType, parent)
    , _description(description)
{
}


OrvClassServiceArgument::~OrvClassServiceArgument() = default;


void OrvClassServiceArgument::setdescription(const QString& value)
{
    // Writing back an equal text raises no signals. Otherwise the text is stored first, so slots
    // that read description() see the new one.
    if (_description == value)
        return;
    _description = value;
    Q_EMIT recomputeConflicts();
    Q_EMIT descriptionChanged(value);
}


void OrvClassServiceArgument::customLoadFromJson(const QJsonObject& json, QList<JsonDocumentError>* errors,
                                                 const QString& path)
{
    // A missing key leaves the current description as it is; it does not clear it.
    if (json.isEmpty() || !json.contains(JSON_KEY_DESCRIPTION))
        return;

    const QJsonValue value = json.value(JSON_KEY_DESCRIPTION);
    if (value.isString()) {
        const QString text = value.toString();
        const QString html = TarnelUtils::ensureHtmlDescription(text);
        // What will be saved is the converted text: the document now differs from its file.
        if (html != text)
            SystemDocumentHandler::instance().sethasNonUndoableChanges(true);
        setdescription(html);
    } else if (errors != nullptr) {
        // With the path "a.b" this reads "a.b.description must be a string".
        errors->append(JsonDocumentError(QStringLiteral("%1.%2 must be a string").arg(path, JSON_KEY_DESCRIPTION)));
    }
}


void OrvClassServiceArgument::_customExportToJsonObject(QJsonObject& json) const
{
    if (!_description.isEmpty())
        json.insert(JSON_KEY_DESCRIPTION, _description);
}


void OrvClassServiceArgument::_customExportToCodeGen(QHash<QString, QString>& values) const
{
    Internal::orvClassAddDescriptionCodeGenValues(_description, values);
}
