#pragma once

#include "shaperecordreader.h"
#include "umlmodel.h"

#include <cstdio>
#include <memory>
#include <string_view>

namespace UmlBridge {

// Walks the records once, in file order, and builds pages, classes,
// interfaces, enumerations and what their line shapes add. Prints a trace of
// what was understood to `console`, and one message for every shape or line
// of text that does not parse; such a shape or line is skipped and the build
// goes on. A line shape only finds classes that come before it in the file.
UmlModel buildUmlModel(const std::vector<ShapeRecord> &records, std::FILE *console);

// The same, record by record as they are read. The trace is printed in
// blocks as it grows, the rest by finish(): records that may still turn out
// not to be an export are checked before they are built (see
// checkShapeRecords()).
class UmlModelBuilder
{
public:
    explicit UmlModelBuilder(std::FILE *console);
    ~UmlModelBuilder();
    UmlModelBuilder(const UmlModelBuilder &) = delete;
    UmlModelBuilder &operator=(const UmlModelBuilder &) = delete;

    // Room for `classes` classes at once: the list then never moves while it
    // grows.
    void reserveClasses(std::size_t classes);
    void add(const ShapeRecord &record);
    UmlModel finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// One attribute or property line of a class ("+QR count : int = 0"), its
// texts kept in `texts`. Returns false, leaving `member` unspecified, when
// the line does not parse.
bool parseMemberLine(std::string_view line, Member &member, TextStore &texts);

// One function line ("+SL onClicked(x:int) : void <<override>>"), its texts
// kept in `texts`. Returns false, leaving `function` unspecified, when the
// line does not parse.
bool parseFunctionLine(std::string_view line, Function &function, TextStore &texts);

} // namespace UmlBridge
