// bench_agentdefinition: reading an agent definition of N IOs into an agent class
// of the library (N = 1 000 and 10 000), for the shapes a careless or hostile peer
// can send, each beside the same work on N distinct entries:
//   - N inputs of one name (each is renamed "name_K") beside N differently named;
//   - N inputs naming one detailed type with N different definition texts (each is
//     added under a free name "Payload_K") beside N distinct detailed types.
// Each read gets a new empty document. Both sides of a pair are warmed up, then run
// in alternation; medians of the rounds are printed. Goal: within 3x of the distinct case.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <TarnelFramework/document/library/detailedtype.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

#include <StaticPlugins/OrvClass/orvclass.h>

namespace {

enum class BenchShape { DistinctNames, SameName, DistinctTypes, SharedType };

QJsonObject s_benchDefinition(BenchShape shape, int count)
{
    QJsonArray inputs;
    for (int i = 0; i < count; ++i) {
        QJsonObject io;
        const bool sameName = (shape == BenchShape::SameName);
        io.insert(QStringLiteral("name"), sameName ? QStringLiteral("level") : QStringLiteral("level%1").arg(i));
        io.insert(QStringLiteral("type"), QStringLiteral("STRING"));
        if (shape == BenchShape::DistinctTypes) {
            io.insert(QStringLiteral("detailed_type"), QStringLiteral("STRING::JSON::Payload%1").arg(i));
            io.insert(DetailedType::JSON_KEY_DEFINITION_TEXT, QStringLiteral("{\"v\": %1}").arg(i));
        } else if (shape == BenchShape::SharedType) {
            io.insert(QStringLiteral("detailed_type"), QStringLiteral("STRING::JSON::Payload"));
            io.insert(DetailedType::JSON_KEY_DEFINITION_TEXT, QStringLiteral("{\"v\": %1}").arg(i));
        }
        inputs.append(io);
    }
    QJsonObject definition;
    definition.insert(QStringLiteral("name"), QStringLiteral("Bench"));
    definition.insert(QStringLiteral("inputs"), inputs);
    return definition;
}

// Milliseconds of one read into a new document's library; the class's IO count is checked.
double s_benchRead(const QJsonObject& definition, int count)
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.setdocument(handler.createEmptySystemDocument());
    double ms = 0.0;
    {
        OrvClass orvClass(QStringLiteral("4a8d3e1c-0000-4000-8000-00000000be7c"));
        const auto begin = std::chrono::steady_clock::now();
        orvClass.initFromOrvalinkDefinition(definition, true, nullptr, QString());
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        if (orvClass.getInputs().size() != count) {
            std::fprintf(stderr, "bench_agentdefinition: %lld inputs read instead of %d\n",
                         static_cast<long long>(orvClass.getInputs().size()), count);
            std::exit(EXIT_FAILURE);
        }
    }
    handler.clearCurrentDocument();
    return ms;
}

double s_benchMedian(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void s_benchPair(const char* label, BenchShape ours, BenchShape reference, int count, int rounds)
{
    const QJsonObject oursDefinition = s_benchDefinition(ours, count);
    const QJsonObject referenceDefinition = s_benchDefinition(reference, count);
    s_benchRead(oursDefinition, count);
    s_benchRead(referenceDefinition, count);
    std::vector<double> oursMs;
    std::vector<double> referenceMs;
    for (int round = 0; round < rounds; ++round) {
        oursMs.push_back(s_benchRead(oursDefinition, count));
        referenceMs.push_back(s_benchRead(referenceDefinition, count));
    }
    const double oursMedian = s_benchMedian(oursMs);
    const double referenceMedian = s_benchMedian(referenceMs);
    std::printf("%-32s N=%6d  ours %9.2f ms  distinct %9.2f ms  ratio %5.2f  (goal <= 3.00)\n", label, count,
                oursMedian, referenceMedian, oursMedian / referenceMedian);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Settings the framework reads go to a test location, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    for (const int count : {1000, 10000}) {
        const int rounds = (count <= 1000) ? 9 : 5;
        s_benchPair("same-named inputs", BenchShape::SameName, BenchShape::DistinctNames, count, rounds);
        s_benchPair("one detailed type, N texts", BenchShape::SharedType, BenchShape::DistinctTypes, count, rounds);
    }
    return 0;
}
