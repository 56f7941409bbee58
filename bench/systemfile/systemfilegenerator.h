#ifndef SYSTEMFILEGENERATOR_H
#define SYSTEMFILEGENERATOR_H

// Valid system files of a chosen size, in the proportions of a real system:
// N class instances in one main view (agents and plain instances, one in twenty
// a group holding the next nine), one agent class for every 50 instances spread
// over a few packages, each class with inputs, outputs, attributes and services
// (with arguments, some with a reply), and links: about one and a half mappings
// per instance between agents and a plain link into most plain instances. The
// same N and seed always give the same file.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QHash>
#include <QSet>
#include <QString>

#include <algorithm>
#include <random>

#include <TarnelFramework/global/tarnelutils.h>

namespace SystemFileGenerator {

inline QString uuid(quint32 kind, quint64 number)
{
    return QStringLiteral("%1-0000-4000-8000-%2")
        .arg(kind, 8, 16, QChar('0'))
        .arg(number, 12, 16, QChar('0'));
}

/// @p text as a saved file holds a description: the rich text the program stores for it (files it
/// saved never hold plain text, which every reading would convert and report as a change).
inline QString description(const QString& text)
{
    static QHash<QString, QString> stored;
    auto it = stored.find(text);
    if (it == stored.end())
        it = stored.insert(text, TarnelUtils::ensureHtmlDescription(text));
    return *it;
}

inline QJsonArray ioArray(const char* prefix, const char* type, int count)
{
    QJsonArray array;
    for (int index = 0; index < count; ++index)
        array.append(QJsonObject{{"name", QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(index)},
                                 {"type", QLatin1String(type)},
                                 {"description", description(QStringLiteral("%1 %2").arg(QLatin1String(prefix)).arg(index))}});
    return array;
}

/// The classes of a generated file: five packages, then @p classCount agent classes spread over them,
/// each with inputs, outputs, attributes and services (with arguments, the first with a reply); odd
/// classes carry DOUBLE values, even ones INTEGER.
inline QJsonArray classLibrary(int classCount)
{
    QJsonArray classes;
    for (int index = 0; index < 5; ++index)
        classes.append(QJsonObject{{"uuid", uuid(0x9a000000, quint64(index))},
                                   {"plugin", "orvalink_class"},
                                   {"isPackage", true},
                                   {"className", QStringLiteral("pk%1").arg(index)},
                                   {"package", "generated"},
                                   {"color", 1 + index},
                                   {"icon", 7},
                                   {"description", description(QStringLiteral("Package %1").arg(index))},
                                   {"version", ""}});
    for (int index = 0; index < classCount; ++index)
    {
        const char* const valueType = (index % 2) ? "DOUBLE" : "INTEGER";
        QJsonArray services;
        for (int service = 0; service < 2 + index % 2; ++service)
        {
            QJsonObject json{{"name", QStringLiteral("call%1").arg(service)},
                             {"description", description(QStringLiteral("Service %1").arg(service))},
                             {"arguments", QJsonArray{QJsonObject{{"name", "target"}, {"type", "STRING"}},
                                                      QJsonObject{{"name", "amount"}, {"type", valueType}}}}};
            if (service == 0)
                json.insert("replies",
                            QJsonArray{QJsonObject{{"name", "done"},
                                                   {"arguments", QJsonArray{QJsonObject{{"name", "ok"},
                                                                                        {"type", "BOOL"}}}}}});
            services.append(json);
        }
        const QJsonObject definition{{"inputs", ioArray("in", valueType, 4)},
                                     {"outputs", ioArray("out", valueType, 4)},
                                     {"attributes", ioArray("attr", "STRING", 2)},
                                     {"services", services}};
        classes.append(QJsonObject{{"uuid", uuid(0xc1000000, quint64(index))},
                                   {"plugin", "orvalink_class"},
                                   {"className", QStringLiteral("Class%1").arg(index)},
                                   {"package", QStringLiteral("generated::pk%1").arg(index % 5)},
                                   {"color", index % 8},
                                   {"icon", index % 10},
                                   {"description", description(QStringLiteral("Generated class %1").arg(index))},
                                   {"version", "1.0"},
                                   {"definition", definition}});
    }
    return classes;
}

/// An instance a generator made, as the links that follow name it.
struct GeneratedInstance
{
    QString uuid;
    QString name;
    int classIndex;
};

/// What adding a drawn mapping did.
enum class MappingAttempt { Added, AlreadyMade, Full };

/// Adds the mapping into a drawn input of @p to from a drawn output of @p from, unless it was made already or
/// @p mappings holds @p maxLinks (when not negative).
template <typename Draw>
MappingAttempt addDrawnMapping(const GeneratedInstance& to, const GeneratedInstance& from, Draw& draw, int maxLinks,
                               QSet<QString>& mapped, QJsonArray& mappings)
{
    const QString input = QStringLiteral("in%1").arg(draw(4));
    const QString output = QStringLiteral("out%1").arg(draw(4));
    const QString key = QStringLiteral("%1.%2<%3.%4").arg(to.name, input, from.name, output);
    if (mapped.contains(key))
        return MappingAttempt::AlreadyMade;
    if ((maxLinks >= 0) && (mappings.size() >= maxLinks))
        return MappingAttempt::Full;
    mapped.insert(key);
    mappings.append(QJsonObject{{"from", to.name}, {"fromInput", input}, {"to", from.name}, {"toOutput", output}});
    return MappingAttempt::Added;
}

/// The plain link from output @p output of @p source to input @p input of @p destination.
inline QJsonObject otherLink(const GeneratedInstance& source, const GeneratedInstance& destination, int output,
                             int input)
{
    return QJsonObject{{"source", source.uuid},
                       {"sourceIO", QJsonObject{{"type", "OUTPUT"}, {"name", QStringLiteral("out%1").arg(output)}}},
                       {"destination", destination.uuid},
                       {"destinationIO", QJsonObject{{"type", "INPUT"}, {"name", QStringLiteral("in%1").arg(input)}}}};
}

/// What may differ from the default file; the default options give the default file.
struct GenerateOptions
{
    /// At most this many links (mappings first); negative: as many as drawn.
    int maxLinks = -1;
    /// Instances on a grid of cells that never overlap, instead of drawn positions.
    bool grid = false;
    /// Columns of the grid's top-level cells (a group's children always take 3 x 3).
    int gridColumns = 16;
};

/// The system file of @p instanceCount instances, made from @p seed.
inline QJsonObject generate(int instanceCount, quint32 seed, const GenerateOptions& options)
{
    std::mt19937 random(seed);
    const auto draw = [&random](int bound) { return int(random() % quint32(bound)); };

    const int classCount = std::max(4, instanceCount / 50);
    const QJsonArray classes = classLibrary(classCount);

    // Every 20th instance is a plain group holding the next 9; of the rest, three in five are agents.
    QList<GeneratedInstance> agents;
    QList<GeneratedInstance> plains;
    QJsonArray topLevel;
    QJsonArray groupChildren;
    QJsonObject group;
    int groupLeft = 0;
    for (int index = 0; index < instanceCount; ++index)
    {
        const int classIndex = draw(classCount);
        const bool isGroup = (index % 20 == 0) && (index + 9 < instanceCount);
        const bool agent = !isGroup && (draw(5) < 3);
        GeneratedInstance made{uuid(0x1e000000, quint64(index)),
                               QStringLiteral("%1%2").arg(agent ? "agent" : "box").arg(index), classIndex};
        QJsonObject json{{"uuid", made.uuid},
                         {"class", uuid(0xc1000000, quint64(classIndex))},
                         {"name", made.name},
                         {"x", double(draw(4000))},
                         {"y", double(draw(4000))}};
        if (options.grid)
        {
            // Top-level cells of 800 x 560 (a group's 3 x 3 children fit in one), children on
            // a 3 x 3 grid of 250 x 170 inside their group.
            const int cellIndex = (groupLeft > 0) ? (8 - (groupLeft - 1)) : int(topLevel.size());
            const int columns = (groupLeft > 0) ? 3 : std::max(1, options.gridColumns);
            const double cellWidth = (groupLeft > 0) ? 250 : 800;
            const double cellHeight = (groupLeft > 0) ? 170 : 560;
            json.insert("x", 20 + (cellIndex % columns) * cellWidth);
            json.insert("y", 50 + (cellIndex / columns) * cellHeight);
            json.insert("width", 200.0);
            json.insert("height", 120.0);
            if (isGroup)
            {
                const int topColumns = std::max(1, options.gridColumns);
                json.insert("x", 20 + (int(topLevel.size()) % topColumns) * 800.0);
                json.insert("y", 50 + (int(topLevel.size()) / topColumns) * 560.0);
                json.insert("width", 780.0);
                json.insert("height", 540.0);
            }
        }
        if (agent)
            json.insert("agent", QJsonObject());
        if (isGroup)
        {
            // Groups take no links: a link between a group and what it holds is refused.
            group = json;
            groupLeft = 9;
            continue;
        }
        (agent ? agents : plains).append(made);
        if (groupLeft > 0)
        {
            groupChildren.append(json);
            if (--groupLeft == 0)
            {
                group.insert("children", groupChildren);
                topLevel.append(group);
                groupChildren = QJsonArray();
            }
        }
        else
        {
            topLevel.append(json);
        }
    }

    // About two and a half mappings into each agent (one and a half per instance), from earlier agents of the
    // same value type, never twice the same.
    QJsonArray mappings;
    QSet<QString> mapped;
    for (qsizetype index = 1; index < agents.size(); ++index)
    {
        const GeneratedInstance& to = agents.at(index);
        const int wanted = 2 + (draw(2) == 0 ? 1 : 0);
        for (int attempt = 0, made = 0; (attempt < 8) && (made < wanted); ++attempt)
        {
            const GeneratedInstance& from = agents.at(draw(int(index)));
            if ((from.classIndex % 2) != (to.classIndex % 2))
                continue; // keep the value types equal
            const MappingAttempt added = addDrawnMapping(to, from, draw, options.maxLinks, mapped, mappings);
            if (added == MappingAttempt::Full)
                break;
            made += (added == MappingAttempt::Added) ? 1 : 0;
        }
    }
    QJsonArray others;
    for (qsizetype index = 1; index < plains.size(); ++index)
    {
        const GeneratedInstance& source = plains.at(draw(int(index)));
        const GeneratedInstance& destination = plains.at(index);
        if ((source.classIndex % 2) != (destination.classIndex % 2) || draw(10) == 0)
            continue;
        const int input = draw(4);
        if ((options.maxLinks >= 0) && (mappings.size() + others.size() >= options.maxLinks))
            continue;
        const int output = draw(4);
        others.append(otherLink(source, destination, output, input));
    }

    QJsonObject links;
    if (!mappings.isEmpty())
        links.insert("mappings", mappings);
    if (!others.isEmpty())
        links.insert("others", others);
    QJsonObject view{{"name", "Main"}, {"children", topLevel}};
    if (!links.isEmpty())
        view.insert("links", links);
    return QJsonObject{{"library", QJsonObject{{"classes", classes}}},
                       {"extensions", QJsonObject()},
                       {"systemViews", QJsonArray{view}}};
}

/**
 * @brief A system file of another shape, with as many class instances: every
 * one a class instance (nine in ten agents) of one of N / 50 classes, a fifth
 * of them in containers of ten (the first ten of every fifty), one and a half
 * mappings per instance between agents of the same value type anywhere in the
 * view (many crossing a container's border, through its implicit IOs), a plain
 * link into most plain instances, N / 20 requirements in packages that derive
 * from each other and name N / 50 scripts, also in packages. The same N and
 * seed always give the same file.
 */
inline QJsonObject generateWithContainers(int instanceCount, quint32 seed)
{
    std::mt19937 random(seed);
    const auto draw = [&random](int bound) { return int(random() % quint32(bound)); };
    const int classCount = std::max(4, instanceCount / 50);
    constexpr int ContainerSize = 10;
    constexpr int ContainerEvery = 50;

    QList<GeneratedInstance> agents;
    QList<GeneratedInstance> plains;
    QJsonArray topLevel;
    QJsonArray containerChildren;
    QJsonObject container;
    for (int index = 0; index < instanceCount; ++index)
    {
        const int classIndex = draw(classCount);
        const bool agent = draw(10) != 0;
        const int inContainer = index % ContainerEvery;
        const bool contained = (inContainer < ContainerSize) && (index - inContainer + ContainerSize <= instanceCount);
        GeneratedInstance made{uuid(0x1e000000, quint64(index)),
                               QStringLiteral("%1%2").arg(agent ? "agent" : "box").arg(index), classIndex};
        QJsonObject json{{"uuid", made.uuid},
                         {"class", uuid(0xc1000000, quint64(classIndex))},
                         {"name", made.name},
                         {"x", double(contained ? 20 + 260 * (inContainer % 5) : draw(8000))},
                         {"y", double(contained ? 60 + 150 * (inContainer / 5) : draw(8000))}};
        if (agent)
            json.insert("agent", QJsonObject());
        (agent ? agents : plains).append(made);
        if (!contained)
        {
            topLevel.append(json);
            continue;
        }
        if (inContainer == 0)
        {
            const int number = index / ContainerEvery;
            container = QJsonObject{{"uuid", uuid(0xc0000000, quint64(number))},
                                    {"tool", "com.orvalink.tarnel.tool.container"},
                                    {"name", QStringLiteral("Container %1").arg(number)},
                                    {"x", double(draw(8000))},
                                    {"y", double(draw(8000))},
                                    {"width", 1340.0},
                                    {"height", 400.0},
                                    {"data", QJsonObject{{"borderColor", -1}, {"fillColor", number % 8},
                                                         {"fillOpacity", 0.08}}}};
        }
        containerChildren.append(json);
        if (inContainer == ContainerSize - 1)
        {
            container.insert("children", containerChildren);
            topLevel.append(container);
            containerChildren = QJsonArray();
        }
    }

    // One and a half mappings per instance, spread over the agents: into each agent from any other of the
    // same value type, never twice the same.
    const qsizetype wantedMappings = qsizetype(instanceCount) * 3 / 2;
    QJsonArray mappings;
    QSet<QString> mapped;
    for (qsizetype index = 0; (index < agents.size()) && (agents.size() > 1); ++index)
    {
        const GeneratedInstance& to = agents.at(index);
        const qsizetype wanted = wantedMappings * (index + 1) / agents.size() - wantedMappings * index / agents.size();
        for (int attempt = 0, made = 0; (attempt < 16) && (made < wanted); ++attempt)
        {
            const qsizetype fromIndex = draw(int(agents.size()));
            const GeneratedInstance& from = agents.at(fromIndex);
            if ((fromIndex == index) || ((from.classIndex % 2) != (to.classIndex % 2)))
                continue; // keep the value types equal
            made += (addDrawnMapping(to, from, draw, -1, mapped, mappings) == MappingAttempt::Added) ? 1 : 0;
        }
    }
    QJsonArray others;
    for (qsizetype index = 1; index < plains.size(); ++index)
    {
        const GeneratedInstance& source = plains.at(draw(int(index)));
        const GeneratedInstance& destination = plains.at(index);
        if ((source.classIndex % 2) != (destination.classIndex % 2))
            continue;
        const int output = draw(4);
        const int input = draw(4);
        others.append(otherLink(source, destination, output, input));
    }

    // Scripts in packages, and requirements in packages naming them.
    const int scriptCount = std::max(2, instanceCount / 50);
    const int scriptPackageCount = std::max(2, instanceCount / 500);
    QJsonArray scripts;
    for (int index = 0; index < scriptPackageCount; ++index)
        scripts.append(QJsonObject{{"uuid", uuid(0x5c000000, quint64(index))},
                                   {"isPackage", true},
                                   {"name", QStringLiteral("checks%1").arg(index)},
                                   {"package", "generated"},
                                   {"description", ""}});
    for (int index = 0; index < scriptCount; ++index)
        scripts.append(QJsonObject{
            {"uuid", uuid(0x5d000000, quint64(index))},
            {"name", QStringLiteral("check%1").arg(index)},
            {"package", QStringLiteral("generated::checks%1").arg(index % scriptPackageCount)},
            {"code", QStringLiteral("// Check %1\nconst level = 10 * %1;\nif (level > 100)\n    log('high');\n").arg(index)}});
    // Each package of requirements is followed by its requirements, as a saved file lists them; a requirement
    // may derive from one listed before it.
    const int requirementCount = std::max(2, instanceCount / 20);
    const int requirementPackageCount = std::max(2, instanceCount / 200);
    QJsonArray requirements;
    for (int area = 0, made = 0; area < requirementPackageCount; ++area)
    {
        requirements.append(QJsonObject{{"uuid", uuid(0x7e000000, quint64(area))},
                                        {"plugin", "orvalink_requirement"},
                                        {"isPackage", true},
                                        {"name", QStringLiteral("Area%1").arg(area)},
                                        {"package", ""},
                                        {"description", ""},
                                        {"importUUID", ""}});
        const int areaEnd = requirementCount * (area + 1) / requirementPackageCount;
        for (; made < areaEnd; ++made)
        {
            QJsonObject json{{"uuid", uuid(0x7f000000, quint64(made))},
                             {"plugin", "orvalink_requirement"},
                             {"name", QStringLiteral("Requirement %1").arg(made)},
                             {"package", QStringLiteral("Area%1").arg(area)},
                             {"description", description(QStringLiteral("The system meets need %1.").arg(made))},
                             {"importUUID", ""},
                             {"scripts", QJsonArray{uuid(0x5d000000, quint64(draw(scriptCount)))}}};
            if ((made > 0) && (draw(3) == 0))
                json.insert("derivedFrom", QJsonArray{uuid(0x7f000000, quint64(draw(made)))});
            requirements.append(json);
        }
    }

    QJsonObject links{{"mappings", mappings}};
    if (!others.isEmpty())
        links.insert("others", others);
    return QJsonObject{
        {"library", QJsonObject{{"classes", classLibrary(classCount)},
                                {"scripts", scripts},
                                {"requirements", requirements}}},
        {"extensions", QJsonObject()},
        {"systemViews", QJsonArray{QJsonObject{{"name", "Main"}, {"children", topLevel}, {"links", links}}}}};
}

/// The default file of @p instanceCount instances, made from @p seed.
inline QJsonObject generate(int instanceCount, quint32 seed)
{
    return generate(instanceCount, seed, GenerateOptions());
}

} // namespace SystemFileGenerator

#endif // SYSTEMFILEGENERATOR_H
