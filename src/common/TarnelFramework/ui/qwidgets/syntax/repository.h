#ifndef TARNELSYNTAX_REPOSITORY_H
#define TARNELSYNTAX_REPOSITORY_H

#include <QList>
#include <QString>

#include <memory>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/ui/qwidgets/syntax/definition.h>
#include <TarnelFramework/ui/qwidgets/syntax/theme.h>

namespace TarnelSyntax {

class RepositoryPrivate;

/**
 * @brief The syntax definitions and colour themes the application embeds.
 *
 * The constructor reads every definition file (XML) of the resource folder
 * ":/org.kde.syntax-highlighting/syntax-addons" and every theme file (JSON) of
 * ":/org.kde.syntax-highlighting/themes" and ":/org.kde.syntax-highlighting/themes-addons".
 * A file the readers refuse is skipped with a warning naming it; the others
 * are still listed. When two files carry the same name, the higher revision of
 * a theme wins, and the first definition read (in file name order) wins.
 *
 * Definitions and themes handed out stay valid after the repository is gone.
 */
class TARNELFRAMEWORK_EXPORT Repository
{
public:
    Repository();
    ~Repository();

    /// The definition named @p name (case-sensitive); invalid when none.
    Definition definitionForName(const QString& name) const;
    /// All definitions, sorted by name.
    QList<Definition> definitions() const;

    /// The theme named @p name (case-sensitive); invalid when none.
    Theme theme(const QString& name) const;
    /// All themes, sorted case-insensitively by name.
    QList<Theme> themes() const;

private:
    Q_DISABLE_COPY_MOVE(Repository)
    std::unique_ptr<RepositoryPrivate> d;
};

} // namespace TarnelSyntax

#endif // TARNELSYNTAX_REPOSITORY_H
