#ifndef TARNELSYNTAX_DEFINITION_H
#define TARNELSYNTAX_DEFINITION_H

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <memory>

#include <TarnelFramework/tarnelframework_export.h>

namespace TarnelSyntax {

class DefinitionData;

/**
 * @brief A syntax definition read from a definition file (XML): keyword lists,
 * contexts with their rules, attributes mapped to the themes' default styles,
 * folding settings.
 *
 * A value type sharing its read-only data. A default-constructed definition
 * (or the result of an unknown lookup) is invalid and highlights nothing.
 */
class TARNELFRAMEWORK_EXPORT Definition
{
    Q_GADGET

public:
    Definition();
    Definition(const Definition& other);
    Definition& operator=(const Definition& other);
    ~Definition();

    /// Two definitions are equal when they share the same data (or are both invalid).
    bool operator==(const Definition& other) const;
    bool operator!=(const Definition& other) const { return !(*this == other); }

    bool isValid() const;
    QString name() const;
    QString section() const;
    /// File name patterns, for example "*.js".
    QStringList extensions() const;
    QString filePath() const;
    bool isCaseSensitive() const;

    /// Patterns of lines that indentation-based folding ignores (matched against the whole line).
    QStringList foldingIgnoreList() const;
    bool indentationBasedFoldingEnabled() const;

private:
    friend class DefinitionData;
    explicit Definition(const std::shared_ptr<const DefinitionData>& data);

    std::shared_ptr<const DefinitionData> d;
};

} // namespace TarnelSyntax

Q_DECLARE_METATYPE(TarnelSyntax::Definition)

#endif // TARNELSYNTAX_DEFINITION_H
