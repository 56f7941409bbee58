#ifndef ORVSYSML_SYSMLMODEL_H
#define ORVSYSML_SYSMLMODEL_H

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace OrvSysml {

/// Value type of an input, output or attribute, as the system file names it.
enum class ValueType { Integer, Double, Bool, String, Data };

/// The system file's name of @p type ("INTEGER", "DOUBLE", ...).
QString valueTypeName(ValueType type);

/// Where an element starts in the model text (1-based, columns in characters).
struct Position
{
    int line = 0;
    int column = 0;
};

struct Feature
{
    QString name;
    ValueType type = ValueType::Data;
};

/// A part definition: one agent class.
struct Definition
{
    QString name;
    QString packagePath; ///< "A::B", empty at the top level
    QString description;
    QList<Feature> inputs;
    QList<Feature> outputs;
    QList<Feature> attributes;
    Position position;

    QString qualifiedName() const;
    bool hasInput(const QString& featureName) const;
    bool hasOutput(const QString& featureName) const;
};

/// A typed part usage: one class instance of its definition's class.
struct PartUsage
{
    QString name;
    QString definitionReference; ///< the type as written, simple or qualified
    QString scope;               ///< key of the scope that holds it
    QString path;                ///< its own path, "Pkg::system.name"
    QString packagePath;         ///< package in which the usage is written
    Position position;
    qsizetype definition = -1;   ///< index in SysmlModel::definitions once resolved
};

/// `connect a.x to b.y;`: output x of part a to input y of part b, both in one scope.
struct Connection
{
    QString scope;
    QString fromPart;
    QString fromOutput;
    QString toPart;
    QString toInput;
    Position position;
    qsizetype from = -1; ///< index in SysmlModel::parts once resolved
    qsizetype to = -1;
};

/**
 * @brief What the reader found in a model: packages, definitions, typed part usages
 * and connections, in the order of the text. resolve() checks the references
 * between them; until it succeeded the indexes of usages and connections are -1.
 */
class SysmlModel
{
public:
    /**
     * @brief Adds the package @p path ("A::B") once (a package may be opened again);
     * false (and @p error) when a definition of its scope has that name.
     */
    bool addPackage(const QString& path, const Position& position, QString* error);
    /// Adds @p definition; false (and @p error) when its package already holds that name.
    bool addDefinition(const Definition& definition, QString* error);
    /// Adds @p usage; false (and @p error) when its scope already holds a part of that name.
    bool addPart(const PartUsage& usage, QString* error);
    /// Declares a scope that holds no typed part, so that its names are still checked (untyped parts).
    bool addScopeName(const QString& scope, const QString& name, const Position& position, QString* error);
    void addConnection(const Connection& connection);
    void addWarning(const QString& warning) { _warnings.append(warning); }

    /**
     * @brief Finds each usage's definition and each connection's parts and features.
     * False with the first problem in @p error: an unknown or ambiguous definition,
     * an unknown part, an end that is not an output of its first part or not an
     * input of its second.
     */
    bool resolve(QString* error);

    const QStringList& packages() const { return _packages; }
    const QList<Definition>& definitions() const { return _definitions; }
    const QList<PartUsage>& parts() const { return _parts; }
    const QList<Connection>& connections() const { return _connections; }
    const QStringList& warnings() const { return _warnings; }

    /// First package opened at the top level, empty when there is none.
    const QString& firstTopLevelPackage() const { return _firstTopLevelPackage; }

private:
    qsizetype _findDefinition(const PartUsage& usage, QString* error) const;

    QStringList _packages;
    QHash<QString, bool> _packageSet;
    QString _firstTopLevelPackage;
    QList<Definition> _definitions;
    QHash<QString, qsizetype> _definitionByQualifiedName;
    QHash<QString, QList<qsizetype>> _definitionsBySimpleName;
    QList<PartUsage> _parts;
    /// scope key + '\n' + name → index of the part (-1 for an untyped part)
    QHash<QString, qsizetype> _partByScopedName;
    QList<Connection> _connections;
    QStringList _warnings;
};

/// "line L, column C: " in front of @p text.
QString positionedMessage(const Position& position, const QString& text);

} // namespace OrvSysml

#endif // ORVSYSML_SYSMLMODEL_H
