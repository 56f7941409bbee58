#include "xmlmodelwriter.h"

#include "textutils.h"

#include <algorithm>

namespace UmlBridge {

namespace {

const std::string s_qObject = "QObject";

const char *s_accessText(Access access)
{
    switch (access) {
    case Access::Protected: return "protected";
    case Access::Public: return "public";
    default: return "private";
    }
}

const char *s_macroText(Macro macro)
{
    switch (macro) {
    case Macro::QT_CPP: return "QT_CPP";
    case Macro::QML: return "QML";
    case Macro::Zq_CPP: return "Zq_CPP";
    case Macro::Zq_QML: return "Zq_QML";
    default: return "";
    }
}

const char *s_qualifier(const Function &function)
{
    if (function.isVirtual)
        return "virtual=\"true\"";
    if (function.isPureVirtual)
        return "pureVirtual=\"true\"";
    return "";
}

// Attributes are appended piece by piece: every text is written by its
// length, so no byte of a name can end a tag early.
void s_appendAttribute(std::string &out, std::string_view name, std::string_view value)
{
    out += ' ';
    out += name;
    out += "=\"";
    out += value;
    out += '"';
}

// An attribute whose value is diagram text, escaped as it is appended:
// every text that came from the diagram goes through here.
void s_appendEscapedAttribute(std::string &out, std::string_view name, std::string_view text)
{
    out += ' ';
    out += name;
    out += "=\"";
    appendXmlEscaped(out, text);
    out += '"';
}

void s_writeMember(std::string &out, const Member &member)
{
    const bool property = member.macro != Macro::None;
    out += property ? "            <property" : "            <attribute";
    s_appendAttribute(out, "access", s_accessText(member.access));
    s_appendEscapedAttribute(out, "name", member.name);
    s_appendAttribute(out, "type", member.type);
    if (property)
        s_appendAttribute(out, "readOnly", member.readOnly ? "true" : "false");
    s_appendAttribute(out, "value", xmlValue(member.value));
    if (property)
        s_appendAttribute(out, "macro", s_macroText(member.macro));
    out += "/>\n";
}

void s_writeFunction(std::string &out, const Function &function)
{
    const char *element = "function";
    switch (function.kind) {
    case FunctionKind::Constructor: element = "constructor"; break;
    case FunctionKind::Destructor: element = "destructor"; break;
    case FunctionKind::Signal: element = "signal"; break;
    case FunctionKind::Slot: element = "slot"; break;
    case FunctionKind::Plain: break;
    }
    out += "            <";
    out += element;
    switch (function.kind) {
    case FunctionKind::Constructor:
    case FunctionKind::Destructor:
        s_appendAttribute(out, "access", s_accessText(function.access));
        break;
    case FunctionKind::Signal:
        s_appendEscapedAttribute(out, "name", function.name);
        s_appendAttribute(out, "access", s_accessText(function.access));
        break;
    case FunctionKind::Slot:
        s_appendEscapedAttribute(out, "name", function.name);
        s_appendAttribute(out, "access", s_accessText(function.access));
        s_appendAttribute(out, "returnType", function.returnType);
        break;
    case FunctionKind::Plain:
        s_appendAttribute(out, "access", s_accessText(function.access));
        s_appendEscapedAttribute(out, "name", function.name);
        s_appendAttribute(out, "returnType", function.returnType);
        s_appendAttribute(out, "override", function.isOverride ? "true" : "false");
        break;
    }
    out += ' ';
    out += s_qualifier(function);

    // The generator declares destructors without parameters.
    const bool hasChildren = function.kind != FunctionKind::Destructor && !function.parameters.empty();
    if (!hasChildren) {
        out += "/>\n";
        return;
    }
    out += ">\n";
    for (const Parameter &parameter : function.parameters) {
        out += "                <parameter";
        s_appendEscapedAttribute(out, "name", parameter.name);
        s_appendAttribute(out, "type", parameter.type);
        s_appendAttribute(out, "value", xmlValue(parameter.value));
        out += "/>\n";
    }
    out += "            </";
    out += element;
    out += ">\n";
}

void s_writeClass(std::string &out, const UmlClass &cls)
{
    const char *element = "class";
    if (cls.isInterface)
        element = "interface";
    else if (cls.isEnumeration)
        element = "enum";
    out += "        <";
    out += element;
    s_appendAttribute(out, "id", std::to_string(cls.id));
    s_appendEscapedAttribute(out, "name", cls.name);
    if (cls.isEnumeration) {
        out += ' ';
        if (cls.enumerationKind == EnumerationKind::Maker)
            out += "macro=\"ENUM_Zq\"";
        else if (cls.enumerationKind == EnumerationKind::Qt)
            out += "macro=\"ENUM_QT\"";
    } else if (!cls.isInterface) {
        const bool isQt = std::any_of(cls.members.begin(), cls.members.end(),
                                      [](const Member &member) { return member.macro != Macro::None; });
        const std::string &inherits = isQt && cls.inherits.empty() ? s_qObject : cls.inherits;
        if (!inherits.empty())
            s_appendEscapedAttribute(out, "inherits", inherits);
        if (!cls.implements.empty())
            s_appendEscapedAttribute(out, "implements", cls.implements);
        if (isQt)
            s_appendAttribute(out, "isQt", "true");
        if (cls.isSingleton)
            s_appendAttribute(out, "isSingleton", "true");
        if (cls.isQmlSingleton)
            s_appendAttribute(out, "isQMLSingleton", "true");
    }

    if (cls.members.empty() && cls.functions.empty()) {
        out += "/>\n\n";
        return;
    }
    out += ">\n";
    for (const Member &member : cls.members) {
        if (cls.isEnumeration) {
            out += "            <value";
            s_appendEscapedAttribute(out, "name", member.name);
            out += "/>\n";
        } else {
            s_writeMember(out, member);
        }
    }
    for (const Function &function : cls.functions)
        s_writeFunction(out, function);
    out += "        </";
    out += element;
    out += ">\n\n";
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
    if (value.size() > 3 && value.starts_with("\"\"") && value.ends_with("\"\""))
        return "&quot;" + xmlEscape(value.substr(2, value.size() - 4)) + "&quot;";
    return xmlEscape(value);
}

std::string xmlModelText(const UmlModel &model)
{
    std::vector<const UmlClass *> classes;
    classes.reserve(model.classes.size());
    for (const UmlClass &cls : model.classes)
        classes.push_back(&cls);
    std::stable_sort(classes.begin(), classes.end(),
                     [](const UmlClass *a, const UmlClass *b) { return a->packageId < b->packageId; });

    std::string out;
    // The XML is about three times the size of its text: one allocation.
    std::size_t textSize = 0;
    for (const UmlClass &cls : model.classes)
        textSize += 64 + 96 * (cls.members.size() + cls.functions.size());
    out.reserve(textSize);
    out += "<packages>\n";
    bool packageOpen = false;
    int packageId = 0;
    for (const UmlClass *cls : classes) {
        if (!packageOpen || cls->packageId != packageId) {
            if (packageOpen)
                out += "    </package>\n";
            packageId = cls->packageId;
            packageOpen = true;
            const auto page = model.pages.find(packageId);
            out += "    <package";
            s_appendAttribute(out, "id", std::to_string(packageId));
            s_appendEscapedAttribute(out, "name", page == model.pages.end() ? std::string_view() : page->second);
            out += ">\n";
        }
        s_writeClass(out, *cls);
    }
    if (packageOpen)
        out += "    </package>\n";
    out += "</packages>\n";
    return out;
}

bool writeXmlModel(const UmlModel &model, std::FILE *file)
{
    const std::string text = xmlModelText(model);
    return std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0
        && !std::ferror(file);
}

} // namespace UmlBridge
