#include "support/AllocationCounter.h"

#include <cstddef>
#include <cstdlib>
#include <new>

// Under AddressSanitizer (gcc says so with a macro, clang with a feature).
#if defined(__SANITIZE_ADDRESS__)
#define KESTROVA_ALLOCATOR_HOOKS
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTROVA_ALLOCATOR_HOOKS
#endif
#endif

#ifdef KESTROVA_ALLOCATOR_HOOKS
#include <sanitizer/allocator_interface.h>
#endif

namespace
{
// Initial-exec thread-locals of the executable itself: reading them never allocates.
thread_local int countingDepth = 0;
thread_local long allocationCount = 0;

inline void noteAllocation()
{
    if (countingDepth > 0)
        ++allocationCount;
}
} // namespace

namespace AllocationCounter
{
ScopedCount::ScopedCount()
    : startCount (allocationCount) { ++countingDepth; }

ScopedCount::~ScopedCount() { --countingDepth; }

long ScopedCount::allocations() const { return allocationCount - startCount; }
} // namespace AllocationCounter

#ifdef KESTROVA_ALLOCATOR_HOOKS

// AddressSanitizer owns the allocation functions and must keep them to check the
// memory; its allocator reports every allocation, whichever function made it, to a hook.
namespace
{
void countAllocation (const volatile void*, std::size_t) { noteAllocation(); }
void ignoreRelease (const volatile void*) {}

[[maybe_unused]] const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks (countAllocation, ignoreRelease);
} // namespace

#else

// glibc's own allocator under the names it keeps for programs that replace
// malloc: the replacements count and then hand over.
extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);
    void __libc_free (void*);
}

namespace
{
void* allocateOrThrow (std::size_t size)
{
    noteAllocation();

    if (auto* p = __libc_malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void* allocateAlignedOrThrow (std::size_t size, std::align_val_t alignment)
{
    noteAllocation();

    if (auto* p = __libc_memalign ((std::size_t) alignment, size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}
} // namespace

extern "C"
{
    void* malloc (size_t size)
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (size_t count, size_t size)
    {
        noteAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* pointer, size_t size)
    {
        noteAllocation();
        return __libc_realloc (pointer, size);
    }

    void free (void* pointer) { __libc_free (pointer); }
}

void* operator new (std::size_t size) { return allocateOrThrow (size); }
void* operator new[] (std::size_t size) { return allocateOrThrow (size); }
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAlignedOrThrow (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAlignedOrThrow (size, alignment); }

void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation();
    return __libc_malloc (size == 0 ? 1 : size);
}

void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation();
    return __libc_malloc (size == 0 ? 1 : size);
}

void operator delete (void* pointer) noexcept { __libc_free (pointer); }
void operator delete[] (void* pointer) noexcept { __libc_free (pointer); }
void operator delete (void* pointer, std::size_t) noexcept { __libc_free (pointer); }
void operator delete[] (void* pointer, std::size_t) noexcept { __libc_free (pointer); }
void operator delete (void* pointer, std::align_val_t) noexcept { __libc_free (pointer); }
void operator delete[] (void* pointer, std::align_val_t) noexcept { __libc_free (pointer); }
void operator delete (void* pointer, std::size_t, std::align_val_t) noexcept { __libc_free (pointer); }
void operator delete[] (void* pointer, std::size_t, std::align_val_t) noexcept { __libc_free (pointer); }

#endif
