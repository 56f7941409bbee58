#include "umlmodelbuilder.h"

#include "orderedruns.h"
#include "textutils.h"
#include "xmlmodelwriter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <span>
#include <unordered_map>

namespace UmlBridge {

namespace {

// Index of the first `byte` of a short text from `from` on, npos when
// none: the texts of a line are a few bytes, too few for a library search to
// pay for its call.
std::size_t s_find(std::string_view text, char byte, std::size_t from = 0)
{
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] == byte)
            return i;
    }
    return std::string_view::npos;
}

// A leading stereotype, written "<<name>>" or with guillemets: the name,
// and the rest of the header after it; false when the header starts with
// none. The name ends at the first closing mark, and is never empty.
bool s_splitStereotype(std::string_view header, std::string_view &name, std::string_view &rest)
{
    std::size_t close = std::string_view::npos;
    if (header.starts_with("<<")) {
        close = header.find('>', 2);
        if (close == 2 || close == std::string_view::npos || close + 1 >= header.size() || header[close + 1] != '>')
            return false;
    } else if (header.starts_with("\xC2\xAB")) {
        close = header.find("\xC2\xBB", 3);
        if (close == std::string_view::npos)
            return false;
    } else {
        return false;
    }
    name = header.substr(2, close - 2);
    rest = header.substr(close + 2); // both closing marks are two bytes
    return true;
}

} // namespace

// A text written escaped, as in the XML.
struct Escaped
{
    std::string_view text;
};

// Kept by the builder's state, hence outside the file's anonymous namespace.
// The model trace, gathered in a buffer printed whenever it is full: it is
// about as long as the input, and one formatted print per piece made it the
// builder's main cost. The buffer is reused, so that a large trace does not
// take fresh memory of its size. It starts small and grows to a block: most
// conversions trace far less than a block.
class TraceWriter
{
public:
    explicit TraceWriter(std::FILE *console)
        : m_console(console)
    {
    }
    TraceWriter(const TraceWriter &) = delete;
    TraceWriter &operator=(const TraceWriter &) = delete;

    [[gnu::always_inline]] TraceWriter &operator<<(std::string_view text)
    {
        m_text.put(text);
        return *this;
    }
    TraceWriter &operator<<(int number)
    {
        m_text.putNumber(number);
        return *this;
    }
    // A type of the diagram, shown as it is written to the XML.
    [[gnu::always_inline]] TraceWriter &operator<<(Escaped text)
    {
        m_text.putEscaped(text.text);
        return *this;
    }

    // Prints what is gathered once it fills a block: called after each
    // traced shape, as a shape traces at most a few fields' worth. Without a
    // console the text is kept whole.
    void flushFull()
    {
        if (m_console && m_text.size() >= BlockSize)
            flush();
    }

    // Prints what is gathered.
    void flush()
    {
        if (m_console)
            std::fwrite(m_text.text().data(), 1, m_text.size(), m_console);
        m_text.clear();
    }

    // What is gathered and not printed, and its clearing.
    std::string_view text() const { return m_text.text(); }
    void clear() { m_text.clear(); }

private:
    static constexpr std::size_t BlockSize = 1 << 18;
    std::FILE *m_console;
    TextBuffer m_text;
};

namespace {

// A function line as head, parameters between the first "(" and the last
// ")", and trailer; false without both. Scanned by hand: it is the one shape
// read on every function line, and the expression library's backtracking
// made it the converter's slowest step.
bool s_splitFunctionBody(std::string_view text, std::string_view &head, std::string_view &parameters,
                         std::string_view &trailer)
{
    const std::size_t open = s_find(text, '(');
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
bool s_readFunctionName(std::string_view head, std::string_view &name)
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
    name = head.substr(0, length);
    return true;
}

std::string_view s_accessTrace(Access access)
{
    switch (access) {
    case Access::Protected: return "#";
    case Access::Public: return "+";
    default: return "-";
    }
}

std::string_view s_macroTrace(Macro macro)
{
    switch (macro) {
    case Macro::QT_CPP: return " QT_CPP";
    case Macro::QML: return " QML";
    case Macro::Zq_CPP: return " Zq_CPP";
    case Macro::Zq_QML: return " Zq_QML";
    default: return " CPP";
    }
}

bool s_isMacroLetter(char c)
{
    return c == 'C' || c == 'I' || c == 'Q' || c == 'R';
}

bool s_isFunctionMarker(char c)
{
    switch (c) {
    case '+': case '-': case '#': case 'C': case 'D': case 'S': case 'L': case 'I':
        return true;
    default:
        return false;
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
    while (length < text.size() && s_isMacroLetter(text[length]))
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

// The parameters of a list one by one, each up to the comma that ends it.
// Commas inside template arguments belong to the type, and those inside
// parentheses to a default value such as QSize(1, 2); the depths carry on
// from one parameter to the next. The list holds one level of template
// arguments only, as the generator's templates cannot write nested ones:
// reading stops, not valid(), at a nested or unmatched angle bracket.
constexpr std::array<bool, 256> s_listMarks = [] {
    std::array<bool, 256> marks {};
    for (const char c : {'<', '>', '(', ')', ','})
        marks[static_cast<unsigned char>(c)] = true;
    return marks;
}();

class ParameterListReader
{
public:
    explicit ParameterListReader(std::string_view list)
        : m_rest(list)
    {
    }

    bool next(std::string_view &piece)
    {
        if (m_done)
            return false;
        for (std::size_t i = 0; i < m_rest.size(); ++i) {
            // Most bytes are none of the five.
            if (!s_listMarks[static_cast<unsigned char>(m_rest[i])])
                continue;
            switch (m_rest[i]) {
            case '<':
                if (m_angles > 0)
                    return stop();
                ++m_angles;
                break;
            case '>':
                if (m_angles == 0)
                    return stop();
                --m_angles;
                break;
            case '(': ++m_parentheses; break;
            case ')': --m_parentheses; break;
            case ',':
                if (m_angles == 0 && m_parentheses <= 0) {
                    piece = m_rest.substr(0, i);
                    m_rest.remove_prefix(i + 1);
                    return true;
                }
                break;
            default: break;
            }
        }
        piece = m_rest;
        m_done = true;
        return true;
    }

    bool valid() const { return m_valid; }

private:
    bool stop()
    {
        m_valid = false;
        m_done = true;
        return false;
    }

    std::string_view m_rest;
    int m_angles = 0;
    int m_parentheses = 0;
    bool m_done = false;
    bool m_valid = true;
};

bool s_parseParameters(std::string_view text, std::vector<Parameter> &parameters)
{
    parameters.clear();
    ParameterListReader pieces(text);
    std::string_view piece;
    while (pieces.next(piece)) {
        const std::string_view trimmed = trim(piece);
        if (trimmed.empty())
            continue;
        // "name : type = value": the name runs to the first colon, the
        // type to the first equals sign after it.
        const std::size_t colon = s_find(trimmed, ':');
        if (colon == std::string_view::npos)
            return false;
        const std::size_t equals = s_find(trimmed, '=', colon + 1);
        const std::string_view name = trim(trimmed.substr(0, colon));
        const std::string_view type = trim(trimmed.substr(
            colon + 1, equals == std::string_view::npos ? std::string_view::npos : equals - colon - 1));
        if (name.empty() || type.empty())
            return false;
        Parameter &parameter = parameters.emplace_back();
        parameter.name = name;
        parameter.type = type;
        if (equals != std::string_view::npos)
            parameter.value = trim(trimmed.substr(equals + 1));
    }
    return pieces.valid();
}

// Stereotypes are read at the first level of angle brackets, so that
// "<<override>> <<virtual>>" gives both and template arguments are skipped.
void s_readStereotypes(std::string_view text, Function &function)
{
    // Mostly a word or two: then gathered on the stack.
    char shortText[256];
    std::string longText;
    if (text.size() > sizeof shortText)
        longText.resize(text.size());
    char *const firstLevel = longText.empty() ? shortText : longText.data();
    char *next = firstLevel;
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
            *next++ = ' ';
        } else if (depth == 1) {
            *next++ = c;
        }
    }
    const std::string_view words(firstLevel, std::size_t(next - firstLevel));
    function.isOverride = words.find("override") != std::string_view::npos;
    function.isPureVirtual = words.find("pure virtual") != std::string_view::npos;
    function.isVirtual = !function.isPureVirtual && words.find("virtual") != std::string_view::npos;
}

void s_readTrailer(std::string_view trailer, Function &function)
{
    // A return type, then "<<" and the stereotypes.
    const std::size_t stereotypes = trailer.find("<<");
    if (stereotypes != std::string_view::npos) {
        const std::string_view returnType = trim(trailer.substr(0, stereotypes));
        if (!returnType.empty())
            function.returnType = returnType;
        s_readStereotypes(trailer.substr(stereotypes + 2), function);
        return;
    }
    if (!trailer.empty())
        function.returnType = trailer;
}

void s_traceMember(TraceWriter &trace, const Member &member)
{
    trace << s_macroTrace(member.macro);
    if (member.readOnly)
        trace << " read-only";
    trace << " '" << member.name << "' : '" << Escaped {member.type} << "'";
}

void s_traceFunction(TraceWriter &trace, const Function &function, std::span<const Parameter> parameters)
{
    if (function.access == Access::Unset)
        trace << "f: ?";
    else
        trace << "f: " << s_accessTrace(function.access);
    switch (function.kind) {
    case FunctionKind::Constructor: trace << " constructor"; break;
    case FunctionKind::Destructor: trace << " destructor"; break;
    case FunctionKind::Signal: trace << " signal"; break;
    case FunctionKind::Slot: trace << " slot"; break;
    default: break;
    }
    trace << " " << function.name;
    if (!function.returnType.empty())
        trace << "->" << Escaped {function.returnType};
    if (function.isOverride)
        trace << " <<override>>";
    if (function.isVirtual)
        trace << " <<virtual>>";
    if (function.isPureVirtual)
        trace << " <<pure virtual>>";
    for (const Parameter &parameter : parameters) {
        trace << "\n\t" << parameter.name << " : " << Escaped {parameter.type};
        if (!parameter.value.empty())
            trace << " = " << parameter.value;
    }
    trace << "\n";
}

// The readers of a class's texts trace each line, and write what reads to
// the stream when there is one.
void s_readMembers(UmlClass &cls, TraceWriter &trace, XmlModelStream *stream)
{
    forEachMemberLine(
        cls.membersText,
        [&](const Member &member) {
            if (stream)
                stream->putMember(member);
            cls.hasOwnItems = true;
            cls.hasProperty = cls.hasProperty || member.macro != Macro::None;
            trace << "p: " << s_accessTrace(member.access);
            s_traceMember(trace, member);
            if (!member.value.empty())
                trace << " = '" << member.value << "'";
            trace << "\n";
        },
        [&](std::string_view line) { trace << "invalid format for property in '" << line << "'\n"; });
}

void s_readFunctions(std::string_view text, UmlClass &cls, std::vector<Parameter> &parameters, TraceWriter &trace,
                     XmlModelStream *stream)
{
    forEachFunctionLine(
        text, parameters,
        [&](const Function &function) {
            if (stream)
                stream->putFunction(function, parameters);
            cls.hasOwnItems = true;
            s_traceFunction(trace, function, parameters);
        },
        [&](std::string_view line) { trace << "invalid format for function in '" << line << "'\n"; });
}

void s_readEnumValues(UmlClass &cls, TraceWriter &trace, XmlModelStream *stream)
{
    forEachEnumValue(
        cls.membersText,
        [&](std::string_view name) {
            if (stream)
                stream->putEnumValue(name);
            cls.hasOwnItems = true;
            trace << "\t'" << name << "'\n";
        },
        [&](std::string_view name) { trace << "invalid format for enum in '" << name << "'\n"; });
}

// Reads the stereotype, name and parent of a class shape. Returns false when
// the header names no class.
bool s_readClassHeader(std::string_view textArea, UmlClass &cls, TextStore &texts)
{
    std::string_view header = trim(textArea);
    std::string oneLine;
    if (std::any_of(header.begin(), header.end(), [](char c) { return c == '\n' || c == '\r'; })) {
        oneLine = header;
        for (char &c : oneLine) {
            if (c == '\n' || c == '\r')
                c = ' ';
        }
        header = oneLine;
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
    // Only the first stereotype counts, and only a known one.
    std::string_view stereotype;
    std::string_view afterStereotype;
    if (s_splitStereotype(header, stereotype, afterStereotype)) {
        for (const auto &entry : stereotypes) {
            if (entry.name == stereotype) {
                entry.apply(cls);
                header = afterStereotype;
                break;
            }
        }
    }

    // Texts of the header joined into one line are no views of the export.
    const auto kept = [&](std::string_view text) { return oneLine.empty() ? text : texts.store(text); };
    const std::size_t colon = s_find(header, ':');
    cls.name = kept(trim(header.substr(0, colon)));
    if (colon != std::string_view::npos) {
        const std::size_t next = s_find(header, ':', colon + 1);
        cls.inherits = kept(trim(header.substr(colon + 1, next == std::string_view::npos ? std::string_view::npos : next - colon - 1)));
    }
    return !cls.name.empty();
}

} // namespace

// Kept by the builder's state, hence outside the file's anonymous namespace.
// What finish() traces, in file order, one byte each; what an event needs
// beyond its kind is in the model's lists (classes and associations are
// made in the same order) or in a short list of its own kind.
enum class TraceEvent : std::uint8_t {
    Class,              // the next class of the model
    InvalidClass,       // the next invalid class header
    MissingLineEnd,     // the next line shape that found no class at an end
    InvalidAssociation, // the next invalid association text
    Association,        // the next association of the model
};

// A class shape whose header names no class.
struct InvalidClass
{
    int id = 0;
    std::string_view textArea1;
};

// The parent a class header names, kept for the trace when a
// generalization line replaces it: a class is traced with its own header.
struct HeaderParent
{
    std::uint32_t classIndex = 0;
    std::string_view inherits;
};

// Kept by the builder's state, hence outside the file's anonymous namespace.
// Index of the last class created with each id: a line shape finds its
// ends in constant time, however many classes precede it. Ids are usually
// the row numbers of the export: those are kept in a table by id, which
// grows with the classes, any other in a map.
class ClassIndex
{
public:
    explicit ClassIndex(std::pmr::memory_resource *room)
        : m_dense(room)
    {
    }

    // Room for ids below `ids` in the table at once.
    void reserve(std::size_t ids) { m_dense.reserve(ids); }

    void set(int id, std::size_t index)
    {
        const std::size_t denseLimit = 2 * index + 4096;
        if (id >= 0 && std::size_t(id) < denseLimit) {
            if (std::size_t(id) >= m_dense.size())
                m_dense.resize(std::min(std::max(std::size_t(id) + 1, 2 * m_dense.size()),
                                        std::max(std::size_t(id) + 1, m_dense.capacity())),
                               DenseNone);
            m_dense[std::size_t(id)] = std::uint32_t(index);
            m_sparse.erase(id);
        } else {
            m_sparse[id] = index;
        }
    }

    // The index of the class, or None.
    std::size_t find(int id) const
    {
        std::size_t index = None;
        if (id >= 0 && std::size_t(id) < m_dense.size() && m_dense[std::size_t(id)] != DenseNone)
            index = m_dense[std::size_t(id)];
        if (index == None) {
            if (const auto found = m_sparse.find(id); found != m_sparse.end())
                index = found->second;
        }
        return index;
    }

    static constexpr std::size_t None = std::size_t(-1);

private:
    // Indexes of classes fit in 32 bits (see Association::target).
    static constexpr std::uint32_t DenseNone = ~std::uint32_t(0);
    std::pmr::vector<std::uint32_t> m_dense;
    std::unordered_map<int, std::size_t> m_sparse;
};

namespace {

// The trace of a class, its members and functions, read from its texts: what
// it holds of its own is known from then on. With a stream, the class is
// also written to it.
void s_traceClass(const UmlModel &model, UmlClass &cls, std::string_view headerInherits,
                  std::vector<Parameter> &parameters, TraceWriter &trace, XmlModelStream *stream)
{
    const char *kind = cls.isInterface ? "interface" : cls.isEnumeration ? "enum" : "class";
    trace << "\n" << kind << " " << cls.id << ": '" << cls.name << "'::'" << headerInherits << "'\n";
    if (cls.isEnumeration) {
        s_readEnumValues(cls, trace, stream);
    } else if (!cls.isInterface) {
        s_readMembers(cls, trace, stream);
    }
    if (stream)
        stream->putAssociations(model, cls);
    if (!cls.isEnumeration)
        s_readFunctions(cls.functionsText, cls, parameters, trace, stream);
    if (stream)
        stream->endClass(model, cls);
}

// The member a line shape's text names, pointing to the target class; false
// when the text names none.
bool s_readAssociation(std::string_view multiplicity, std::string_view textArea2, std::size_t targetIndex,
                       Association &association)
{
    Member member;
    std::string_view text = trim(textArea2);
    const bool markersValid = s_readMemberMarkers(text, member);
    const std::string_view name = trim(text);
    if (!markersValid || name.empty() || !isSpaceFreeOrQuoted(name))
        return false;
    association.access = member.access;
    association.macro = member.macro;
    association.readOnly = member.readOnly;
    association.name = name;
    association.target = std::uint32_t(targetIndex);
    association.isList = associationIsList(trim(multiplicity));
    return true;
}

void s_traceAssociation(const Association &association, const UmlClass &source, const UmlClass &target,
                        TraceWriter &trace)
{
    trace << "Adding property to " << source.name << " : " << s_accessTrace(association.access)
          << s_macroTrace(association.macro);
    if (association.readOnly)
        trace << " read-only";
    trace << " '" << association.name << "' : '" << (association.isList ? "List&lt;" : "") << Escaped {target.name}
          << (association.isList ? "*&gt;" : target.isEnumeration ? "" : "*") << "'\n";
}

} // namespace

bool associationIsList(std::string_view multiplicity)
{
    // One target is a pointer (or the value itself for an enumeration),
    // several are a list.
    if (!multiplicity.empty() && multiplicity.back() == '*')
        return true;
    std::size_t digits = multiplicity.size();
    while (digits > 0 && multiplicity[digits - 1] >= '0' && multiplicity[digits - 1] <= '9')
        --digits;
    return parseLeadingInt(multiplicity.substr(digits)) >= 2;
}

bool parseMemberLine(std::string_view line, Member &member)
{
    std::string_view text = trim(line);
    if (!s_readMemberMarkers(text, member))
        return false;

    const std::size_t colon = s_find(text, ':');
    if (colon == std::string_view::npos)
        return false;
    const std::string_view name = trim(text.substr(0, colon));
    const std::string_view afterColon = text.substr(colon + 1);
    const std::size_t equals = s_find(afterColon, '=');
    const std::string_view type = trim(afterColon.substr(0, equals));
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : trim(afterColon.substr(equals + 1));

    if (name.empty() || type.empty())
        return false;
    if (!isSpaceFreeOrQuoted(name) || !isSpaceFreeOrQuoted(type) || !isSpaceFreeOrQuoted(value))
        return false;
    member.name = name;
    member.value = value;
    member.type = type;
    return true;
}

bool parseFunctionLine(std::string_view line, Function &function, std::vector<Parameter> &parameters)
{
    const std::string_view text = trim(line);

    std::size_t markerCount = 0;
    while (markerCount < text.size() && s_isFunctionMarker(text[markerCount]))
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
    std::string_view parameterList;
    std::string_view rest;
    if (!s_splitFunctionBody(text.substr(markerCount), head, parameterList, rest))
        return false;
    std::string_view name;
    if (!s_readFunctionName(head, name))
        return false;
    function.name = name;
    if (!s_parseParameters(parameterList, parameters))
        return false;
    std::string_view trailer = trim(rest);
    if (!trailer.empty() && trailer.front() == ':')
        trailer = trim(trailer.substr(1));
    s_readTrailer(trailer, function);
    return true;
}

// What the builder keeps beside the model until the trace is printed: the
// index of the classes and the lists of what to trace. They take their room
// from an arena of their own, which large lists take in whole mapped blocks
// (see BlockArena), and they go as soon as the trace is printed.
struct BuilderLists
{
    BuilderLists()
        : room(std::make_unique<BlockArena>())
        , index(room.get())
        , events(room.get())
        , associationSources(room.get())
        , headerParents(room.get())
    {
    }

    // First, so that it goes last.
    std::unique_ptr<BlockArena> room;
    ClassIndex index;
    std::pmr::vector<TraceEvent> events;
    std::pmr::vector<std::uint32_t> associationSources; // class index of each association
    std::pmr::vector<HeaderParent> headerParents;
    std::vector<InvalidClass> invalidClasses;
    std::vector<int> missingLineEnds; // ids of the line shapes
    std::vector<std::string_view> invalidAssociations;
};

struct UmlModelBuilder::State
{
    State(std::string_view text, std::FILE *console)
        : text(text)
        , console(console)
        , trace(console)
        , lists(std::make_unique<BuilderLists>())
    {
    }

    std::string_view text;
    std::FILE *console;
    TraceWriter trace;
    UmlModel model;
    std::unique_ptr<BuilderLists> lists;
    std::vector<Parameter> parameters;
};

// Rows of exports are mostly longer than this many bytes: room for all of
// them at once in the lists that follow the rows, so that those lists are
// not copied as they grow (room that is never used takes no memory).
constexpr std::size_t s_rowsPerByte = 32;

UmlModelBuilder::UmlModelBuilder(std::string_view text, std::FILE *console)
    : m_state(std::make_unique<State>(text, console))
{
    const std::size_t rows = text.size() / s_rowsPerByte + 16;
    BuilderLists &lists = *m_state->lists;
    lists.events.reserve(rows);
    lists.index.reserve(rows);
    lists.associationSources.reserve(rows);
    lists.headerParents.reserve(rows);
    m_state->model.classes.reserve(rows);
    m_state->model.associations.reserve(rows);
}

UmlModelBuilder::~UmlModelBuilder() = default;

// The model is built as the records come; only the trace waits for finish().
void UmlModelBuilder::add(const ShapeRecord &record)
{
    UmlModel &model = m_state->model;
    BuilderLists &state = *m_state->lists;
    if (record.name == "Page") {
        model.pages[record.id] = record.textArea1;
    } else if (record.name == "Class") {
        UmlClass cls;
        cls.id = record.id;
        cls.packageId = record.pageId;
        if (!s_readClassHeader(record.textArea1, cls, model.texts)) {
            state.invalidClasses.push_back({record.id, record.textArea1});
            state.events.push_back(TraceEvent::InvalidClass);
            return;
        }
        if (cls.isInterface) {
            cls.functionsText = record.textArea2;
        } else {
            cls.membersText = record.textArea2;
            if (!cls.isEnumeration)
                cls.functionsText = record.textArea3;
        }
        state.index.set(cls.id, model.classes.size());
        model.classes.push_back(cls);
        state.events.push_back(TraceEvent::Class);
    } else if (record.name == "Line") {
        const std::size_t source = state.index.find(record.lineSource);
        const std::size_t destination = state.index.find(record.lineDestination);
        if (source == ClassIndex::None || destination == ClassIndex::None) {
            state.missingLineEnds.push_back(record.id);
            state.events.push_back(TraceEvent::MissingLineEnd);
            return;
        }
        if (record.destinationArrow == "Generalization") {
            UmlClass &from = model.classes[source];
            const UmlClass &to = model.classes[destination];
            if (!to.isInterface && !from.inheritsReplaced) {
                state.headerParents.push_back({std::uint32_t(source), from.inherits});
                from.inheritsReplaced = true;
            }
            (to.isInterface ? from.implements : from.inherits) = to.name;
            return;
        }
        if (record.textArea1.empty() || record.textArea2.empty())
            return;
        Association association;
        if (!s_readAssociation(record.textArea1, record.textArea2, destination, association)) {
            state.invalidAssociations.push_back(record.textArea2);
            state.events.push_back(TraceEvent::InvalidAssociation);
            return;
        }
        UmlClass &from = model.classes[source];
        const auto index = std::uint32_t(model.associations.size());
        model.associations.push_back(association);
        if (from.lastAssociation == Association::NoAssociation)
            from.firstAssociation = index;
        else
            model.associations[from.lastAssociation].next = index;
        from.lastAssociation = index;
        from.hasProperty = from.hasProperty || association.macro != Macro::None;
        state.associationSources.push_back(std::uint32_t(source));
        state.events.push_back(TraceEvent::Association);
    }
}

namespace {

// Where a run of what finish() traces starts: the first event of the run and,
// in each list that the events read in turn, the first entry the run reads.
struct TraceRunStart
{
    std::size_t event = 0;
    std::size_t classIndex = 0;
    std::size_t invalidClass = 0;
    std::size_t missingLineEnd = 0;
    std::size_t invalidAssociation = 0;
    std::size_t association = 0;
    std::size_t headerParent = 0;
};

// Traces the events [start.event, end) and, with a stream, writes their
// classes to it. Each class is changed (what it holds of its own) by the run
// that traces it alone; the rest of the model is only read.
void s_traceEvents(UmlModel &model, const BuilderLists &state, TraceRunStart start, std::size_t end,
                   std::vector<Parameter> &parameters, TraceWriter &trace, XmlModelStream *stream)
{
    std::size_t headerParents = start.headerParent;
    std::size_t classes = start.classIndex;
    std::size_t invalidClasses = start.invalidClass;
    std::size_t missingLineEnds = start.missingLineEnd;
    std::size_t invalidAssociations = start.invalidAssociation;
    std::size_t associations = start.association;
    for (std::size_t index = start.event; index < end; ++index) {
        switch (state.events[index]) {
        case TraceEvent::Class: {
            UmlClass &cls = model.classes[classes];
            std::string_view inherits = cls.inherits;
            if (headerParents < state.headerParents.size() && state.headerParents[headerParents].classIndex == classes)
                inherits = state.headerParents[headerParents++].inherits;
            s_traceClass(model, cls, inherits, parameters, trace, stream);
            ++classes;
            break;
        }
        case TraceEvent::InvalidClass: {
            const InvalidClass &invalid = state.invalidClasses[invalidClasses++];
            trace << "\nclass " << invalid.id << ": name is invalid or missing ('" << invalid.textArea1 << "')\n";
            break;
        }
        case TraceEvent::MissingLineEnd:
            trace << "Could not find source or destination for Line with id " << state.missingLineEnds[missingLineEnds++]
                  << "\n";
            break;
        case TraceEvent::InvalidAssociation:
            trace << "invalid format for property in '" << state.invalidAssociations[invalidAssociations++] << "'\n";
            break;
        case TraceEvent::Association: {
            const Association &association = model.associations[associations];
            s_traceAssociation(association, model.classes[state.associationSources[associations]],
                               model.classes[association.target], trace);
            ++associations;
            break;
        }
        }
        trace.flushFull();
    }
}

// The runs of the events, each `perRun` long but the last, and after them
// where the events end.
std::vector<TraceRunStart> s_traceRuns(const BuilderLists &state, std::size_t perRun)
{
    std::vector<TraceRunStart> runs;
    TraceRunStart next;
    for (std::size_t index = 0; index < state.events.size(); ++index) {
        if (index % perRun == 0) {
            while (next.headerParent < state.headerParents.size()
                   && state.headerParents[next.headerParent].classIndex < next.classIndex)
                ++next.headerParent;
            next.event = index;
            runs.push_back(next);
        }
        switch (state.events[index]) {
        case TraceEvent::Class: ++next.classIndex; break;
        case TraceEvent::InvalidClass: ++next.invalidClass; break;
        case TraceEvent::MissingLineEnd: ++next.missingLineEnd; break;
        case TraceEvent::InvalidAssociation: ++next.invalidAssociation; break;
        case TraceEvent::Association: ++next.association; break;
        }
    }
    next.event = state.events.size();
    runs.push_back(next);
    return runs;
}

// Where the stream stands once the classes before `classIndex` are written.
XmlModelStream::Position s_positionBefore(const UmlModel &model, std::size_t classIndex)
{
    if (classIndex == 0)
        return {};
    return {true, true, model.classes[classIndex - 1].packageId};
}

// The texts of a run of the trace, made by a helper thread.
struct TraceRunTexts
{
    TraceWriter trace {nullptr};
    XmlModelStream xml {XmlModelStream::BlockWriter()};
    std::vector<Parameter> parameters;
};

} // namespace

UmlModel UmlModelBuilder::finish(XmlModelStream *stream, const WorkSharing &sharing)
{
    UmlModel &model = m_state->model;
    BuilderLists &state = *m_state->lists;
    // Classes in the order of their packages are written as they are traced,
    // so that their texts are read once.
    if (stream && !std::is_sorted(model.classes.begin(), model.classes.end(),
                                  [](const UmlClass &a, const UmlClass &b) { return a.packageId < b.packageId; }))
        stream = nullptr;
    std::sort(state.headerParents.begin(), state.headerParents.end(),
              [](const HeaderParent &a, const HeaderParent &b) { return a.classIndex < b.classIndex; });
    TraceWriter &trace = m_state->trace;
    const std::size_t perRun = std::max<std::size_t>(sharing.shapesPerTraceRun, 1);
    const unsigned threads = sharing.helpers();
    bool shared = false;
    if (threads > 0 && state.events.size() > perRun) {
        // Runs of the trace are made by helpers, each into texts of its own, and printed and written here in
        // their order.
        const std::vector<TraceRunStart> runs = s_traceRuns(state, perRun);
        std::FILE *const console = m_state->console;
        shared = runInOrder<TraceRunTexts>(
            runs.size() - 1, threads,
            [&](std::size_t run, TraceRunTexts &texts) {
                texts.trace.clear();
                texts.xml.clearText();
                texts.xml.resume(s_positionBefore(model, runs[run].classIndex));
                s_traceEvents(model, state, runs[run], runs[run + 1].event, texts.parameters, texts.trace,
                              stream ? &texts.xml : nullptr);
            },
            [&](std::size_t, TraceRunTexts &texts) {
                const std::string_view text = texts.trace.text();
                if (console && !text.empty())
                    std::fwrite(text.data(), 1, text.size(), console);
                if (stream)
                    stream->putWritten(texts.xml.text());
                return true;
            });
        if (shared && stream)
            stream->resume(s_positionBefore(model, runs.back().classIndex));
    }
    if (!shared)
        s_traceEvents(model, state, TraceRunStart(), state.events.size(), m_state->parameters, trace, stream);
    trace.flush();
    m_state->lists.reset();
    return std::move(model);
}

} // namespace UmlBridge
