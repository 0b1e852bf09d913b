#pragma once

#include <immintrin.h>

// The arithmetic of the four-lane form, for FourLaneKernel.cpp alone. Only
// functions marked with these are compiled for AVX2; the rest of the plug-in
// keeps the baseline instruction set, so that it loads on any x86-64 CPU.
#define KESTROVA_AVX2 __attribute__ ((target ("avx2")))
#define KESTROVA_AVX2_INLINE __attribute__ ((target ("avx2"), always_inline)) inline

// Each operation is one IEEE operation per lane (no fused multiply-add, no
// reordering), so each lane gives exactly the bits of the same expression in
// the per-sample engine. Intrinsics rather than plain scalars: the compiler
// may not merge or drop the float roundings between double operations, which
// its vectoriser has been seen to do.
namespace KestrovaDSP::FourLaneMath
{

struct LaneCoefficients
{
    __m256d b0, b1, a1, a2;
};

struct LaneState
{
    __m256d s1, s2;
};

// Left to itself the compiler keeps the coefficients in registers and the
// filter states in memory, where each state's recursion waits on a store
// and a load every sample. Hiding where the coefficients are makes it read
// them afresh (off the recursions' paths) and leaves the registers to the
// states.
KESTROVA_AVX2_INLINE const LaneCoefficients& readAfresh (const LaneCoefficients& c)
{
    auto* hidden = &c;
    asm(""
        : "+r"(hidden));
    return *hidden;
}

// One section of four chains in transposed direct form II; the output is
// rounded to float. Every section has b2 = b0 (CoefficientRuns), so b0 × u
// also serves as b2 × u.
KESTROVA_AVX2_INLINE __m128 runSection (const LaneCoefficients& coefficients, LaneState& state, __m256d u)
{
    const auto& c = readAfresh (coefficients);
    const auto b0u = _mm256_mul_pd (c.b0, u);
    const auto y = _mm256_add_pd (b0u, state.s1);
    state.s1 = _mm256_add_pd (_mm256_sub_pd (_mm256_mul_pd (c.b1, u), _mm256_mul_pd (c.a1, y)), state.s2);
    state.s2 = _mm256_sub_pd (b0u, _mm256_mul_pd (c.a2, y));
    return _mm256_cvtpd_ps (y);
}

// { left, left, right, right }: the low/mid split's lanes.
KESTROVA_AVX2_INLINE __m256d loadInput (const float* left, const float* right, int i)
{
    const auto pair = _mm_unpacklo_ps (_mm_load_ss (left + i), _mm_load_ss (right + i));
    return _mm256_cvtps_pd (_mm_unpacklo_ps (pair, pair));
}

// The mid/high split's lanes from the low/mid split's output: { upper, upper, low, low }.
KESTROVA_AVX2_INLINE __m256d leftBranches (__m128 branches) { return _mm256_cvtps_pd (_mm_permute_ps (branches, _MM_SHUFFLE (0, 0, 1, 1))); }
KESTROVA_AVX2_INLINE __m256d rightBranches (__m128 branches) { return _mm256_cvtps_pd (_mm_permute_ps (branches, _MM_SHUFFLE (2, 2, 3, 3))); }

// A channel's mid/high split outputs of eight samples, one register per output, in sample order.
struct BandOutputs
{
    __m256 mid, high, lowThroughLowPass, lowThroughHighPass;
};

KESTROVA_AVX2_INLINE BandOutputs transpose (const __m128* perSample)
{
    // Row k holds samples k and k + 4, so that transposing both halves
    // alike gives samples 0 to 3 in the lower and 4 to 7 in the upper half.
    __m256 rows[4];

    for (size_t k = 0; k < 4; ++k)
        rows[k] = _mm256_insertf128_ps (_mm256_castps128_ps256 (perSample[k]), perSample[k + 4], 1);

    const auto midsAndHighs01 = _mm256_unpacklo_ps (rows[0], rows[1]);
    const auto midsAndHighs23 = _mm256_unpacklo_ps (rows[2], rows[3]);
    const auto lows01 = _mm256_unpackhi_ps (rows[0], rows[1]);
    const auto lows23 = _mm256_unpackhi_ps (rows[2], rows[3]);

    return { _mm256_shuffle_ps (midsAndHighs01, midsAndHighs23, _MM_SHUFFLE (1, 0, 1, 0)),
        _mm256_shuffle_ps (midsAndHighs01, midsAndHighs23, _MM_SHUFFLE (3, 2, 3, 2)),
        _mm256_shuffle_ps (lows01, lows23, _MM_SHUFFLE (1, 0, 1, 0)),
        _mm256_shuffle_ps (lows01, lows23, _MM_SHUFFLE (3, 2, 3, 2)) };
}

struct StereoBand
{
    __m256 left, right;
};

// Mid = (l + r) × 0.5 and side = ((l − r) × 0.5) × g; left = mid + side, right = mid − side.
KESTROVA_AVX2_INLINE StereoBand widen (__m256 left, __m256 right, __m256 gain)
{
    const auto half = _mm256_set1_ps (0.5f);
    const auto mid = _mm256_mul_ps (_mm256_add_ps (left, right), half);
    const auto side = _mm256_mul_ps (_mm256_mul_ps (_mm256_sub_ps (left, right), half), gain);
    return { _mm256_add_ps (mid, side), _mm256_sub_ps (mid, side) };
}

// { l², r², l × r, 0 } of four samples, one register per sample.
KESTROVA_AVX2_INLINE void productsOfFour (__m128 left, __m128 right, __m256d* perSample)
{
    const auto l = _mm256_cvtps_pd (left);
    const auto r = _mm256_cvtps_pd (right);
    const auto ll = _mm256_mul_pd (l, l);
    const auto rr = _mm256_mul_pd (r, r);
    const auto lr = _mm256_mul_pd (l, r);
    const auto zero = _mm256_setzero_pd();

    const auto squares02 = _mm256_unpacklo_pd (ll, rr);
    const auto squares13 = _mm256_unpackhi_pd (ll, rr);
    const auto products02 = _mm256_unpacklo_pd (lr, zero);
    const auto products13 = _mm256_unpackhi_pd (lr, zero);

    perSample[0] = _mm256_permute2f128_pd (squares02, products02, 0x20);
    perSample[1] = _mm256_permute2f128_pd (squares13, products13, 0x20);
    perSample[2] = _mm256_permute2f128_pd (squares02, products02, 0x31);
    perSample[3] = _mm256_permute2f128_pd (squares13, products13, 0x31);
}

// Adds the products of the first `count` of eight samples to the sums
// { LL, RR, LR, 0 }, one sample after the other as the meter does.
KESTROVA_AVX2_INLINE void addProducts (__m256d& sums, __m256 left, __m256 right, int count)
{
    __m256d perSample[8];
    productsOfFour (_mm256_castps256_ps128 (left), _mm256_castps256_ps128 (right), perSample);
    productsOfFour (_mm256_extractf128_ps (left, 1), _mm256_extractf128_ps (right, 1), perSample + 4);

    for (int k = 0; k < count; ++k)
        sums = _mm256_add_pd (sums, perSample[k]);
}

} // namespace KestrovaDSP::FourLaneMath
