#include "converter.h"

#include "shaperecordreader.h"
#include "textutils.h"
#include "umlmodelbuilder.h"
#include "xmlmodelwriter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace UmlBridge {

namespace {

std::string s_expandedPath(const std::string &path, std::FILE *console)
{
    if (path.empty() || path.front() != '~')
        return path;
    const char *home = std::getenv("HOME");
    if (!home || !*home) {
        std::fputs("Error : could not find path for home directory\n", console);
        return {};
    }
    return home + path.substr(1);
}

// The bytes of a file, read in place: one block of the file's size, grown
// only when the file grows while it is read.
class FileBytes
{
public:
    bool read(std::FILE *file)
    {
        struct stat info {};
        std::size_t capacity = ::fstat(fileno(file), &info) == 0 && info.st_size > 0 ? std::size_t(info.st_size) : 0;
        capacity = std::max<std::size_t>(capacity + 1, 65536);
        m_data = ByteBlock(capacity);
        m_size = 0;
        for (;;) {
            m_size += std::fread(m_data.data() + m_size, 1, capacity - m_size, file);
            if (m_size < capacity)
                break;
            capacity *= 2;
            ByteBlock data(capacity);
            std::memcpy(data.data(), m_data.data(), m_size);
            m_data = std::move(data);
        }
        return !std::ferror(file);
    }

    std::string_view view() const { return {m_data.data(), m_size}; }

private:
    ByteBlock m_data;
    std::size_t m_size = 0;
};

// True when the output path names the input file: the same path, or
// another name of the same file.
bool s_isSameFile(const std::string &inputPath, const std::string &outputPath, std::FILE *input)
{
    if (inputPath == outputPath)
        return true;
    struct stat inputInfo {};
    struct stat outputInfo {};
    return ::fstat(fileno(input), &inputInfo) == 0 && ::stat(outputPath.c_str(), &outputInfo) == 0
        && inputInfo.st_dev == outputInfo.st_dev && inputInfo.st_ino == outputInfo.st_ino;
}

// Writes the model to the output path. Nothing at that path changes until
// the whole model is written: a regular file of ours (or none) is replaced by
// a new file written beside it and renamed over it, which also spares the
// file system from first flushing the older content that emptying it in
// place would replace. A symbolic link is followed and the file it names is
// replaced that way, so the link stays. A file with several names, someone
// else's file, one we may not replace or anything that is not a regular file
// is written in place, from a finished copy of the model. On a failure what
// was at the path is as it was (unless copying into such a file failed part
// way).
enum class OutputResult { Written, NotOpened, NotWritten };

OutputResult s_writeOutput(const std::string &path, const UmlModel &model)
{
    std::string target = path;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char *resolved = ::realpath(path.c_str(), nullptr)) {
            target = resolved;
            std::free(resolved);
        }
    }
    const bool exists = ::lstat(target.c_str(), &info) == 0;
    const bool replaceable = !exists
        || (S_ISREG(info.st_mode) && info.st_nlink == 1 && info.st_uid == ::geteuid()
            && ::access(target.c_str(), W_OK) == 0);
    if (replaceable) {
        std::string temporary = target + ".XXXXXX";
        const int fd = ::mkstemp(temporary.data());
        if (fd >= 0) {
            mode_t mode = info.st_mode & 07777;
            if (!exists) {
                const mode_t mask = ::umask(0);
                ::umask(mask);
                mode = 0666 & ~mask;
            }
            std::FILE *file = ::fchmod(fd, mode) == 0 ? ::fdopen(fd, "w") : nullptr;
            if (!file)
                ::close(fd);
            const bool written = file && writeXmlModel(model, file);
            const bool closed = file && std::fclose(file) == 0;
            if (written && closed && ::rename(temporary.c_str(), target.c_str()) == 0)
                return OutputResult::Written;
            ::unlink(temporary.c_str());
            if (file)
                return OutputResult::NotWritten;
        }
    }

    // In place: the model is written whole to an unnamed file first.
    std::FILE *copy = std::tmpfile();
    if (!copy)
        return OutputResult::NotWritten;
    if (!writeXmlModel(model, copy) || std::fseek(copy, 0, SEEK_SET) != 0) {
        std::fclose(copy);
        return OutputResult::NotWritten;
    }
    std::FILE *file = std::fopen(target.c_str(), "w");
    if (!file) {
        std::fclose(copy);
        return OutputResult::NotOpened;
    }
    bool ok = true;
    char buffer[1 << 16];
    std::size_t count = 0;
    while (ok && (count = std::fread(buffer, 1, sizeof buffer, copy)) > 0)
        ok = std::fwrite(buffer, 1, count, file) == count;
    ok = ok && !std::ferror(copy) && std::fflush(file) == 0;
    ok = std::fclose(file) == 0 && ok;
    std::fclose(copy);
    return ok ? OutputResult::Written : OutputResult::NotWritten;
}

void s_printGeneratorHint(const std::string &path, std::FILE *console)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string baseName = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = baseName.rfind('.');
    if (dot != std::string::npos)
        baseName.erase(dot);
    std::fprintf(console, "You can now run 'gsl %s.xml' from '%s' to generate C++ files\n",
                 baseName.c_str(), folder.c_str());
}

// Repairs, reads and builds: false, with a message, when the bytes are not
// an export. The model holds views of `bytes` and of the two storages.
bool s_buildModel(std::string_view bytes, std::FILE *console, std::string &repaired, std::string &withoutSpaces,
                  std::optional<UmlModel> &model)
{
    TextRepair repair;
    std::string_view text = repairedText(bytes, repaired, repair);
    if (repair.readAsWindows1252)
        std::fputs("Warning : the file is not valid UTF-8: its text is read as Windows-1252\n", console);
    if (repair.replacedCharacters)
        std::fputs("Warning : characters that XML cannot hold were replaced by U+FFFD\n", console);
    text = withoutZeroWidthSpaces(text, withoutSpaces);

    // One reading of the whole text: the builder keeps each record, and
    // builds and traces only once the whole text has turned out to be an
    // export, so that a conversion that stops prints no trace.
    UmlModelBuilder builder(text, console);
    const ShapeRecordReadResult read = forEachShapeRecordOf(text, [&builder](const ShapeRecord &record) { builder.add(record); });
    switch (read.status) {
    case ShapeRecordReadResult::Status::WrongHeader:
        std::fprintf(console, "Error : wrong first line in file (%s)\n", read.headerLine.c_str());
        return false;
    case ShapeRecordReadResult::Status::FieldTooLong:
        std::fprintf(console, "Error : field longer than 4095 bytes at line %d\n", read.line);
        return false;
    case ShapeRecordReadResult::Status::Ok:
        break;
    }
    model.emplace(builder.finish());
    return true;
}

} // namespace

bool convertCsvText(std::string_view bytes, std::FILE *console, std::string &xml)
{
    std::string repaired;
    std::string withoutSpaces;
    std::optional<UmlModel> model;
    if (!s_buildModel(bytes, console, repaired, withoutSpaces, model))
        return false;
    xml = xmlModelText(*model);
    return true;
}

int convertCsvFile(const std::string &argument, std::FILE *console)
{
    const std::string path = s_expandedPath(argument, console);
    std::FILE *input = path.size() <= MaxPathLength ? std::fopen(path.c_str(), "rb") : nullptr;
    if (!input) {
        std::fprintf(console, "Error : could not open %s\n", path.c_str());
        return 1;
    }
    // An input named like its output would be replaced by it.
    const std::string outputPath = xmlOutputPath(path);
    if (s_isSameFile(path, outputPath, input)) {
        std::fclose(input);
        std::fprintf(console, "Error : the output %s would overwrite the input file\n", outputPath.c_str());
        return 1;
    }
    std::fprintf(console, "Reading %s\n", path.c_str());
    FileBytes bytes;
    const bool readOk = bytes.read(input);
    std::fclose(input);
    if (!readOk) {
        std::fprintf(console, "Error : could not read %s\n", path.c_str());
        return 1;
    }

    // The model is views of the text read: both go once it is written.
    std::string repaired;
    std::string withoutSpaces;
    std::optional<UmlModel> model;
    if (!s_buildModel(bytes.view(), console, repaired, withoutSpaces, model))
        return 1;

    std::fprintf(console, "Generating %s\n", outputPath.c_str());
    switch (s_writeOutput(outputPath, *model)) {
    case OutputResult::NotOpened:
        std::fprintf(console, "Error : could not open %s\n", outputPath.c_str());
        return 1;
    case OutputResult::NotWritten:
        std::fprintf(console, "Error : could not write %s\n", outputPath.c_str());
        return 1;
    case OutputResult::Written:
        break;
    }
    s_printGeneratorHint(path, console);
    return 0;
}

} // namespace UmlBridge
