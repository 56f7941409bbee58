// Feeds arbitrary bytes, read as JSON, to the readers of saved system views (an
// array of views, or one view object), to the agent consistency check and to the
// repairs of pasted, imported and pattern JSON; what a repair gives is created
// in the view, and what is read is written and read back. The library holds an
// agent class with triggers, a class whose instances hold no children and a class
// with a pattern; a plain tool and the splitter are linked in as static plug-ins.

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
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/handler/systemdocumenthelpers.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>

#include "../fuzzframework.h"

namespace {

// Runs each view object through a plain parse, a paste repair, an import repair and a pattern
// repair, all against one document that LLVMFuzzerInitialize sets up once. The paste and import
// steps work on the view the plain parse made, so each meets what the steps before it left there.
// An array sends its object elements down that path one by one and then goes whole through
// parseSystemViews. The classes and plug-ins give the JSON something to refer to. Nothing compares
// the results, so a failure has to show as a crash or a sanitizer report.
class FuzzViewClass : public Class
{
    Q_OBJECT

public:
    // Gives every class the same four integer IOs, so links in the input can name them whichever
    // class they point at. Tank's pattern relies on "out" and "in" existing on Pump.
    FuzzViewClass(const QString& uuid, const QString& name)
        : Class(QStringLiteral("fuzz_view_class"), uuid)
    {
        setname(name);
        for (const char* input : {"in", "level"})
            inputs.append(new IO(IOType::INPUT, QString::fromLatin1(input), IOValueType::INTEGER, this));
        for (const char* output : {"out", "flow"})
            outputs.append(new IO(IOType::OUTPUT, QString::fromLatin1(output), IOValueType::INTEGER, this));
    }

    QList<IO*> getInputs() const override { return inputs; }
    QList<IO*> getOutputs() const override { return outputs; }
    IO* getIO(IOType::Value type, const QString& name) const override
    {
        // INPUT searches the inputs and any other type the outputs, so asking for an INPUT named
        // "out" gives null although an output has that name.
        for (IO* io : (type == IOType::INPUT) ? inputs : outputs) {
            if (io->name() == name)
                return io;
        }
        return nullptr;
    }

    QList<IO*> inputs;
    QList<IO*> outputs;
};

class FuzzViewToolController : public SystemViewToolInstanceController
{
    Q_OBJECT

public:
    // The IO names come from the plug-in, so "Display" and "Splitter" share this controller and
    // differ in what a link must name: "value" and "copy", or "input" and "output".
    FuzzViewToolController(SystemViewToolInstance* instance, const QString& input, const QString& output)
        : SystemViewToolInstanceController(instance)
    {
        createInput(input, IOValueType::INTEGER);
        createOutput(output, IOValueType::INTEGER);
    }
};

} // namespace

class FuzzViewDisplayPlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    FuzzViewDisplayPlugin() { setname(QStringLiteral("Display")); }
    QString uuid() const override { return QStringLiteral("fuzz.display"); }

protected:
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override
    {
        return new FuzzViewToolController(instance, QStringLiteral("value"), QStringLiteral("copy"));
    }
};

class FuzzViewSplitterPlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    FuzzViewSplitterPlugin() { setname(QStringLiteral("Splitter")); }
    // Uses the framework's reserved identifier instead of an invented one, so code that compares a
    // tool with this constant can match the plug-in.
    QString uuid() const override { return ReservedAgentAndToolFamilies::SPLITTER; }

protected:
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override
    {
        return new FuzzViewToolController(instance, QStringLiteral("input"), QStringLiteral("output"));
    }
};

// Registers the static plug-ins during static initialisation, before LLVMFuzzerInitialize starts
// the framework. The macro refers to a function moc generates from the plain class name, which is
// why it and the plug-in classes stand outside the unnamed namespace.
Q_IMPORT_PLUGIN(FuzzViewDisplayPlugin)
Q_IMPORT_PLUGIN(FuzzViewSplitterPlugin)

namespace {

// The document is shared by all inputs of the process, so whatever one input leaves in it is seen
// by the next.
SystemDocument* s_fuzzViewDocument()
{
    return SystemDocumentHandler::instance().document();
}

// Reads one view object the ways a file, a paste and an import do.
void s_fuzzViewObject(const QJsonObject& json)
{
    SystemDocument* document = s_fuzzViewDocument();
    QList<JsonDocumentError> errors;
    SystemDocumentHelpers::parentGroupFilterForSystemViewJson(json);

    std::unique_ptr<SystemView> view(
        SystemDocumentHelpers::parseSystemView(document, json, QString(), &errors, QStringLiteral("v")));
    const QJsonObject written = view->exportToJsonObject();
    // The second read gets no error list and an empty path, so the reader also runs for a caller
    // that wants no messages.
    std::unique_ptr<SystemView> readBack(
        SystemDocumentHelpers::parseSystemView(document, written, QString(), nullptr, QString()));

    // The view already holds what was read from this same JSON, so the repair meets the case of a
    // copy pasted beside its original.
    const SystemViewJsonFixResult pasted =
        SystemDocumentHelpers::fixSystemViewCopyPasteJson(document, view.get(), json, &errors, QStringLiteral("p"));
    const QList<SystemViewBaseInstance*> instances = view->createInstancesFromJson(
        document, pasted.json.value(SystemView::JSON_KEY_CHILDREN).toArray(), &errors, QStringLiteral("p"));
    if (!instances.isEmpty()) {
        view->addInstances(instances);
        // Links name their two ends, so they are read only after the new instances have been added
        // to the view.
        SystemDocumentHelpers::parseSystemViewLinksArray(
            true, view.get(), pasted.json.value(SystemView::JSON_KEY_LINKS).toArray(), &errors, QStringLiteral("p"));
        SystemDocumentHelpers::checkSystemViewConsistency(view.get(), &errors, QStringLiteral("p"));
    }

    // Starts again from the raw input, not from the pasted result, while the view by now may hold
    // both the parsed and the pasted instances.
    const SystemViewJsonFixResult imported =
        SystemDocumentHelpers::fixSystemViewJson(document, view.get(), json, &errors, QStringLiteral("i"));
    const QList<SystemViewBaseInstance*> importedInstances = SystemDocumentHelpers::parseSystemViewInstances(
        document, view.get(), imported.json.value(SystemView::JSON_KEY_CHILDREN).toArray(), &errors,
        QStringLiteral("i"));
    // Links are taken as an object here but as an array in the paste step. Qt turns a value of the
    // other kind into an empty one, so a links array in the imported JSON would give no links.
    SystemDocumentHelpers::parseSystemViewLinks(importedInstances, view.get(),
                                                imported.json.value(SystemView::JSON_KEY_LINKS).toObject(), &errors,
                                                QStringLiteral("i"));
    view->exportToJsonObject();

    QHash<QString, QString> map;
    // The members come from the input itself; if the key is absent or not an array, the list is
    // empty.
    SystemDocumentHelpers::fixSystemViewPatternJson(
        document, view.get(), map, json,
        json.value(SystemViewClassInstance::JSON_KEY_PATTERN_MEMBERS).toArray(), nullptr, QString());
}

} // namespace


extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    tarnelFuzzStartFramework(argc, argv);
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.setdocument(handler.createEmptySystemDocument());
    Library* library = handler.document()->library();

    // The fixed UUIDs are how JSON names a class. Changing this one also breaks the "class"
    // entries of the pattern below and saved inputs that use it.
    auto* pump = new FuzzViewClass(QStringLiteral("c0de0000-0000-4000-8000-000000000001"), QStringLiteral("Pump"));
    pump->setinstanceCanChangeIsAgent(true);
    pump->setinstanceHasTriggers(true);
    library->addClass(pump);
    auto* probe = new FuzzViewClass(QStringLiteral("c0de0000-0000-4000-8000-000000000002"), QStringLiteral("Probe"));
    // Lets an input with children nested under a Probe reach the handling of a class that may not
    // have them.
    probe->setinstanceCanHaveChildren(false);
    library->addClass(probe);
    auto* tank = new FuzzViewClass(QStringLiteral("c0de0000-0000-4000-8000-000000000003"), QStringLiteral("Tank"));
    library->addClass(tank);

    // Tank's pattern: two pumps, the first feeding the second.
    const QJsonObject pattern = QJsonDocument::fromJson(R"({"children": [
        {"uuid": "a0000000-0000-4000-8000-000000000001", "name": "X", "class": "c0de0000-0000-4000-8000-000000000001"},
        {"uuid": "a0000000-0000-4000-8000-000000000002", "name": "Y", "class": "c0de0000-0000-4000-8000-000000000001"}],
        "links": [{"source": "a0000000-0000-4000-8000-000000000001", "sourceIO": {"type": "OUTPUT", "name": "out"},
                   "destination": "a0000000-0000-4000-8000-000000000002", "destinationIO": {"type": "INPUT", "name": "in"}}]})")
                                    .object();
    // Comes after Pump is in the library, because both pattern children name its UUID as their
    // class.
    SystemDocumentHelpers::parseClassPatternSystemView(handler.document(), tank, pattern, nullptr, QString());
    return 0;
}


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The bytes are wrapped without a copy, which is enough because parsing ends before the buffer
    // goes away. Broken JSON gives a null document, which is neither object nor array, so the
    // input ends without work.
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (document.isObject()) {
        s_fuzzViewObject(document.object());
    } else if (document.isArray()) {
        const QJsonArray views = document.array();
        for (const QJsonValue& view : views) {
            if (view.isObject())
                s_fuzzViewObject(view.toObject());
        }
        // The whole array as the "systemViews" of a file, into a throw-away document with the same classes.
        SystemDocument* systemDocument = s_fuzzViewDocument();
        QList<JsonDocumentError> errors;
        // The views about to be read land in the shared document, so the count marks which ones
        // have to go again.
        const qsizetype before = systemDocument->mainSystemViewsAsReference().count();
        SystemDocumentHelpers::parseSystemViews(systemDocument, views, &errors, QStringLiteral("systemViews"));
        // Removes from the end until the old count is back: with 1 view before and 3 after, the
        // last two go. This relies on new views being appended, and the list is fetched anew each
        // round because deleting changes it.
        while (systemDocument->mainSystemViewsAsReference().count() > before) {
            SystemView* view = systemDocument->mainSystemViewsAsReference().toList().last();
            systemDocument->deleteMainSystemView(view);
        }
    }
    return 0;
}

#include "fuzz_systemviewjson.moc"
