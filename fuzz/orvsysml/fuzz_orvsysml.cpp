// Any bytes given to the SysML v2 converter are refused with a message or give a
// system file that parses, whose instances are of its classes and whose
// mappings join its instances. Nesting, names and size are bounded by the
// reader, so no input recurses or loops without end.
#include "orvsysmlconverter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void s_fuzzOrvSysmlFail(const char* what, const QByteArray& json)
{
    std::fprintf(stderr, "%s\n%s\n", what, json.constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray model = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const OrvSysml::ConversionResult result = OrvSysml::convert(model, QStringLiteral("fuzz"));
    if (!result.ok) {
        if (result.error.isEmpty())
            s_fuzzOrvSysmlFail("a failure without a message", QByteArray());
        return 0;
    }

    QJsonParseError error;
    const QJsonObject system = QJsonDocument::fromJson(result.json, &error).object();
    if (error.error != QJsonParseError::NoError)
        s_fuzzOrvSysmlFail("not JSON", result.json);

    QSet<QString> classes;
    for (const QJsonValue& entry : system.value(QStringLiteral("library"))[QStringLiteral("classes")].toArray()) {
        if (!entry[QStringLiteral("isPackage")].toBool())
            classes.insert(entry[QStringLiteral("uuid")].toString());
    }
    const QJsonObject view = system.value(QStringLiteral("systemViews"))[0].toObject();
    QSet<QString> names;
    for (const QJsonValue& child : view.value(QStringLiteral("children")).toArray()) {
        if (!classes.contains(child[QStringLiteral("class")].toString()))
            s_fuzzOrvSysmlFail("an instance of no class", result.json);
        const QString name = child[QStringLiteral("name")].toString();
        if (names.contains(name))
            s_fuzzOrvSysmlFail("two instances with one name", result.json);
        names.insert(name);
    }
    for (const QJsonValue& mapping : view.value(QStringLiteral("links"))[QStringLiteral("mappings")].toArray()) {
        if (!names.contains(mapping[QStringLiteral("from")].toString())
            || !names.contains(mapping[QStringLiteral("to")].toString()))
            s_fuzzOrvSysmlFail("a mapping of no instance", result.json);
    }
    return 0;
}
