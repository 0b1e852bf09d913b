#pragma once

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KESTROVA_HAS_SSE2 1
#else
#define KESTROVA_HAS_SSE2 0
#endif

#if KESTROVA_HAS_SSE2
// The arithmetic of the two-lane path: lane 0 carries the left channel, lane 1
// the right; floats use the lower two of four lanes. Each operation is one
// IEEE operation per lane (no fused multiply-add, no reordering), so each
// lane gives exactly the bits of the same expression in scalar code.
// Intrinsics rather than plain pairs of values: the compiler may not merge or
// drop the float roundings between double operations, which its vectoriser
// has been seen to do with pairs of scalars.
namespace KestrovaDSP::TwoLaneMath
{
using Doubles = __m128d;
using Floats = __m128;

inline Doubles broadcast (double v) { return _mm_set1_pd (v); }
inline Doubles make (double left, double right) { return _mm_set_pd (right, left); }
inline Doubles add (Doubles a, Doubles b) { return _mm_add_pd (a, b); }
inline Doubles sub (Doubles a, Doubles b) { return _mm_sub_pd (a, b); }
inline Doubles mul (Doubles a, Doubles b) { return _mm_mul_pd (a, b); }
inline double leftOf (Doubles a) { return _mm_cvtsd_f64 (a); }
inline double rightOf (Doubles a) { return _mm_cvtsd_f64 (_mm_unpackhi_pd (a, a)); }

// { left × right, right × left }
inline Doubles crossMul (Doubles a) { return _mm_mul_pd (a, _mm_shuffle_pd (a, a, 1)); }

inline Floats toFloats (Doubles a) { return _mm_cvtpd_ps (a); }
inline Doubles toDoubles (Floats a) { return _mm_cvtps_pd (a); }

inline Floats load (const float* left, const float* right, int i)
{
    return _mm_unpacklo_ps (_mm_load_ss (left + i), _mm_load_ss (right + i));
}

inline Floats swapLanes (Floats a) { return _mm_shuffle_ps (a, a, _MM_SHUFFLE (3, 2, 0, 1)); }

inline void store (Floats a, float* left, float* right, int i)
{
    _mm_store_ss (left + i, a);
    _mm_store_ss (right + i, swapLanes (a));
}

inline Floats broadcastFloat (float v) { return _mm_set1_ps (v); }
inline Floats addFloats (Floats a, Floats b) { return _mm_add_ps (a, b); }
inline Floats subFloats (Floats a, Floats b) { return _mm_sub_ps (a, b); }
inline Floats mulFloats (Floats a, Floats b) { return _mm_mul_ps (a, b); }

// { v.left, -v.left }: the right lane gets the exact negation of the left one.
inline Floats leftAndNegatedLeft (Floats v)
{
    const auto signOfRightLane = _mm_castsi128_ps (_mm_set_epi32 (0, 0, (int) 0x80000000u, 0));
    return _mm_xor_ps (_mm_shuffle_ps (v, v, _MM_SHUFFLE (0, 0, 0, 0)), signOfRightLane);
}
} // namespace KestrovaDSP::TwoLaneMath
#endif
