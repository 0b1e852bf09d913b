#pragma once

#include "engine/StereoWidener.h"

// The four-lane form needs a compiler that builds single functions for AVX2
// (the target attribute) inside a baseline x86-64 program.
#if defined(__x86_64__) && defined(__GNUC__)
#define KESTROVA_HAS_FOUR_LANE 1
#else
#define KESTROVA_HAS_FOUR_LANE 0
#endif

namespace KestrovaDSP
{
// The splitters' filtering with four filter chains per AVX2 register, and the
// widening eight samples per register, giving the bits of the per-sample
// engine. Only this class's internals are compiled for AVX2, so the plug-in
// still loads on any x86-64 CPU; `run` must only be called where the CPU has
// AVX2 and the splitters have the branch shape (CoefficientRuns).
class FourLaneKernel
{
public:
    static CorrelationMeter::ChunkSums run (const StereoWidener::Engine& engine, float* left, float* right, int numSamples);
};
} // namespace KestrovaDSP
