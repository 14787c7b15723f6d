// SPDX-License-Identifier: MIT
#pragma once

// The x87 unit's extended format, reached through long double, as one of the arithmetics the
// calculation can be evaluated in (calc/filter_steps.h lists what each must provide). Only where
// long double is that format.

#include "calc/float_env.h"
#include "calc/single_rounding.h"

#include <cfloat>
#include <cmath>

#if ORMIZA_HAVE_X87 && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define ORMIZA_HAVE_X87_EXTENDED 1

// The hardware needs nothing set up beyond the floating-point environment of the thread.
inline int EnterExtended(long double *)
{
    return 0;
}

inline bool IsNaN(long double Value)
{
    return std::isnan(Value);
}

inline bool IsZero(long double Value)
{
    return Value == 0;
}

// The argument is rounded to double first; the root of that is correctly rounded to 64 bits.
inline long double RootOfDouble(long double Value)
{
    return sqrtl(static_cast<long double>(static_cast<double>(Value)));
}

#else
#define ORMIZA_HAVE_X87_EXTENDED 0
#endif
