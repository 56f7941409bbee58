// Feeds arbitrary bytes, read as JSON, to the reader of a class instance, on an
// instance whose class may become an agent and on one whose class never does;
// what is read is written again and its saved agents are attached to hosts.

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>


extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.setdocument(handler.createEmptySystemDocument());
    return 0;
}


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!document.isObject())
        return 0;
    const QJsonObject json = document.object();
    SystemDocument* systemDocument = SystemDocumentHandler::instance().document();

    for (const bool canBeAgent : {true, false}) {
        Class type(QStringLiteral("fuzz"), QStringLiteral("5e1d2c3b-0000-4000-8000-00000000f032"));
        type.setname(QStringLiteral("Pump"));
        type.setinstanceCanChangeIsAgent(canBeAgent);
        SystemViewClassInstance instance(QStringLiteral("inst"), &type);
        QList<JsonDocumentError> errors;
        instance.initFromJsonObject(json, &errors, QStringLiteral("p"));
        instance.updateEncounteredAgentsOnHostBackrefs(systemDocument);
        const QJsonObject written = instance.exportToJsonObject(true);
        SystemViewClassInstance readBack(QStringLiteral("back"), &type);
        readBack.initFromJsonObject(written, nullptr, QStringLiteral("p"));
    }
    return 0;
}
