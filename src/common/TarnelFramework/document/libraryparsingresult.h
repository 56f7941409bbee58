#ifndef LIBRARYPARSINGRESULT_H
#define LIBRARYPARSINGRESULT_H

#include <QHash>
#include <QList>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>

class Class;
class DetailedType;
class Package;
class PackageOrRequirement;
class Script;
class ScriptPackage;
class Snippet;

/**
 * @brief What one call of a library reader created, section by section.
 *
 * Names the elements without owning them: elements added to the library
 * belong to the library. Members of sections that were not read, or that
 * produced nothing, stay empty. Copies are cheap (implicitly shared lists).
 */
class TARNELFRAMEWORK_EXPORT LibraryParsingResult
{
public:
    LibraryParsingResult();

    /// Classes read from "classes", in array order.
    QList<Class*> classes;
    /// Packages read or created for the package paths of "classes", by ascending depth.
    QList<Package*> packages;
    /// User snippets read from "snippets".
    QList<Snippet*> snippets;
    /// Scripts read from "scripts".
    QList<Script*> scripts;
    /// Script packages read from "scripts", placeholders included.
    QList<ScriptPackage*> scriptPackages;
    /// Detailed types read from "detailedTypes", by UUID.
    QHash<QString, DetailedType*> detailedTypes;
    /// Requirement packages and requirements read from "requirements", in the order they are added.
    QList<PackageOrRequirement*> packagesAndRequirements;
};

#endif // LIBRARYPARSINGRESULT_H
