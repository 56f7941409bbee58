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
#include <utility>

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

// Where the model is written, prepared before the model is traced, so that
// classes can be written as they are read. Nothing at the output path
// changes until the whole model is written: a regular file of ours (or none)
// is replaced by a new file written beside it and renamed over it, which also
// spares the file system from first flushing the older content that emptying
// it in place would replace. A symbolic link is followed and the file it
// names is replaced that way, so the link stays. A file with several names,
// someone else's file, one we may not replace or anything that is not a
// regular file is written in place, from a finished copy of the model in an
// unnamed file. On a failure what was at the path is as it was (unless
// copying into such a file failed part way).
enum class OutputResult { Written, NotOpened, NotWritten };

class PendingOutput
{
public:
    explicit PendingOutput(const std::string &path)
        : m_target(path)
    {
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
            if (char *resolved = ::realpath(path.c_str(), nullptr)) {
                m_target = resolved;
                std::free(resolved);
            }
        }
        const bool exists = ::lstat(m_target.c_str(), &info) == 0;
        const bool replaceable = !exists
            || (S_ISREG(info.st_mode) && info.st_nlink == 1 && info.st_uid == ::geteuid()
                && ::access(m_target.c_str(), W_OK) == 0);
        if (replaceable) {
            std::string temporary = m_target + ".XXXXXX";
            const int fd = ::mkstemp(temporary.data());
            if (fd >= 0) {
                mode_t mode = info.st_mode & 07777;
                if (!exists) {
                    const mode_t mask = ::umask(0);
                    ::umask(mask);
                    mode = 0666 & ~mask;
                }
                m_file = ::fchmod(fd, mode) == 0 ? ::fdopen(fd, "w") : nullptr;
                if (m_file) {
                    m_temporary = std::move(temporary);
                    return;
                }
                ::close(fd);
                ::unlink(temporary.c_str());
            }
        }
        m_file = std::tmpfile();
    }
    ~PendingOutput()
    {
        if (m_file)
            std::fclose(m_file);
        if (!m_temporary.empty())
            ::unlink(m_temporary.c_str());
    }
    PendingOutput(const PendingOutput &) = delete;
    PendingOutput &operator=(const PendingOutput &) = delete;

    // Where the model goes, or null when nowhere could be prepared.
    std::FILE *file() const { return m_file; }

    // Puts the model written to file() in place; `written` tells whether
    // writing it all went well.
    OutputResult close(bool written)
    {
        if (!m_file)
            return OutputResult::NotWritten;
        std::FILE *file = std::exchange(m_file, nullptr);
        if (!m_temporary.empty()) {
            const bool closed = std::fclose(file) == 0;
            if (written && closed && ::rename(m_temporary.c_str(), m_target.c_str()) == 0) {
                m_temporary.clear();
                return OutputResult::Written;
            }
            return OutputResult::NotWritten;
        }

        // In place, from the copy.
        std::FILE *copy = file;
        if (!written || std::fseek(copy, 0, SEEK_SET) != 0) {
            std::fclose(copy);
            return OutputResult::NotWritten;
        }
        std::FILE *target = std::fopen(m_target.c_str(), "w");
        if (!target) {
            std::fclose(copy);
            return OutputResult::NotOpened;
        }
        bool ok = true;
        char buffer[1 << 16];
        std::size_t count = 0;
        while (ok && (count = std::fread(buffer, 1, sizeof buffer, copy)) > 0)
            ok = std::fwrite(buffer, 1, count, target) == count;
        ok = ok && !std::ferror(copy) && std::fflush(target) == 0;
        ok = std::fclose(target) == 0 && ok;
        std::fclose(copy);
        return ok ? OutputResult::Written : OutputResult::NotWritten;
    }

private:
    std::string m_target;
    std::string m_temporary; // the new file beside the target, until renamed
    std::FILE *m_file = nullptr;
};

// Writes full blocks of the model's text to a file.
XmlModelStream::BlockWriter s_fileBlockWriter(std::FILE *file)
{
    return [file](std::string_view block) {
        return file && std::fwrite(block.data(), 1, block.size(), file) == block.size();
    };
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

// Repairs and reads: false, with a message, when the bytes are not an
// export. The builder then holds the model, as views of `bytes` and of the
// two storages.
bool s_readExport(std::string_view bytes, std::FILE *console, std::string &repaired, std::string &withoutSpaces,
                  std::optional<UmlModelBuilder> &builder, const WorkSharing &sharing)
{
    TextRepair repair;
    std::string_view text = repairedText(bytes, repaired, repair);
    if (repair.readAsWindows1252)
        std::fputs("Warning : the file is not valid UTF-8: its text is read as Windows-1252\n", console);
    if (repair.replacedCharacters)
        std::fputs("Warning : characters that XML cannot hold were replaced by U+FFFD\n", console);
    text = withoutZeroWidthSpaces(text, withoutSpaces);

    // One reading of the whole text: the builder builds as it reads, and
    // traces only once the whole text has turned out to be an export, so
    // that a conversion that stops prints no trace.
    builder.emplace(text, console);
    const ShapeRecordReadResult read =
        forEachShapeRecordOf(text, [&builder](const ShapeRecord &record) { builder->add(record); }, sharing);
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
    return true;
}

// Traces the model and writes it to the stream: while it is traced when its
// classes are in the order of their packages, else afterwards. Returns
// whether every write went well.
bool s_traceAndWrite(UmlModelBuilder &builder, XmlModelStream &stream, const WorkSharing &sharing)
{
    const UmlModel model = builder.finish(&stream, sharing);
    if (!stream.started())
        stream.writeModel(model);
    return stream.finish();
}

} // namespace

bool convertCsvText(std::string_view bytes, std::FILE *console, std::string &xml, const WorkSharing &sharing)
{
    std::string repaired;
    std::string withoutSpaces;
    std::optional<UmlModelBuilder> builder;
    if (!s_readExport(bytes, console, repaired, withoutSpaces, builder, sharing))
        return false;
    std::string text;
    XmlModelStream stream([&text](std::string_view block) {
        text.append(block);
        return true;
    });
    s_traceAndWrite(*builder, stream, sharing);
    xml = std::move(text);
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
    std::optional<UmlModelBuilder> builder;
    const WorkSharing sharing;
    if (!s_readExport(bytes.view(), console, repaired, withoutSpaces, builder, sharing))
        return 1;

    PendingOutput output(outputPath);
    XmlModelStream stream(s_fileBlockWriter(output.file()));
    const bool written = s_traceAndWrite(*builder, stream, sharing) && output.file() && std::fflush(output.file()) == 0
        && !std::ferror(output.file());
    std::fprintf(console, "Generating %s\n", outputPath.c_str());
    switch (output.close(written)) {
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
