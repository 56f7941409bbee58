#ifndef PACKAGE_H
#define PACKAGE_H

#include <QJsonObject>
#include <QString>

#include <TarnelFramework/document/library/packageorclass.h>
#include <TarnelFramework/tarnelframework_export.h>

class Class;
class Library;

/**
 * @brief Package of the class library: a folder of classes and packages.
 *
 * Only packages that carry something of their own are saved (needsToBeSaved());
 * the others are rebuilt from the package paths of their contents when a file
 * is read.
 */
class TARNELFRAMEWORK_EXPORT Package : public PackageOrClass
{
    Q_OBJECT

public:
    static const QString FALLBACK_NAME;

    Package(const QString& plugin, const QString& uuid, const QString& name, QObject* parent = nullptr);
    Package(const QString& plugin, const QString& uuid, QObject* parent = nullptr);
    ~Package() override;

    /// Same as addPackageOrElement().
    void addPackageOrClass(PackageOrClass* packageOrClass);
    /// Same as removePackageOrElement().
    void removePackageOrClass(PackageOrClass* packageOrClass, bool deleteIt);

    /// The child class named exactly @p name, or null.
    Class* getClassWithName(const QString& name) const;
    /// The child package named exactly @p name, or null.
    Package* getClassPackageWithName(const QString& name) const;

    /// Whether a direct child that is not a package has exactly @p name.
    bool isClassNameAlreadyUsed(const QString& name) const;
    /// Whether a direct child package has exactly @p name.
    bool isPackageNameAlreadyUsed(const QString& name) const;

    /// False only for a package with children that carries nothing of its own
    /// (default version, description, colour and icon).
    bool needsToBeSaved() const;

    /// The common keys plus "isPackage": true.
    QJsonObject exportToJsonObject() const override;

    /// Reads the common keys; a "definition" is reported as ignored.
    void initFromJsonObject(const QJsonObject& json, QList<JsonDocumentError>* errors, const QString& path) override;

protected:
    /// Tells isOrvalinkRootPackageChanged at every change of package.
    void _onPackageChanged() override;
    /// Tells isOrvalinkRootPackageChanged when the rename makes this package the
    /// "orvalink" root package or makes it stop being that.
    void _onNameChanged(const QString& previousFullyQualifiedName) override;

private:
    friend class Library;
    // The library whose list of packages holds this package, or null: a
    // package deleted by someone else leaves that list.
    Library* _library = nullptr;
};

#endif // PACKAGE_H
