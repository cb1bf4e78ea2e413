#pragma once

#include <cstddef>
#include <new>

// Freed blocks of small objects kept for the next object of their size class. The action
// trees of one move are made and released by the hundred; a block from here costs a few
// instructions where the heap costs a hundred. Per thread; larger sizes go to the heap.
namespace core
{

void* TakeSmallBlock(std::size_t size);
void GiveSmallBlock(void* block, std::size_t size) noexcept;

// A standard allocator over small blocks, for the short lists those objects hold.
template <class T> struct SmallBlockAllocator
{
    using value_type = T;
    SmallBlockAllocator() = default;
    template <class U> SmallBlockAllocator(const SmallBlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(TakeSmallBlock(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { GiveSmallBlock(block, n * sizeof(T)); }
    template <class U> bool operator==(const SmallBlockAllocator<U>&) const noexcept { return true; }
    template <class U> bool operator!=(const SmallBlockAllocator<U>&) const noexcept { return false; }
};

} // namespace core
