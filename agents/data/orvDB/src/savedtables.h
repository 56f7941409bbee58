// The list of open sub-agents kept between two runs of one agent.
//
// One line per sub-agent: its name, or for a named query its name, "/" and
// its query. Backslash escapes ("\\", "\/", "\n", "\r") keep a "/" in a name
// and a line end in a query from breaking the line; a file without
// backslashes reads exactly as the plain "name/query" lines.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvdb {

struct SavedTable {
    std::string name;
    std::optional<std::string> query; // set for a named query
    bool operator==(const SavedTable &) const = default;
};

class SavedTables {
public:
    // Encodes the list, one escaped line per entry.
    static std::string encode(const std::vector<SavedTable> &tables);
    // Decodes a file's text; empty lines are skipped.
    static std::vector<SavedTable> decode(const std::string &text);

    // The file of an agent: ".tmp_save_table_<name>" in the user's
    // documents folder, the name reduced to file-name-safe characters
    // (others written as %XX) so that two agents never share a file and a
    // name never leaves the folder.
    static std::string filePath(const std::string &agentName);

    // The user's documents folder: XDG_DOCUMENTS_DIR of the user-dirs
    // file, else $HOME/Documents; empty without HOME.
    static std::string documentsFolder();

    // Writes the whole list in one go, replacing the file (written beside
    // it first, then renamed). Creates the folder when needed.
    static bool write(const std::string &path, const std::vector<SavedTable> &tables);

    // Reads the list; nullopt when the file exists but cannot be read.
    // A missing file reads as an empty list (exists tells which).
    static std::optional<std::vector<SavedTable>> read(const std::string &path, bool *exists = nullptr);
};

} // namespace orvdb
