// Feeds arbitrary bytes, read as a previous-generation platform file, to its
// reader; the document it gives is written as a system file and loaded again,
// and each tool's data goes through the conversion of every legacy family. The
// synchro and branch tools are linked in as static plug-ins so that their
// instances are made; the other legacy tools have none.

#include <cstddef>
#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QtPlugin>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/handler/orvplatformreader.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>

#include "../fuzzframework.h"

namespace {

/// A trigger input "input" and an output "output".
class FuzzPlatformToolController : public SystemViewToolInstanceController
{
    Q_OBJECT

public:
    explicit FuzzPlatformToolController(SystemViewToolInstance* instance)
        : SystemViewToolInstanceController(instance)
    {
        createInput(QStringLiteral("input"), IOValueType::TRIGGER);
        createOutput(QStringLiteral("output"), IOValueType::TRIGGER);
    }
};

} // namespace

class FuzzPlatformSynchroPlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    FuzzPlatformSynchroPlugin() { setname(QStringLiteral("Synchro")); }
    QString uuid() const override { return ReservedAgentAndToolFamilies::SYNCHRO; }

protected:
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override
    {
        return new FuzzPlatformToolController(instance);
    }
};

class FuzzPlatformBranchPlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    FuzzPlatformBranchPlugin() { setname(QStringLiteral("Branch")); }
    QString uuid() const override { return ReservedAgentAndToolFamilies::BRANCH; }

protected:
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override
    {
        return new FuzzPlatformToolController(instance);
    }
};

Q_IMPORT_PLUGIN(FuzzPlatformSynchroPlugin)
Q_IMPORT_PLUGIN(FuzzPlatformBranchPlugin)

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Agent classes are made by the class-type plug-in built into the framework.
    tarnelFuzzStartFramework(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QJsonDocument json =
        QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (json.isNull())
        return 0;

    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    QList<JsonDocumentError> errors;
    std::unique_ptr<SystemDocument> document(handler.loadDocumentFromTarnelV3PlatformJson(json, errors));
    if (handler.library() != nullptr)
        __builtin_trap(); // the reader leaves the shortcut as it found it
    if (document == nullptr) {
        if (json.isObject())
            __builtin_trap();
        return 0;
    }

    handler.setdocument(document.get());
    const QJsonDocument saved = QJsonDocument::fromJson(handler.toJsonDocument().toJson(QJsonDocument::Indented));
    handler.setdocument(nullptr);
    if (!saved.isObject())
        __builtin_trap();
    delete handler.loadDocumentFromSystemJson(saved, errors, QString());

    const QJsonArray tools =
        json.object().value(OrvPlatformReader::JSON_KEY_PLATFORM).toObject().value(OrvPlatformReader::JSON_KEY_TOOLS).toArray();
    for (const QJsonValue tool : tools) {
        const QJsonObject definition = tool.toObject().value(OrvPlatformReader::JSON_KEY_DEFINITION).toObject();
        const QJsonObject toolData = tool.toObject().value(OrvPlatformReader::JSON_KEY_DATA).toObject();
        using Families = ReservedAgentAndToolFamilies;
        for (const QString& family : {Families::ORVPLATFORM_WRITER, Families::ORVPLATFORM_BRANCH,
                                      Families::ORVPLATFORM_MOTION, Families::ORVPLATFORM_TASK})
            OrvPlatformReader::_convertToolParameters(family, definition, toolData);
    }
    return 0;
}

#include "fuzz_platformfile.moc"
