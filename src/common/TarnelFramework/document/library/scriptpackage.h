#ifndef SCRIPTPACKAGE_H
#define SCRIPTPACKAGE_H

#include <QJsonObject>
#include <QString>

#include <TarnelFramework/document/library/packageorscriptorreport.h>
#include <TarnelFramework/tarnelframework_export.h>

class Script;

/**
 * @brief Package of the script tree: holds script packages and scripts, and
 * carries a rich-text description.
 */
class TARNELFRAMEWORK_EXPORT ScriptPackage : public PackageOrScriptOrReport
{
    Q_OBJECT
    Q_PROPERTY(QString description READ description NOTIFY descriptionChanged)

public:
    static const QString JSON_KEY_DESCRIPTION;
    static const QString FALLBACK_NAME;

    ScriptPackage(const QString& uuid, const QString& name, QObject* parent = nullptr);
    ~ScriptPackage() override;

    /// Rich text (HTML).
    const QString& description() const { return _description; }
    void setdescription(const QString& value);

    /// Attaches @p child (not null), appends it and emits packageOrElementAdded.
    void addPackageOrScript(PackageOrScriptOrReport* child);
    /// Takes @p child (not null) out, emits packageOrElementRemoved, then deletes it at
    /// once (@p deleteIt) or detaches it.
    void removePackageOrScript(PackageOrScriptOrReport* child, bool deleteIt);

    /// The direct child package named exactly @p name, or null.
    ScriptPackage* getScriptPackageWithName(const QString& name) const;
    /// The direct child script named exactly @p name, or null.
    Script* getScriptWithName(const QString& name) const;

    /// Whether a direct child package has exactly @p name (case-sensitive).
    bool isPackageNameAlreadyUsed(const QString& name) const;
    /// Whether a direct child that is not a package has exactly @p name (case-sensitive).
    bool isScriptNameAlreadyUsed(const QString& name) const;

    /// The common keys plus "isPackage": true and "description" (even when empty).
    QJsonObject exportToJsonObject() const override;
    /// The common keys, then "description", converted to HTML when it is plain text.
    void initFromJsonObject(const QJsonObject& json, QList<JsonDocumentError>* errors, const QString& path) override;

Q_SIGNALS:
    void descriptionChanged(const QString& value);

private:
    QString _description;
};

#endif // SCRIPTPACKAGE_H
