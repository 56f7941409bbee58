#ifndef ORVCLASSSERVICEARGUMENT_H
#define ORVCLASSSERVICEARGUMENT_H

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/library/serviceargument.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Argument of a service or reply of an agent class: a ServiceArgument
 * with a rich-text (HTML) description.
 *
 * Created by OrvClassService and OrvClassReply, which own it. A change of the
 * description raises `recomputeConflicts`, just before `descriptionChanged`.
 */
class TARNELFRAMEWORK_EXPORT OrvClassServiceArgument : public ServiceArgument
{
    Q_OBJECT
    Q_PROPERTY(QString description READ description WRITE setdescription NOTIFY descriptionChanged)

public:
    static const QString JSON_KEY_DESCRIPTION;

    OrvClassServiceArgument(const QString& name, IOValueType::Value valueType, const QString& description,
                            QObject* parent = nullptr);
    ~OrvClassServiceArgument() override;

    const QString& description() const { return _description; }
    void setdescription(const QString& value);

    /**
     * @brief Reads "description": a plain text is turned into HTML, which marks the
     * document as changed outside the undo history. A value that is not a string is
     * ignored (reported when @p errors is not null).
     */
    void customLoadFromJson(const QJsonObject& json, QList<JsonDocumentError>* errors, const QString& path) override;

Q_SIGNALS:
    void descriptionChanged(const QString& value);
    /// Asks the argument's view to open its description editor.
    void forceDescriptionTextAreaVisible();

protected:
    /// "description" when not empty.
    void _customExportToJsonObject(QJsonObject& json) const override;
    /// "description" (C-safe) and "plainTextDescription" when not empty.
    void _customExportToCodeGen(QHash<QString, QString>& values) const override;

private:
    QString _description;
};

#endif // ORVCLASSSERVICEARGUMENT_H
