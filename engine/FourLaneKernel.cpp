#include "engine/FourLaneKernel.h"

#if KESTROVA_HAS_FOUR_LANE
#include "engine/CoefficientRuns.h"
#include "engine/FourLaneMath.h"

#include <algorithm>
#include <array>

namespace KestrovaDSP
{
namespace
{
    using namespace FourLaneMath;

    // Which channel (0 left, 1 right) and which splitter section each lane
    // runs; the second sections of the branches are the next ones.
    struct Lane
    {
        size_t channel, section;
    };

    using Lanes = std::array<Lane, 4>;

    // The low/mid split: the low and the upper branch of both channels, which
    // take the same input sample. Its output per sample is
    // { left low, left upper, right low, right upper }.
    // A channel's mid/high split: the mid and the high band from the upper
    // branch and the low band's all-pass pair from the low branch. Its
    // output is { mid, high, low through low-pass, low through high-pass }.
    constexpr std::array<Lanes, 3> kVectors { {
        { { { 0, 0 }, { 0, 2 }, { 1, 0 }, { 1, 2 } } },
        { { { 0, 4 }, { 0, 6 }, { 0, 8 }, { 0, 10 } } },
        { { { 1, 4 }, { 1, 6 }, { 1, 8 }, { 1, 10 } } },
    } };

    using Splitters = std::array<CrossoverSplitter*, 2>;

    KESTROVA_AVX2 LaneState loadState (const Splitters& splitters, const Lanes& lanes, size_t secondSection)
    {
        alignas (32) double s1[4];
        alignas (32) double s2[4];

        for (size_t k = 0; k < 4; ++k)
        {
            const auto& section = splitters[lanes[k].channel]->sections[lanes[k].section + secondSection];
            s1[k] = section.s1;
            s2[k] = section.s2;
        }

        return { _mm256_load_pd (s1), _mm256_load_pd (s2) };
    }

    KESTROVA_AVX2 void storeState (const LaneState& state, const Splitters& splitters, const Lanes& lanes, size_t secondSection)
    {
        alignas (32) double s1[4];
        alignas (32) double s2[4];
        _mm256_store_pd (s1, state.s1);
        _mm256_store_pd (s2, state.s2);

        for (size_t k = 0; k < 4; ++k)
        {
            auto& section = splitters[lanes[k].channel]->sections[lanes[k].section + secondSection];
            section.s1 = s1[k];
            section.s2 = s2[k];
        }
    }

    // Both channels' vectors filter with the leader's coefficients.
    KESTROVA_AVX2 LaneCoefficients loadCoefficients (const CrossoverSplitter& leader, const Lanes& lanes)
    {
        alignas (32) double b0[4];
        alignas (32) double b1[4];
        alignas (32) double a1[4];
        alignas (32) double a2[4];

        for (size_t k = 0; k < 4; ++k)
        {
            const auto& section = leader.sections[lanes[k].section];
            b0[k] = section.b0;
            b1[k] = section.b1;
            a1[k] = section.a1;
            a2[k] = section.a2;
        }

        return { _mm256_load_pd (b0), _mm256_load_pd (b1), _mm256_load_pd (a1), _mm256_load_pd (a2) };
    }

    // A chunk is done in passes: the filtering, in runs of samples that share
    // their coefficients, then the widening of the whole pass.
    class Kernel
    {
    public:
        KESTROVA_AVX2 explicit Kernel (const StereoWidener::Engine& e)
            : engine (e)
            , splitters { &e.splitterLeft, &e.splitterRight }
        {
            loadAllCoefficients();

            for (size_t v = 0; v < kVectors.size(); ++v)
            {
                states[2 * v] = loadState (splitters, kVectors[v], 0);
                states[2 * v + 1] = loadState (splitters, kVectors[v], 1);
            }

            correlationSums = _mm256_setzero_pd();
        }

        KESTROVA_AVX2 CorrelationMeter::ChunkSums run (float* left, float* right, int numSamples)
        {
            CoefficientRuns runs (engine.splitterLeft);

            for (int passStart = 0; passStart < numSamples; passStart += kPassLength)
            {
                auto* passLeft = left + passStart;
                auto* passRight = right + passStart;
                const int length = std::min (kPassLength, numSamples - passStart);

                for (int start = 0; start < length;)
                {
                    if (runs.startRun())
                        loadAllCoefficients();

                    const int end = runs.endOfRun (start, length);

                    filterRun (passLeft, passRight, start, end);
                    start = end;
                }

                widenPass (passLeft, passRight, length);
            }

            storeStates();

            alignas (32) double sums[4];
            _mm256_store_pd (sums, correlationSums);
            return { sums[0], sums[1], sums[2] };
        }

    private:
        KESTROVA_AVX2 void loadAllCoefficients()
        {
            lowMidSplit = loadCoefficients (engine.splitterLeft, kVectors[0]);
            midHighSplit = loadCoefficients (engine.splitterLeft, kVectors[1]);
        }

        KESTROVA_AVX2 void storeStates()
        {
            for (size_t v = 0; v < kVectors.size(); ++v)
            {
                storeState (states[2 * v], splitters, kVectors[v], 0);
                storeState (states[2 * v + 1], splitters, kVectors[v], 1);
            }

            CoefficientRuns::bringAlong (engine.splitterLeft, engine.splitterRight);
        }

        static bool inRun (int i, int start, int end) { return i >= start && i < end; }

        // Every section's recursion waits on its own previous sample, and a
        // section's input on the section before, through two conversions.
        // So each of the four stages (the two sections of the low/mid split,
        // then of the mid/high splits) works a few samples behind the one before,
        // on outputs that are ready: the processor then keeps all six
        // recursions going instead of waiting on the chain of one sample.
        KESTROVA_AVX2 void filterRun (const float* left, const float* right, int start, int end)
        {
            // Local copies, so that the states stay in registers through the run.
            auto lowMidFirst = states[0];
            auto lowMidSecond = states[1];
            auto leftFirst = states[2];
            auto leftSecond = states[3];
            auto rightFirst = states[4];
            auto rightSecond = states[5];

            for (int i = start; i < end + 3 * kStageLag; ++i)
            {
                if (i < end)
                    lowMidHalfway[i] = runSection (lowMidSplit, lowMidFirst, loadInput (left, right, i));

                if (const int k = i - kStageLag; inRun (k, start, end))
                    branches[k] = runSection (lowMidSplit, lowMidSecond, _mm256_cvtps_pd (lowMidHalfway[k]));

                if (const int k = i - 2 * kStageLag; inRun (k, start, end))
                {
                    leftHalfway[k] = runSection (midHighSplit, leftFirst, leftBranches (branches[k]));
                    rightHalfway[k] = runSection (midHighSplit, rightFirst, rightBranches (branches[k]));
                }

                if (const int k = i - 3 * kStageLag; k >= start)
                {
                    bandsLeft[k] = runSection (midHighSplit, leftSecond, _mm256_cvtps_pd (leftHalfway[k]));
                    bandsRight[k] = runSection (midHighSplit, rightSecond, _mm256_cvtps_pd (rightHalfway[k]));
                }
            }

            states = { lowMidFirst, lowMidSecond, leftFirst, leftSecond, rightFirst, rightSecond };
        }

        // The side gains of the pass's samples, 0 beyond its end.
        KESTROVA_AVX2 void fillGains (int length, int padded)
        {
            for (size_t band = 0; band < gains.size(); ++band)
            {
                auto& ramp = *engine.sideGains[band];
                auto* gain = gains[band].data();

                // At rest a ramp's next() is its current value, sample after sample.
                if (ramp.isRamping())
                {
                    for (int i = 0; i < length; ++i)
                        gain[i] = ramp.next();
                }
                else
                {
                    std::fill (gain, gain + length, ramp.current);
                }

                std::fill (gain + length, gain + padded, 0.0f);
            }
        }

        KESTROVA_AVX2_INLINE void widenGroup (float* left, float* right, int i, int count)
        {
            const auto leftBands = transpose (bandsLeft + i);
            const auto rightBands = transpose (bandsRight + i);

            const auto low = widen (_mm256_add_ps (leftBands.lowThroughLowPass, leftBands.lowThroughHighPass),
                _mm256_add_ps (rightBands.lowThroughLowPass, rightBands.lowThroughHighPass),
                _mm256_loadu_ps (gains[0].data() + i));
            const auto mid = widen (leftBands.mid, rightBands.mid, _mm256_loadu_ps (gains[1].data() + i));
            const auto high = widen (leftBands.high, rightBands.high, _mm256_loadu_ps (gains[2].data() + i));

            const auto outLeft = _mm256_add_ps (_mm256_add_ps (low.left, mid.left), high.left);
            const auto outRight = _mm256_add_ps (_mm256_add_ps (low.right, mid.right), high.right);

            if (count == kGroup)
            {
                _mm256_storeu_ps (left + i, outLeft);
                _mm256_storeu_ps (right + i, outRight);
            }
            else
            {
                // Nothing is written past the chunk's end.
                const auto mask = _mm256_cmpgt_epi32 (_mm256_set1_epi32 (count), _mm256_setr_epi32 (0, 1, 2, 3, 4, 5, 6, 7));
                _mm256_maskstore_ps (left + i, mask, outLeft);
                _mm256_maskstore_ps (right + i, mask, outRight);
            }

            addProducts (correlationSums, outLeft, outRight, count);
        }

        // The widening, band sums and correlation sums of a pass, eight samples per register.
        KESTROVA_AVX2 void widenPass (float* left, float* right, int length)
        {
            const int padded = (length + kGroup - 1) / kGroup * kGroup;

            for (int i = length; i < padded; ++i)
                bandsLeft[i] = bandsRight[i] = _mm_setzero_ps();

            fillGains (length, padded);

            int i = 0;

            for (; i + kGroup <= length; i += kGroup)
                widenGroup (left, right, i, kGroup);

            if (i < length)
                widenGroup (left, right, i, length - i);
        }

        static constexpr int kPassLength = 128;
        static constexpr int kStageLag = 4;
        static constexpr int kGroup = 8;

        const StereoWidener::Engine& engine;
        Splitters splitters;
        LaneCoefficients lowMidSplit;
        LaneCoefficients midHighSplit;

        // By pairs of first and second sections: the low/mid split, the left and the right mid/high split.
        std::array<LaneState, 2 * kVectors.size()> states;
        __m256d correlationSums;

        // Per sample: each split's output after its first and after its second sections.
        __m128 lowMidHalfway[kPassLength];
        __m128 branches[kPassLength];
        __m128 leftHalfway[kPassLength];
        __m128 rightHalfway[kPassLength];
        __m128 bandsLeft[kPassLength];
        __m128 bandsRight[kPassLength];
        std::array<std::array<float, kPassLength>, 3> gains;
    };

    KESTROVA_AVX2 CorrelationMeter::ChunkSums runKernel (const StereoWidener::Engine& engine, float* left, float* right, int numSamples)
    {
        Kernel kernel (engine);
        return kernel.run (left, right, numSamples);
    }
} // namespace

CorrelationMeter::ChunkSums FourLaneKernel::run (const StereoWidener::Engine& engine, float* left, float* right, int numSamples)
{
    return runKernel (engine, left, right, numSamples);
}
} // namespace KestrovaDSP
#endif
