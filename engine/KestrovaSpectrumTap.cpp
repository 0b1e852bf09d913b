/*
 * Copies each audio block into the tap's two fixed rings, placing frame n at slot n modulo
 * kCapacity and splitting a copy that runs past the ring's end. writeCount is stored with release
 * only after both channels are written, so a reader that acquires it sees whole frames.
 */
#include "engine/KestrovaSpectrumTap.h"

#include <algorithm>
#include <cstring>

namespace KestrovaSpectrum
{
namespace
{
    void copyIntoRing (float* ring, std::uint64_t firstFrame, const float* source, int numFrames) noexcept
    {
        const auto slot = static_cast<int> (firstFrame % SpectrumTap::kCapacity);
        // With kCapacity 131072, slot 131070 and 5 frames, 2 frames fill the end and the other 3
        // go to the start.
        const auto firstPiece = std::min (numFrames, SpectrumTap::kCapacity - slot);

        std::memcpy (ring + slot, source, sizeof (float) * static_cast<size_t> (firstPiece));

        if (numFrames > firstPiece)
            std::memcpy (ring, source + firstPiece, sizeof (float) * static_cast<size_t> (numFrames - firstPiece));
    }
} // namespace

SpectrumTap::SpectrumTap()
    : bufferLeft (kCapacity, true), bufferRight (kCapacity, true)
{
}

void SpectrumTap::push (const float* left, const float* right, int numFrames) noexcept
{
    if (numFrames <= 0)
        return;

    const auto written = writeCount.load (std::memory_order_relaxed);
    // The free space is the capacity less the unread frames, which are those written minus those
    // read.
    const auto freeSpace = static_cast<std::uint64_t> (kCapacity) - (written - readCount.load (std::memory_order_acquire));
    const auto taken = static_cast<int> (std::min (static_cast<std::uint64_t> (numFrames), freeSpace));

    if (taken == 0)
        return;

    // The display wants the most recent audio, so a block that does not fit
    // loses its oldest frames rather than its newest.
    const auto skipped = numFrames - taken;
    copyIntoRing (bufferLeft.get(), written, left + skipped, taken);
    copyIntoRing (bufferRight.get(), written, right + skipped, taken);

    writeCount.store (written + static_cast<std::uint64_t> (taken), std::memory_order_release);
}
} // namespace KestrovaSpectrum
