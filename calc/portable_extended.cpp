// SPDX-License-Identifier: MIT
#include "calc/portable_extended.h"

#include <cstdlib>

// The thread's current range is saved in the members before any change. A failed set aborts,
// because the constructor is noexcept and cannot report it.
TPortableExtended::TRange::TRange() noexcept : FEmin(mpfr_get_emin()), FEmax(mpfr_get_emax())
{
    // Widen first, so that no call sees emin above emax.
    if (mpfr_set_emin(mpfr_get_emin_min()) != 0 || mpfr_set_emax(Emax) != 0 ||
        mpfr_set_emin(Emin) != 0)
        std::abort();
}

// Restores in the same widen-first order, so a saved emin above Emax is still accepted.
TPortableExtended::TRange::~TRange()
{
    if (mpfr_set_emin(mpfr_get_emin_min()) != 0 || mpfr_set_emax(FEmax) != 0 ||
        mpfr_set_emin(FEmin) != 0)
        std::abort();
}

// Number borrows FSignificand, so it stays valid only while this value exists and is not
// overwritten.
void TPortableExtended::View(mpfr_ptr Number) const
{
    // MPFR only reads an operand; the cast is what its C interface asks for.
    mpfr_custom_init_set(Number, FKind, FExponent, Precision,
                         const_cast<mp_limb_t *>(FSignificand));
}

template <class TOperation> TPortableExtended TPortableExtended::Compute(TOperation Operation)
{
    TPortableExtended Result;
    mpfr_t Number;
    // Number writes its result straight into Result's own limbs, so nothing is allocated.
    mpfr_custom_init(Result.FSignificand, Precision);
    mpfr_custom_init_set(Number, MPFR_ZERO_KIND, 0, Precision, Result.FSignificand);
    // The operation rounds to 64 bits within the exponent range; denormals then lose the bits
    // the format has no room for, rounded once more from the exact value as the x87 unit does.
    const int Rounding = Operation(static_cast<mpfr_ptr>(Number));
    // Passing the operation's ternary value lets MPFR round a denormal once from the exact value.
    // The cut falls at 2^-16445 only while the thread's emin is Emin, for example with a TRange
    // alive.
    mpfr_subnormalize(Number, Rounding, MPFR_RNDN);
    Result.FKind = mpfr_custom_get_kind(Number);
    // MPFR defines an exponent only for regular numbers. Zero, infinity and NaN keep 0.
    Result.FExponent = Result.Is(MPFR_REGULAR_KIND) ? mpfr_custom_get_exp(Number) : 0;
    return Result;
}

// No TRange is needed, because every int, float and double already lies inside the format.
TPortableExtended::TPortableExtended(int Value) noexcept
{
    *this = Compute([Value](mpfr_ptr R) { return mpfr_set_si(R, Value, MPFR_RNDN); });
}

TPortableExtended::TPortableExtended(float Value) noexcept
{
    *this = Compute([Value](mpfr_ptr R) { return mpfr_set_flt(R, Value, MPFR_RNDN); });
}

TPortableExtended::TPortableExtended(double Value) noexcept
{
    *this = Compute([Value](mpfr_ptr R) { return mpfr_set_d(R, Value, MPFR_RNDN); });
}

TPortableExtended TPortableExtended::Binary(TBinary Function, const TPortableExtended &A,
                                            const TPortableExtended &B)
{
    mpfr_t X;
    mpfr_t Y;
    A.View(X);
    B.View(Y);
    // X and Y borrow A's and B's limbs, while the result goes into separate storage.
    return Compute([&](mpfr_ptr R) { return Function(R, X, Y, MPFR_RNDN); });
}

TPortableExtended operator+(const TPortableExtended &A, const TPortableExtended &B)
{
    return TPortableExtended::Binary(mpfr_add, A, B);
}

TPortableExtended operator-(const TPortableExtended &A, const TPortableExtended &B)
{
    return TPortableExtended::Binary(mpfr_sub, A, B);
}

TPortableExtended operator*(const TPortableExtended &A, const TPortableExtended &B)
{
    return TPortableExtended::Binary(mpfr_mul, A, B);
}

TPortableExtended operator/(const TPortableExtended &A, const TPortableExtended &B)
{
    return TPortableExtended::Binary(mpfr_div, A, B);
}

TPortableExtended RootOfDouble(const TPortableExtended &Value)
{
    mpfr_t X;
    Value.View(X);
    // The first rounding goes to double. Its result is exact in the format, so the square root is
    // the only rounding to 64 bits.
    const TPortableExtended Argument(mpfr_get_d(X, MPFR_RNDN));
    mpfr_t A;
    Argument.View(A);
    return TPortableExtended::Compute([&](mpfr_ptr R) { return mpfr_sqrt(R, A, MPFR_RNDN); });
}

float ToSingle(const TPortableExtended &Value)
{
    mpfr_t X;
    Value.View(X);
    return mpfr_get_flt(X, MPFR_RNDN);
}

TPortableExtended TPortableExtended::FromDecimal(const char *Text)
{
    // Held for the whole parse, so this works outside a calculation too. The thread's previous
    // range returns when the function ends.
    const TRange Range;
    return Compute([Text](mpfr_ptr R) { return mpfr_strtofr(R, Text, nullptr, 10, MPFR_RNDN); });
}

TPortableExtended TPortableExtended::FromLongDouble(long double Value)
{
    const TRange Range;
    return Compute([Value](mpfr_ptr R) { return mpfr_set_ld(R, Value, MPFR_RNDN); });
}

long double TPortableExtended::ToLongDouble() const
{
    mpfr_t X;
    View(X);
    return mpfr_get_ld(X, MPFR_RNDN);
}
