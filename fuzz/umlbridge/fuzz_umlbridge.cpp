// Any bytes given to the UML converter either are refused as no export or
// give XML that a parser reads without an error.
#include "converter.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The converter's trace is of no use here; without /dev/null it goes to
    // standard error.
    static std::FILE *console = [] {
        std::FILE *null = std::fopen("/dev/null", "w");
        return null ? null : stderr;
    }();
    std::string xml;
    if (!UmlBridge::convertCsvText(std::string_view(reinterpret_cast<const char *>(data), size), console, xml))
        return 0;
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
