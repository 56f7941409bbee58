// Throughput of the UML CSV converter next to a plain read of the same file,
// both measured in this run so that the ratio does not depend on the machine.

#include "converter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int RowCount = 100000;
constexpr int RowsPerPage = 1000;
constexpr int Rounds = 3;

// A diagram in the shape the diagram service exports: pages, classes with
// quoted multi-line text areas, enumerations, generalizations and
// associations between neighbouring classes.
void writeDiagram(const std::filesystem::path &path)
{
    std::ofstream out(path, std::ios::binary);
    out << "Id,Name,Shape Library,Page ID,Contained By,Group,Line Source,Line Destination,"
           "Source Arrow,Destination Arrow,Status,Text Area 1,Text Area 2,Text Area 3,Comments\n";
    int page = 0;
    for (int id = 1; id <= RowCount; ++id) {
        if ((id - 1) % RowsPerPage == 0) {
            page = id;
            out << id << ",Page,,,,,,,,,,Page " << id << ",,,\n";
            continue;
        }
        switch (id % 4) {
        case 0:
            out << id << ",Class,UML,"  << page << ",,,,,,,,Widget" << id << " : QObject,"
                << "\"+QR count : int = 0\n-name : QString = \"\"widget\"\"\n#ratio : double = 1.5\","
                << "\"+C Widget" << id << "(parent:QObject* = nullptr)\n"
                << "+SL onClicked(x:int, y:QMap<QString, int>) : void <<override>>\n"
                << "+SI changed(value:int)\n"
                << "#compute(a:QList<int>, b:double = 2.0) : bool <<virtual>>\",\n";
            break;
        case 1:
            out << id << ",Class,UML," << page << ",,,,,,,,<<enumeration>> Kind" << id
                << ",\"FIRST\nSECOND\nTHIRD\",,\n";
            break;
        case 2:
            out << id << ",Line,," << page << ",,," << id - 2 << "," << id - 6 << ",None,Generalization,,,,,\n";
            break;
        default:
            out << id << ",Line,," << page << ",,," << id - 3 << "," << id - 2 << ",None,Arrow,,0..*,+Q items,,\n";
            break;
        }
    }
}

double plainReadSeconds(const std::filesystem::path &path, std::size_t &lineCount)
{
    const auto start = std::chrono::steady_clock::now();
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        return -1;
    char buffer[65536];
    std::size_t count = 0;
    lineCount = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        for (std::size_t i = 0; i < count; ++i)
            lineCount += buffer[i] == '\n';
    }
    std::fclose(file);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double conversionSeconds(const std::filesystem::path &path, std::FILE *console, int &status)
{
    const auto start = std::chrono::steady_clock::now();
    status = UmlBridge::convertCsvFile(path.string(), console);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main()
{
    char folderTemplate[] = "/tmp/bench_umlbridge_XXXXXX";
    if (!mkdtemp(folderTemplate)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path folder(folderTemplate);
    const std::filesystem::path csv = folder / "diagram.csv";
    writeDiagram(csv);
    const double megabytes = static_cast<double>(std::filesystem::file_size(csv)) / (1024.0 * 1024.0);

    std::FILE *console = std::fopen("/dev/null", "w");
    double bestRead = 1e9;
    double bestConversion = 1e9;
    std::size_t lines = 0;
    int status = 0;
    for (int round = 0; round < Rounds && status == 0; ++round) {
        bestRead = std::min(bestRead, plainReadSeconds(csv, lines));
        bestConversion = std::min(bestConversion, conversionSeconds(csv, console, status));
    }
    if (console)
        std::fclose(console);
    const auto xmlSize = std::filesystem::exists(folder / "diagram.xml")
        ? std::filesystem::file_size(folder / "diagram.xml") : 0;
    std::filesystem::remove_all(folder);
    if (status != 0) {
        std::fprintf(stderr, "conversion failed with status %d\n", status);
        return 1;
    }

    std::printf("umlbridge: %d rows, %.1f MiB of CSV (%zu lines), %.1f MiB of XML; best of %d rounds\n",
                RowCount, megabytes, lines, static_cast<double>(xmlSize) / (1024.0 * 1024.0), Rounds);
    std::printf("  plain read : %8.3f s  %9.1f MiB/s\n", bestRead, megabytes / bestRead);
    std::printf("  conversion : %8.3f s  %9.1f MiB/s\n", bestConversion, megabytes / bestConversion);
    std::printf("  ratio      : conversion takes %.1f times as long as the plain read\n", bestConversion / bestRead);
    return 0;
}
