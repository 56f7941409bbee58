// Feeds arbitrary bytes, read as JSON, to a SysML v2 class as the stored "definition"
// of the class; what the class then writes must read back to the same definition.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/library/class.h>

#include "modelweaveclass.h"

namespace {

const QString s_fuzzModelweaveUuid = QStringLiteral("6f1d2c3b-0000-4000-8000-00000000f151");

} // namespace


extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!document.isObject())
        return 0;
    QJsonObject stored;
    stored.insert(QStringLiteral("name"), QStringLiteral("Fuzzed"));
    stored.insert(Class::JSON_KEY_DEFINITION, document.object());

    ModelweaveClass first(s_fuzzModelweaveUuid);
    QList<JsonDocumentError> errors;
    first.initFromJsonObject(stored, &errors, QStringLiteral("class"));
    const QJsonObject written = first.exportToJsonObject();

    ModelweaveClass second(s_fuzzModelweaveUuid);
    second.initFromJsonObject(written, nullptr, QString());
    if (second.exportToJsonObject() != written)
        std::abort();
    return 0;
}
