#include "xmlmodelwriter.h"

#include "textutils.h"
#include "umlmodelbuilder.h"

#include <algorithm>
#include <span>
#include <vector>

namespace UmlBridge {

namespace {

constexpr std::string_view s_qObject = "QObject";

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

void s_putAttribute(XmlText &out, std::string_view nameAndQuote, std::string_view value)
{
    out.put(nameAndQuote);
    out.put(value);
    out.put("\"");
}

void s_putEscapedAttribute(XmlText &out, std::string_view nameAndQuote, std::string_view text)
{
    out.put(nameAndQuote);
    out.putEscaped(text);
    out.put("\"");
}

// A CSV-quoted string (""text"") becomes &quot;text&quot;, and everything
// is escaped.
template<typename Out>
void s_putValue(Out &out, std::string_view value)
{
    if (value.size() > 3 && value.starts_with("\"\"") && value.ends_with("\"\"")) {
        out.put("&quot;");
        out.putEscaped(value.substr(2, value.size() - 4));
        out.put("&quot;");
    } else {
        out.putEscaped(value);
    }
}

void s_putValueAttribute(XmlText &out, std::string_view value)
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
    const bool property = macro != Macro::None;
    out.put(property ? "            <property" : "            <attribute");
    s_putAttribute(out, " access=\"", s_accessText(access));
    s_putEscapedAttribute(out, " name=\"", name);
    out.put(" type=\"");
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

// The members and functions of the class are read again from its texts.
void s_writeClass(XmlText &out, const UmlModel &model, const UmlClass &cls, std::vector<Parameter> &parameters)
{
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

    if (!cls.hasOwnItems && cls.firstAssociation == Association::NoAssociation) {
        out.put("/>\n\n");
        return;
    }
    out.put(">\n");
    const auto skip = [](std::string_view) {};
    if (cls.isEnumeration) {
        const auto writeValue = [&out](std::string_view name) {
            out.put("            <value");
            s_putEscapedAttribute(out, " name=\"", name);
            out.put("/>\n");
        };
        forEachEnumValue(cls.membersText, writeValue, skip);
        for (std::uint32_t a = cls.firstAssociation; a != Association::NoAssociation; a = model.associations[a].next)
            writeValue(model.associations[a].name);
    } else {
        if (!cls.isInterface)
            forEachMemberLine(cls.membersText, [&out](const Member &member) { s_writeMember(out, member); }, skip);
        for (std::uint32_t a = cls.firstAssociation; a != Association::NoAssociation; a = model.associations[a].next)
            s_writeAssociation(out, model.associations[a], model.classes[model.associations[a].target]);
        forEachFunctionLine(
            cls.functionsText, parameters,
            [&](const Function &function) { s_writeFunction(out, function, parameters); }, skip);
    }
    out.put("        </");
    out.put(element);
    out.put(">\n\n");
}

} // namespace

std::string xmlOutputPath(std::string_view inputPath)
{
    const std::size_t slash = inputPath.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = inputPath.rfind('.');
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

namespace {

// Writes the model, handing each full block of text to `flush`; what is
// left at the end stays in `out`. Returns false as soon as `flush` does.
template<typename Flush>
bool s_writeModel(const UmlModel &model, XmlText &out, Flush flush)
{
    constexpr std::size_t BlockSize = 1 << 20;
    std::vector<const UmlClass *> classes;
    classes.reserve(model.classes.size());
    for (const UmlClass &cls : model.classes)
        classes.push_back(&cls);
    const auto byPackage = [](const UmlClass *a, const UmlClass *b) { return a->packageId < b->packageId; };
    if (!std::is_sorted(classes.begin(), classes.end(), byPackage))
        std::stable_sort(classes.begin(), classes.end(), byPackage);
    std::vector<Parameter> parameters;

    out.put("<packages>\n");
    bool packageOpen = false;
    int packageId = 0;
    for (const UmlClass *cls : classes) {
        if (!packageOpen || cls->packageId != packageId) {
            if (packageOpen)
                out.put("    </package>\n");
            packageId = cls->packageId;
            packageOpen = true;
            const auto page = model.pages.find(packageId);
            out.put("    <package id=\"");
            out.putNumber(packageId);
            out.put("\"");
            s_putEscapedAttribute(out, " name=\"", page == model.pages.end() ? std::string_view() : page->second);
            out.put(">\n");
        }
        s_writeClass(out, model, *cls, parameters);
        if (out.text().size() >= BlockSize) {
            if (!flush(out.text()))
                return false;
            out.clear();
        }
    }
    if (packageOpen)
        out.put("    </package>\n");
    out.put("</packages>\n");
    return true;
}

} // namespace

std::string xmlModelText(const UmlModel &model)
{
    XmlText out;
    std::string text;
    s_writeModel(model, out, [&text](std::string_view block) {
        text.append(block);
        return true;
    });
    text.append(out.text());
    return text;
}

bool writeXmlModel(const UmlModel &model, std::FILE *file)
{
    // Written in blocks: the whole text would be three times the input.
    XmlText out;
    const auto writeOut = [file](std::string_view block) {
        return std::fwrite(block.data(), 1, block.size(), file) == block.size();
    };
    return s_writeModel(model, out, writeOut) && writeOut(out.text()) && std::fflush(file) == 0
        && !std::ferror(file);
}

} // namespace UmlBridge
