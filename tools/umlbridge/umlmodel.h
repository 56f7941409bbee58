#pragma once

#include "textutils.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <memory_resource>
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

// Room handed out from large blocks that never move, freed all at once with
// the arena: a model of many small texts and lists costs a few allocations
// instead of one each, and its blocks are filled with few page faults (see
// ByteBlock). The lists of a model take their room here too; what a growing
// list leaves behind stays unused until the end, except a block of its own
// given to a large list, which is freed as soon as the list lets it go.
class BlockArena final : public std::pmr::memory_resource
{
public:
    BlockArena() = default;
    // Moving keeps the room where it is; an arena that lists use must stay
    // where it is.
    BlockArena(BlockArena &&) noexcept = default;
    BlockArena &operator=(BlockArena &&) noexcept = default;

    // `size` bytes at a multiple of `alignment` (a power of two).
    char *reserve(std::size_t size, std::size_t alignment = 1);
    // The last `size` bytes reserved were not used.
    void giveBack(std::size_t size);

private:
    void *do_allocate(std::size_t size, std::size_t alignment) override;
    void do_deallocate(void *room, std::size_t size, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource &other) const noexcept override { return this == &other; }

    std::vector<ByteBlock> m_blocks;
    std::vector<ByteBlock> m_ownBlocks; // of large lists
    char *m_free = nullptr;
    std::size_t m_freeSize = 0;
    std::size_t m_lastBlockSize = 0;
};

// The texts of a model, copied into the blocks of an arena: the model's
// views stay valid as long as the store.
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

    BlockArena m_arena;
    std::string m_scratch;
    std::vector<Parameter> m_parameterScratch;
};

// One byte each: a large model holds millions of them.
enum class Access : std::uint8_t { Unset, Private, Protected, Public };

// Code-generator macro of a property; None marks a plain attribute.
enum class Macro : std::uint8_t { None, QT_CPP, QML, Zq_CPP, Zq_QML };

enum class FunctionKind : std::uint8_t { Plain, Constructor, Destructor, Signal, Slot };

enum class EnumerationKind : std::uint8_t { Plain, Maker, Qt };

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
    bool isOverride = false;
    bool isVirtual = false;
    bool isPureVirtual = false;
    std::string_view name;
    std::string_view returnType = "void"; // already XML-escaped
    std::span<const Parameter> parameters;
};

// A class shape: a class, an interface or an enumeration. Its lists take
// their room from `lists`, which must outlive them.
struct UmlClass
{
    explicit UmlClass(std::pmr::memory_resource *lists = std::pmr::get_default_resource())
        : members(lists)
        , functions(lists)
    {
    }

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
    std::pmr::vector<Member> members;
    std::pmr::vector<Function> functions;
};

// A model is moved, never assigned: its lists live in its own arena.
struct UmlModel
{
    UmlModel() = default;
    UmlModel(UmlModel &&) noexcept = default;
    UmlModel &operator=(UmlModel &&) = delete;

    // Where the lists of the model (its classes and theirs) take their room;
    // first, so that it goes last.
    std::unique_ptr<BlockArena> lists = std::make_unique<BlockArena>();
    std::map<int, std::string_view> pages;              // page id -> page name
    std::pmr::vector<UmlClass> classes {lists.get()};   // in file order
    TextStore texts;                                    // every text the model shows
};

} // namespace UmlBridge
