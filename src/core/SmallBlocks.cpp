#include "core/SmallBlocks.h"

namespace core
{
namespace
{

#if defined(__SANITIZE_ADDRESS__)
#define SN_SMALL_BLOCKS_ON 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SN_SMALL_BLOCKS_ON 0
#endif
#endif
#ifndef SN_SMALL_BLOCKS_ON
// Under the address sanitizer every block goes to the heap, so a use after release is caught.
#define SN_SMALL_BLOCKS_ON 1
#endif

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = 16; // blocks of up to 256 bytes

struct sFreeBlock
{
    sFreeBlock* next;
};

// Plain thread-locals, read without any set-up check on each block; the releaser below is made
// only when a thread first keeps a block, and frees the thread's lists when it ends.
thread_local sFreeBlock* t_heads[kClasses] = {};
// Set once the thread's lists are gone: blocks given back later (objects released while the
// thread's statics are destroyed) go straight to the heap.
thread_local bool t_listsGone = false;
thread_local bool t_releaserMade = false;

struct sReleaser
{
    ~sReleaser()
    {
        t_listsGone = true;
        for (sFreeBlock*& head : t_heads)
            while (head)
            {
                sFreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
    }
};

void MakeReleaser()
{
    thread_local sReleaser releaser;
    (void)releaser;
    t_releaserMade = true;
}

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }

} // namespace

void* TakeSmallBlock(std::size_t size)
{
    const std::size_t cls = ClassOf(size);
    if (!SN_SMALL_BLOCKS_ON || cls >= kClasses || t_listsGone)
        return ::operator new(size);
    sFreeBlock*& head = t_heads[cls];
    if (!head)
        return ::operator new((cls + 1) * kGrain);
    sFreeBlock* block = head;
    head = block->next;
    return block;
}

void GiveSmallBlock(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    const std::size_t cls = ClassOf(size);
    if (!SN_SMALL_BLOCKS_ON || cls >= kClasses || t_listsGone)
    {
        ::operator delete(block);
        return;
    }
    if (!t_releaserMade)
        MakeReleaser();
    sFreeBlock* freed = static_cast<sFreeBlock*>(block);
    freed->next = t_heads[cls];
    t_heads[cls] = freed;
}

} // namespace core
