// SPDX-License-Identifier: MIT
#pragma once

// The extended type this build calculates in: the x87 unit's long double where the processor has
// one, TPortableExtended (MPFR) everywhere else or when ORMIZA_PORTABLE_EXTENDED is set.

#include "calc/x87_extended.h"

#if ORMIZA_PORTABLE_EXTENDED
#include "calc/portable_extended.h"
using TExtended = TPortableExtended;
#else
static_assert(ORMIZA_HAVE_X87_EXTENDED,
              "long double is not the x87 extended format here: configure with "
              "-DORMIZA_PORTABLE_EXTENDED=ON");
using TExtended = long double;
#endif
