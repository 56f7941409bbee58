#pragma once

#include "shaperecordreader.h"
#include "umlmodel.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

namespace UmlBridge {

class XmlModelStream;


// Builds pages, classes, interfaces, enumerations and what their line shapes
// add from the records of an export, in file order. Prints a trace of what
// was understood to `console`, and one message for every shape or line of
// text that does not parse; such a shape or line is skipped and the build
// goes on. A line shape only finds classes that come before it in the file.
//
// The model is built as the records are read; the trace is printed by
// finish(), from a short list of what happened: a reading that turns out
// not to be an export, and is dropped unfinished, prints nothing.
class UmlModelBuilder
{
public:
    // `text` is what the records are read from; the model holds views of
    // it, so it must outlive the model.
    UmlModelBuilder(std::string_view text, std::FILE *console);
    ~UmlModelBuilder();
    UmlModelBuilder(const UmlModelBuilder &) = delete;
    UmlModelBuilder &operator=(const UmlModelBuilder &) = delete;

    void add(const ShapeRecord &record);
    // Prints the trace and gives the model. With a stream, whose classes
    // must not have started, the model's classes are also written to it as
    // they are traced, when they come in the order of their packages: check
    // the stream's started() to know. The work is shared as `sharing` says.
    UmlModel finish(XmlModelStream *stream = nullptr, const WorkSharing &sharing = {});

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// One attribute or property line of a class ("+QR count : int = 0"), as
// views of the line. Returns false, leaving `member` unspecified, when the
// line does not parse.
bool parseMemberLine(std::string_view line, Member &member);

// One function line ("+SL onClicked(x:int) : void <<override>>"), as views
// of the line; the parameters replace what `parameters` held. Returns false,
// leaving `function` and `parameters` unspecified, when the line does not
// parse.
bool parseFunctionLine(std::string_view line, Function &function, std::vector<Parameter> &parameters);

// Whether the multiplicity of an association ("0..*", "2") makes it a list.
bool associationIsList(std::string_view multiplicity);

// The lines of a class's texts, as both the builder and the writer read
// them: `valid` gets each line that parses, `invalid` each that does not.

// Attribute and property lines; a blank line does not parse.
template<typename Valid, typename Invalid>
void forEachMemberLine(std::string_view text, Valid valid, Invalid invalid)
{
    LineReader lines(trim(text));
    std::string_view line;
    while (lines.next(line)) {
        Member member;
        if (parseMemberLine(line, member))
            valid(member);
        else
            invalid(line);
    }
}

// Function lines, blank ones skipped; the parameters of the function are
// in `parameters` while `valid` runs.
template<typename Valid, typename Invalid>
void forEachFunctionLine(std::string_view text, std::vector<Parameter> &parameters, Valid valid, Invalid invalid)
{
    LineReader lines(text);
    std::string_view line;
    while (lines.next(line)) {
        if (trim(line).empty())
            continue;
        Function function;
        if (parseFunctionLine(line, function, parameters))
            valid(static_cast<const Function &>(function));
        else
            invalid(line);
    }
}

// Enum values, one name per line (a blank line is an empty name); a name
// with spaces must be quoted.
template<typename Valid, typename Invalid>
void forEachEnumValue(std::string_view text, Valid valid, Invalid invalid)
{
    LineReader lines(trim(text));
    std::string_view line;
    while (lines.next(line)) {
        const std::string_view name = trim(line);
        if (isSpaceFreeOrQuoted(name))
            valid(name);
        else
            invalid(name);
    }
}

} // namespace UmlBridge
