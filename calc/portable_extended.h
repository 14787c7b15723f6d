// SPDX-License-Identifier: MIT
#pragma once

// The x87 extended format done in software on GNU MPFR, for processors without an x87 unit: a
// 64-bit significand, the x87 exponent range with its denormals, round to nearest (ties to
// even). Every operation gives the bits the x87 unit gives with precision control 64.
//
// A value keeps its significand inside itself and is handed to MPFR through MPFR's custom
// interface, so values copy like numbers and no operation allocates memory.

#include "calc/single_rounding.h"

#include <mpfr.h>

class TPortableExtended
{
public:
    // The format in MPFR's terms, which writes a number as 0.1xxx times 2^exp: the smallest
    // denormal is 2^(Emin - 1) = 2^-16445, the largest finite value lies just below 2^Emax.
    static constexpr mpfr_prec_t Precision = 64;
    static constexpr mpfr_exp_t Emin = -16444;
    static constexpr mpfr_exp_t Emax = 16384;

    // While one exists, this thread's MPFR exponent range is the format's; operations on
    // TPortableExtended need it for their denormals and overflows. The previous range comes back
    // afterwards, for whatever else on the thread uses MPFR.
    class TRange
    {
    public:
        TRange() noexcept;
        ~TRange();
        TRange(const TRange &) = delete;
        TRange &operator=(const TRange &) = delete;

    private:
        mpfr_exp_t FEmin;
        mpfr_exp_t FEmax;
    };

    // Zero.
    TPortableExtended() noexcept = default;
    // Exact, as in the x87 unit: every int, float and double is an extended value.
    TPortableExtended(int Value) noexcept;
    TPortableExtended(float Value) noexcept;
    TPortableExtended(double Value) noexcept;

    // What a calculation keeps alive while it runs.
    friend TRange EnterExtended(TPortableExtended *) { return TRange(); }

    friend TPortableExtended operator+(const TPortableExtended &A, const TPortableExtended &B);
    friend TPortableExtended operator-(const TPortableExtended &A, const TPortableExtended &B);
    friend TPortableExtended operator*(const TPortableExtended &A, const TPortableExtended &B);
    friend TPortableExtended operator/(const TPortableExtended &A, const TPortableExtended &B);

    friend bool IsNaN(const TPortableExtended &Value) { return Value.Is(MPFR_NAN_KIND); }
    friend bool IsZero(const TPortableExtended &Value) { return Value.Is(MPFR_ZERO_KIND); }
    friend bool IsInfinite(const TPortableExtended &Value) { return Value.Is(MPFR_INF_KIND); }

    // The argument rounded to double, and the root of that correctly rounded to 64 bits.
    friend TPortableExtended RootOfDouble(const TPortableExtended &Value);
    // Nearest single, ties to even, denormals included; infinity when it does not fit.
    friend float ToSingle(const TPortableExtended &Value);

    // A decimal in C syntax ("-12.5e-3"), correctly rounded to the format; an infinity when it
    // lies beyond the format's range. The text must already be known to be such a number.
    static TPortableExtended FromDecimal(const char *Text);
    // A long double's value, rounded to the format if long double is wider (exact on x86).
    static TPortableExtended FromLongDouble(long double Value);
    // The same value as a long double; exact wherever long double has at least the format's
    // precision and range (x86's extended format, the IEEE quadruple format of aarch64).
    long double ToLongDouble() const;

private:
    static constexpr int LimbCount = (Precision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;

    bool Is(int Kind) const { return FKind == Kind || FKind == -Kind; }
    // This value as an MPFR number whose significand is this value's own.
    void View(mpfr_ptr Number) const;
    // Runs Operation on an MPFR number standing for a fresh value, brings the result into the
    // format's denormal range, and returns the value.
    template <class TOperation> static TPortableExtended Compute(TOperation Operation);
    // Function (mpfr_add and its kin) applied to A and B.
    using TBinary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
    static TPortableExtended Binary(TBinary Function, const TPortableExtended &A,
                                    const TPortableExtended &B);

    mp_limb_t FSignificand[LimbCount]{};
    mpfr_exp_t FExponent = 0;
    int FKind = MPFR_ZERO_KIND; // MPFR's kind of number, negated for a negative value
};
