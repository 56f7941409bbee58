// Any bytes given to the UML converter either are refused as no export or
// give XML that a parser reads without an error; shared between helper
// threads in runs of a few bytes and shapes, the conversion gives the same
// XML and the same console text as one thread.
#include "converter.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// A conversion with its console text caught in memory.
struct FuzzConversion
{
    bool converted = false;
    std::string xml;
    std::string console;
};

FuzzConversion fuzzConvert(std::string_view bytes, const UmlBridge::WorkSharing &sharing)
{
    FuzzConversion result;
    char *text = nullptr;
    std::size_t size = 0;
    std::FILE *console = open_memstream(&text, &size);
    if (console == nullptr)
        std::abort();
    result.converted = UmlBridge::convertCsvText(bytes, console, result.xml, sharing);
    std::fclose(console);
    result.console.assign(text, size);
    std::free(text);
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    UmlBridge::WorkSharing alone;
    alone.threads = 0;
    const FuzzConversion conversion = fuzzConvert(bytes, alone);
    UmlBridge::WorkSharing shared;
    shared.threads = 2;
    shared.bytesPerReadRun = 61;
    shared.shapesPerTraceRun = 3;
    const FuzzConversion sharedConversion = fuzzConvert(bytes, shared);
    if (sharedConversion.converted != conversion.converted || sharedConversion.xml != conversion.xml
        || sharedConversion.console != conversion.console) {
        std::fprintf(stderr, "the conversion shared between threads differs from the one of one thread\n");
        std::abort();
    }
    if (!conversion.converted)
        return 0;
    const std::string &xml = conversion.xml;
    QXmlStreamReader reader(QByteArray::fromRawData(xml.data(), qsizetype(xml.size())));
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError()) {
        std::fprintf(stderr, "not well-formed: %s at line %lld\n%s\n",
                     reader.errorString().toLocal8Bit().constData(), reader.lineNumber(), xml.c_str());
        std::abort();
    }
    return 0;
}
