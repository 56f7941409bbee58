#include "umlmodel.h"

#include "textutils.h"

#include <algorithm>
#include <cstdint>
#include <cstddef>
#include <cstring>

namespace UmlBridge {

char *BlockArena::reserve(std::size_t size, std::size_t alignment)
{
    const std::size_t padding = std::size_t(-reinterpret_cast<std::uintptr_t>(m_free)) & (alignment - 1);
    if (padding + size <= m_freeSize) {
        m_free += padding;
        m_freeSize -= padding;
    } else {
        // Blocks start at the alignment of any type. They grow from a small
        // first block, so that a small model does not pay for a large one.
        constexpr std::size_t FirstBlockSize = 1 << 14;
        constexpr std::size_t BlockSize = 1 << 22;
        const std::size_t nextSize = m_blocks.empty() ? FirstBlockSize : std::min(BlockSize, 2 * m_lastBlockSize);
        const std::size_t blockSize = std::max(nextSize, size);
        m_lastBlockSize = blockSize;
        m_blocks.emplace_back(blockSize);
        m_free = m_blocks.back().data();
        m_freeSize = blockSize;
    }
    char *const start = m_free;
    m_free += size;
    m_freeSize -= size;
    return start;
}

void *BlockArena::do_allocate(std::size_t size, std::size_t alignment)
{
    // A large list gets a block of its own.
    if (size >= ByteBlock::MappedSize && alignment <= alignof(std::max_align_t)) {
        m_ownBlocks.emplace_back(size);
        return m_ownBlocks.back().data();
    }
    return reserve(size, alignment);
}

void BlockArena::do_deallocate(void *room, std::size_t size, std::size_t alignment)
{
    if (size < ByteBlock::MappedSize || alignment > alignof(std::max_align_t))
        return;
    const auto own = std::find_if(m_ownBlocks.begin(), m_ownBlocks.end(),
                                  [room](const ByteBlock &block) { return block.data() == room; });
    if (own != m_ownBlocks.end())
        m_ownBlocks.erase(own);
}

std::string_view TextStore::store(std::string_view text)
{
    if (text.empty())
        return {};
    char *const start = m_arena.reserve(text.size());
    std::memcpy(start, text.data(), text.size());
    return {start, text.size()};
}

} // namespace UmlBridge
