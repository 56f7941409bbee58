/*
 * Turns a model into the text of a system file. Packages and definitions become library classes,
 * part usages become the children of one view, and connections become that view's mappings. The
 * pieces refer to each other without a lookup table: a child finds its class because both sides
 * hash the same qualified name, and a mapping names its ends through a name list that runs
 * parallel to the model's parts. That list therefore has to be complete before children or
 * mappings are built.
 */
#include "systemjsonwriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QUuid>

namespace OrvSysml {

namespace {

// The namespace of the program's name-based UUIDs: packages and classes are
// identified by their qualified names (which the model keeps apart), so a class
// converted here has the identifier the program derives from the same name.
// Instances are derived from "part " and their path, apart from classes.
const QUuid s_systemJsonWriterNamespace(QStringLiteral("1f6d29bf-77c7-5b87-8975-1969aa13e3c0"));

const QString s_systemJsonWriterClassType = QStringLiteral("orvalink_class");

QJsonArray s_systemJsonWriterFeatures(const QList<Feature>& features)
{
    QJsonArray array;
    for (const Feature& feature : features)
        array.append(QJsonObject{{QStringLiteral("name"), feature.name},
                                 {QStringLiteral("type"), valueTypeName(feature.type)}});
    return array;
}

// The program keeps descriptions as rich text: the doc text is escaped, so the
// model can not bring markup (links, images) into the class view.
QString s_systemJsonWriterDescription(const QString& text)
{
    // Without this, an empty text would still be written as an empty HTML paragraph.
    if (text.isEmpty())
        return QString();
    // Splitting and escaping come before the join, so the only markup left is what is added here:
    // "a<b" and "c" on two lines become "a&lt;b<br/>c".
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = line.toHtmlEscaped();
    return QStringLiteral("<html><body><p>%1</p></body></html>").arg(lines.join(QStringLiteral("<br/>")));
}

QJsonObject s_systemJsonWriterPackage(const QString& path)
{
    // The last separator divides parent and own name: "A::B::C" gives className "C" in package
    // "A::B", while "A" has no separator and gets an empty package.
    const qsizetype cut = path.lastIndexOf(QLatin1String("::"));
    return QJsonObject{
        {QStringLiteral("className"), (cut < 0) ? path : path.mid(cut + 2)},
        {QStringLiteral("color"), 0},
        {QStringLiteral("description"), QString()},
        {QStringLiteral("icon"), -1},
        {QStringLiteral("isPackage"), true},
        {QStringLiteral("package"), (cut < 0) ? QString() : path.left(cut)},
        {QStringLiteral("plugin"), s_systemJsonWriterClassType},
        {QStringLiteral("uuid"), SystemJsonWriter::nameBasedUuid(path)},
        {QStringLiteral("version"), QString()},
    };
}

QJsonObject s_systemJsonWriterClass(const Definition& definition)
{
    QJsonObject content;
    // The pairs hold pointers, so the feature lists are not copied. A kind without features gets
    // no key at all, not an empty array.
    for (const auto& [key, features] : {std::pair{QStringLiteral("inputs"), &definition.inputs},
                                        std::pair{QStringLiteral("outputs"), &definition.outputs},
                                        std::pair{QStringLiteral("attributes"), &definition.attributes}}) {
        if (!features->isEmpty())
            content.insert(key, s_systemJsonWriterFeatures(*features));
    }
    return QJsonObject{
        {QStringLiteral("className"), definition.name},
        {QStringLiteral("color"), 0},
        {QStringLiteral("definition"), content},
        {QStringLiteral("description"), s_systemJsonWriterDescription(definition.description)},
        {QStringLiteral("icon"), -1},
        {QStringLiteral("package"), definition.packagePath},
        {QStringLiteral("plugin"), s_systemJsonWriterClassType},
        {QStringLiteral("uuid"), SystemJsonWriter::nameBasedUuid(definition.qualifiedName())},
        {QStringLiteral("version"), QString()},
    };
}

// Names of the view's instances: the usage's own name, or its path when another
// scope already gave that name (mappings find instances by name).
QStringList s_systemJsonWriterInstanceNames(const QList<PartUsage>& parts)
{
    // Holds each name already given out, so the result has one unique name per usage, at the
    // usage's own index.
    QSet<QString> taken;
    QStringList names;
    names.reserve(parts.size());
    for (const PartUsage& usage : parts) {
        QString name = usage.name;
        if (taken.contains(name))
            name = usage.path;
        const QString base = name;
        // A path can be taken too. For a base "p" the loop tries "p_2", then "p_3", until one is
        // free; base stays fixed so that suffixes don't pile up as "p_2_3".
        for (int suffix = 2; taken.contains(name); ++suffix)
            name = QStringLiteral("%1_%2").arg(base).arg(suffix);
        taken.insert(name);
        names.append(name);
    }
    return names;
}

} // namespace


QString SystemJsonWriter::nameBasedUuid(const QString& value)
{
    // The result depends only on the namespace and the UTF-8 bytes of the value. Changing either,
    // or the "part " prefix used for instances, changes the identifiers of systems converted
    // again.
    return QUuid::createUuidV5(s_systemJsonWriterNamespace, value.toUtf8()).toString(QUuid::WithoutBraces);
}


QByteArray SystemJsonWriter::write(const SysmlModel& model, const QString& viewName)
{
    QJsonArray classes;
    for (const QString& package : model.packages())
        classes.append(s_systemJsonWriterPackage(package));
    for (const Definition& definition : model.definitions())
        classes.append(s_systemJsonWriterClass(definition));

    const QList<PartUsage>& parts = model.parts();
    const QStringList names = s_systemJsonWriterInstanceNames(parts);
    QJsonArray children;
    // The index also sets the grid place: index 5 is column 1 of row 1, so x is 260 and y is 200.
    for (qsizetype index = 0; index < parts.size(); ++index) {
        const PartUsage& usage = parts.at(index);
        // The usage refers to its definition by position, which must be a valid index into the
        // model's definitions.
        const Definition& definition = model.definitions().at(usage.definition);
        // Every instance is an agent: mappings join agents.
        children.append(QJsonObject{
            {QStringLiteral("agent"), QJsonObject()},
            {QStringLiteral("class"), nameBasedUuid(definition.qualifiedName())},
            {QStringLiteral("name"), names.at(index)},
            {QStringLiteral("uuid"), nameBasedUuid(QStringLiteral("part ") + usage.path)},
            {QStringLiteral("x"), int(index % INSTANCES_PER_ROW) * COLUMN_SPACING},
            {QStringLiteral("y"), int(index / INSTANCES_PER_ROW) * ROW_SPACING},
            {QStringLiteral("z"), 0},
        });
    }

    // A connection written twice is one mapping.
    QSet<QString> written;
    QJsonArray mappings;
    for (const Connection& connection : model.connections()) {
        const QString& source = names.at(connection.from);
        const QString& target = names.at(connection.to);
        // The null character keeps the fields apart: without it "ab" with "c" and "a" with "bc"
        // would give the same key. Instance names are unique, so equal keys mean the same two
        // ends.
        const QString key = QStringList{source, connection.fromOutput, target, connection.toInput}.join(QChar(0));
        if (written.contains(key))
            continue;
        written.insert(key);
        // The mapping is written from the receiving side: "from" is the connection's target with
        // its input, and "to" is the source with its output.
        mappings.append(QJsonObject{{QStringLiteral("from"), target},
                                    {QStringLiteral("fromInput"), connection.toInput},
                                    {QStringLiteral("to"), source},
                                    {QStringLiteral("toOutput"), connection.fromOutput}});
    }

    QJsonObject view{{QStringLiteral("name"), viewName}, {QStringLiteral("children"), children}};
    // A view without mappings has no "links" key.
    if (!mappings.isEmpty())
        view.insert(QStringLiteral("links"), QJsonObject{{QStringLiteral("mappings"), mappings}});

    const QJsonObject system{
        {QStringLiteral("extensions"), QJsonObject()},
        {QStringLiteral("library"), QJsonObject{{QStringLiteral("classes"), classes}}},
        {QStringLiteral("systemViews"), QJsonArray{view}},
    };
    return QJsonDocument(system).toJson(QJsonDocument::Indented);
}

} // namespace OrvSysml
