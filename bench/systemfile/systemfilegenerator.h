#ifndef SYSTEMFILEGENERATOR_H
#define SYSTEMFILEGENERATOR_H

// Valid system files of a chosen size: N class instances in one main view
// (agents and plain instances, some nested in groups), one agent class with
// three inputs and three outputs for every 20 instances, spread over a few
// packages, and links: a mapping into most agents and a plain link into most
// plain instances. The same N and seed always give the same file.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <random>

namespace SystemFileGenerator {

inline QString uuid(quint32 kind, quint64 number)
{
    return QStringLiteral("%1-0000-4000-8000-%2")
        .arg(kind, 8, 16, QChar('0'))
        .arg(number, 12, 16, QChar('0'));
}

inline QJsonArray ioArray(const char* prefix, const char* type)
{
    QJsonArray array;
    for (int index = 0; index < 3; ++index)
        array.append(QJsonObject{{"name", QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(index)},
                                 {"type", QLatin1String(type)},
                                 {"description", QStringLiteral("<p>%1 %2</p>").arg(QLatin1String(prefix)).arg(index)}});
    return array;
}

/// The system file of @p instanceCount instances, made from @p seed.
inline QJsonObject generate(int instanceCount, quint32 seed)
{
    std::mt19937 random(seed);
    const auto draw = [&random](int bound) { return int(random() % quint32(bound)); };

    const int classCount = std::max(4, instanceCount / 20);
    QJsonArray classes;
    for (int index = 0; index < 5; ++index)
        classes.append(QJsonObject{{"uuid", uuid(0x9a000000, quint64(index))},
                                   {"plugin", "orvalink_class"},
                                   {"isPackage", true},
                                   {"className", QStringLiteral("pk%1").arg(index)},
                                   {"package", "generated"},
                                   {"color", 1 + index},
                                   {"icon", 7},
                                   {"description", QStringLiteral("<p>Package %1</p>").arg(index)},
                                   {"version", ""}});
    for (int index = 0; index < classCount; ++index)
    {
        const QJsonObject definition{{"inputs", ioArray("in", index % 2 ? "DOUBLE" : "INTEGER")},
                                     {"outputs", ioArray("out", index % 2 ? "DOUBLE" : "INTEGER")}};
        classes.append(QJsonObject{{"uuid", uuid(0xc1000000, quint64(index))},
                                   {"plugin", "orvalink_class"},
                                   {"className", QStringLiteral("Class%1").arg(index)},
                                   {"package", QStringLiteral("generated::pk%1").arg(index % 5)},
                                   {"color", index % 8},
                                   {"icon", index % 10},
                                   {"description", QStringLiteral("<p>Generated class %1</p>").arg(index)},
                                   {"version", "1.0"},
                                   {"definition", definition}});
    }

    // Every 20th instance is a plain group holding the next 9; of the rest, three in five are agents.
    struct Made
    {
        QString uuid;
        QString name;
        int classIndex;
        bool agent;
    };
    QList<Made> agents;
    QList<Made> plains;
    QJsonArray topLevel;
    QJsonArray groupChildren;
    QJsonObject group;
    int groupLeft = 0;
    for (int index = 0; index < instanceCount; ++index)
    {
        const int classIndex = draw(classCount);
        const bool isGroup = (index % 20 == 0) && (index + 9 < instanceCount);
        const bool agent = !isGroup && (draw(5) < 3);
        Made made{uuid(0x1e000000, quint64(index)), QStringLiteral("%1%2").arg(agent ? "agent" : "box").arg(index),
                  classIndex, agent};
        QJsonObject json{{"uuid", made.uuid},
                         {"class", uuid(0xc1000000, quint64(classIndex))},
                         {"name", made.name},
                         {"x", double(draw(4000))},
                         {"y", double(draw(4000))}};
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

    // A mapping into most agents, from an earlier agent; a plain link into most plain instances.
    QJsonArray mappings;
    for (qsizetype index = 1; index < agents.size(); ++index)
    {
        if (draw(10) == 0)
            continue;
        const Made& from = agents.at(draw(int(index)));
        const Made& to = agents.at(index);
        if ((from.classIndex % 2) != (to.classIndex % 2))
            continue; // keep the value types equal
        mappings.append(QJsonObject{{"from", to.name},
                                    {"fromInput", QStringLiteral("in%1").arg(draw(3))},
                                    {"to", from.name},
                                    {"toOutput", QStringLiteral("out%1").arg(draw(3))}});
    }
    QJsonArray others;
    for (qsizetype index = 1; index < plains.size(); ++index)
    {
        const Made& source = plains.at(draw(int(index)));
        const Made& destination = plains.at(index);
        if ((source.classIndex % 2) != (destination.classIndex % 2) || draw(10) == 0)
            continue;
        const QString input = QStringLiteral("in%1").arg(draw(3));
        others.append(QJsonObject{
            {"source", source.uuid},
            {"sourceIO", QJsonObject{{"type", "OUTPUT"}, {"name", QStringLiteral("out%1").arg(draw(3))}}},
            {"destination", destination.uuid},
            {"destinationIO", QJsonObject{{"type", "INPUT"}, {"name", input}}}});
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

} // namespace SystemFileGenerator

#endif // SYSTEMFILEGENERATOR_H
