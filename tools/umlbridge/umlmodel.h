#pragma once

#include <map>
#include <string>
#include <vector>

namespace UmlBridge {

enum class Access { Unset, Private, Protected, Public };

// Code-generator macro of a property; None marks a plain attribute.
enum class Macro { None, QT_CPP, QML, Zq_CPP, Zq_QML };

enum class FunctionKind { Plain, Constructor, Destructor, Signal, Slot };

enum class EnumerationKind { Plain, Maker, Qt };

// Attribute, property or association member of a class; for an enumeration
// only `name` is used (one enum value).
struct Member
{
    Access access = Access::Unset;
    Macro macro = Macro::None;
    bool readOnly = false;
    std::string name;
    std::string type;  // already XML-escaped
    std::string value; // as written in the diagram, empty when none
};

struct Parameter
{
    std::string name;
    std::string type; // already XML-escaped
    std::string value;
};

struct Function
{
    Access access = Access::Unset;
    FunctionKind kind = FunctionKind::Plain;
    std::string name;
    std::string returnType = "void"; // already XML-escaped
    bool isOverride = false;
    bool isVirtual = false;
    bool isPureVirtual = false;
    std::vector<Parameter> parameters;
};

// A class shape: a class, an interface or an enumeration.
struct UmlClass
{
    int id = 0;
    int packageId = 0;
    std::string name;
    std::string inherits;
    std::string implements;
    bool isInterface = false;
    bool isEnumeration = false;
    bool isSingleton = false;
    bool isQmlSingleton = false;
    EnumerationKind enumerationKind = EnumerationKind::Plain;
    std::vector<Member> members;
    std::vector<Function> functions;
};

struct UmlModel
{
    std::map<int, std::string> pages; // page id -> page name
    std::vector<UmlClass> classes;    // in file order
};

} // namespace UmlBridge
