#ifndef PACKAGEORREQUIREMENT_H
#define PACKAGEORREQUIREMENT_H

#include <QJsonObject>
#include <QList>
#include <QString>

#include <utility>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/library/packageorelement.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Node of the requirement tree: a requirement package or a requirement.
 *
 * `plugin` is the requirement type (the requirement-type plug-in that made the
 * node). `indexInParentPackage` always equals the node's position among its
 * parent's children (RequirementPackage keeps it up to date). `visureId` and
 * `visureTestAttrId` link the node to an element of the requirements server
 * and its "Test Status" attribute (0: not linked); they are not saved.
 *
 * Owned by the library through the tree. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT PackageOrRequirement : public PackageOrElement
{
    Q_OBJECT
    Q_PROPERTY(QString plugin READ plugin NOTIFY pluginChanged)
    Q_PROPERTY(qsizetype indexInParentPackage READ indexInParentPackage NOTIFY indexInParentPackageChanged)
    Q_PROPERTY(QString description READ description NOTIFY descriptionChanged)
    Q_PROPERTY(int visureId READ visureId NOTIFY visureIdChanged)
    Q_PROPERTY(int visureTestAttrId READ visureTestAttrId NOTIFY visureTestAttrIdChanged)

public:
    static const QString JSON_KEY_UUID;
    static const QString JSON_KEY_PLUGIN;
    static const QString JSON_KEY_IMPORT_UUID;
    static const QString JSON_KEY_NAME;
    static const QString JSON_KEY_PACKAGE;
    static const QString JSON_KEY_DESCRIPTION;
    static const QString JSON_KEY_DETAILED_DESCRIPTION;

    PackageOrRequirement(const QString& plugin, const QString& uuid, bool isPackage, QObject* parent = nullptr);
    ~PackageOrRequirement() override;

    const QString& plugin() const { return _plugin; }
    void setplugin(const QString& value);

    /// UUID the node had in the system it was imported from; empty by default.
    const QString& importUUID() const { return _importUUID; }
    void setimportUUID(const QString& value);

    qsizetype indexInParentPackage() const { return _indexInParentPackage; }
    void setindexInParentPackage(qsizetype value);

    /// Rich text (HTML).
    const QString& description() const { return _description; }
    void setdescription(const QString& value);

    int visureId() const { return _visureId; }
    void setvisureId(int value);

    int visureTestAttrId() const { return _visureTestAttrId; }
    void setvisureTestAttrId(int value);

    /// The node's object of the library's "requirements" array.
    virtual QJsonObject exportToJsonObject() const;

    /**
     * @brief Reads "uuid" (only while the node has none), "name", "package",
     * "description", "importUUID" and "detailedDescription" in place.
     *
     * Never fails: each problem is repaired and, when @p errors is not null,
     * reported with @p path (the node's JSON path) as prefix. "plugin",
     * "isPackage", "derivedFrom" and "scripts" are the reader's business.
     */
    void initFromJsonObject(const QJsonObject& json, QList<JsonDocumentError>* errors, const QString& path);

    /// (package path, name) of a requirement object, both cleaned; used in conflict messages.
    static std::pair<QString, QString> getPackageAndNameFromJsonObject(const QJsonObject& json);

Q_SIGNALS:
    void pluginChanged(const QString& value);
    void importUUIDChanged(const QString& value);
    void indexInParentPackageChanged(qsizetype value);
    void descriptionChanged(const QString& value);
    void visureIdChanged(int value);
    void visureTestAttrIdChanged(int value);
    /// Asks the views to open the description editor; the model never emits it.
    void forceDescriptionTextAreaVisible();

protected:
    /// Structured description of a requirement type; empty (not written) by default.
    virtual QJsonObject _detailedDescriptionExportToJson() const;
    /// Reads that structured description; does nothing by default.
    virtual void _initDetailedDescriptionFromJsonObject(const QJsonObject& json, QList<JsonDocumentError>* errors,
                                                        const QString& path);

private:
    QString _plugin;
    QString _importUUID;
    qsizetype _indexInParentPackage = 0;
    QString _description;
    int _visureId = 0;
    int _visureTestAttrId = 0;
};

#endif // PACKAGEORREQUIREMENT_H
