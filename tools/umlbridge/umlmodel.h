#pragma once

#include "textutils.h"

#include <cstdint>
#include <map>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

namespace UmlBridge {

// Room handed out from large blocks that never move, freed all at once with
// the arena: a model of many small texts and lists costs a few allocations
// instead of one each, and its blocks are filled with few page faults (see
// ByteBlock). What a growing list leaves behind stays unused until the end,
// except a block of its own given to a large list, which is freed as soon as
// the list lets it go.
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

// Texts a model cannot show as views of the text it was read from (a class
// header over several lines read as one), copied into the blocks of an
// arena: the views stay valid as long as the store.
class TextStore
{
public:
    // A copy of `text` that lives as long as the store.
    std::string_view store(std::string_view text);

private:
    BlockArena m_arena;
};

// One byte each: a large model holds millions of them.
enum class Access : std::uint8_t { Unset, Private, Protected, Public };

// Code-generator macro of a property; None marks a plain attribute.
enum class Macro : std::uint8_t { None, QT_CPP, QML, Zq_CPP, Zq_QML };

enum class FunctionKind : std::uint8_t { Plain, Constructor, Destructor, Signal, Slot };

enum class EnumerationKind : std::uint8_t { Plain, Maker, Qt };

// What one line of a class shape says, as views of the line. Types are the
// text of the diagram: they are escaped where they are written.

// A parameter of a function.
struct Parameter
{
    std::string_view name;
    std::string_view type;
    std::string_view value;
};

// Attribute, property or association member of a class; for an enumeration
// only `name` is used (one enum value).
struct Member
{
    Access access = Access::Unset;
    Macro macro = Macro::None;
    bool readOnly = false;
    std::string_view name;
    std::string_view type;
    std::string_view value; // as written in the diagram, empty when none
};

// A function; its parameters are kept by whoever read the line.
struct Function
{
    Access access = Access::Unset;
    FunctionKind kind = FunctionKind::Plain;
    bool isOverride = false;
    bool isVirtual = false;
    bool isPureVirtual = false;
    std::string_view name;
    std::string_view returnType = "void";
};

// A member a line shape adds to its source class: it holds the class it
// points to, whose name makes its type.
struct Association
{
    Access access = Access::Unset;
    Macro macro = Macro::None;
    bool readOnly = false;
    bool isList = false;            // several targets: a list of pointers
    std::uint32_t target = 0;       // index of the class in the model
    std::uint32_t next = NoAssociation; // of the same source, in file order
    std::string_view name;

    static constexpr std::uint32_t NoAssociation = ~std::uint32_t(0);
};

// A view of a text of at most MaxTextLength bytes, such as a field of the
// export or a part of one, in 10 bytes instead of 16: a large model holds
// five per class. Read as a std::string_view.
class [[gnu::packed]] ShortText
{
public:
    ShortText() = default;
    explicit ShortText(std::string_view text) { *this = text; }
    ShortText &operator=(std::string_view text)
    {
        m_data = text.data();
        m_size = static_cast<std::uint16_t>(text.size());
        return *this;
    }
    operator std::string_view() const { return {m_data, m_size}; }
    bool empty() const { return m_size == 0; }

private:
    static_assert(MaxTextLength <= 0xFFFF);
    const char *m_data = nullptr;
    std::uint16_t m_size = 0;
};

// A class shape: a class, an interface or an enumeration. Its members and
// functions are not kept: they are read again from the texts of the shape
// (views of the text the model was read from) when the model is written,
// in the same way as when it was built. A large model holds hundreds of
// thousands: its texts are short views (a class text is one field).
struct UmlClass
{
    int id = 0;
    int packageId = 0;
    std::uint32_t firstAssociation = Association::NoAssociation;
    std::uint32_t lastAssociation = Association::NoAssociation;
    ShortText name;
    ShortText inherits;
    ShortText implements;
    ShortText membersText;   // attributes and properties, or enum values
    ShortText functionsText; // of a class or an interface
    bool isInterface = false;
    bool isEnumeration = false;
    bool isSingleton = false;
    bool isQmlSingleton = false;
    EnumerationKind enumerationKind = EnumerationKind::Plain;
    bool hasOwnItems = false;  // a member or function of its own texts reads
    bool hasProperty = false;  // a member of it, own or added, has a macro
    bool inheritsReplaced = false; // by a generalization line
};

// A model holds views of the text it was read from, which must outlive it.
// It is moved, never assigned: its lists live in its own arena.
struct UmlModel
{
    UmlModel() = default;
    UmlModel(UmlModel &&) noexcept = default;
    UmlModel &operator=(UmlModel &&) = delete;

    // Where the lists of the model take their room; first, so that it goes
    // last.
    std::unique_ptr<BlockArena> lists = std::make_unique<BlockArena>();
    std::map<int, std::string_view> pages;                  // page id -> page name
    std::pmr::vector<UmlClass> classes {lists.get()};       // in file order
    std::pmr::vector<Association> associations {lists.get()}; // in file order
    TextStore texts;                                        // texts that are no views
};

} // namespace UmlBridge
