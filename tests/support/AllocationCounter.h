#pragma once

// Counts heap allocations (operator new in all its forms and the C allocation
// functions) made on the calling thread while a ScopedCount is alive. Linking
// AllocationCounter.cpp replaces the program's global allocation functions, so
// only a test program of its own should link it.
namespace AllocationCounter
{
class ScopedCount
{
public:
    ScopedCount();
    ~ScopedCount();

    ScopedCount (const ScopedCount&) = delete;
    ScopedCount& operator= (const ScopedCount&) = delete;

    // Allocations counted so far on this thread since the scope began.
    long allocations() const;

private:
    long startCount;
};
} // namespace AllocationCounter
