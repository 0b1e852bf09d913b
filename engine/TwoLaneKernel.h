#pragma once

#include "engine/CoefficientRuns.h"
#include "engine/StereoWidener.h"
#include "engine/TwoLaneMath.h"

#include <algorithm>

#if KESTROVA_HAS_SSE2
namespace KestrovaDSP
{

// Both channels in the two lanes of SSE2 registers, in runs of samples that
// share their coefficients (see CoefficientRuns).
class TwoLaneKernel
{
public:
    explicit TwoLaneKernel (const StereoWidener::Engine& e)
        : engine (e)
    {
        loadCoefficients();

        for (size_t k = 0; k < states.size(); ++k)
        {
            states[k].s1 = TwoLaneMath::make (engine.splitterLeft.sections[k].s1, engine.splitterRight.sections[k].s1);
            states[k].s2 = TwoLaneMath::make (engine.splitterLeft.sections[k].s2, engine.splitterRight.sections[k].s2);
        }
    }

    CorrelationMeter::ChunkSums run (float* left, float* right, int numSamples)
    {
        CoefficientRuns runs (engine.splitterLeft);

        for (int start = 0; start < numSamples;)
        {
            if (runs.startRun())
                loadCoefficients();

            const int end = runs.endOfRun (start, std::min (numSamples, start + kPassLength));

            processRun (left + start, right + start, end - start);
            start = end;
        }

        storeStates();
        return { TwoLaneMath::leftOf (squares), TwoLaneMath::rightOf (squares), TwoLaneMath::leftOf (products) };
    }

private:
    struct BranchCoefficients
    {
        TwoLaneMath::Doubles b0, b1, a1, a2;
    };

    struct State
    {
        TwoLaneMath::Doubles s1, s2;
    };

    static constexpr size_t kNumBranches = CrossoverSplitter::kNumSections / 2;

    void loadCoefficients()
    {
        for (size_t branch = 0; branch < kNumBranches; ++branch)
        {
            const auto& source = engine.splitterLeft.sections[branch * 2];
            branches[branch].b0 = TwoLaneMath::broadcast (source.b0);
            branches[branch].b1 = TwoLaneMath::broadcast (source.b1);
            branches[branch].a1 = TwoLaneMath::broadcast (source.a1);
            branches[branch].a2 = TwoLaneMath::broadcast (source.a2);
        }
    }

    void storeStates()
    {
        for (size_t k = 0; k < states.size(); ++k)
        {
            engine.splitterLeft.sections[k].s1 = TwoLaneMath::leftOf (states[k].s1);
            engine.splitterLeft.sections[k].s2 = TwoLaneMath::leftOf (states[k].s2);
            engine.splitterRight.sections[k].s1 = TwoLaneMath::rightOf (states[k].s1);
            engine.splitterRight.sections[k].s2 = TwoLaneMath::rightOf (states[k].s2);
        }

        CoefficientRuns::bringAlong (engine.splitterLeft, engine.splitterRight);
    }

    // One section in transposed direct form II; the output is rounded to float.
    static TwoLaneMath::Floats runSection (const BranchCoefficients& c, State& state, TwoLaneMath::Doubles u)
    {
        const auto b0u = TwoLaneMath::mul (c.b0, u);
        const auto y = TwoLaneMath::add (b0u, state.s1);
        state.s1 = TwoLaneMath::add (TwoLaneMath::sub (TwoLaneMath::mul (c.b1, u), TwoLaneMath::mul (c.a1, y)), state.s2);
        state.s2 = TwoLaneMath::sub (b0u, TwoLaneMath::mul (c.a2, y));
        return TwoLaneMath::toFloats (y);
    }

    // One fourth-order branch: its two sections with the output rounded to float between them.
    TwoLaneMath::Floats runBranch (size_t branch, TwoLaneMath::Doubles u)
    {
        const auto& c = branches[branch];
        const auto first = runSection (c, states[branch * 2], u);
        return runSection (c, states[branch * 2 + 1], TwoLaneMath::toDoubles (first));
    }

    static TwoLaneMath::Floats widen (TwoLaneMath::Floats band, float gain)
    {
        const auto half = TwoLaneMath::broadcastFloat (0.5f);
        const auto swapped = TwoLaneMath::swapLanes (band);
        const auto mid = TwoLaneMath::mulFloats (TwoLaneMath::addFloats (band, swapped), half);
        const auto side = TwoLaneMath::mulFloats (TwoLaneMath::mulFloats (TwoLaneMath::subFloats (band, swapped), half), TwoLaneMath::broadcastFloat (gain));

        // Right = mid − side is mid + (−side) exactly, also for signed zeros.
        return TwoLaneMath::addFloats (mid, TwoLaneMath::leftAndNegatedLeft (side));
    }

    // The low and the upper branch of one input sample, rounded to float.
    struct Branches
    {
        TwoLaneMath::Floats low, upper;
    };

    // Branches by section pairs: 0 low branch, 1 upper branch, 2 mid,
    // 3 high, 4 and 5 the low branch's mid/high allpass.
    Branches splitInput (TwoLaneMath::Floats input)
    {
        const auto x = TwoLaneMath::toDoubles (input);
        return { runBranch (0, x), runBranch (1, x) };
    }

    // The three bands of one sample, rounded to float.
    struct Bands
    {
        TwoLaneMath::Floats low, mid, high;
    };

    void widenAndStore (const Bands& bands, float lowGain, float midGain, float highGain, float* left, float* right, int i)
    {
        const auto lowOut = widen (bands.low, lowGain);
        const auto midOut = widen (bands.mid, midGain);
        const auto highOut = widen (bands.high, highGain);
        const auto output = TwoLaneMath::addFloats (TwoLaneMath::addFloats (lowOut, midOut), highOut);
        TwoLaneMath::store (output, left, right, i);

        const auto asDoubles = TwoLaneMath::toDoubles (output);
        squares = TwoLaneMath::add (squares, TwoLaneMath::mul (asDoubles, asDoubles));
        products = TwoLaneMath::add (products, TwoLaneMath::crossMul (asDoubles));
    }

    // A run of samples with the same coefficients is done in passes: the
    // input's two branches, the mid and high bands from the upper branch, the
    // low band from the low branch, then the widening.
    // Each pass is a short chain of dependent operations per sample, so
    // the processor overlaps many samples, where one long chain per sample
    // would keep it waiting.
    void processRun (float* left, float* right, int length)
    {
        std::array<Branches, kPassLength> branches;
        std::array<Bands, kPassLength> bands;

        for (int i = 0; i < length; ++i)
            branches[(size_t) i] = splitInput (TwoLaneMath::load (left, right, i));

        for (int i = 0; i < length; ++i)
        {
            const auto upperBranch = TwoLaneMath::toDoubles (branches[(size_t) i].upper);
            bands[(size_t) i].mid = runBranch (2, upperBranch);
            bands[(size_t) i].high = runBranch (3, upperBranch);
        }

        for (int i = 0; i < length; ++i)
        {
            const auto lowBranch = TwoLaneMath::toDoubles (branches[(size_t) i].low);
            bands[(size_t) i].low = TwoLaneMath::addFloats (runBranch (4, lowBranch), runBranch (5, lowBranch));
        }

        auto& gains = engine.sideGains;

        // At rest a ramp's next() is its current value, sample after sample.
        if (! (gains[0]->isRamping() || gains[1]->isRamping() || gains[2]->isRamping()))
        {
            for (int i = 0; i < length; ++i)
                widenAndStore (bands[(size_t) i], gains[0]->current, gains[1]->current, gains[2]->current, left, right, i);

            return;
        }

        for (int i = 0; i < length; ++i)
            widenAndStore (bands[(size_t) i], gains[0]->next(), gains[1]->next(), gains[2]->next(), left, right, i);
    }

    static constexpr int kPassLength = 64;

    const StereoWidener::Engine& engine;
    std::array<BranchCoefficients, kNumBranches> branches;
    std::array<State, CrossoverSplitter::kNumSections> states;
    TwoLaneMath::Doubles squares = TwoLaneMath::broadcast (0.0);
    TwoLaneMath::Doubles products = TwoLaneMath::broadcast (0.0);
};
} // namespace KestrovaDSP
#endif
