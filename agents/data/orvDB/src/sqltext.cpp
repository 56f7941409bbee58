/*
 * Small text helpers around SQL: classifying and checking column types, splitting slash-separated
 * input, picking column names out of a query, and formatting rows as name and value pairs. The
 * functions keep no state and work on plain characters and words, without an SQL grammar. The
 * three row formatters share appendPairs().
 */
#include "sqltext.h"

#include <cctype>

namespace orvdb {

// The tests are case-sensitive and the first match wins. Substring tests let "bigint" or
// "decimal(10,2)" match, while "float", "double", "image" and "bit" must be the whole type.
ValueType valueTypeOfColumnType(std::string_view type)
{
    const auto contains = [type](std::string_view part) {
        return type.find(part) != std::string_view::npos;
    };
    if (contains("int"))
        return ValueInteger;
    if (contains("decimal") || type == "float" || type == "double")
        return ValueDouble;
    if (contains("binary") || type == "image" || contains("lob"))
        return ValueData;
    if (type == "bit")
        return ValueBool;
    return ValueString;
}

bool isAcceptedColumnType(std::string_view type)
{
    for (const char c : type) {
        // std::isalnum() is undefined for negative values, which a plain char may hold for
        // non-ASCII bytes.
        const auto u = static_cast<unsigned char>(c);
        if (!(std::isalnum(u) || c == ' ' || c == '\t' || c == '_' || c == '(' || c == ')'
              || c == ','))
            return false;
    }
    return true;
}

// Empty pieces are dropped: "a//b/" gives "a" and "b".
std::vector<std::string> splitSlashList(std::string_view text)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// Cuts at the first slash only, so "t/select a/b" gives "t" and "select a/b". Backslashes have no
// special meaning here, and "t/" gives an empty query rather than none.
std::pair<std::string, std::optional<std::string>> splitNamedQuery(std::string_view text)
{
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos)
        return {std::string(text), std::nullopt};
    return {std::string(text.substr(0, slash)), std::string(text.substr(slash + 1))};
}

// For "select id, name from t where x" the words are cut at white space, giving the names "id" and
// "name" and the table "t"; whatever follows the table is ignored. Keywords are recognised only in
// all lower or all upper case.
QueryColumns parseQueryColumns(std::string_view query)
{
    QueryColumns result;
    std::vector<std::string> words;
    std::string word;
    for (const char c : query) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!word.empty())
                words.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it is cleared before the next word
            // is collected.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));

    for (size_t i = 0; i < words.size(); ++i) {
        const std::string &w = words[i];
        if (w == "select" || w == "SELECT")
            continue;
        if (w == "from" || w == "FROM") {
            if (i + 1 < words.size())
                result.fromTable = words[i + 1];
            break;
        }
        if (w == "*") {
            result.star = true;
            continue;
        }
        // One word may hold several names, as in "a,b", or a trailing comma, as in "id,"; empty
        // pieces are skipped. The loop keeps the temporary vector alive, so its strings can be
        // moved out.
        for (auto &name : [&w] {
                 std::vector<std::string> names;
                 size_t start = 0;
                 while (start <= w.size()) {
                     size_t end = w.find(',', start);
                     if (end == std::string::npos)
                         end = w.size();
                     if (end > start)
                         names.push_back(w.substr(start, end - start));
                     start = end + 1;
                 }
                 return names;
             }())
            result.names.push_back(std::move(name));
    }
    return result;
}

namespace {

template<typename Value>
void appendPairs(std::string &text, const std::vector<std::string> &names, const std::vector<Value> &values,
                 std::string_view between)
{
    // Stops at the shorter list, so a surplus name or value is left out.
    const size_t count = names.size() < values.size() ? names.size() : values.size();
    for (size_t i = 0; i < count; ++i) {
        if (i > 0)
            text += " | ";
        text += names[i];
        text += between;
        text += values[i];
    }
}

} // namespace

std::string rowText(const std::vector<std::string> &names, const std::vector<std::string> &values)
{
    std::string text;
    appendPairs(text, names, values, " : ");
    return text;
}

// Adds to what `text` already holds; clearing it between rows is up to the caller.
void appendRowText(std::string &text, const std::vector<std::string> &names,
                   const std::vector<std::string_view> &values)
{
    appendPairs(text, names, values, " : ");
}

// Names "id" and "n" with values "1" and "x" give "id:1 | n:x" and a line end; empty lists give
// just the line end.
std::string conditionLine(const std::vector<std::string> &names,
                          const std::vector<std::string> &values)
{
    std::string text;
    appendPairs(text, names, values, ":");
    return text + "\n";
}

} // namespace orvdb
