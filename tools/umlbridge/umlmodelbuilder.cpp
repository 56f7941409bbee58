#include "umlmodelbuilder.h"

#include "textutils.h"

#include <algorithm>
#include <unordered_map>

namespace UmlBridge {

namespace {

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
        if (m_text.size() >= BlockSize)
            flush();
        return *this;
    }
    TraceWriter &operator<<(int number)
    {
        m_text.putNumber(number);
        return *this;
    }

    // Prints what is gathered.
    void flush()
    {
        std::fwrite(m_text.text().data(), 1, m_text.size(), m_console);
        m_text.clear();
    }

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

// The parameters of a list one by one, each up to the comma that ends it.
// Commas inside template arguments belong to the type, and those inside
// parentheses to a default value such as QSize(1, 2); the depths carry on
// from one parameter to the next.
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
            switch (m_rest[i]) {
            case '<': ++m_angles; break;
            case '>': --m_angles; break;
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

private:
    std::string_view m_rest;
    int m_angles = 0;
    int m_parentheses = 0;
    bool m_done = false;
};

bool s_parseParameters(std::string_view text, std::span<const Parameter> &stored, TextStore &texts)
{
    if (!s_hasSingleLevelAngles(text))
        return false;
    std::vector<Parameter> &parameters = texts.parameterScratch();
    parameters.clear();
    ParameterListReader pieces(text);
    std::string_view piece;
    while (pieces.next(piece)) {
        const std::string_view trimmed = trim(piece);
        if (trimmed.empty())
            continue;
        // "name : type = value": the name runs to the first colon, the
        // type to the first equals sign after it.
        const std::size_t colon = trimmed.find(':');
        if (colon == std::string_view::npos)
            return false;
        const std::size_t equals = trimmed.find('=', colon + 1);
        const std::string_view name = trim(trimmed.substr(0, colon));
        const std::string_view type = trim(trimmed.substr(
            colon + 1, equals == std::string_view::npos ? std::string_view::npos : equals - colon - 1));
        if (name.empty() || type.empty())
            return false;
        Parameter &parameter = parameters.emplace_back();
        parameter.name = texts.store(name);
        parameter.type = texts.storeXmlEscaped(type);
        if (equals != std::string_view::npos)
            parameter.value = texts.store(trim(trimmed.substr(equals + 1)));
    }
    stored = texts.store(parameters);
    return true;
}

// Stereotypes are read at the first level of angle brackets, so that
// "<<override>> <<virtual>>" gives both and template arguments are skipped.
void s_readStereotypes(std::string_view text, Function &function)
{
    std::string firstLevel(text.size(), ' ');
    char *next = firstLevel.data();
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
    firstLevel.resize(std::size_t(next - firstLevel.data()));
    function.isOverride = firstLevel.find("override") != std::string::npos;
    function.isPureVirtual = firstLevel.find("pure virtual") != std::string::npos;
    function.isVirtual = !function.isPureVirtual && firstLevel.find("virtual") != std::string::npos;
}

void s_readTrailer(std::string_view trailer, Function &function, TextStore &texts)
{
    // A return type, then "<<" and the stereotypes.
    const std::size_t stereotypes = trailer.find("<<");
    if (stereotypes != std::string_view::npos) {
        const std::string_view returnType = trim(trailer.substr(0, stereotypes));
        if (!returnType.empty())
            function.returnType = texts.storeXmlEscaped(returnType);
        s_readStereotypes(trailer.substr(stereotypes + 2), function);
        return;
    }
    if (!trailer.empty())
        function.returnType = texts.storeXmlEscaped(trailer);
}

void s_traceMember(TraceWriter &trace, const Member &member)
{
    trace << s_macroTrace(member.macro);
    if (member.readOnly)
        trace << " read-only";
    trace << " '" << member.name << "' : '" << member.type << "'";
}

void s_traceFunction(TraceWriter &trace, const Function &function)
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
        trace << "->" << function.returnType;
    if (function.isOverride)
        trace << " <<override>>";
    if (function.isVirtual)
        trace << " <<virtual>>";
    if (function.isPureVirtual)
        trace << " <<pure virtual>>";
    for (const Parameter &parameter : function.parameters) {
        trace << "\n\t" << parameter.name << " : " << parameter.type;
        if (!parameter.value.empty())
            trace << " = " << parameter.value;
    }
    trace << "\n";
}

// Room at once for an item per line of a text area: the lists of a model
// take their room from an arena, where a list that grows leaves its old room
// unused. Bounded, as blank lines take no room in the list: a text of line
// breaks alone must not take room for thousands.
std::size_t s_lineCount(std::string_view text)
{
    constexpr std::size_t usualMost = 32;
    return text.empty() ? 0 : std::min(countByte(text, '\n') + 1, usualMost);
}

void s_readMembers(std::string_view text, UmlClass &cls, TextStore &texts, TraceWriter &trace)
{
    text = trim(text);
    cls.members.reserve(s_lineCount(text) + 1); // and an association
    LineReader lines(text);
    std::string_view line;
    while (lines.next(line)) {
        Member member;
        if (!parseMemberLine(line, member, texts)) {
            trace << "invalid format for property in '" << line << "'\n";
            continue;
        }
        trace << "p: " << s_accessTrace(member.access);
        s_traceMember(trace, member);
        if (!member.value.empty())
            trace << " = '" << member.value << "'";
        trace << "\n";
        cls.members.push_back(std::move(member));
    }
}

void s_readFunctions(std::string_view text, UmlClass &cls, TextStore &texts, TraceWriter &trace)
{
    cls.functions.reserve(s_lineCount(text));
    LineReader lines(text);
    std::string_view line;
    while (lines.next(line)) {
        if (trim(line).empty())
            continue;
        Function function;
        if (!parseFunctionLine(line, function, texts)) {
            trace << "invalid format for function in '" << line << "'\n";
            continue;
        }
        s_traceFunction(trace, function);
        cls.functions.push_back(std::move(function));
    }
}

void s_readEnumValues(std::string_view text, UmlClass &cls, TextStore &texts, TraceWriter &trace)
{
    text = trim(text);
    cls.members.reserve(s_lineCount(text));
    LineReader lines(text);
    std::string_view line;
    while (lines.next(line)) {
        const std::string_view name = trim(line);
        if (!isSpaceFreeOrQuoted(name)) {
            trace << "invalid format for enum in '" << name << "'\n";
            continue;
        }
        trace << "\t'" << name << "'\n";
        cls.members.emplace_back().name = texts.store(name);
    }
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

    const std::size_t colon = header.find(':');
    cls.name = texts.store(trim(header.substr(0, colon)));
    if (colon != std::string_view::npos) {
        const std::size_t next = header.find(':', colon + 1);
        cls.inherits = texts.store(trim(header.substr(colon + 1, next == std::string_view::npos ? std::string_view::npos : next - colon - 1)));
    }
    return !cls.name.empty();
}

void s_addClass(const ShapeRecord &record, UmlModel &model, TraceWriter &trace)
{
    UmlClass cls(model.lists.get());
    cls.id = record.id;
    cls.packageId = record.pageId;
    if (!s_readClassHeader(record.textArea1, cls, model.texts)) {
        trace << "\nclass " << record.id << ": name is invalid or missing ('" << record.textArea1 << "')\n";
        return;
    }
    const char *kind = cls.isInterface ? "interface" : cls.isEnumeration ? "enum" : "class";
    trace << "\n" << kind << " " << cls.id << ": '" << cls.name << "'::'" << cls.inherits << "'\n";
    if (cls.isEnumeration) {
        s_readEnumValues(record.textArea2, cls, model.texts, trace);
    } else if (cls.isInterface) {
        s_readFunctions(record.textArea2, cls, model.texts, trace);
    } else {
        s_readMembers(record.textArea2, cls, model.texts, trace);
        s_readFunctions(record.textArea3, cls, model.texts, trace);
    }
    model.classes.push_back(std::move(cls));
}

} // namespace

// Kept by the builder's state, hence outside the file's anonymous namespace.
// Index of the last class created with each id: a line shape finds its
// ends in constant time, however many classes precede it. Ids are usually
// the row numbers of the export: those are kept in a table by id, which
// grows with the classes, any other in a map.
class ClassIndex
{
public:
    void set(int id, std::size_t index)
    {
        const std::size_t denseLimit = 2 * index + 4096;
        if (id >= 0 && std::size_t(id) < denseLimit) {
            if (std::size_t(id) >= m_dense.size())
                m_dense.resize(std::max(std::size_t(id) + 1, 2 * m_dense.size()), None);
            m_dense[std::size_t(id)] = index;
            m_sparse.erase(id);
        } else {
            m_sparse[id] = index;
        }
    }

    UmlClass *find(UmlModel &model, int id) const
    {
        std::size_t index = None;
        if (id >= 0 && std::size_t(id) < m_dense.size())
            index = m_dense[std::size_t(id)];
        if (index == None) {
            if (const auto found = m_sparse.find(id); found != m_sparse.end())
                index = found->second;
        }
        return index == None ? nullptr : &model.classes[index];
    }

private:
    static constexpr std::size_t None = std::size_t(-1);
    std::vector<std::size_t> m_dense;
    std::unordered_map<int, std::size_t> m_sparse;
};

namespace {

// The type of an association follows its multiplicity: one target is a
// pointer (or the value itself for an enumeration), several are a list.
std::string_view s_associationType(std::string_view multiplicity, const UmlClass &target, TextStore &texts)
{
    const std::string_view targetName = texts.storeXmlEscaped(target.name);
    bool list = !multiplicity.empty() && multiplicity.back() == '*';
    if (!list) {
        std::size_t digits = multiplicity.size();
        while (digits > 0 && multiplicity[digits - 1] >= '0' && multiplicity[digits - 1] <= '9')
            --digits;
        list = parseLeadingInt(multiplicity.substr(digits)) >= 2;
    }
    if (list)
        return texts.store({"List&lt;", targetName, "*&gt;"});
    return target.isEnumeration ? targetName : texts.store({targetName, "*"});
}

void s_addAssociation(const ShapeRecord &record, UmlClass &source, const UmlClass &target,
                      TextStore &texts, TraceWriter &trace)
{
    Member member;
    std::string_view text = trim(record.textArea2);
    const bool markersValid = s_readMemberMarkers(text, member);
    const std::string_view name = trim(text);
    if (!markersValid || name.empty() || !isSpaceFreeOrQuoted(name)) {
        trace << "invalid format for property in '" << record.textArea2 << "'\n";
        return;
    }
    member.name = texts.store(name);
    member.type = s_associationType(trim(record.textArea1), target, texts);
    trace << "Adding property to " << source.name << " : " << s_accessTrace(member.access);
    s_traceMember(trace, member);
    trace << "\n";
    source.members.push_back(member);
}

void s_addLine(const ShapeRecord &record, UmlModel &model, const ClassIndex &index, TraceWriter &trace)
{
    UmlClass *source = index.find(model, record.lineSource);
    UmlClass *destination = index.find(model, record.lineDestination);
    if (!source || !destination) {
        trace << "Could not find source or destination for Line with id " << record.id << "\n";
        return;
    }
    if (record.destinationArrow == "Generalization") {
        (destination->isInterface ? source->implements : source->inherits) = destination->name;
        return;
    }
    if (!record.textArea1.empty() && !record.textArea2.empty())
        s_addAssociation(record, *source, *destination, model.texts, trace);
}

} // namespace

bool parseMemberLine(std::string_view line, Member &member, TextStore &texts)
{
    std::string_view text = trim(line);
    if (!s_readMemberMarkers(text, member))
        return false;

    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return false;
    const std::string_view name = trim(text.substr(0, colon));
    const std::string_view afterColon = text.substr(colon + 1);
    const std::size_t equals = afterColon.find('=');
    const std::string_view type = trim(afterColon.substr(0, equals));
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : trim(afterColon.substr(equals + 1));

    if (name.empty() || type.empty())
        return false;
    if (!isSpaceFreeOrQuoted(name) || !isSpaceFreeOrQuoted(type) || !isSpaceFreeOrQuoted(value))
        return false;
    member.name = texts.store(name);
    member.value = texts.store(value);
    member.type = texts.storeXmlEscaped(type);
    return true;
}

bool parseFunctionLine(std::string_view line, Function &function, TextStore &texts)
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
    std::string_view parameters;
    std::string_view rest;
    if (!s_splitFunctionBody(text.substr(markerCount), head, parameters, rest))
        return false;
    std::string_view name;
    if (!s_readFunctionName(head, name))
        return false;
    function.name = texts.store(name);
    if (!s_parseParameters(parameters, function.parameters, texts))
        return false;
    std::string_view trailer = trim(rest);
    if (!trailer.empty() && trailer.front() == ':')
        trailer = trim(trailer.substr(1));
    s_readTrailer(trailer, function, texts);
    return true;
}

struct UmlModelBuilder::State
{
    explicit State(std::FILE *console)
        : trace(console)
    {
    }

    TraceWriter trace;
    UmlModel model;
    ClassIndex index;
};

UmlModelBuilder::UmlModelBuilder(std::FILE *console)
    : m_state(std::make_unique<State>(console))
{
}

UmlModelBuilder::~UmlModelBuilder() = default;

void UmlModelBuilder::reserveClasses(std::size_t classes)
{
    m_state->model.classes.reserve(classes);
}

void UmlModelBuilder::add(const ShapeRecord &record)
{
    UmlModel &model = m_state->model;
    if (record.name == "Page") {
        model.pages[record.id] = model.texts.store(record.textArea1);
    } else if (record.name == "Class") {
        const std::size_t count = model.classes.size();
        s_addClass(record, model, m_state->trace);
        if (model.classes.size() > count)
            m_state->index.set(model.classes.back().id, count);
    } else if (record.name == "Line") {
        s_addLine(record, model, m_state->index, m_state->trace);
    }
}

UmlModel UmlModelBuilder::finish()
{
    m_state->trace.flush();
    return std::move(m_state->model);
}

UmlModel buildUmlModel(const std::vector<ShapeRecord> &records, std::FILE *console)
{
    UmlModelBuilder builder(console);
    for (const ShapeRecord &record : records)
        builder.add(record);
    return builder.finish();
}

} // namespace UmlBridge
