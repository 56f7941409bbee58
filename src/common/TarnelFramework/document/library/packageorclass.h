#ifndef PACKAGEORCLASS_H
#define PACKAGEORCLASS_H

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>

#include <memory>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/library/packageorelement.h>
#include <TarnelFramework/document/library/systemdocumentcolor.h>
#include <TarnelFramework/document/library/systemdocumenticon.h>
#include <TarnelFramework/tarnelframework_export.h>

class DocumentSection;
class DocumentSectionBlock;

/**
 * @brief What packages and classes of the class library share: the class type
 * (`plugin`) that made them, colour, icon, description, version, the count of
 * running agents below them, their details sections and their JSON.
 *
 * The description is rich text (HTML). The colour and icon are stored as
 * numbers in documents. The running-instance counter of a package counts the
 * running agents of everything below it; it is not saved.
 */
class TARNELFRAMEWORK_EXPORT PackageOrClass : public PackageOrElement
{
    Q_OBJECT
    Q_PROPERTY(QString plugin READ plugin NOTIFY pluginChanged)
    Q_PROPERTY(bool isOrvalinkRootPackage READ isOrvalinkRootPackage NOTIFY isOrvalinkRootPackageChanged)
    Q_PROPERTY(bool isOrvalinkPackageOrClass READ isOrvalinkPackageOrClass NOTIFY isOrvalinkPackageOrClassChanged)
    Q_PROPERTY(QString description READ description NOTIFY descriptionChanged)
    Q_PROPERTY(QString version READ version NOTIFY versionChanged)
    Q_PROPERTY(SystemDocumentColor::Value color READ color WRITE setcolor NOTIFY colorChanged)
    Q_PROPERTY(SystemDocumentIcon::Value icon READ icon WRITE seticon NOTIFY iconChanged)
    Q_PROPERTY(bool hasRunningClassInstances READ hasRunningClassInstances NOTIFY hasRunningClassInstancesChanged)

public:
    static const QString JSON_KEY_UUID;
    static const QString JSON_KEY_PLUGIN;
    static const QString JSON_KEY_COLOR;
    static const QString JSON_KEY_ICON;
    static const QString JSON_KEY_CLASSNAME;
    static const QString JSON_KEY_PACKAGE;
    static const QString JSON_KEY_DESCRIPTION;
    static const QString JSON_KEY_VERSION;
    static const QString JSON_KEY_IS_PACKAGE;
    static const QString JSON_KEY_DEFINITION;
    static const QString JSON_KEY_DEFINITION_CLASS;
    static const QString JSON_KEY_DEFINITION_NAME;
    static const QString JSON_KEY_DEFINITION_PACKAGE;

    PackageOrClass(const QString& plugin, const QString& uuid, bool isPackage, SystemDocumentIcon::Value icon,
                   QObject* parent = nullptr);
    ~PackageOrClass() override;

    const QString& plugin() const { return _plugin; }
    void setplugin(const QString& value);

    const QString& description() const;
    void setdescription(const QString& value);

    const QString& version() const;
    void setversion(const QString& value);

    SystemDocumentColor::Value color() const { return _color; }
    void setcolor(SystemDocumentColor::Value value);

    SystemDocumentIcon::Value icon() const { return _icon; }
    void seticon(SystemDocumentIcon::Value value);

    bool hasRunningClassInstances() const { return _detailsData && _detailsData->hasRunningClassInstances; }
    void sethasRunningClassInstances(bool value);

    /// Counts one more running agent here and in every ancestor package.
    void incrementRunningClassInstances();
    /// Counts one running agent less here and in every ancestor package (never below 0, asserted).
    void decrementRunningClassInstances();

    /// Whether this is the package "orvalink" that holds the agent framework's own classes.
    bool isOrvalinkRootPackage() const;
    /// Whether this is that package or something below it.
    bool isOrvalinkPackageOrClass() const;

    /// The sections of the details view; the caller owns them. Packages and classes
    /// have a "description" section; class types add theirs.
    virtual QList<DocumentSection*> getSections();

    /// QML file that shows @p block (not null) in the details view; empty when this node has none.
    virtual QUrl getSectionBlockUrl(DocumentSectionBlock* block);

    /// QML file of the table-of-contents entry of @p block (not null); empty when this node has none.
    virtual QUrl getSectionBlockTableOfContentsEntryUrl(DocumentSectionBlock* block);

    /// The class-library JSON of the node; always holds the eight common keys.
    virtual QJsonObject exportToJsonObject() const;

    /**
     * @brief Reads the node in place from its class-library JSON (current form, or the
     * older one whose name and package stand in "definition").
     *
     * Never fails: problems are repaired (fallback name, cleaned package path, colour
     * GREY) and, when @p errors is not null, reported with @p path (the node's JSON
     * path) as prefix. "plugin" and "isPackage" are not read: they chose the node's kind.
     */
    virtual void initFromJsonObject(const QJsonObject& json, QList<JsonDocumentError>* errors, const QString& path);

protected:
    /// Tells isOrvalinkPackageOrClassChanged.
    void _onFullyQualifiedNameChanged() override;

Q_SIGNALS:
    void pluginChanged(const QString& value);
    void descriptionChanged(const QString& value);
    void versionChanged(const QString& value);
    void colorChanged(SystemDocumentColor::Value value);
    void iconChanged(SystemDocumentIcon::Value value);
    void hasRunningClassInstancesChanged(bool value);
    void isOrvalinkRootPackageChanged();
    void isOrvalinkPackageOrClassChanged();
    /// Last signal of a class, emitted while it is still whole.
    void willBeDestroyed();

private:
    // What most nodes of a large library never carry, made at its first use:
    // a node stays small, and a tree walked by a rename or a deletion spans
    // less memory.
    struct Details
    {
        QString description;
        QString version;
        int runningClassInstancesCounter = 0;
        bool hasRunningClassInstances = false;
    };
    Details& _details();

    QString _plugin;
    std::unique_ptr<Details> _detailsData;
    SystemDocumentColor::Value _color = SystemDocumentColor::GREY;
    SystemDocumentIcon::Value _icon;
};

#endif // PACKAGEORCLASS_H
