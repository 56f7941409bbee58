#include "xmlmodelwriter.h"

#include "textutils.h"

#include <algorithm>

namespace UmlBridge {

namespace {

// Every text that came from the diagram goes through here before it lands
// between the quotes of an attribute.
std::string s_attr(std::string_view text)
{
    return xmlEscape(text);
}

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

void s_writeMember(std::FILE *file, const Member &member)
{
    if (member.macro == Macro::None) {
        std::fprintf(file, "            <attribute access=\"%s\" name=\"%s\" type=\"%s\" value=\"%s\"/>\n",
                     s_accessText(member.access), s_attr(member.name).c_str(), member.type.c_str(),
                     xmlValue(member.value).c_str());
        return;
    }
    std::fprintf(file,
                 "            <property access=\"%s\" name=\"%s\" type=\"%s\" readOnly=\"%s\" value=\"%s\" macro=\"%s\"/>\n",
                 s_accessText(member.access), s_attr(member.name).c_str(), member.type.c_str(),
                 member.readOnly ? "true" : "false", xmlValue(member.value).c_str(), s_macroText(member.macro));
}

void s_writeFunction(std::FILE *file, const Function &function)
{
    const char *element = "function";
    std::string start;
    switch (function.kind) {
    case FunctionKind::Constructor:
        element = "constructor";
        start = std::string("<constructor access=\"") + s_accessText(function.access) + "\" ";
        break;
    case FunctionKind::Destructor:
        element = "destructor";
        start = std::string("<destructor access=\"") + s_accessText(function.access) + "\" ";
        break;
    case FunctionKind::Signal:
        element = "signal";
        start = "<signal name=\"" + s_attr(function.name) + "\" access=\"" + s_accessText(function.access) + "\" ";
        break;
    case FunctionKind::Slot:
        element = "slot";
        start = "<slot name=\"" + s_attr(function.name) + "\" access=\"" + s_accessText(function.access)
            + "\" returnType=\"" + function.returnType + "\" ";
        break;
    case FunctionKind::Plain:
        start = std::string("<function access=\"") + s_accessText(function.access) + "\" name=\""
            + s_attr(function.name) + "\" returnType=\"" + function.returnType + "\" override=\""
            + (function.isOverride ? "true" : "false") + "\" ";
        break;
    }
    start += s_qualifier(function);

    // The generator declares destructors without parameters.
    const bool hasChildren = function.kind != FunctionKind::Destructor && !function.parameters.empty();
    if (!hasChildren) {
        std::fprintf(file, "            %s/>\n", start.c_str());
        return;
    }
    std::fprintf(file, "            %s>\n", start.c_str());
    for (const Parameter &parameter : function.parameters) {
        std::fprintf(file, "                <parameter name=\"%s\" type=\"%s\" value=\"%s\"/>\n",
                     s_attr(parameter.name).c_str(), parameter.type.c_str(), xmlValue(parameter.value).c_str());
    }
    std::fprintf(file, "            </%s>\n", element);
}

void s_writeClass(std::FILE *file, const UmlClass &cls)
{
    std::string start;
    const char *element = "class";
    if (cls.isInterface) {
        element = "interface";
        start = "<interface id=\"" + std::to_string(cls.id) + "\" name=\"" + s_attr(cls.name) + "\"";
    } else if (cls.isEnumeration) {
        element = "enum";
        start = "<enum id=\"" + std::to_string(cls.id) + "\" name=\"" + s_attr(cls.name) + "\" ";
        if (cls.enumerationKind == EnumerationKind::Maker)
            start += "macro=\"ENUM_Zq\"";
        else if (cls.enumerationKind == EnumerationKind::Qt)
            start += "macro=\"ENUM_QT\"";
    } else {
        const bool isQt = std::any_of(cls.members.begin(), cls.members.end(),
                                      [](const Member &member) { return member.macro != Macro::None; });
        std::string inherits = cls.inherits;
        if (isQt && inherits.empty())
            inherits = "QObject";
        start = "<class id=\"" + std::to_string(cls.id) + "\" name=\"" + s_attr(cls.name) + "\"";
        if (!inherits.empty())
            start += " inherits=\"" + s_attr(inherits) + "\"";
        if (!cls.implements.empty())
            start += " implements=\"" + s_attr(cls.implements) + "\"";
        if (isQt)
            start += " isQt=\"true\"";
        if (cls.isSingleton)
            start += " isSingleton=\"true\"";
        if (cls.isQmlSingleton)
            start += " isQMLSingleton=\"true\"";
    }

    if (cls.members.empty() && cls.functions.empty()) {
        std::fprintf(file, "        %s/>\n\n", start.c_str());
        return;
    }
    std::fprintf(file, "        %s>\n", start.c_str());
    for (const Member &member : cls.members) {
        if (cls.isEnumeration)
            std::fprintf(file, "            <value name=\"%s\"/>\n", s_attr(member.name).c_str());
        else
            s_writeMember(file, member);
    }
    for (const Function &function : cls.functions)
        s_writeFunction(file, function);
    std::fprintf(file, "        </%s>\n\n", element);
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

bool writeXmlModel(const UmlModel &model, std::FILE *file)
{
    std::vector<const UmlClass *> classes;
    classes.reserve(model.classes.size());
    for (const UmlClass &cls : model.classes)
        classes.push_back(&cls);
    std::stable_sort(classes.begin(), classes.end(),
                     [](const UmlClass *a, const UmlClass *b) { return a->packageId < b->packageId; });

    std::fputs("<packages>\n", file);
    bool packageOpen = false;
    int packageId = 0;
    for (const UmlClass *cls : classes) {
        if (!packageOpen || cls->packageId != packageId) {
            if (packageOpen)
                std::fputs("    </package>\n", file);
            packageId = cls->packageId;
            packageOpen = true;
            const auto page = model.pages.find(packageId);
            const std::string name = page == model.pages.end() ? std::string() : s_attr(page->second);
            std::fprintf(file, "    <package id=\"%d\" name=\"%s\">\n", packageId, name.c_str());
        }
        s_writeClass(file, *cls);
    }
    if (packageOpen)
        std::fputs("    </package>\n", file);
    std::fputs("</packages>\n", file);
    return std::fflush(file) == 0 && !std::ferror(file);
}

} // namespace UmlBridge
