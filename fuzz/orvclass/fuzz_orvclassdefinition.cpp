// Feeds arbitrary bytes, read as JSON, to the readers of an agent class: as the
// definition of a running agent (for the library, then for a temporary class)
// and as the stored class; what is written must read back to the same class.

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/library/detailedtype.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

#include <StaticPlugins/OrvClass/orvclass.h>

namespace {

const QString s_fuzzOrvClassUuid = QStringLiteral("6f1d2c3b-0000-4000-8000-00000000f022");

// Removes the detailed types a reading added, so that runs stay independent.
void s_fuzzOrvClassTrimLibrary(Library* library, qsizetype typeCount)
{
    QStringList added;
    const QList<DetailedType*>& types = library->detailedTypesAsReference().toList();
    for (qsizetype i = typeCount; i < types.size(); ++i)
        added << types.at(i)->uuid();
    for (const QString& uuid : added)
        library->removeDetailedType(uuid);
}

} // namespace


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
    Library* library = SystemDocumentHandler::instance().library();
    const qsizetype typeCount = library->detailedTypesAsReference().count();

    for (const bool registerDetailedTypes : {true, false}) {
        QList<JsonDocumentError> errors;
        OrvClass agentClass(s_fuzzOrvClassUuid);
        agentClass.initFromOrvalinkDefinition(json, registerDetailedTypes, &errors, QStringLiteral("definition"));
        const QJsonObject written = agentClass.exportToJsonObject();

        // What was written reads back to the same class.
        OrvClass storedClass(s_fuzzOrvClassUuid);
        storedClass.initFromJsonObject(written, nullptr, QString());
        if (storedClass.exportToJsonObject() != written)
            qFatal("a written agent class reads back differently:\n%s\n%s",
                   QJsonDocument(written).toJson().constData(),
                   QJsonDocument(storedClass.exportToJsonObject()).toJson().constData());
    }
    s_fuzzOrvClassTrimLibrary(library, typeCount);

    OrvClass storedClass(s_fuzzOrvClassUuid);
    storedClass.initFromJsonObject(QJsonObject{{QStringLiteral("definition"), json}}, nullptr, QString());
    storedClass.exportToJsonObject();
    return 0;
}
