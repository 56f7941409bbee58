// Feeds arbitrary bytes, read as JSON, to the readers of tool and group-tool
// instances, with and without a plug-in controller (one that squares the size
// and keeps a missing expanded flag as it is); what is read is written again
// and read back.

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include <algorithm>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

namespace {

// Reads one JSON object into a tool instance and a group-tool instance, first with no controller
// and then with one on each. What each writes is read into a second instance that has no
// controller in either pass, so values shaped by a controller are also read without it. The
// instances are made anew for each pass, and the results are not compared.
class FuzzToolController : public SystemViewToolInstanceController
{
public:
    using SystemViewToolInstanceController::SystemViewToolInstanceController;

    // Takes the longer side for both, so 30 by 20 becomes 30 by 30 and neither side shrinks; the
    // content scale passes through unchanged.
    QPair<QSizeF, double> getValidSizeAndContentScale(double width, double height, double contentScale) override
    {
        const double side = std::max(width, height);
        return {QSizeF(side, side), contentScale};
    }
    bool canAssumeMissingIsExpandedFlagMeansTrue() const override { return false; }
};

class FuzzGroupToolController : public SystemViewGroupToolInstanceController
{
public:
    using SystemViewGroupToolInstanceController::SystemViewGroupToolInstanceController;

    bool definesMinimumHeight() const override { return true; }
};

// No plug-in is registered under this identifier here, so the controllers are set by hand.
const QString s_fuzzToolId = QStringLiteral("fuzz.tool");

} // namespace


extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Must be set before the application object is built, since Qt picks its platform plug-in
    // then; "offscreen" needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, so that it outlives this function and serves every later input.
    static QGuiApplication application(*argc, *argv);
    return 0;
}


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!document.isObject())
        return 0;
    const QJsonObject json = document.object();

    for (const bool withController : {false, true}) {
        QList<JsonDocumentError> errors;
        SystemViewToolInstance tool(QStringLiteral("tool"), s_fuzzToolId, QStringLiteral("Tool"));
        if (withController) {
            auto* controller = new FuzzToolController(&tool);
            // The input and the trigger exist before the JSON is read, so entries that refer to
            // them can find them.
            controller->createInput(QStringLiteral("in"), IOValueType::INTEGER);
            controller->setHasTriggerIn(true);
            tool.setcontroller(controller);
        }
        tool.initFromJsonObject(json, &errors, QStringLiteral("p"));
        SystemViewToolInstance toolBack(QStringLiteral("back"), s_fuzzToolId, QStringLiteral("Tool"));
        toolBack.initFromJsonObject(tool.exportToJsonObject(true), nullptr, QString());

        SystemViewGroupToolInstance group(QStringLiteral("group"), s_fuzzToolId, QStringLiteral("Group"));
        if (withController)
            group.setcontroller(new FuzzGroupToolController(&group));
        group.initFromJsonObject(json, &errors, QStringLiteral("p"));
        SystemViewGroupToolInstance groupBack(QStringLiteral("back"), s_fuzzToolId, QStringLiteral("Group"));
        groupBack.initFromJsonObject(group.exportToJsonObject(true), nullptr, QString());
    }
    // This flag lives in the singleton and outlasts the input, so it is cleared for the next one.
    SystemDocumentHandler::instance().sethasNonUndoableChanges(false);
    return 0;
}
