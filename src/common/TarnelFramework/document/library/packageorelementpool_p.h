#ifndef PACKAGEORELEMENTPOOL_P_H
#define PACKAGEORELEMENTPOOL_P_H

#include <cstddef>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Memory of library nodes: blocks of a few fixed sizes, carved from
 * slabs of their own, one size a slab.
 *
 * A large tree is made of many nodes of one size: here they lie side by side,
 * aligned on cache lines, away from the small texts they hold, and deleting
 * the tree frees them without the heap merging each with its neighbours. A
 * slab whose blocks are all free goes back to the system (up to 4 MiB of them
 * are kept for the next nodes made), so making and deleting trees does not
 * grow the memory held. Any thread may make and delete nodes.
 */
namespace PackageOrElementPool {

/// A block of at least @p size bytes, aligned on a cache line when the pool holds that size; throws
/// std::bad_alloc when memory runs out.
TARNELFRAMEWORK_EXPORT void* allocate(std::size_t size);

/// Gives back @p block (null is ignored), got from allocate() with the same @p size.
TARNELFRAMEWORK_EXPORT void deallocate(void* block, std::size_t size) noexcept;

/// Bytes of slabs the pool holds now, nodes and spare room together.
TARNELFRAMEWORK_EXPORT std::size_t heldBytes();

/// Bytes of the slabs kept for the next nodes once every block of theirs is free, at most.
TARNELFRAMEWORK_EXPORT std::size_t spareBytesKept();

} // namespace PackageOrElementPool

#endif // PACKAGEORELEMENTPOOL_P_H
