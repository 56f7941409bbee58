// Text rules of the database agent that need no connection: value types
// of described columns, the column list of a named query, the "/"-lists of
// the services, and the row texts published by table sub-agents.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvdb {

// Value types of the Orvalink library, by its numbering.
enum ValueType {
    ValueInteger = 1,
    ValueDouble = 2,
    ValueString = 3,
    ValueBool = 4,
    ValueImpulsion = 5,
    ValueData = 6
};

// Value type of an output for a column type text as the data source
// describes it ("int(11)", "decimal(8,2)", "bit", ...).
ValueType valueTypeOfColumnType(std::string_view columnType);

// True when a column type given to "createTable" may be written into the
// statement: letters, digits, blanks, underscores, parentheses and commas.
bool isAcceptedColumnType(std::string_view columnType);

// Splits at "/", dropping empty pieces.
std::vector<std::string> splitSlashList(std::string_view text);

// Splits the "create_named_query" text into a name and a query at the
// first "/". The query is the whole rest, so that a "/" inside it (a
// division) survives; nullopt when the text holds no "/".
std::pair<std::string, std::optional<std::string>> splitNamedQuery(std::string_view text);

// Columns a named query selects, read from its words: "select"/"SELECT"
// skipped, "from"/"FROM" ends the list, "*" selects every column of the
// table named after "from" (fromTable), every other word is a
// comma-separated list of names.
struct QueryColumns {
    std::vector<std::string> names;
    bool star = false;
    std::string fromTable;
};
QueryColumns parseQueryColumns(std::string_view query);

// "name : value | name : value", the text of one row of a sub-agent.
std::string rowText(const std::vector<std::string> &names, const std::vector<std::string> &values);
// The same, appended to `text`.
void appendRowText(std::string &text, const std::vector<std::string> &names,
                   const std::vector<std::string_view> &values);

// "name:value | name:value\n", one line of a condition result.
std::string conditionLine(const std::vector<std::string> &names,
                          const std::vector<std::string> &values);

} // namespace orvdb
