/*
 * Turns a model into nested XML: packages, then classes, then members, enum values and functions.
 * The free functions format one element each, while XmlModelStream holds the state between them.
 * The put functions collect the inside of a class in one buffer; endClass() then writes the
 * class's tags around it into the output buffer, opening and closing packages as the page id
 * changes. The output buffer goes to the block writer when it is large enough, and finish() closes
 * the text and sends the rest. The first write that fails sets a flag that stops later writes and
 * makes finish() return false.
 */
#include "xmlmodelwriter.h"

#include "textutils.h"
#include "umlmodelbuilder.h"

#include <algorithm>
#include <span>
#include <vector>

namespace UmlBridge {

namespace {

constexpr std::string_view s_qObject = "QObject";

// Any value other than protected or public, including one out of range, reads as private.
std::string_view s_accessText(Access access)
{
    switch (access) {
    case Access::Protected: return "protected";
    case Access::Public: return "public";
    default: return "private";
    }
}

std::string_view s_macroText(Macro macro)
{
    switch (macro) {
    case Macro::QT_CPP: return "QT_CPP";
    case Macro::QML: return "QML";
    case Macro::Zq_CPP: return "Zq_CPP";
    case Macro::Zq_QML: return "Zq_QML";
    default: return "";
    }
}

std::string_view s_qualifier(const Function &function)
{
    // Virtual is tested first, so a function with both flags set gets only the virtual attribute.
    if (function.isVirtual)
        return "virtual=\"true\"";
    if (function.isPureVirtual)
        return "pureVirtual=\"true\"";
    return "";
}

// The XML being written: every text is put by its length, so no byte of a
// name can end a tag early, and every text that came from the diagram is
// put escaped.
using XmlText = TextBuffer;

// `nameAndQuote` carries the leading space, the name, the equals sign and the opening quote. The
// value goes out unescaped, so pass only fixed texts of this file here and diagram text to
// s_putEscapedAttribute().
[[gnu::always_inline]] inline void s_putAttribute(XmlText &out, std::string_view nameAndQuote, std::string_view value)
{
    out.put(nameAndQuote);
    out.put(value);
    out.put("\"");
}

[[gnu::always_inline]] inline void s_putEscapedAttribute(XmlText &out, std::string_view nameAndQuote, std::string_view text)
{
    out.put(nameAndQuote);
    out.putEscaped(text);
    out.put("\"");
}

// A CSV-quoted string (""text"") becomes &quot;text&quot;, and everything
// is escaped.
template<typename Out>
[[gnu::always_inline]] inline void s_putValue(Out &out, std::string_view value)
{
    // The size test keeps the two pairs of quotes from overlapping: three quotes in a row both
    // start and end with a pair, but are escaped as plain text. For ""ab"", 6 characters long,
    // substr(2, 2) leaves ab; four quotes alone leave an empty text between two &quot;.
    if (value.size() > 3 && value.starts_with("\"\"") && value.ends_with("\"\"")) {
        out.put("&quot;");
        out.putEscaped(value.substr(2, value.size() - 4));
        out.put("&quot;");
    } else {
        out.putEscaped(value);
    }
}

// The attribute is written even for an empty value, as value="".
[[gnu::always_inline]] inline void s_putValueAttribute(XmlText &out, std::string_view value)
{
    out.put(" value=\"");
    s_putValue(out, value);
    out.put("\"");
}

// An attribute or property; `putType` writes its type.
template<typename PutType>
void s_writeMember(XmlText &out, Access access, Macro macro, bool readOnly, std::string_view name,
                   std::string_view value, PutType putType)
{
    // The macro alone decides between the two elements; readOnly and macro appear only on a
    // property.
    const bool property = macro != Macro::None;
    out.put(property ? "            <property" : "            <attribute");
    s_putAttribute(out, " access=\"", s_accessText(access));
    s_putEscapedAttribute(out, " name=\"", name);
    out.put(" type=\"");
    // Runs between the quotes of the type attribute, so it must write text that is already escaped
    // or escape it itself.
    putType();
    out.put("\"");
    if (property)
        s_putAttribute(out, " readOnly=\"", readOnly ? "true" : "false");
    s_putValueAttribute(out, value);
    if (property)
        s_putAttribute(out, " macro=\"", s_macroText(macro));
    out.put("/>\n");
}

void s_writeMember(XmlText &out, const Member &member)
{
    s_writeMember(out, member.access, member.macro, member.readOnly, member.name, member.value,
                  [&] { out.putEscaped(member.type); });
}

// A member added by a line shape: its type names the class it points to.
void s_writeAssociation(XmlText &out, const Association &association, const UmlClass &target)
{
    // The brackets are put ready escaped, since put() copies as is; only the class name needs
    // escaping. For a target class Item, a list gives List&lt;Item*&gt; and a single one Item*,
    // while a single enumeration keeps its bare name. The value is empty.
    s_writeMember(out, association.access, association.macro, association.readOnly, association.name, {}, [&] {
        if (association.isList)
            out.put("List&lt;");
        out.putEscaped(target.name);
        if (association.isList)
            out.put("*&gt;");
        else if (!target.isEnumeration)
            out.put("*");
    });
}

void s_writeFunction(XmlText &out, const Function &function, std::span<const Parameter> parameters)
{
    // Kept in a variable because the closing tag must repeat it when there are parameters.
    std::string_view element = "function";
    switch (function.kind) {
    case FunctionKind::Constructor: element = "constructor"; break;
    case FunctionKind::Destructor: element = "destructor"; break;
    case FunctionKind::Signal: element = "signal"; break;
    case FunctionKind::Slot: element = "slot"; break;
    case FunctionKind::Plain: break;
    }
    out.put("            <");
    out.put(element);
    // Each kind has its own set of attributes: constructors and destructors carry no name, and
    // signals no return type.
    switch (function.kind) {
    case FunctionKind::Constructor:
    case FunctionKind::Destructor:
        s_putAttribute(out, " access=\"", s_accessText(function.access));
        break;
    case FunctionKind::Signal:
        s_putEscapedAttribute(out, " name=\"", function.name);
        s_putAttribute(out, " access=\"", s_accessText(function.access));
        break;
    case FunctionKind::Slot:
        s_putEscapedAttribute(out, " name=\"", function.name);
        s_putAttribute(out, " access=\"", s_accessText(function.access));
        s_putEscapedAttribute(out, " returnType=\"", function.returnType);
        break;
    case FunctionKind::Plain:
        s_putAttribute(out, " access=\"", s_accessText(function.access));
        s_putEscapedAttribute(out, " name=\"", function.name);
        s_putEscapedAttribute(out, " returnType=\"", function.returnType);
        s_putAttribute(out, " override=\"", function.isOverride ? "true" : "false");
        break;
    }
    out.put(" ");
    out.put(s_qualifier(function));

    // The generator declares destructors without parameters.
    const bool hasChildren = function.kind != FunctionKind::Destructor && !parameters.empty();
    if (!hasChildren) {
        out.put("/>\n");
        return;
    }
    out.put(">\n");
    for (const Parameter &parameter : parameters) {
        out.put("                <parameter");
        s_putEscapedAttribute(out, " name=\"", parameter.name);
        s_putEscapedAttribute(out, " type=\"", parameter.type);
        s_putValueAttribute(out, parameter.value);
        out.put("/>\n");
    }
    out.put("            </");
    out.put(element);
    out.put(">\n");
}

// The opening tag of a class, and its body; an empty body makes one tag.
void s_writeClass(XmlText &out, const UmlClass &cls, std::string_view body)
{
    // Interface is tested before enumeration here, so a class with both flags takes the interface
    // element.
    std::string_view element = "class";
    if (cls.isInterface)
        element = "interface";
    else if (cls.isEnumeration)
        element = "enum";
    out.put("        <");
    out.put(element);
    out.put(" id=\"");
    out.putNumber(cls.id);
    out.put("\"");
    s_putEscapedAttribute(out, " name=\"", cls.name);
    if (cls.isEnumeration) {
        out.put(" ");
        if (cls.enumerationKind == EnumerationKind::Maker)
            out.put("macro=\"ENUM_Zq\"");
        else if (cls.enumerationKind == EnumerationKind::Qt)
            out.put("macro=\"ENUM_QT\"");
    } else if (!cls.isInterface) {
        // A property makes the class a Qt one. With no base class given it then inherits QObject;
        // a base that is given is kept as it stands.
        const bool isQt = cls.hasProperty;
        const std::string_view inherits = isQt && cls.inherits.empty() ? s_qObject : cls.inherits;
        if (!inherits.empty())
            s_putEscapedAttribute(out, " inherits=\"", inherits);
        if (!cls.implements.empty())
            s_putEscapedAttribute(out, " implements=\"", cls.implements);
        if (isQt)
            out.put(" isQt=\"true\"");
        if (cls.isSingleton)
            out.put(" isSingleton=\"true\"");
        if (cls.isQmlSingleton)
            out.put(" isQMLSingleton=\"true\"");
    }

    // Emptiness is judged by the class's flags, not by `body`: with no own items and no
    // associations, whatever is in `body` is dropped. hasOwnItems must therefore be final before
    // this runs.
    if (!cls.hasOwnItems && cls.firstAssociation == Association::NoAssociation) {
        out.put("/>\n\n");
        return;
    }
    out.put(">\n");
    // Already XML, so it must not be escaped again.
    out.put(body);
    out.put("        </");
    out.put(element);
    out.put(">\n\n");
}

void s_writeEnumValue(XmlText &out, std::string_view name)
{
    out.put("            <value");
    s_putEscapedAttribute(out, " name=\"", name);
    out.put("/>\n");
}

} // namespace

std::string xmlOutputPath(std::string_view inputPath)
{
    const std::size_t slash = inputPath.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = inputPath.rfind('.');
    // A dot before the file name is ignored: in "a.b/model" the dot is at 1 and the name starts at
    // 4, giving "a.b/model.xml". Only the last extension goes, so "a.tar.gz" becomes "a.tar.xml".
    if (dot != std::string_view::npos && dot >= nameStart)
        inputPath = inputPath.substr(0, dot);
    return std::string(inputPath) + ".xml";
}

std::string xmlValue(std::string_view value)
{
    XmlText text;
    s_putValue(text, value);
    return std::string(text.text());
}

XmlModelStream::XmlModelStream(BlockWriter writeBlock)
    : m_writeBlock(std::move(writeBlock))
    , m_body(1 << 12)
{
}

XmlModelStream::~XmlModelStream() = default;

void XmlModelStream::put(std::string_view text)
{
    // The root tag is written on first use, so put({}) serves to open the text without adding
    // anything else.
    if (!m_started) {
        m_started = true;
        m_out.put("<packages>\n");
    }
    m_out.put(text);
}

void XmlModelStream::putMember(const Member &member)
{
    s_writeMember(m_body, member);
}

void XmlModelStream::putEnumValue(std::string_view name)
{
    s_writeEnumValue(m_body, name);
}

void XmlModelStream::putAssociations(const UmlModel &model, const UmlClass &cls)
{
    // The associations of a class form a chain of indices into model.associations, linked by
    // `next` and ended by NoAssociation. In an enumeration, each one adds a value by its name and
    // its target is not looked at.
    for (std::uint32_t a = cls.firstAssociation; a != Association::NoAssociation; a = model.associations[a].next) {
        const Association &association = model.associations[a];
        if (cls.isEnumeration)
            s_writeEnumValue(m_body, association.name);
        else
            s_writeAssociation(m_body, association, model.classes[association.target]);
    }
}

void XmlModelStream::putFunction(const Function &function, std::span<const Parameter> parameters)
{
    s_writeFunction(m_body, function, parameters);
}

void XmlModelStream::endClass(const UmlModel &model, const UmlClass &cls)
{
    put({});
    // The open flag is needed beside the id, because the initial id 0 could also be the id of a
    // real page. Page ids 1, 1, 2 give two packages, but 1, 2, 1 would give three, with page 1
    // opened twice.
    if (!m_packageOpen || cls.packageId != m_packageId) {
        if (m_packageOpen)
            m_out.put("    </package>\n");
        m_packageId = cls.packageId;
        m_packageOpen = true;
        const auto page = model.pages.find(m_packageId);
        m_out.put("    <package id=\"");
        m_out.putNumber(m_packageId);
        m_out.put("\"");
        // A page id that the model does not know still gets its package, with an empty name.
        s_putEscapedAttribute(m_out, " name=\"", page == model.pages.end() ? std::string_view() : page->second);
        m_out.put(">\n");
    }
    s_writeClass(m_out, cls, m_body.text());
    // The buffer is shared by all classes, so anything left here would end up in the next one.
    m_body.clear();
    flushFull();
}

void XmlModelStream::resume(Position position)
{
    // With `started` set, the root tag is not written again; with a package open, a class of the
    // same id continues it without a new package tag. Buffered text and the failure flag are left
    // alone.
    m_started = position.started;
    m_packageOpen = position.packageOpen;
    m_packageId = position.packageId;
}

void XmlModelStream::putWritten(std::string_view text)
{
    if (!m_writeBlock) {
        m_out.put(text);
        return;
    }
    // Text this stream still holds comes earlier in the document, so it has to go out first. The
    // position is not changed here; resume() is what sets it.
    if (!m_failed && m_out.size() > 0)
        m_failed = !m_writeBlock(m_out.text());
    m_out.clear();
    if (!m_failed && !text.empty())
        m_failed = !m_writeBlock(text);
}

void XmlModelStream::flushFull()
{
    // Written in blocks: the whole text would be three times the input.
    constexpr std::size_t BlockSize = 1 << 20;
    // Checked after whole classes, so a block can be larger than 1048576 bytes. Without a block
    // writer the text simply keeps growing.
    if (m_out.size() < BlockSize || !m_writeBlock)
        return;
    if (!m_failed)
        m_failed = !m_writeBlock(m_out.text());
    // Cleared after a failure too, which keeps the buffer from growing while nothing can be
    // written.
    m_out.clear();
}

void XmlModelStream::writeModel(const UmlModel &model)
{
    // Opens the text even when the model has no classes.
    put({});
    std::vector<const UmlClass *> classes;
    classes.reserve(model.classes.size());
    for (const UmlClass &cls : model.classes)
        classes.push_back(&cls);
    // Pointers are sorted rather than the classes, because associations refer to their targets by
    // index in model.classes. The sort must be stable to keep file order within a package.
    const auto byPackage = [](const UmlClass *a, const UmlClass *b) { return a->packageId < b->packageId; };
    if (!std::is_sorted(classes.begin(), classes.end(), byPackage))
        std::stable_sort(classes.begin(), classes.end(), byPackage);

    // The members and functions of each class are read again from its texts.
    std::vector<Parameter> parameters;
    // Lines that do not parse are passed over without a message.
    const auto skip = [](std::string_view) {};
    for (const UmlClass *cls : classes) {
        // No later class could be written; finish() reports the failure.
        if (m_failed)
            return;
        if (cls->isEnumeration)
            forEachEnumValue(cls->membersText, [this](std::string_view name) { putEnumValue(name); }, skip);
        else if (!cls->isInterface)
            forEachMemberLine(cls->membersText, [this](const Member &member) { putMember(member); }, skip);
        // Must stay between the members and the functions, as the body keeps the order of these
        // calls.
        putAssociations(model, *cls);
        if (!cls->isEnumeration)
            forEachFunctionLine(
                cls->functionsText, parameters,
                [&](const Function &function) { putFunction(function, parameters); }, skip);
        endClass(model, *cls);
    }
}

bool XmlModelStream::finish()
{
    // A stream that got no classes still gives a complete document, with an empty packages
    // element. Call finish() once: the open package flag stays set, so a second call would add the
    // end tags again.
    put({});
    if (m_packageOpen)
        m_out.put("    </package>\n");
    m_out.put("</packages>\n");
    // The text stays in the buffer, where text() can read it.
    if (!m_writeBlock)
        return true;
    if (!m_failed)
        m_failed = !m_writeBlock(m_out.text());
    m_out.clear();
    return !m_failed;
}

std::string xmlModelText(const UmlModel &model)
{
    std::string text;
    // Appending always reports success, so the result of finish() needs no check below.
    XmlModelStream stream([&text](std::string_view block) {
        text.append(block);
        return true;
    });
    stream.writeModel(model);
    stream.finish();
    return text;
}

bool writeXmlModel(const UmlModel &model, std::FILE *file)
{
    XmlModelStream stream([file](std::string_view block) {
        return std::fwrite(block.data(), 1, block.size(), file) == block.size();
    });
    stream.writeModel(model);
    // Flushing brings out errors that buffering has hidden so far, such as a full disk. The file
    // is left open for the caller.
    return stream.finish() && std::fflush(file) == 0 && !std::ferror(file);
}

} // namespace UmlBridge
