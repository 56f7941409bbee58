#include "packageorelementpool_p.h"

#include <QtGlobal>

#include <cassert>
#include <cstdint>
#include <mutex>
#include <new>

#if defined(Q_OS_UNIX)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define PACKAGEORELEMENTPOOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PACKAGEORELEMENTPOOL_ASAN 1
#endif
#endif

#if defined(PACKAGEORELEMENTPOOL_ASAN)
#include <sanitizer/asan_interface.h>
#define PACKAGEORELEMENTPOOL_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define PACKAGEORELEMENTPOOL_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define PACKAGEORELEMENTPOOL_POISON(address, size) ((void)(address), (void)(size))
#define PACKAGEORELEMENTPOOL_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace {

// A slab is aligned on its size, so that the slab of a block is found from
// the block's address. Its first cache line holds its header.
constexpr std::size_t s_nodePoolSlabSize = std::size_t(64) * 1024;
constexpr std::size_t s_nodePoolLine = 64;
// Nodes above this size (none today) are left to the heap.
constexpr std::size_t s_nodePoolLargestBlock = 1024;
constexpr std::size_t s_nodePoolSizeCount = s_nodePoolLargestBlock / s_nodePoolLine;
// Empty slabs kept for the next nodes made instead of going back to the system
// (4 MiB, some ten thousand nodes, about what the heap itself would keep of
// them): reopening or rebuilding a library of that size maps nothing anew.
constexpr std::size_t s_nodePoolSpareSlabs = 64;

struct NodePoolSlab
{
    // Among the slabs of its size that have a free block, while it has one
    // (a slab is listed exactly while it has room).
    NodePoolSlab* previous = nullptr;
    NodePoolSlab* next = nullptr;
    // Blocks given back, each holding the next one.
    void* freed = nullptr;
    // The blocks never given out yet lie from here to the end.
    unsigned char* fresh = nullptr;
    std::size_t blockSize = 0;
    std::size_t inUse = 0;
};
static_assert(sizeof(NodePoolSlab) <= s_nodePoolLine, "a slab's header fits in its first cache line");

struct NodePool
{
    std::mutex mutex;
    NodePoolSlab* withRoom[s_nodePoolSizeCount] = {};
    // Empty slabs kept, linked through their headers.
    NodePoolSlab* spare = nullptr;
    std::size_t spareCount = 0;
    std::size_t slabCount = 0;
};

NodePool& s_nodePool()
{
    // Never destroyed: nodes are still deleted after the program's statics are.
    static NodePool* pool = new NodePool();
    return *pool;
}

unsigned char* s_nodePoolSlabEnd(NodePoolSlab* slab)
{
    return reinterpret_cast<unsigned char*>(slab) + s_nodePoolSlabSize;
}

NodePoolSlab* s_nodePoolMapSlab()
{
#if defined(Q_OS_UNIX)
    // Straight from the system, not from the heap: freeing a slab then never makes the heap sort through the
    // many small blocks freed just before it. Mapped twice as large, then trimmed to an aligned slab.
    const std::size_t mapped = 2 * s_nodePoolSlabSize;
    void* region = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(region);
    const std::uintptr_t aligned = (start + s_nodePoolSlabSize - 1) & ~(std::uintptr_t(s_nodePoolSlabSize) - 1);
    if (aligned > start)
        ::munmap(region, aligned - start);
    const std::uintptr_t tail = aligned + s_nodePoolSlabSize;
    if (tail < start + mapped)
        ::munmap(reinterpret_cast<void*>(tail), start + mapped - tail);
    return reinterpret_cast<NodePoolSlab*>(aligned);
#else
    return static_cast<NodePoolSlab*>(::operator new(s_nodePoolSlabSize, std::align_val_t(s_nodePoolSlabSize)));
#endif
}

void s_nodePoolUnmapSlab(NodePoolSlab* slab)
{
#if defined(Q_OS_UNIX)
    ::munmap(slab, s_nodePoolSlabSize);
#else
    ::operator delete(slab, std::align_val_t(s_nodePoolSlabSize));
#endif
}

void s_nodePoolList(NodePool& pool, std::size_t sizeIndex, NodePoolSlab* slab)
{
    slab->previous = nullptr;
    slab->next = pool.withRoom[sizeIndex];
    if (slab->next != nullptr)
        slab->next->previous = slab;
    pool.withRoom[sizeIndex] = slab;
}

void s_nodePoolUnlist(NodePool& pool, std::size_t sizeIndex, NodePoolSlab* slab)
{
    if (slab->previous != nullptr)
        slab->previous->next = slab->next;
    else
        pool.withRoom[sizeIndex] = slab->next;
    if (slab->next != nullptr)
        slab->next->previous = slab->previous;
    slab->previous = slab->next = nullptr;
}

// A slab for blocks of @p blockSize, listed as having room.
NodePoolSlab* s_nodePoolNewSlab(NodePool& pool, std::size_t sizeIndex, std::size_t blockSize)
{
    NodePoolSlab* slab = pool.spare;
    if (slab != nullptr) {
        pool.spare = slab->next;
        --pool.spareCount;
        PACKAGEORELEMENTPOOL_UNPOISON(slab, sizeof(NodePoolSlab));
    } else {
        slab = s_nodePoolMapSlab();
        ++pool.slabCount;
    }
    ::new (slab) NodePoolSlab();
    slab->blockSize = blockSize;
    slab->fresh = reinterpret_cast<unsigned char*>(slab) + s_nodePoolLine;
    PACKAGEORELEMENTPOOL_POISON(slab->fresh, s_nodePoolSlabEnd(slab) - slab->fresh);
    s_nodePoolList(pool, sizeIndex, slab);
    return slab;
}

bool s_nodePoolHasRoom(NodePoolSlab* slab)
{
    return (slab->freed != nullptr) || (slab->fresh + slab->blockSize <= s_nodePoolSlabEnd(slab));
}

} // namespace


void* PackageOrElementPool::allocate(std::size_t size)
{
    if ((size == 0) || (size > s_nodePoolLargestBlock))
        return ::operator new(size);
    const std::size_t sizeIndex = (size - 1) / s_nodePoolLine;
    const std::size_t blockSize = (sizeIndex + 1) * s_nodePoolLine;

    NodePool& pool = s_nodePool();
    const std::lock_guard<std::mutex> lock(pool.mutex);
    NodePoolSlab* slab = pool.withRoom[sizeIndex];
    if (slab == nullptr)
        slab = s_nodePoolNewSlab(pool, sizeIndex, blockSize);
    void* block = nullptr;
    if (slab->freed != nullptr) {
        block = slab->freed;
        PACKAGEORELEMENTPOOL_UNPOISON(block, blockSize);
        slab->freed = *static_cast<void**>(block);
    } else {
        block = slab->fresh;
        slab->fresh += blockSize;
        PACKAGEORELEMENTPOOL_UNPOISON(block, blockSize);
    }
    ++slab->inUse;
    if (!s_nodePoolHasRoom(slab))
        s_nodePoolUnlist(pool, sizeIndex, slab);
    return block;
}


void PackageOrElementPool::deallocate(void* block, std::size_t size) noexcept
{
    if (block == nullptr)
        return;
    if ((size == 0) || (size > s_nodePoolLargestBlock)) {
        ::operator delete(block);
        return;
    }
    const std::size_t sizeIndex = (size - 1) / s_nodePoolLine;
    auto* slab = reinterpret_cast<NodePoolSlab*>(reinterpret_cast<std::uintptr_t>(block)
                                                 & ~(std::uintptr_t(s_nodePoolSlabSize) - 1));
    assert(slab->blockSize == (sizeIndex + 1) * s_nodePoolLine);

    NodePool& pool = s_nodePool();
    const std::lock_guard<std::mutex> lock(pool.mutex);
    const bool wasListed = s_nodePoolHasRoom(slab);
    *static_cast<void**>(block) = slab->freed;
    slab->freed = block;
    PACKAGEORELEMENTPOOL_POISON(block, slab->blockSize);
    if (--slab->inUse > 0) {
        if (!wasListed)
            s_nodePoolList(pool, sizeIndex, slab);
        return;
    }
    if (wasListed)
        s_nodePoolUnlist(pool, sizeIndex, slab);
    if (pool.spareCount < s_nodePoolSpareSlabs) {
        slab->next = pool.spare;
        pool.spare = slab;
        ++pool.spareCount;
        PACKAGEORELEMENTPOOL_POISON(reinterpret_cast<unsigned char*>(slab) + s_nodePoolLine,
                                    s_nodePoolSlabSize - s_nodePoolLine);
        return;
    }
    --pool.slabCount;
    PACKAGEORELEMENTPOOL_UNPOISON(slab, s_nodePoolSlabSize);
    s_nodePoolUnmapSlab(slab);
}


std::size_t PackageOrElementPool::heldBytes()
{
    NodePool& pool = s_nodePool();
    const std::lock_guard<std::mutex> lock(pool.mutex);
    return pool.slabCount * s_nodePoolSlabSize;
}


std::size_t PackageOrElementPool::spareBytesKept()
{
    return s_nodePoolSpareSlabs * s_nodePoolSlabSize;
}
