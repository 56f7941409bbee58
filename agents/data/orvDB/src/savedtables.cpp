/*
 * Turns a list of entries into escaped text and back, and keeps that text in a file. encode() and
 * decode() mirror each other, so an escape added to one needs its counterpart in the other.
 * filePath() builds a path on top of documentsFolder(), while write() and read() take whatever
 * path they are given. Nothing is held between calls, and failures are reported through return
 * values.
 */
#include "savedtables.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace orvdb {

namespace {

// Escaping the backslash itself keeps the text reversible: a backslash followed by the letter n in
// the input becomes two backslashes and n, which decode() cannot mistake for a line end.
void appendEscaped(std::string &out, const std::string &text, bool escapeSlash)
{
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '/':
            if (escapeSlash)
                out += '\\';
            out += '/';
            break;
        default: out += c;
        }
    }
}

// Creates missing parents first by calling itself on the part before the last slash; `slash > 0`
// ends the recursion below the root. An existing path that is not a folder gives false.
bool makeFolders(const std::string &folder)
{
    if (folder.empty())
        return false;
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    const size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !makeFolders(folder.substr(0, slash)))
        return false;
    // EEXIST counts as success because another process may create the folder between the stat()
    // above and this call.
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

} // namespace

std::string SavedTables::encode(const std::vector<SavedTable> &tables)
{
    std::string text;
    for (const SavedTable &table : tables) {
        // The slash is escaped in the name so that the first bare one marks the start of the
        // query: name "a/b" with query "x" gives `a\/b/x`.
        appendEscaped(text, table.name, true);
        if (table.query) {
            text += '/';
            appendEscaped(text, *table.query, true);
        }
        text += '\n';
    }
    return text;
}

std::vector<SavedTable> SavedTables::decode(const std::string &text)
{
    std::vector<SavedTable> tables;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Drops the carriage return of a CRLF line end. One belonging to a value is not lost,
        // since encode() writes it as a backslash and the letter r.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        SavedTable table;
        std::string *target = &table.name;
        for (size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            // An escaped character is consumed here, so an escaped slash never reaches the
            // separator test below. A lone backslash at the end of the line is kept as it is.
            if (c == '\\' && i + 1 < line.size()) {
                const char next = line[++i];
                *target += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
            } else if (c == '/' && !table.query) {
                // Only the first bare slash switches the target; later ones are ordinary query
                // text. A line ending in that slash yields an empty query, which differs from no
                // query.
                table.query.emplace();
                target = &*table.query;
            } else {
                *target += c;
            }
        }
        tables.push_back(std::move(table));
    }
    return tables;
}

std::string SavedTables::documentsFolder()
{
    const char *home = std::getenv("HOME");
    if (!home || !*home)
        return {};
    const std::string homeFolder = home;
    std::string configHome;
    if (const char *xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        configHome = xdg;
    else
        configHome = homeFolder + "/.config";

    std::ifstream dirs(configHome + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(dirs, line)) {
        if (line.compare(0, key.size(), key) != 0)
            continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With HOME set to /home/u, "$HOME/Docs" becomes /home/u/Docs.
        if (value.compare(0, 5, "$HOME") == 0)
            value = homeFolder + value.substr(5);
        // The file names the home folder itself when the user has no
        // documents folder; a relative or empty value is not usable.
        if (!value.empty() && value.front() == '/')
            return value;
    }
    return homeFolder + "/Documents";
}

std::string SavedTables::filePath(const std::string &agentName)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string fileName = ".tmp_save_table_";
    for (const char c : agentName) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '_'
            || c == '-' || c == '.') {
            fileName += c;
        } else {
            // The percent sign is outside the accepted set and is encoded too, so different names
            // cannot give the same file name: "a/b" becomes a%2Fb, and "a%2Fb" becomes a%252Fb.
            fileName += '%';
            fileName += hex[u >> 4];
            fileName += hex[u & 15];
        }
    }
    const std::string folder = documentsFolder();
    return folder.empty() ? fileName : folder + "/" + fileName;
}

bool SavedTables::write(const std::string &path, const std::vector<SavedTable> &tables)
{
    const size_t slash = path.find_last_of('/');
    // The result can be ignored: if the folder is still missing, opening the temporary file fails
    // and write() returns false.
    if (slash != std::string::npos && slash > 0)
        makeFolders(path.substr(0, slash));
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        const std::string text = encode(tables);
        out.write(text.data(), std::streamsize(text.size()));
        // Pushes buffered bytes out so that a write error, such as a full disk, shows in the
        // stream state before the old file is replaced.
        out.flush();
        if (!out) {
            out.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::optional<std::vector<SavedTable>> SavedTables::read(const std::string &path, bool *exists)
{
    struct stat info {};
    const bool present = ::stat(path.c_str(), &info) == 0;
    if (exists)
        *exists = present;
    if (!present)
        return std::vector<SavedTable>{};
    std::ifstream in(path, std::ios::binary);
    // Opening a folder for reading can succeed on some systems, hence the test for a regular file.
    if (!in || !S_ISREG(info.st_mode))
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on `text`, not on `in`, so it decodes to an empty list
    // rather than counting as a read error.
    if (in.bad())
        return std::nullopt;
    return decode(text.str());
}

} // namespace orvdb
