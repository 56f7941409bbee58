// bench_definition: reading a large definition as a peer may whisper it
// (150 000 JSON keys, about 1.7 MB), beside Qt's JSON reader on the same text
// in the same run. Both are warmed up, then run in alternation; medians of
// the rounds are printed. Goal: well under 100 ms.
#include "agent/definition.h"

#include <QByteArray>
#include <QJsonDocument>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string s_largeDefinition(size_t keys)
{
    // Each IO is an object of two keys; some names repeat, as a careless or
    // hostile peer's would.
    std::string text = R"({"definition":{"name":"big","family":"bench","inputs":[)";
    const size_t ios = keys / 2;
    for (size_t i = 0; i < ios; ++i) {
        if (i)
            text += ',';
        text += R"({"name":"in)" + std::to_string(i % (ios - ios / 10)) + R"(","type":"DOUBLE"})";
    }
    text += "]}}";
    return text;
}

double s_ms(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

double s_median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main()
{
    const std::string text = s_largeDefinition(150000);
    const QByteArray bytes = QByteArray::fromStdString(text);
    std::vector<double> ours;
    std::vector<double> qt;
    size_t inputs = 0;
    for (int round = 0; round < 8; ++round) {
        auto begin = std::chrono::steady_clock::now();
        begin = std::chrono::steady_clock::now();
        orv::Definition d;
        const bool ok = orv::Definition::fromDocument(text, d);
        const double oursMs = s_ms(begin);
        begin = std::chrono::steady_clock::now();
        const QJsonDocument doc = QJsonDocument::fromJson(bytes);
        const double qtMs = s_ms(begin);
        if (!ok || doc.isNull()) {
            std::fprintf(stderr, "the document did not read\n");
            return 1;
        }
        inputs = d.inputs.size();
        if (round == 0)
            continue; // warm-up
        ours.push_back(oursMs);
        qt.push_back(qtMs);
    }
    std::printf("Reading a definition of 150000 keys (%.1f MB, %zu distinct inputs), median of %zu rounds:\n",
                double(text.size()) / 1e6, inputs, ours.size());
    std::printf("  orvalink definition reader     %8.1f ms (goal well under 100 ms)\n", s_median(ours));
    std::printf("  Qt JSON reader (ref)           %8.1f ms\n", s_median(qt));
    return 0;
}
