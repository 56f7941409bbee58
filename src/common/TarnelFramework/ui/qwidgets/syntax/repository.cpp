/*
 * Loads the syntax definitions and themes from the application's Qt resources and answers lookups
 * by name. The constructor does all the reading: it lists the files of each folder, reads their
 * bytes, has them parsed and files valid results in two hashes keyed by name. After that the
 * hashes do not change, so lookups and the sorted lists work from memory.
 */
#include "repository.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHash>

#include <algorithm>

#include "definitiondata_p.h"
#include "themedata_p.h"

namespace TarnelSyntax {

class RepositoryPrivate
{
public:
    QHash<QString, Definition> definitions;
    QHash<QString, Theme> themes;
};

namespace {

// Full paths of the matching readable files, sorted by name. The constructor relies on that order
// when two files carry the same name.
QStringList repositoryFilesIn(const QString& folder, const QString& pattern)
{
    const QDir dir(folder);
    QStringList files;
    for (const QString& name : dir.entryList({pattern}, QDir::Files | QDir::Readable, QDir::Name))
        files.append(dir.filePath(name));
    return files;
}

// Leaves contents untouched and returns false when the file can not be opened, so the caller skips
// just that file.
bool repositoryReadFile(const QString& filePath, QByteArray& contents)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << Q_FUNC_INFO << "warning: can not open" << filePath << ":" << file.errorString();
        return false;
    }
    contents = file.readAll();
    return true;
}

} // namespace

Repository::Repository()
    : d(std::make_unique<RepositoryPrivate>())
{
    for (const QString& filePath :
         repositoryFilesIn(QStringLiteral(":/org.kde.syntax-highlighting/syntax-addons"), QStringLiteral("*.xml"))) {
        QByteArray contents;
        if (!repositoryReadFile(filePath, contents))
            continue;
        const Definition definition = readDefinitionData(contents, filePath);
        if (definition.isValid() && !d->definitions.contains(definition.name()))
            d->definitions.insert(definition.name(), definition);
    }

    for (const QString& folder : {QStringLiteral(":/org.kde.syntax-highlighting/themes"),
                                  QStringLiteral(":/org.kde.syntax-highlighting/themes-addons")}) {
        for (const QString& filePath : repositoryFilesIn(folder, QStringLiteral("*.theme"))) {
            QByteArray contents;
            if (!repositoryReadFile(filePath, contents))
                continue;
            const Theme theme = readThemeData(contents, filePath);
            if (!theme.isValid())
                continue;
            // An equal revision keeps the theme already stored: after revision 3, a 5 replaces it,
            // and a second 5 does not.
            const auto existing = d->themes.constFind(theme.name());
            if (existing == d->themes.constEnd() || existing->revision() < theme.revision())
                d->themes.insert(theme.name(), theme);
        }
    }
}

// Defined here because unique_ptr needs the complete RepositoryPrivate to delete it.
Repository::~Repository() = default;

Definition Repository::definitionForName(const QString& name) const
{
    // A missing name gives a default-constructed, hence invalid, Definition.
    return d->definitions.value(name);
}

QList<Definition> Repository::definitions() const
{
    QList<Definition> result = d->definitions.values();
    // QHash has no defined order, so the list is sorted on each call.
    std::sort(result.begin(), result.end(),
              [](const Definition& a, const Definition& b) { return a.name() < b.name(); });
    return result;
}

Theme Repository::theme(const QString& name) const
{
    return d->themes.value(name);
}

QList<Theme> Repository::themes() const
{
    QList<Theme> result = d->themes.values();
    std::sort(result.begin(), result.end(), [](const Theme& a, const Theme& b) {
        return QString::compare(a.name(), b.name(), Qt::CaseInsensitive) < 0;
    });
    return result;
}

} // namespace TarnelSyntax
