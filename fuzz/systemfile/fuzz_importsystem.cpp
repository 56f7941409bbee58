// Feeds arbitrary bytes, read as a saved system, to the import into an open
// document whose library and current view already hold a package, an agent
// class and agents (so that the repair of the imported JSON meets names and
// UUIDs in use): first into the view's root as an undoable edit, undone and
// redone, then into the new group without undo. Undoing the import must give
// the library and the view back as they were.

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "../fuzzframework.h"

namespace {

/// The open document: Plant::Pump with two agents A and B mapped to each other, and the detailed type Cfg.
QJsonObject s_fuzzimportsystem_openDocument()
{
    const auto io = [](const char* name) { return QJsonObject{{"name", name}, {"type", "INTEGER"}}; };
    const QString pump = QStringLiteral("c0000000-0000-4000-8000-000000000001");
    const auto agent = [&](const char* uuid, const char* name) {
        return QJsonObject{{"uuid", uuid}, {"class", pump}, {"name", name}, {"agent", QJsonObject()}};
    };
    return QJsonObject{
        {"library",
         QJsonObject{
             {"detailedTypes",
              QJsonArray{QJsonObject{{"uuid", "d0000000-0000-4000-8000-000000000001"}, {"name", "Cfg"}}}},
             {"classes",
              QJsonArray{QJsonObject{{"uuid", "e0000000-0000-4000-8000-000000000001"},
                                     {"plugin", "orvalink_class"},
                                     {"className", "Plant"},
                                     {"isPackage", true}},
                         QJsonObject{{"uuid", pump},
                                     {"plugin", "orvalink_class"},
                                     {"className", "Pump"},
                                     {"package", "Plant"},
                                     {"definition", QJsonObject{{"inputs", QJsonArray{io("in")}},
                                                                {"outputs", QJsonArray{io("out")}}}}}}}}},
        {"systemViews",
         QJsonArray{QJsonObject{
             {"name", "Main"},
             {"children", QJsonArray{agent("a0000000-0000-4000-8000-000000000001", "A"),
                                     agent("a0000000-0000-4000-8000-000000000002", "B")}},
             {"links", QJsonObject{{"mappings", QJsonArray{QJsonObject{
                                                    {"from", "B"}, {"fromInput", "in"}, {"to", "A"}, {"toOutput", "out"}}}}}}}}}};
}

QJsonObject s_fuzzimportsystem_state(SystemDocumentHandler& handler)
{
    return handler.toJsonDocument().object();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Classes, requirements, containers and splitters come from the plug-ins built into the framework.
    tarnelFuzzStartFramework(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return 0;

    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    UndoRedo& stack = UndoRedo::instance();
    stack.clear();
    QList<JsonDocumentError> errors;
    SystemDocument* document =
        handler.loadDocumentFromSystemJson(QJsonDocument(s_fuzzimportsystem_openDocument()), errors, QString());
    if (document == nullptr)
        __builtin_trap();
    handler.setdocument(document);
    SystemView* view = document->currentSystemView();
    const QJsonObject before = s_fuzzimportsystem_state(handler);
    const qsizetype instancesBefore = view->rootInstance()->instancesByCreationOrder().size();

    const bool imported = handler.createInstanceWithContentOfSystemJson(json, false, QStringLiteral("Imported"), nullptr,
                                                                        QPointF(10, 10), true, true, false, &errors);
    if (imported != json.isObject())
        __builtin_trap();
    if (imported) {
        if (view->rootInstance()->instancesByCreationOrder().size() != instancesBefore + 1)
            __builtin_trap();
        stack.undo();
        if (s_fuzzimportsystem_state(handler) != before)
            __builtin_trap();
        stack.redo();
        // Again, into the group just made and without undo, with no error list.
        SystemViewBaseInstance* group = view->rootInstance()->instancesByCreationOrder().value(instancesBefore);
        auto* parent = qobject_cast<SystemViewBaseGroupInstance*>(group);
        if (parent == nullptr)
            __builtin_trap();
        handler.createInstanceWithContentOfSystemJson(json, false, QString(), parent, QPointF(0, 0), true, false,
                                                      false, nullptr);
        const QByteArray text = handler.toJsonDocument().toJson(QJsonDocument::Compact);
        if (!QJsonDocument::fromJson(text).isObject())
            __builtin_trap();
    } else if (stack.count() != 0 || s_fuzzimportsystem_state(handler) != before) {
        __builtin_trap();
    }
    stack.clear();
    handler.clearCurrentDocument();
    return 0;
}
