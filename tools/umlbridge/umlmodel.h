#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace UmlBridge {

// A parameter of a function; texts are views of the model's TextStore.
struct Parameter
{
    std::string_view name;
    std::string_view type; // already XML-escaped
    std::string_view value;
};

// The texts of a model, copied into large blocks that never move: the
// model's views stay valid as long as the store, and a model of many small
// texts costs a few allocations instead of one per text.
class TextStore
{
public:
    // A copy of `text` that lives as long as the store.
    std::string_view store(std::string_view text);
    // The pieces one after the other, as one text of the store.
    std::string_view store(std::initializer_list<std::string_view> pieces);
    // The XML-escaped copy of `text` (see xmlEscape()).
    std::string_view storeXmlEscaped(std::string_view text);
    // A copy of the parameters of a function, kept in the same blocks.
    std::span<const Parameter> store(std::span<const Parameter> parameters);

    // Where a function's parameters are gathered while its line is read.
    std::vector<Parameter> &parameterScratch() { return m_parameterScratch; }

private:
    char *reserve(std::size_t size, std::size_t alignment = 1);
    void giveBack(std::size_t size);

    std::vector<std::unique_ptr<char[]>> m_blocks;
    char *m_free = nullptr;
    std::size_t m_freeSize = 0;
    std::size_t m_lastBlockSize = 0;
    std::string m_scratch;
    std::vector<Parameter> m_parameterScratch;
};

enum class Access { Unset, Private, Protected, Public };

// Code-generator macro of a property; None marks a plain attribute.
enum class Macro { None, QT_CPP, QML, Zq_CPP, Zq_QML };

enum class FunctionKind { Plain, Constructor, Destructor, Signal, Slot };

enum class EnumerationKind { Plain, Maker, Qt };

// Texts below are views of the model's TextStore.

// Attribute, property or association member of a class; for an enumeration
// only `name` is used (one enum value).
struct Member
{
    Access access = Access::Unset;
    Macro macro = Macro::None;
    bool readOnly = false;
    std::string_view name;
    std::string_view type;  // already XML-escaped
    std::string_view value; // as written in the diagram, empty when none
};


struct Function
{
    Access access = Access::Unset;
    FunctionKind kind = FunctionKind::Plain;
    std::string_view name;
    std::string_view returnType = "void"; // already XML-escaped
    bool isOverride = false;
    bool isVirtual = false;
    bool isPureVirtual = false;
    std::span<const Parameter> parameters;
};

// A class shape: a class, an interface or an enumeration.
struct UmlClass
{
    int id = 0;
    int packageId = 0;
    std::string_view name;
    std::string_view inherits;
    std::string_view implements;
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
    std::map<int, std::string_view> pages; // page id -> page name
    std::vector<UmlClass> classes;         // in file order
    TextStore texts;                       // every text the model shows
};

} // namespace UmlBridge
