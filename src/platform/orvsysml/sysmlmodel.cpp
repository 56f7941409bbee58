/*
 * Keeps what the reader declares in flat lists, with hashes from names to list indexes, and turns
 * textual references into indexes in one later pass. Declaring checks only for name clashes, so a
 * part may refer to a definition that stands further down in the text. resolve() therefore has to
 * run after the last declaration. It links parts to definitions first, because checking a
 * connection reaches the features of its ends through those links. Indexes stay valid since the
 * lists are only appended to.
 */
#include "sysmlmodel.h"

namespace OrvSysml {

namespace {

const QString s_sysmlModelSeparator = QStringLiteral("::");

QString s_sysmlModelJoin(const QString& packagePath, const QString& name)
{
    return packagePath.isEmpty() ? name : packagePath + s_sysmlModelSeparator + name;
}

// One hash key for a name within a scope: part "m" in the scope "A::s." gives "A::s." and "m" with
// a line feed between them.
QString s_sysmlModelScopedName(const QString& scope, const QString& name)
{
    return scope + QLatin1Char('\n') + name;
}

// The scope as the user reads it in a message.
QString s_sysmlModelShownScope(const QString& scope)
{
    return scope.isEmpty() ? QStringLiteral("the model") : QStringLiteral("'%1'").arg(scope);
}

bool s_sysmlModelHasFeature(const QList<Feature>& features, const QString& name)
{
    for (const Feature& feature : features) {
        if (feature.name == name)
            return true;
    }
    return false;
}

} // namespace


QString valueTypeName(ValueType type)
{
    switch (type) {
    case ValueType::Integer:
        return QStringLiteral("INTEGER");
    case ValueType::Double:
        return QStringLiteral("DOUBLE");
    case ValueType::Bool:
        return QStringLiteral("BOOL");
    case ValueType::String:
        return QStringLiteral("STRING");
    case ValueType::Data:
        break;
    }
    return QStringLiteral("DATA");
}


QString positionedMessage(const Position& position, const QString& text)
{
    return QStringLiteral("line %1, column %2: %3").arg(position.line).arg(position.column).arg(text);
}


QString Definition::qualifiedName() const
{
    return s_sysmlModelJoin(packagePath, name);
}


bool Definition::hasInput(const QString& featureName) const
{
    return s_sysmlModelHasFeature(inputs, featureName);
}


bool Definition::hasOutput(const QString& featureName) const
{
    return s_sysmlModelHasFeature(outputs, featureName);
}


// Opening a known package again succeeds and changes nothing, so elements of both blocks get the
// same package path. Packages and definitions share one set of qualified names: this method looks
// for a definition of that name, and addDefinition() looks for a package.
bool SysmlModel::addPackage(const QString& path, const Position& position, QString* error)
{
    if (_packageSet.contains(path))
        return true;
    if (_definitionByQualifiedName.contains(path)) {
        *error = positionedMessage(position, QStringLiteral("a definition named '%1' already exists").arg(path));
        return false;
    }
    _packageSet.insert(path, true);
    _packages.append(path);
    if (_firstTopLevelPackage.isEmpty() && !path.contains(s_sysmlModelSeparator))
        _firstTopLevelPackage = path;
    return true;
}


bool SysmlModel::addDefinition(const Definition& definition, QString* error)
{
    const QString qualifiedName = definition.qualifiedName();
    if (_definitionByQualifiedName.contains(qualifiedName) || _packageSet.contains(qualifiedName)) {
        *error = positionedMessage(definition.position,
                                   QStringLiteral("two definitions named '%1' in %2")
                                       .arg(definition.name, s_sysmlModelShownScope(definition.packagePath)));
        return false;
    }
    // The size before the append is the index the definition is about to get, so both hashes are
    // filled before the list grows.
    _definitionByQualifiedName.insert(qualifiedName, _definitions.size());
    _definitionsBySimpleName[definition.name].append(_definitions.size());
    _definitions.append(definition);
    return true;
}


bool SysmlModel::addScopeName(const QString& scope, const QString& name, const Position& position, QString* error)
{
    const QString key = s_sysmlModelScopedName(scope, name);
    if (_partByScopedName.contains(key)) {
        *error = positionedMessage(position,
                                   QStringLiteral("two parts named '%1' in %2").arg(name, s_sysmlModelShownScope(scope)));
        return false;
    }
    // -1 reserves the name for a part without a definition. addPart() overwrites it with a real
    // index, and resolve() uses it to choose its message.
    _partByScopedName.insert(key, -1);
    return true;
}


bool SysmlModel::addPart(const PartUsage& usage, QString* error)
{
    if (!addScopeName(usage.scope, usage.name, usage.position, error))
        return false;
    _partByScopedName.insert(s_sysmlModelScopedName(usage.scope, usage.name), _parts.size());
    _parts.append(usage);
    return true;
}


void SysmlModel::addConnection(const Connection& connection)
{
    _connections.append(connection);
}


// Looks outwards first: for "Motor" used in package A::B it tries A::B::Motor, A::Motor and then
// Motor, and the innermost hit wins. Only when all of these miss does it search the definitions of
// every package by the end of their names. Returns -1 with the error set when nothing or more than
// one definition fits.
qsizetype SysmlModel::_findDefinition(const PartUsage& usage, QString* error) const
{
    const QString& reference = usage.definitionReference;

    // The package of the usage, then its parents, as the text nests them.
    QString package = usage.packagePath;
    while (true) {
        const auto found = _definitionByQualifiedName.constFind(s_sysmlModelJoin(package, reference));
        if (found != _definitionByQualifiedName.constEnd())
            return found.value();
        if (package.isEmpty())
            break;
        const qsizetype cut = package.lastIndexOf(s_sysmlModelSeparator);
        package = (cut < 0) ? QString() : package.left(cut);
    }

    // Imports are not followed: a name that only one definition ends with is that one.
    const qsizetype cut = reference.lastIndexOf(s_sysmlModelSeparator);
    const QString simpleName = (cut < 0) ? reference : reference.mid(cut + s_sysmlModelSeparator.size());
    // The leading separator makes the match stop at a whole name: "B::Motor" fits "A::B::Motor"
    // but not "AB::Motor".
    const QString suffix = s_sysmlModelSeparator + reference;
    qsizetype match = -1;
    for (qsizetype index : _definitionsBySimpleName.value(simpleName)) {
        const QString qualifiedName = _definitions.at(index).qualifiedName();
        if ((qualifiedName != reference) && !qualifiedName.endsWith(suffix))
            continue;
        // A second hit is an error instead of a choice by text order, which would let a moved
        // definition silently change the result.
        if (match >= 0) {
            *error = positionedMessage(usage.position,
                                       QStringLiteral("definition '%1' of part '%2' is ambiguous ('%3' or '%4')")
                                           .arg(reference, usage.name, _definitions.at(match).qualifiedName(),
                                                qualifiedName));
            return -1;
        }
        match = index;
    }
    if (match < 0) {
        *error = positionedMessage(usage.position,
                                   QStringLiteral("unknown definition '%1' of part '%2'").arg(reference, usage.name));
    }
    return match;
}


bool SysmlModel::resolve(QString* error)
{
    // All parts are linked before any connection is looked at, as the connection checks index
    // _definitions with these values.
    for (PartUsage& usage : _parts) {
        usage.definition = _findDefinition(usage, error);
        if (usage.definition < 0)
            return false;
    }

    for (Connection& connection : _connections) {
        const auto partIndex = [this, &connection, error](const QString& name) -> qsizetype {
            // The default -2 means the name was never declared in this scope, while a stored -1
            // means a part without a definition. Both stop the conversion, with different
            // messages.
            const qsizetype index = _partByScopedName.value(s_sysmlModelScopedName(connection.scope, name), -2);
            if (index < 0) {
                *error = positionedMessage(connection.position,
                                           (index == -1)
                                               ? QStringLiteral("part '%1' of the connection has no definition").arg(name)
                                               : QStringLiteral("unknown part '%1' in the connection").arg(name));
            }
            return index;
        };
        connection.from = partIndex(connection.fromPart);
        if (connection.from < 0)
            return false;
        connection.to = partIndex(connection.toPart);
        if (connection.to < 0)
            return false;

        // Both indexes are valid here: the part was found just above, and the first loop returned
        // early if any part lacked a definition.
        const Definition& source = _definitions.at(_parts.at(connection.from).definition);
        if (!source.hasOutput(connection.fromOutput)) {
            *error = positionedMessage(connection.position,
                                       QStringLiteral("'%1' is not an output of part '%2' ('%3')")
                                           .arg(connection.fromOutput, connection.fromPart, source.qualifiedName()));
            return false;
        }
        const Definition& target = _definitions.at(_parts.at(connection.to).definition);
        if (!target.hasInput(connection.toInput)) {
            *error = positionedMessage(connection.position,
                                       QStringLiteral("'%1' is not an input of part '%2' ('%3')")
                                           .arg(connection.toInput, connection.toPart, target.qualifiedName()));
            return false;
        }
    }
    return true;
}

} // namespace OrvSysml
