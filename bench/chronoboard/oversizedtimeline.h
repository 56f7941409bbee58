#ifndef OVERSIZEDTIMELINE_H
#define OVERSIZEDTIMELINE_H

// A system file whose timeline is past its bound, for the benchmark of opening it and the
// test that it is refused: a given system with, as its timeline, one event and
// @p instances instances of it on one timeline, one a millisecond. The text is written
// as is (a million instances are about 30 MB), not through a JSON tree.

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

/// The system of the file @p systemPath with that timeline; empty when it cannot be read.
inline QByteArray oversizedTimelineSystemFile(const QString& systemPath, int instances)
{
    QFile system(systemPath);
    if (!system.open(QIODevice::ReadOnly))
        return QByteArray();
    QJsonObject root = QJsonDocument::fromJson(system.readAll()).object();
    QJsonObject extensions = root.value(QStringLiteral("extensions")).toObject();
    extensions.insert(QStringLiteral("chronoBoard"), QStringLiteral("@timeline@"));
    root.insert(QStringLiteral("extensions"), extensions);
    QByteArray timeline =
        R"({"events":[{"name":"E","orderId":1}],"patterns":[],"timelines":[{"name":"Big","order":0,"eventInstances":[)";
    timeline.reserve(qsizetype(instances) * 32);
    for (int index = 0; index < instances; ++index)
        timeline += (index == 0 ? "" : ",") + QByteArray(R"({"refId":1,"startTime":)") + QByteArray::number(index) + '}';
    timeline += "]}]}";
    QByteArray text = QJsonDocument(root).toJson(QJsonDocument::Compact);
    text.replace(QByteArrayLiteral("\"@timeline@\""), timeline);
    return text;
}

#endif // OVERSIZEDTIMELINE_H
