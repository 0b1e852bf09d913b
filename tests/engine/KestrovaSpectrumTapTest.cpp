/*
 * Checks the ring that carries stereo frames from the audio thread. A new tap must be empty,
 * disabled and zeroed. A push must keep the newest frames of a block that fit between the write
 * and read counts, and repeated overflow must never take the tap past full. Each push case sets
 * the two counts directly, pushes a numbered block, and then reads back which slots the frames
 * landed in.
 */
#include "engine/KestrovaSpectrumTap.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using KestrovaSpectrum::SpectrumTap;

constexpr std::uint64_t kCapacity = SpectrumTap::kCapacity;

// One push scenario: the counts the tap starts from, the block length, and how many frames push
// should keep. That number is the smaller of the block and the free space, kCapacity minus
// (writeCount minus readCount). For writeCount kCapacity + 40 and readCount 90, that leaves 50
// free, so 50 of 100 frames are kept.
struct PushCase
{
    const char* name;
    std::uint64_t writeCount;
    std::uint64_t readCount;
    int numFrames;
    int expectedTaken;
};

// Left carries 1, 2, 3 … and right the negatives, so a frame's position in the
// block and its channel can both be read back from the rings.
void checkPush (const PushCase& c)
{
    SCOPED_TRACE (c.name);
    SpectrumTap tap;
    tap.writeCount = c.writeCount;
    tap.readCount = c.readCount;

    std::vector<float> left, right;
    for (int i = 0; i < c.numFrames; ++i)
    {
        left.push_back ((float) (i + 1));
        right.push_back (-(float) (i + 1));
    }

    tap.push (left.data(), right.data(), c.numFrames);

    // push must advance only writeCount, by the frames it took; readCount belongs to the reader
    // and must stay where it was.
    EXPECT_EQ (tap.writeCount.load(), c.writeCount + (std::uint64_t) c.expectedTaken);
    EXPECT_EQ (tap.readCount.load(), c.readCount);

    // The frames kept are the tail of the block. With 100 frames and 50 taken, firstKept is 50, so
    // slot writeCount must hold left[50], which is 51.
    const auto firstKept = c.numFrames - c.expectedTaken;
    for (int i = 0; i < c.expectedTaken; ++i)
    {
        // Slots wrap modulo kCapacity. Starting from writeCount kCapacity - 10, frame 10 of the
        // block lands in slot 0.
        const auto slot = (c.writeCount + (std::uint64_t) i) % kCapacity;
        ASSERT_EQ (tap.bufferLeft[slot], left[(size_t) (firstKept + i)]) << "frame " << i;
        ASSERT_EQ (tap.bufferRight[slot], right[(size_t) (firstKept + i)]) << "frame " << i;
    }

    // Nothing is written past the frames taken.
    const auto nextSlot = (c.writeCount + (std::uint64_t) c.expectedTaken) % kCapacity;
    // Runs only when the push leaves the tap short of full, because a full ring's next slot holds
    // the oldest unread frame rather than zero. The check relies on a fresh tap being zeroed.
    if (c.writeCount - c.readCount + (std::uint64_t) c.expectedTaken < kCapacity)
    {
        EXPECT_EQ (tap.bufferLeft[nextSlot], 0.0f);
        EXPECT_EQ (tap.bufferRight[nextSlot], 0.0f);
    }
}
} // namespace

TEST (SpectrumTap, StartsEmptyDisabledAndZeroed)
{
    SpectrumTap tap;
    EXPECT_EQ (tap.writeCount.load(), 0u);
    EXPECT_EQ (tap.readCount.load(), 0u);
    EXPECT_FALSE (tap.enabled.load());
    EXPECT_EQ (tap.sampleRate.load(), 0.0);
    EXPECT_EQ (tap.epoch.load(), 0u);

    // Every slot of both channels must start at zero, which checkPush relies on when it looks one
    // slot past the last frame taken.
    for (int i = 0; i < SpectrumTap::kCapacity; ++i)
        ASSERT_TRUE (tap.bufferLeft[i] == 0.0f && tap.bufferRight[i] == 0.0f) << "slot " << i;
}

TEST (SpectrumTap, PushKeepsTheNewestFramesThatFit)
{
    const PushCase cases[] = {
        { "empty tap takes the whole block", 0, 0, 100, 100 },
        { "block of one frame", 7, 3, 1, 1 },
        { "block wraps at the end of the ring", kCapacity - 10, kCapacity - 10, 30, 30 },
        { "block filling the tap exactly", 500, 450, (int) kCapacity - 50, (int) kCapacity - 50 },
        { "block larger than the free space keeps its newest frames", kCapacity + 40, 90, 100, 50 },
        { "oversized block wrapping while it is cut", 2 * kCapacity - 5, kCapacity + 25, 100, 30 },
        { "block larger than the whole ring", 12, 12, (int) kCapacity + 1000, (int) kCapacity },
        { "full tap drops the block whole", kCapacity + 300, 300, 64, 0 },
        { "empty block", 40, 40, 0, 0 },
    };

    for (const auto& c : cases)
        checkPush (c);
}

// Forty 5000-frame blocks are pushed with no reader, so after each push the unread span must stay
// within kCapacity. It must end exactly at kCapacity, which holds only while kCapacity is at most
// 200000 frames.
TEST (SpectrumTap, OverflowLeavesTheTapExactlyFull)
{
    SpectrumTap tap;
    std::vector<float> block (5000, 0.5f);

    for (int i = 0; i < 40; ++i)
    {
        tap.push (block.data(), block.data(), (int) block.size());
        ASSERT_LE (tap.writeCount - tap.readCount, kCapacity);
    }

    EXPECT_EQ (tap.writeCount - tap.readCount, kCapacity);
}
