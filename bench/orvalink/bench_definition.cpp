// bench_definition: reading a large definition as a peer may whisper it
// (150 000 JSON keys, about 1.7 MB), beside Qt's JSON reader on the same text
// in the same run. Both are warmed up, then run in alternation; medians of
// the rounds are printed. Goal: well under 100 ms.
// Then one object of N keys (N = 10 000 to 300 000), read by our JSON reader
// and by Qt's: the ratio must stay flat as N grows (linear) and within 3x.
#include "agent/definition.h"
#include "agent/json.h"

#include <QByteArray>
#include <QJsonDocument>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <sys/resource.h>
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

// {"definition":{"name":"wide","k0":0,"k1":1,...}}: one object of `keys`
// members, as a peer may send in a definition.
std::string s_wideObject(size_t keys)
{
    std::string text = R"({"definition":{"name":"wide")";
    text.reserve(keys * 16);
    for (size_t i = 0; i < keys; ++i)
        text += ",\"key" + std::to_string(i) + "\":" + std::to_string(i);
    text += "}}";
    return text;
}

double s_ms(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// Minor page faults of the process so far: fresh memory the kernel had to
// hand out, which weighs on a reader as much as its own work on this machine.
long s_pageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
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

    std::printf("One object of N keys, our JSON reader beside Qt's (ref), median of 5 rounds after a warm-up "
                "(goal: linear, within 3x of Qt's):\n");
    for (const size_t keys : {size_t(10000), size_t(40000), size_t(80000), size_t(150000), size_t(300000)}) {
        const std::string wide = s_wideObject(keys);
        const QByteArray wideBytes = QByteArray::fromStdString(wide);
        std::vector<double> oursWide;
        std::vector<double> qtWide;
        std::vector<double> definitionWide;
        std::vector<double> faults[3]; // ours, Qt's, as a definition
        for (int round = 0; round < 6; ++round) {
            long faultsBefore = s_pageFaults();
            auto definitionBegin = std::chrono::steady_clock::now();
            orv::Definition d;
            orv::Definition::fromDocument(wide, d);
            const double definitionMs = s_ms(definitionBegin);
            const long definitionFaults = s_pageFaults() - faultsBefore;
            faultsBefore = s_pageFaults();
            auto begin = std::chrono::steady_clock::now();
            std::string error;
            const orv::Json json = orv::Json::parse(wide, &error);
            const double oursMs = s_ms(begin);
            const long oursFaults = s_pageFaults() - faultsBefore;
            faultsBefore = s_pageFaults();
            begin = std::chrono::steady_clock::now();
            const QJsonDocument doc = QJsonDocument::fromJson(wideBytes);
            const double qtMs = s_ms(begin);
            const long qtFaults = s_pageFaults() - faultsBefore;
            if (json.isNull() || doc.isNull() || json["definition"].members().size() != keys + 1) {
                std::fprintf(stderr, "the wide object did not read: %s\n", error.c_str());
                return 1;
            }
            if (round == 0)
                continue;
            oursWide.push_back(oursMs);
            qtWide.push_back(qtMs);
            definitionWide.push_back(definitionMs);
            faults[0].push_back(double(oursFaults));
            faults[1].push_back(double(qtFaults));
            faults[2].push_back(double(definitionFaults));
        }
        const double o = s_median(oursWide);
        const double q = s_median(qtWide);
        const double def = s_median(definitionWide);
        std::printf("  N = %6zu  ours %8.1f ms  Qt %8.1f ms  ratio %5.2fx  ours per key %6.0f ns  "
                    "as a definition %8.1f ms (%4.0f ns per key)  page faults ours/Qt/definition %.0f/%.0f/%.0f\n",
                    keys, o, q, o / q, o * 1e6 / double(keys), def, def * 1e6 / double(keys), s_median(faults[0]),
                    s_median(faults[1]), s_median(faults[2]));
    }
    return 0;
}
