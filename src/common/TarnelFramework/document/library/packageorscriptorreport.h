#ifndef PACKAGEORSCRIPTORREPORT_H
#define PACKAGEORSCRIPTORREPORT_H

#include <QJsonObject>
#include <QList>
#include <QString>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/packagescripttype.h>
#include <TarnelFramework/document/library/packageorelement.h>
#include <TarnelFramework/tarnelframework_export.h>

class Script;

/**
 * @brief Node of the script tree: a script package, a script, or an execution
 * report of a script.
 *
 * Packages and scripts live in the tree of script packages; a report hangs
 * below its script (its QObject parent), outside the package tree, and its
 * package path is its script's package path. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT PackageOrScriptOrReport : public PackageOrElement
{
    Q_OBJECT
    Q_PROPERTY(PackageScriptType::Value type READ type CONSTANT)

public:
    static const QString JSON_KEY_UUID;
    static const QString JSON_KEY_NAME;
    static const QString JSON_KEY_PACKAGE;
    static const QString JSON_KEY_IS_PACKAGE;

    PackageOrScriptOrReport(const QString& uuid, PackageScriptType::Value type, QObject* parent = nullptr);
    ~PackageOrScriptOrReport() override;

    PackageScriptType::Value type() const { return _type; }
    bool isScript() const { return _type == PackageScriptType::SCRIPT; }
    bool isReport() const { return _type == PackageScriptType::REPORT; }

    /// The script this node hangs below (reports only), or null.
    Script* parentScript() const;

    /// The name without carriage returns, line feeds, tabs, vertical tabs and
    /// form feeds; colons stay, report names hold times.
    static QString cleanReportName(const QString& name);

    /// "uuid", "name" and "package"; subclasses add their own keys.
    virtual QJsonObject exportToJsonObject() const;

    /**
     * @brief Reads "uuid" (only while the node has none), "name" and "package"
     * in place; subclasses read their own keys after these.
     *
     * Never fails: problems are repaired and, when @p errors is not null,
     * reported with @p path (the node's JSON path) as prefix.
     */
    virtual void initFromJsonObject(const QJsonObject& json, QList<JsonDocumentError>* errors, const QString& path);

protected Q_SLOTS:
    void _onParentFullyQualifiedNameChanged() override;
    void _updateFullyQualifiedName() override;

protected:
    /// Fallback name of this node's type ("Unnamed item" for an unknown type).
    QString _fallbackName() const;

private:
    const PackageScriptType::Value _type;
};

#endif // PACKAGEORSCRIPTORREPORT_H
