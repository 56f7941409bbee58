// A system file for the editor's network tests: agents whose classes come from
// their definition files, and mappings between them.
#ifndef NETWORKTESTSYSTEM_H
#define NETWORKTESTSYSTEM_H

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

namespace nettest {

// One mapping, by the names of its ends.
struct MappingEnds
{
    QString source;
    QString output;
    QString destination;
    QString input;
};

// Makes a document whose current view holds the agents named in @p agents,
// each of the class its definition file "<name>.json" in @p dir gives, and
// the mappings @p mappings, installs it as the current document and saves it
// as @p fileName in @p dir. Returns its path, or an empty text when a file is
// missing or a mapping names no such IO.
inline QString writeAgentSystem(const QDir& dir, const QString& fileName, const QStringList& agents,
                                const QList<MappingEnds>& mappings)
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    SystemDocument* document = handler.createEmptySystemDocument();
    handler.setdocument(document);
    SystemView* view = document->currentSystemView();
    Library* library = document->library();
    for (const QString& agent : agents) {
        QFile file(dir.filePath(agent + QStringLiteral(".json")));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        const QJsonObject definition =
            QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("definition")).toObject();
        const auto [package, className] = Class::getPackageAndClassFromOrvalinkDefinition(definition);
        Class* type = library->getClassWithPackageAndName(package, className);
        if (type == nullptr) {
            type = library->createClassFromOrvalinkDefinition(definition, true);
            library->addClass(type);
        }
        SystemViewClassInstance* instance =
            view->createInstanceFromClass(document, type, true, QJsonObject(), QString(), false, QString());
        instance->setname(agent);
        instance->setisAgent(true);
        view->addInstance(instance);
    }
    for (const MappingEnds& link : mappings) {
        SystemViewClassInstance* source = view->getAgentByName(link.source);
        SystemViewClassInstance* destination = view->getAgentByName(link.destination);
        if (source == nullptr || destination == nullptr)
            return QString();
        SystemViewBaseIO* output = source->getIO(SystemViewIOSubType::OUTPUT, link.output, false);
        SystemViewBaseIO* input = destination->getIO(SystemViewIOSubType::INPUT, link.input, false);
        if (output == nullptr || input == nullptr || view->createMapping(source, output, destination, input) == nullptr)
            return QString();
    }
    const QString path = dir.filePath(fileName);
    if (!handler.saveToFile(path).isEmpty())
        return QString();
    return path;
}

} // namespace nettest

#endif // NETWORKTESTSYSTEM_H
