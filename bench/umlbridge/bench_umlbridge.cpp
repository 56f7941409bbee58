// Throughput of the UML CSV converter next to a plain read and two plain CSV
// splits of the same file, all measured in this run so that the ratios do
// not depend on the machine. The reference is the lean split, which only
// finds where each field starts and ends; the split that also copies each
// field into a string of its own is printed beside it.
// Usage: bench_umlbridge [rows] [other-umlbridge]
// (415 000 rows, about 50 MiB, by default). Given another build of the
// umlbridge program, this build's program (next to the benchmark) and the
// other one also convert the file as processes, in alternation with the rest,
// and their outputs are compared byte for byte. A program is measured
// against the lean split run as a process of its own too (this benchmark
// with --lean-split FILE), started the same way: a fresh process pays for its
// start and for every page of memory it touches, which the lean split inside
// this warm process does not.

#include "converter.h"
#include "textutils.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

int RowCount = 415000;
constexpr int RowsPerPage = 1000;
constexpr int Rounds = 7;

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

// The reference for the converter: the same file read and split into
// fields by a plain quote-aware CSV splitter (RFC 4180: a quoted field may
// hold commas, line breaks and doubled quotes), each field copied into a
// string of its own, no model. What a program that does nothing but read the
// export needs.
double plainSplitSeconds(const std::filesystem::path &path, std::size_t &fieldCount)
{
    const auto start = std::chrono::steady_clock::now();
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        return -1;
    std::string bytes;
    char buffer[65536];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, count);
    std::fclose(file);

    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    std::size_t i = 0;
    const std::size_t size = bytes.size();
    while (i < size) {
        if (bytes[i] == '"') {
            ++i;
            for (;;) {
                const std::size_t quote = bytes.find('"', i);
                if (quote == std::string::npos) {
                    field.append(bytes, i, std::string::npos);
                    i = size;
                    break;
                }
                field.append(bytes, i, quote - i);
                i = quote + 1;
                if (i < size && bytes[i] == '"') {
                    field.push_back('"');
                    ++i;
                    continue;
                }
                break;
            }
        }
        std::size_t end = i;
        while (end < size && bytes[end] != ',' && bytes[end] != '\n')
            ++end;
        field.append(bytes, i, end - i);
        row.push_back(std::move(field));
        field.clear();
        if (end >= size || bytes[end] == '\n') {
            rows.push_back(std::move(row));
            row.clear();
        }
        i = end + 1;
    }
    fieldCount = 0;
    for (const auto &r : rows)
        fieldCount += r.size();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The reference for the converter: the same file read whole and split by
// a lean quote-aware CSV reader (RFC 4180: a quoted field may hold commas,
// line breaks and doubled quotes) that only finds the bounds of each field,
// as a reader that hands views of the bytes on would. Reading the bytes
// once is what any conversion of the file has to do.
// With `likeConverter`, the bytes go to a block such as the converter reads
// into (see UmlBridge::ByteBlock): on machines where a page fault is dear,
// filling a fresh heap buffer of the file's size can cost more than the
// split itself.
double leanSplitSeconds(const std::filesystem::path &path, std::size_t &fieldCount, std::size_t &fieldBytes,
                        bool likeConverter = false)
{
    const auto start = std::chrono::steady_clock::now();
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        return -1;
    const std::size_t fileSize = std::filesystem::file_size(path);
    std::unique_ptr<char[]> heapBytes;
    UmlBridge::ByteBlock block;
    if (likeConverter)
        block = UmlBridge::ByteBlock(fileSize + 1);
    else
        heapBytes.reset(new char[fileSize + 1]);
    char *const bytes = likeConverter ? block.data() : heapBytes.get();
    const std::size_t size = std::fread(bytes, 1, fileSize, file);
    std::fclose(file);

    const char *const b = bytes;
    std::size_t fields = 0;
    std::size_t total = 0;
    std::size_t i = 0;
    while (i < size) {
        const std::size_t first = i;
        if (b[i] == '"') {
            ++i;
            for (;;) {
                const void *quote = std::memchr(b + i, '"', size - i);
                if (!quote) {
                    i = size;
                    break;
                }
                i = std::size_t(static_cast<const char *>(quote) - b) + 1;
                if (i < size && b[i] == '"') {
                    ++i;
                    continue;
                }
                break;
            }
        }
        while (i < size && b[i] != ',' && b[i] != '\n')
            ++i;
        ++fields;
        total += i - first;
        ++i;
    }
    fieldCount = fields;
    fieldBytes = total;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The least any conversion of the file has to do, as a floor beside the
// references: read the CSV once into a block as the converter does, and
// write the bytes of the XML the conversion made (held in memory, measured
// in an earlier round) the way the converter puts its output in place: a
// new file beside the target, written in blocks, renamed over the previous
// one. No field is split and no text is made. With `replace` false, the
// previous file is removed before the clock starts and the new one is
// written under its own name: what a converter that may lose the previous
// output on a failure would pay, the least there is.
double readAndWriteSeconds(const std::filesystem::path &path, const std::string &xml,
                           const std::filesystem::path &target, bool replace)
{
    const std::string temporary = target.string() + ".new";
    if (!replace)
        std::filesystem::remove(target);
    const auto start = std::chrono::steady_clock::now();
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        return -1;
    const std::size_t fileSize = std::filesystem::file_size(path);
    UmlBridge::ByteBlock block(fileSize + 1);
    const std::size_t size = std::fread(block.data(), 1, fileSize, file);
    std::fclose(file);
    if (size != fileSize)
        return -1;
    std::FILE *out = std::fopen(replace ? temporary.c_str() : target.c_str(), "w");
    if (!out)
        return -1;
    constexpr std::size_t BlockSize = 1 << 16;
    bool written = true;
    for (std::size_t at = 0; written && at < xml.size(); at += BlockSize) {
        const std::size_t count = std::min(BlockSize, xml.size() - at);
        written = std::fwrite(xml.data() + at, 1, count, out) == count;
    }
    written = std::fclose(out) == 0 && written;
    if (!written || (replace && std::rename(temporary.c_str(), target.c_str()) != 0))
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double conversionSeconds(const std::filesystem::path &path, std::FILE *console, int &status)
{
    const auto start = std::chrono::steady_clock::now();
    status = UmlBridge::convertCsvFile(path.string(), console);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs `program` with `arguments` as a process, its console going nowhere;
// the seconds from its start to its end, -1 when it could not run or
// failed. It is spawned without copying this process's memory map, as a
// shell starts a program, so that its time does not depend on how much
// memory this benchmark holds.
double processSeconds(const std::string &program, std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), program);
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return -1;
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool sameBytes(const std::filesystem::path &a, const std::filesystem::path &b)
{
    std::ifstream first(a, std::ios::binary);
    std::ifstream second(b, std::ios::binary);
    if (!first || !second)
        return false;
    std::vector<char> one(1 << 20);
    std::vector<char> two(1 << 20);
    for (;;) {
        first.read(one.data(), std::streamsize(one.size()));
        second.read(two.data(), std::streamsize(two.size()));
        if (first.gcount() != second.gcount() || std::memcmp(one.data(), two.data(), std::size_t(first.gcount())) != 0)
            return false;
        if (first.gcount() == 0)
            return true;
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    // The lean split of a file as a process of its own: the reference for
    // the programs; with --lean-split-block, reading into a block as ours.
    if (argc == 3 && (std::strcmp(argv[1], "--lean-split") == 0 || std::strcmp(argv[1], "--lean-split-block") == 0)) {
        std::size_t fieldCount = 0;
        std::size_t fieldBytes = 0;
        const double seconds = leanSplitSeconds(argv[2], fieldCount, fieldBytes, argv[1][12] == '-');
        std::printf("%zu fields, %zu bytes of fields\n", fieldCount, fieldBytes);
        return seconds < 0 ? 1 : 0;
    }
    if (argc > 1)
        RowCount = std::max(RowsPerPage, std::atoi(argv[1]));
    // The other program, and this build's, which sits next to the benchmark.
    const std::string otherProgram = argc > 2 ? argv[2] : "";
    std::string ourProgram;
    std::string benchProgram;
    if (!otherProgram.empty()) {
        std::error_code error;
        benchProgram = std::filesystem::canonical("/proc/self/exe", error).string();
        ourProgram = (std::filesystem::path(benchProgram).parent_path() / "umlbridge").string();
        if (error || access(ourProgram.c_str(), X_OK) != 0 || access(otherProgram.c_str(), X_OK) != 0) {
            std::fprintf(stderr, "cannot run %s and %s\n", ourProgram.c_str(), otherProgram.c_str());
            return 1;
        }
    }
    char folderTemplate[] = "/tmp/bench_umlbridge_XXXXXX";
    if (!mkdtemp(folderTemplate)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path folder(folderTemplate);
    const std::filesystem::path csv = folder / "diagram.csv";
    writeDiagram(csv);
    // Each program writes its output next to its own name of the file.
    const std::filesystem::path ourCsv = folder / "ours" / "diagram.csv";
    const std::filesystem::path otherCsv = folder / "other" / "diagram.csv";
    if (!otherProgram.empty()) {
        std::filesystem::create_directories(ourCsv.parent_path());
        std::filesystem::create_directories(otherCsv.parent_path());
        std::filesystem::create_hard_link(csv, ourCsv);
        std::filesystem::create_hard_link(csv, otherCsv);
    }
    const double megabytes = static_cast<double>(std::filesystem::file_size(csv)) / (1024.0 * 1024.0);

    std::FILE *console = std::fopen("/dev/null", "w");
    std::vector<double> reads;
    std::vector<double> leanSplits;
    std::vector<double> blockSplits;
    std::vector<double> splits;
    std::vector<double> conversions;
    std::vector<double> floors; // reading the CSV and writing the XML's bytes
    std::vector<double> freshFloors; // the same into a new file, nothing replaced
    std::string xmlBytes; // what the first conversion wrote
    const std::filesystem::path floorXml = folder / "floor.xml";
    std::vector<double> ourRuns;
    std::vector<double> otherRuns;
    std::vector<double> leanSplitRuns; // as a process
    std::vector<double> blockSplitRuns; // as a process
    std::size_t lines = 0;
    std::size_t fields = 0;
    std::size_t leanFields = 0;
    std::size_t leanBytes = 0;
    int status = 0;
    // The first round warms the caches of all and is not counted; then they
    // run in alternation.
    for (int round = 0; round <= Rounds && status == 0; ++round) {
        const double read = plainReadSeconds(csv, lines);
        // The conversion and the two lean splits take turns at going first.
        double leanSplit = 0;
        double blockSplit = 0;
        double conversion = 0;
        for (int turn = 0; turn < 3; ++turn) {
            switch ((round + turn) % 3) {
            case 0: leanSplit = leanSplitSeconds(csv, leanFields, leanBytes); break;
            case 1: blockSplit = leanSplitSeconds(csv, leanFields, leanBytes, true); break;
            default: conversion = conversionSeconds(csv, console, status); break;
            }
        }
        const double split = plainSplitSeconds(csv, fields);
        if (round == 0 && status == 0) {
            std::ifstream xml(folder / "diagram.xml", std::ios::binary);
            xmlBytes.assign(std::istreambuf_iterator<char>(xml), std::istreambuf_iterator<char>());
        }
        // The two floors take turns at going first.
        double floor = 0;
        double freshFloor = 0;
        for (int turn = 0; turn < 2; ++turn) {
            if ((round + turn) % 2 == 0)
                floor = readAndWriteSeconds(csv, xmlBytes, floorXml, true);
            else
                freshFloor = readAndWriteSeconds(csv, xmlBytes, folder / "fresh.xml", false);
        }
        if (floor < 0 || freshFloor < 0)
            status = 3;
        double ourRun = 0;
        double otherRun = 0;
        double leanSplitRun = 0;
        double blockSplitRun = 0;
        if (!otherProgram.empty()) {
            // The four processes take turns at going first.
            for (int turn = 0; turn < 4; ++turn) {
                switch ((round + turn) % 4) {
                case 0: ourRun = processSeconds(ourProgram, {ourCsv.string()}); break;
                case 1: leanSplitRun = processSeconds(benchProgram, {"--lean-split", csv.string()}); break;
                case 2: otherRun = processSeconds(otherProgram, {otherCsv.string()}); break;
                default: blockSplitRun = processSeconds(benchProgram, {"--lean-split-block", csv.string()}); break;
                }
            }
            if (ourRun < 0 || otherRun < 0 || leanSplitRun < 0 || blockSplitRun < 0)
                status = 2;
        }
        if (round == 0)
            continue;
        ourRuns.push_back(ourRun);
        otherRuns.push_back(otherRun);
        leanSplitRuns.push_back(leanSplitRun);
        blockSplitRuns.push_back(blockSplitRun);
        reads.push_back(read);
        leanSplits.push_back(leanSplit);
        blockSplits.push_back(blockSplit);
        splits.push_back(split);
        conversions.push_back(conversion);
        floors.push_back(floor);
        freshFloors.push_back(freshFloor);
    }
    if (console)
        std::fclose(console);
    const auto xmlSize = std::filesystem::exists(folder / "diagram.xml")
        ? std::filesystem::file_size(folder / "diagram.xml") : 0;
    const bool programsAgree = otherProgram.empty()
        || (sameBytes(folder / "diagram.xml", ourCsv.parent_path() / "diagram.xml")
            && sameBytes(folder / "diagram.xml", otherCsv.parent_path() / "diagram.xml"));
    std::filesystem::remove_all(folder);
    if (status != 0) {
        std::fprintf(stderr, "conversion failed with status %d\n", status);
        return 1;
    }

    const double read = median(reads);
    const double leanSplit = median(leanSplits);
    const double blockSplit = median(blockSplits);
    const double split = median(splits);
    const double conversion = median(conversions);
    double load[3] = {-1, -1, -1};
    if (std::FILE *f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3)
            load[0] = load[1] = load[2] = -1;
        std::fclose(f);
    }
    std::printf("umlbridge: %d rows, %.1f MiB of CSV (%zu lines, %zu fields), %.1f MiB of XML; "
                "median of %d rounds in alternation after a warm-up; load average %.1f %.1f %.1f\n",
                RowCount, megabytes, lines, fields, static_cast<double>(xmlSize) / (1024.0 * 1024.0), Rounds,
                load[0], load[1], load[2]);
    if (leanFields != fields)
        std::printf("  (the lean split found %zu fields)\n", leanFields);
    std::printf("  plain read                 : %8.3f s  %9.1f MiB/s\n", read, megabytes / read);
    std::printf("  lean split (field bounds)  : %8.3f s  %9.1f MiB/s  (%zu bytes of fields)\n", leanSplit,
                megabytes / leanSplit, leanBytes);
    std::printf("  lean split, block as ours  : %8.3f s  %9.1f MiB/s\n", blockSplit, megabytes / blockSplit);
    std::printf("  split, a string per field  : %8.3f s  %9.1f MiB/s\n", split, megabytes / split);
    std::printf("  conversion                 : %8.3f s  %9.1f MiB/s\n", conversion, megabytes / conversion);
    const double floor = median(floors);
    std::printf("  read the CSV, write its XML: %8.3f s  %9.1f MiB/s  (no conversion: the floor of any converter)\n",
                floor, megabytes / floor);
    const double freshFloor = median(freshFloors);
    std::printf("  the same, into a new file  : %8.3f s  %9.1f MiB/s  (nothing replaced, the previous output lost)\n",
                freshFloor, megabytes / freshFloor);
    // Per round too: the conversion beside the lean splits of its round.
    std::vector<double> inProcessRatios;
    for (std::size_t i = 0; i < conversions.size(); ++i)
        inProcessRatios.push_back(leanSplits[i] / conversions[i]);
    std::sort(inProcessRatios.begin(), inProcessRatios.end());
    std::printf("  conversion speed: %.2fx the lean split (goal: at least 0.5x; rounds %.2f-%.2fx), %.2fx the lean "
                "split reading into a block as ours, %.2fx the split with strings, %.3fx the plain read\n",
                leanSplit / conversion, inProcessRatios.front(), inProcessRatios.back(), blockSplit / conversion,
                split / conversion, read / conversion);
    // The goal beside the floor: at half the lean split's speed a conversion
    // has twice the lean split's time, which reading the input and writing
    // the output alone may already take.
    std::vector<double> floorRatios;
    for (std::size_t i = 0; i < conversions.size(); ++i)
        floorRatios.push_back(floors[i] / conversions[i]);
    std::sort(floorRatios.begin(), floorRatios.end());
    std::printf("  the goal's time (twice the lean split) %.3f s; reading and writing alone take %.3f s, %.2fx the "
                "lean split's speed (%.3f s, %.2fx, into a new file); the conversion runs at %.2fx that floor's speed "
                "(goal: at least 0.8x; rounds %.2f-%.2fx)\n",
                2 * leanSplit, floor, leanSplit / floor, freshFloor, leanSplit / freshFloor, floor / conversion,
                floorRatios.front(), floorRatios.back());
    if (!otherProgram.empty()) {
        const double ours = median(ourRuns);
        const double other = median(otherRuns);
        const double leanSplitRun = median(leanSplitRuns);
        const double blockSplitRun = median(blockSplitRuns);
        std::printf("  lean split as a process    : %8.3f s  %9.1f MiB/s  (the reference for the programs)\n",
                    leanSplitRun, megabytes / leanSplitRun);
        std::printf("  the same, block as ours    : %8.3f s  %9.1f MiB/s\n", blockSplitRun,
                    megabytes / blockSplitRun);
        // Per round: each program beside the lean split processes of the
        // same round.
        const auto ratios = [](const std::vector<double> &references, const std::vector<double> &runs) {
            std::vector<double> values;
            for (std::size_t i = 0; i < runs.size(); ++i)
                values.push_back(references[i] / runs[i]);
            std::sort(values.begin(), values.end());
            return values;
        };
        const auto printProgram = [&](const char *name, double seconds, const std::vector<double> &runs) {
            const std::vector<double> perRound = ratios(leanSplitRuns, runs);
            const std::vector<double> perRoundBlock = ratios(blockSplitRuns, runs);
            std::printf("  program, %-18s: %8.3f s  %9.1f MiB/s\n"
                        "    %.2fx the lean split as a process (goal: at least 0.5x; rounds %.2f-%.2fx), "
                        "%.2fx it reading into a block as ours (rounds %.2f-%.2fx), "
                        "%.2fx the lean split in this process\n",
                        name, seconds, megabytes / seconds, median(perRound), perRound.front(), perRound.back(),
                        median(perRoundBlock), perRoundBlock.front(), perRoundBlock.back(), leanSplit / seconds);
        };
        printProgram("this build", ours, ourRuns);
        printProgram(std::filesystem::path(otherProgram).filename().c_str(), other, otherRuns);
        std::printf("  this build takes %.2fx the other's time; outputs %s\n", ours / other,
                    programsAgree ? "identical" : "DIFFER");
    }
    return programsAgree ? 0 : 1;
}
