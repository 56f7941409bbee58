#include "umlmodelbuilder.h"

#include "textutils.h"

#include <czmq.h>

#include <cassert>
#include <unordered_map>

namespace UmlBridge {

namespace {

// One compiled expression, matched again and again.
//
// CZMQ's zrex copies the hits of a match into one buffer, one after the
// other with one byte between them, but writes no terminator there: read as
// C strings, the hits of a second match carry bytes of the first. Their
// lengths are read from where the next hit starts instead, so every
// expression ends with an empty group "()" that marks the end of the last
// real one; and a group that takes no part in a match keeps the bounds of
// an earlier match, so the expressions below have no optional groups.
// Each match checks that the whole-match hit is the text itself; should the
// library ever lay its hits out otherwise, that match falls back to a
// fresh object and reads the hits as C strings.
class Regex
{
public:
    explicit Regex(const char *expression)
        : m_expression(expression)
        , m_rex(zrex_new(expression))
    {
        assert(m_rex && zrex_valid(m_rex));
    }
    ~Regex() { zrex_destroy(&m_rex); }
    Regex(const Regex &) = delete;
    Regex &operator=(const Regex &) = delete;

    bool matches(const std::string &text)
    {
        m_hits.clear();
        if (!zrex_matches(m_rex, text.c_str()))
            return false;
        const int count = zrex_hits(m_rex);
        for (int index = 0; index + 1 < count; ++index) {
            const char *hit = zrex_hit(m_rex, static_cast<uint>(index));
            const char *next = zrex_hit(m_rex, static_cast<uint>(index + 1));
            if (!hit || !next || next <= hit)
                return matchesWithFreshObject(text);
            m_hits.emplace_back(hit, static_cast<std::size_t>(next - hit - 1));
        }
        if (m_hits.empty() || m_hits.front() != text)
            return matchesWithFreshObject(text);
        return true;
    }

    // Capture group `index` of the last match; empty when it took no part.
    const std::string &hit(std::size_t index) const
    {
        static const std::string none;
        return index < m_hits.size() ? m_hits[index] : none;
    }

private:
    bool matchesWithFreshObject(const std::string &text)
    {
        m_hits.clear();
        zrex_t *rex = zrex_new(m_expression);
        const bool matched = rex && zrex_matches(rex, text.c_str());
        if (matched) {
            const int count = zrex_hits(rex);
            for (int index = 0; index + 1 < count; ++index) {
                const char *hit = zrex_hit(rex, static_cast<uint>(index));
                m_hits.emplace_back(hit ? hit : "");
            }
        }
        zrex_destroy(&rex);
        return matched;
    }

    const char *m_expression;
    zrex_t *m_rex;
    std::vector<std::string> m_hits;
};

Regex &s_angleStereotype()
{
    static Regex rex("^<<([^>]+)>>(.*)()$");
    return rex;
}

Regex &s_guillemetStereotype()
{
    static Regex rex("^\xC2\xAB(.+?)\xC2\xBB(.*)()$");
    return rex;
}

// A function line as head, parameters between the first "(" and the last
// ")", and trailer; false without both. Scanned by hand: it is the one shape
// read on every function line, and the expression library's backtracking
// made it the converter's slowest step.
bool s_splitFunctionBody(std::string_view text, std::string_view &head, std::string_view &parameters,
                         std::string_view &trailer)
{
    const std::size_t open = text.find('(');
    const std::size_t close = text.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        return false;
    head = text.substr(0, open);
    parameters = text.substr(open + 1, close - open - 1);
    trailer = text.substr(close + 1);
    return true;
}

bool s_isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The function's name: one word without spaces or tabs, blanks around it.
bool s_readFunctionName(std::string_view head, std::string &name)
{
    while (!head.empty() && s_isBlank(head.front()))
        head.remove_prefix(1);
    std::size_t length = 0;
    while (length < head.size() && head[length] != ' ' && head[length] != '\t')
        ++length;
    if (length == 0)
        return false;
    for (char c : head.substr(length)) {
        if (!s_isBlank(c))
            return false;
    }
    name.assign(head.data(), length);
    return true;
}

const char *s_accessTrace(Access access)
{
    switch (access) {
    case Access::Protected: return "#";
    case Access::Public: return "+";
    default: return "-";
    }
}

const char *s_macroTrace(Macro macro)
{
    switch (macro) {
    case Macro::QT_CPP: return " QT_CPP";
    case Macro::QML: return " QML";
    case Macro::Zq_CPP: return " Zq_CPP";
    case Macro::Zq_QML: return " Zq_QML";
    default: return " CPP";
    }
}

void s_skipSpaces(std::string_view &text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
}

// Access marker, then macro marker, as the first characters of a member line.
// Returns false for a word of macro letters that names no macro.
bool s_readMemberMarkers(std::string_view &text, Member &member)
{
    if (!text.empty()) {
        switch (text.front()) {
        case '#': member.access = Access::Protected; break;
        case '+': member.access = Access::Public; break;
        case '-': member.access = Access::Private; break;
        default: break;
        }
        if (member.access != Access::Unset)
            text.remove_prefix(1);
    }
    s_skipSpaces(text);

    std::size_t length = 0;
    while (length < text.size() && std::string_view("CIQR").find(text[length]) != std::string_view::npos)
        ++length;
    // Without a space after it the word is the start of a name (IconPath).
    if (length == 0 || length >= text.size() || text[length] != ' ')
        return true;

    static const struct {
        std::string_view word;
        Macro macro;
        bool readOnly;
    } macros[] = {
        {"C", Macro::QT_CPP, false}, {"CR", Macro::QT_CPP, true},
        {"Q", Macro::QML, false}, {"QR", Macro::QML, true},
        {"IC", Macro::Zq_CPP, false}, {"ICR", Macro::Zq_CPP, true},
        {"I", Macro::Zq_QML, false}, {"IR", Macro::Zq_QML, true},
    };
    const std::string_view word = text.substr(0, length);
    for (const auto &entry : macros) {
        if (entry.word == word) {
            member.macro = entry.macro;
            member.readOnly = entry.readOnly;
            text.remove_prefix(length);
            s_skipSpaces(text);
            return true;
        }
    }
    return false;
}

// One level of template arguments only: the generator's templates cannot
// write nested ones.
bool s_hasSingleLevelAngles(std::string_view text)
{
    int depth = 0;
    for (char c : text) {
        if (c == '<') {
            if (depth > 0)
                return false;
            ++depth;
        } else if (c == '>') {
            if (depth == 0)
                return false;
            --depth;
        }
    }
    return true;
}

// Commas inside template arguments belong to the type, and those inside
// parentheses to a default value such as QSize(1, 2).
std::vector<std::string_view> s_splitParameters(std::string_view text)
{
    std::vector<std::string_view> pieces;
    int angles = 0;
    int parentheses = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
        case '<': ++angles; break;
        case '>': --angles; break;
        case '(': ++parentheses; break;
        case ')': --parentheses; break;
        case ',':
            if (angles == 0 && parentheses <= 0) {
                pieces.push_back(text.substr(start, i - start));
                start = i + 1;
            }
            break;
        default: break;
        }
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

bool s_parseParameters(std::string_view text, std::vector<Parameter> &parameters)
{
    if (!s_hasSingleLevelAngles(text))
        return false;
    for (std::string_view piece : s_splitParameters(text)) {
        const std::string trimmed = trim(piece);
        if (trimmed.empty())
            continue;
        // "name : type = value": the name runs to the first colon, the
        // type to the first equals sign after it.
        const std::size_t colon = trimmed.find(':');
        if (colon == std::string::npos)
            return false;
        const std::size_t equals = trimmed.find('=', colon + 1);
        Parameter parameter;
        parameter.name = trim(std::string_view(trimmed).substr(0, colon));
        const std::string type = trim(std::string_view(trimmed).substr(
            colon + 1, equals == std::string::npos ? std::string::npos : equals - colon - 1));
        if (equals != std::string::npos)
            parameter.value = trim(std::string_view(trimmed).substr(equals + 1));
        if (parameter.name.empty() || type.empty())
            return false;
        parameter.type = xmlEscape(type);
        parameters.push_back(std::move(parameter));
    }
    return true;
}

// Stereotypes are read at the first level of angle brackets, so that
// "<<override>> <<virtual>>" gives both and template arguments are skipped.
void s_readStereotypes(std::string_view text, Function &function)
{
    std::string firstLevel;
    int depth = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool doubled = i + 1 < text.size() && text[i + 1] == c;
        if (c == '<') {
            depth += 1;
            i += doubled ? 1 : 0;
        } else if (c == '>') {
            depth -= 1;
            i += doubled ? 1 : 0;
            firstLevel.push_back(' ');
        } else if (depth == 1) {
            firstLevel.push_back(c);
        }
    }
    function.isOverride = firstLevel.find("override") != std::string::npos;
    function.isPureVirtual = firstLevel.find("pure virtual") != std::string::npos;
    function.isVirtual = !function.isPureVirtual && firstLevel.find("virtual") != std::string::npos;
}

void s_readTrailer(const std::string &trailer, Function &function)
{
    // A return type, then "<<" and the stereotypes.
    const std::size_t stereotypes = trailer.find("<<");
    if (stereotypes != std::string::npos) {
        const std::string returnType = trim(std::string_view(trailer).substr(0, stereotypes));
        if (!returnType.empty())
            function.returnType = xmlEscape(returnType);
        s_readStereotypes(std::string_view(trailer).substr(stereotypes + 2), function);
        return;
    }
    if (!trailer.empty())
        function.returnType = xmlEscape(trailer);
}

void s_traceMember(std::FILE *console, const Member &member)
{
    std::fputs(s_macroTrace(member.macro), console);
    if (member.readOnly)
        std::fputs(" read-only", console);
    std::fprintf(console, " '%s' : '%s'", member.name.c_str(), member.type.c_str());
}

void s_traceFunction(std::FILE *console, const Function &function)
{
    std::fputs(function.access == Access::Unset ? "f: ?" : "f: ", console);
    if (function.access != Access::Unset)
        std::fputs(s_accessTrace(function.access), console);
    switch (function.kind) {
    case FunctionKind::Constructor: std::fputs(" constructor", console); break;
    case FunctionKind::Destructor: std::fputs(" destructor", console); break;
    case FunctionKind::Signal: std::fputs(" signal", console); break;
    case FunctionKind::Slot: std::fputs(" slot", console); break;
    default: break;
    }
    std::fprintf(console, " %s", function.name.c_str());
    if (!function.returnType.empty())
        std::fprintf(console, "->%s", function.returnType.c_str());
    if (function.isOverride)
        std::fputs(" <<override>>", console);
    if (function.isVirtual)
        std::fputs(" <<virtual>>", console);
    if (function.isPureVirtual)
        std::fputs(" <<pure virtual>>", console);
    for (const Parameter &parameter : function.parameters) {
        std::fprintf(console, "\n\t%s : %s", parameter.name.c_str(), parameter.type.c_str());
        if (!parameter.value.empty())
            std::fprintf(console, " = %s", parameter.value.c_str());
    }
    std::fputs("\n", console);
}

void s_readMembers(std::string_view text, UmlClass &cls, std::FILE *console)
{
    for (const std::string &line : splitLines(trim(text))) {
        Member member;
        if (!parseMemberLine(line, member)) {
            std::fprintf(console, "invalid format for property in '%s'\n", line.c_str());
            continue;
        }
        std::fprintf(console, "p: %s", s_accessTrace(member.access));
        s_traceMember(console, member);
        if (!member.value.empty())
            std::fprintf(console, " = '%s'", member.value.c_str());
        std::fputs("\n", console);
        cls.members.push_back(std::move(member));
    }
}

void s_readFunctions(std::string_view text, UmlClass &cls, std::FILE *console)
{
    for (const std::string &line : splitLines(text)) {
        if (trim(line).empty())
            continue;
        Function function;
        if (!parseFunctionLine(line, function)) {
            std::fprintf(console, "invalid format for function in '%s'\n", line.c_str());
            continue;
        }
        s_traceFunction(console, function);
        cls.functions.push_back(std::move(function));
    }
}

void s_readEnumValues(std::string_view text, UmlClass &cls, std::FILE *console)
{
    for (const std::string &line : splitLines(trim(text))) {
        Member value;
        value.name = trim(line);
        if (!isSpaceFreeOrQuoted(value.name)) {
            std::fprintf(console, "invalid format for enum in '%s'\n", value.name.c_str());
            continue;
        }
        std::fprintf(console, "\t'%s'\n", value.name.c_str());
        cls.members.push_back(std::move(value));
    }
}

// Reads the stereotype, name and parent of a class shape. Returns false when
// the header names no class.
bool s_readClassHeader(std::string_view textArea, UmlClass &cls)
{
    std::string header = trim(textArea);
    for (char &c : header) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }

    static const struct {
        std::string_view name;
        void (*apply)(UmlClass &);
    } stereotypes[] = {
        {"interface", [](UmlClass &c) { c.isInterface = true; }},
        {"zqenumeration", [](UmlClass &c) { c.isEnumeration = true; c.enumerationKind = EnumerationKind::Maker; }},
        {"qtenumeration", [](UmlClass &c) { c.isEnumeration = true; c.enumerationKind = EnumerationKind::Qt; }},
        {"enumeration", [](UmlClass &c) { c.isEnumeration = true; c.enumerationKind = EnumerationKind::Plain; }},
        {"singleton", [](UmlClass &c) { c.isSingleton = true; }},
        {"qmlsingleton", [](UmlClass &c) { c.isQmlSingleton = true; }},
    };
    // Most headers have no stereotype: the expressions run only on those
    // that may.
    const bool mayHaveStereotype = header.starts_with("<<") || header.starts_with("\xC2\xAB");
    for (Regex *rex : {&s_angleStereotype(), &s_guillemetStereotype()}) {
        if (!mayHaveStereotype || !rex->matches(header))
            continue;
        const std::string stereotype = rex->hit(1);
        for (const auto &entry : stereotypes) {
            if (entry.name == stereotype) {
                entry.apply(cls);
                header = rex->hit(2);
                break;
            }
        }
        break;
    }

    const std::size_t colon = header.find(':');
    cls.name = trim(std::string_view(header).substr(0, colon));
    if (colon != std::string::npos) {
        const std::size_t next = header.find(':', colon + 1);
        cls.inherits = trim(std::string_view(header).substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1));
    }
    return !cls.name.empty();
}

void s_addClass(const ShapeRecord &record, UmlModel &model, std::FILE *console)
{
    UmlClass cls;
    cls.id = record.id;
    cls.packageId = record.pageId;
    if (!s_readClassHeader(record.textArea1, cls)) {
        std::fprintf(console, "\nclass %d: name is invalid or missing ('%s')\n", record.id,
                     record.textArea1.c_str());
        return;
    }
    const char *kind = cls.isInterface ? "interface" : cls.isEnumeration ? "enum" : "class";
    std::fprintf(console, "\n%s %d: '%s'::'%s'\n", kind, cls.id, cls.name.c_str(), cls.inherits.c_str());
    if (cls.isEnumeration) {
        s_readEnumValues(record.textArea2, cls, console);
    } else if (cls.isInterface) {
        s_readFunctions(record.textArea2, cls, console);
    } else {
        s_readMembers(record.textArea2, cls, console);
        s_readFunctions(record.textArea3, cls, console);
    }
    model.classes.push_back(std::move(cls));
}

// Index of the last class created with each id: a line shape finds its
// ends in constant time, however many classes precede it.
using ClassIndex = std::unordered_map<int, std::size_t>;

UmlClass *s_lastClassWithId(UmlModel &model, const ClassIndex &index, int id)
{
    const auto found = index.find(id);
    return found == index.end() ? nullptr : &model.classes[found->second];
}

// The type of an association follows its multiplicity: one target is a
// pointer (or the value itself for an enumeration), several are a list.
std::string s_associationType(std::string_view multiplicity, const UmlClass &target)
{
    const std::string targetName = xmlEscape(target.name);
    if (!multiplicity.empty() && multiplicity.back() == '*')
        return "List&lt;" + targetName + "*&gt;";
    std::size_t digits = multiplicity.size();
    while (digits > 0 && multiplicity[digits - 1] >= '0' && multiplicity[digits - 1] <= '9')
        --digits;
    const int count = parseLeadingInt(multiplicity.substr(digits));
    if (count >= 2)
        return "List&lt;" + targetName + "*&gt;";
    return target.isEnumeration ? targetName : targetName + "*";
}

void s_addAssociation(const ShapeRecord &record, UmlClass &source, const UmlClass &target,
                      std::FILE *console)
{
    Member member;
    std::string_view text = record.textArea2;
    const std::string trimmedText = trim(text);
    text = trimmedText;
    const bool markersValid = s_readMemberMarkers(text, member);
    member.name = trim(text);
    if (!markersValid || member.name.empty() || !isSpaceFreeOrQuoted(member.name)) {
        std::fprintf(console, "invalid format for property in '%s'\n", record.textArea2.c_str());
        return;
    }
    member.type = s_associationType(trim(record.textArea1), target);
    std::fprintf(console, "Adding property to %s : %s", source.name.c_str(), s_accessTrace(member.access));
    s_traceMember(console, member);
    std::fputs("\n", console);
    source.members.push_back(std::move(member));
}

void s_addLine(const ShapeRecord &record, UmlModel &model, const ClassIndex &index, std::FILE *console)
{
    UmlClass *source = s_lastClassWithId(model, index, record.lineSource);
    UmlClass *destination = s_lastClassWithId(model, index, record.lineDestination);
    if (!source || !destination) {
        std::fprintf(console, "Could not find source or destination for Line with id %d\n", record.id);
        return;
    }
    if (record.destinationArrow == "Generalization") {
        (destination->isInterface ? source->implements : source->inherits) = destination->name;
        return;
    }
    if (!record.textArea1.empty() && !record.textArea2.empty())
        s_addAssociation(record, *source, *destination, console);
}

} // namespace

bool parseMemberLine(std::string_view line, Member &member)
{
    const std::string trimmedLine = trim(line);
    std::string_view text = trimmedLine;
    if (!s_readMemberMarkers(text, member))
        return false;

    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return false;
    member.name = trim(text.substr(0, colon));
    const std::string_view afterColon = text.substr(colon + 1);
    const std::size_t equals = afterColon.find('=');
    const std::string type = trim(afterColon.substr(0, equals));
    if (equals != std::string_view::npos)
        member.value = trim(afterColon.substr(equals + 1));

    if (member.name.empty() || type.empty())
        return false;
    if (!isSpaceFreeOrQuoted(member.name) || !isSpaceFreeOrQuoted(type) || !isSpaceFreeOrQuoted(member.value))
        return false;
    member.type = xmlEscape(type);
    return true;
}

bool parseFunctionLine(std::string_view line, Function &function)
{
    const std::string trimmedLine = trim(line);
    std::string_view text = trimmedLine;

    std::size_t markerCount = 0;
    while (markerCount < text.size() && std::string_view("+-#CDSLI").find(text[markerCount]) != std::string_view::npos)
        ++markerCount;
    std::string_view markers = text.substr(0, markerCount);
    if (!markers.empty()) {
        switch (markers.front()) {
        case '#': function.access = Access::Protected; break;
        case '+': function.access = Access::Public; break;
        case '-': function.access = Access::Private; break;
        default: break;
        }
        if (function.access != Access::Unset)
            markers.remove_prefix(1);
    }
    if (markers == "C")
        function.kind = FunctionKind::Constructor;
    else if (markers == "D")
        function.kind = FunctionKind::Destructor;
    else if (markers == "SI")
        function.kind = FunctionKind::Signal;
    else if (markers == "SL")
        function.kind = FunctionKind::Slot;
    if (function.kind != FunctionKind::Plain && function.access == Access::Unset)
        function.access = Access::Public;

    std::string_view head;
    std::string_view parameters;
    std::string_view rest;
    if (!s_splitFunctionBody(text.substr(markerCount), head, parameters, rest))
        return false;
    if (!s_readFunctionName(head, function.name))
        return false;
    if (!s_parseParameters(parameters, function.parameters))
        return false;
    std::string trailer = trim(rest);
    if (!trailer.empty() && trailer.front() == ':')
        trailer = trim(std::string_view(trailer).substr(1));
    s_readTrailer(trailer, function);
    return true;
}

UmlModel buildUmlModel(const std::vector<ShapeRecord> &records, std::FILE *console)
{
    UmlModel model;
    ClassIndex index;
    index.reserve(records.size());
    model.classes.reserve(records.size() / 2);
    for (const ShapeRecord &record : records) {
        if (record.name == "Page") {
            model.pages[record.id] = record.textArea1;
        } else if (record.name == "Class") {
            const std::size_t count = model.classes.size();
            s_addClass(record, model, console);
            if (model.classes.size() > count)
                index[model.classes.back().id] = count;
        } else if (record.name == "Line") {
            s_addLine(record, model, index, console);
        }
    }
    return model;
}

} // namespace UmlBridge
