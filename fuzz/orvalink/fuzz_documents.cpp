// The JSON documents peers and files give us: any JSON, definitions and
// mappings. What is read and written again must read back to the same text.
#include "agent/definition.h"
#include "agent/json.h"
#include "agent/mappings.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void fuzzDocumentsCheck(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);

    std::string error;
    const orv::Json json = orv::Json::parse(text, &error);
    if (!json.isNull() || error.empty()) {
        const std::string once = json.dump();
        const orv::Json again = orv::Json::parse(once, &error);
        fuzzDocumentsCheck(once == "null" || !again.isNull());
        fuzzDocumentsCheck(again.dump() == once);
    }

    orv::Definition definition;
    if (orv::Definition::fromDocument(text, definition)) {
        const std::string once = definition.toDocument();
        orv::Definition back;
        fuzzDocumentsCheck(orv::Definition::fromDocument(once, back));
        fuzzDocumentsCheck(back.toDocument() == once);
    }

    orv::Mappings mappings;
    if (orv::Mappings::fromDocument(text, mappings)) {
        const std::string once = mappings.toDocument();
        orv::Mappings back;
        fuzzDocumentsCheck(orv::Mappings::fromDocument(once, back));
        fuzzDocumentsCheck(back.toDocument() == once);
    }
    return 0;
}
