// SPDX-License-Identifier: MIT
#include "calc/float_env.h"

#include <cfenv>

void LoadFloatingPointEnvironment() noexcept
{
    // The default environment is round to nearest with no flags and no traps, on every
    // processor; on x86 it also covers the SSE unit, which float and double arithmetic use.
    std::fesetenv(FE_DFL_ENV);
#if ORMIZA_HAVE_X87
    const std::uint16_t Word = OrmizaControlWord;
    asm volatile("fninit\n\tfldcw %0" : : "m"(Word));
#endif
}

bool FloatingPointEnvironmentLoaded() noexcept
{
#if ORMIZA_HAVE_X87
    if ((CurrentControlWord() & ~0x0040) != OrmizaControlWord) // bit 6 is reserved, reads as one
        return false;
#endif
    return std::fegetround() == FE_TONEAREST;
}

#if ORMIZA_HAVE_X87
std::uint16_t CurrentControlWord() noexcept
{
    std::uint16_t Word = 0;
    asm volatile("fnstcw %0" : "=m"(Word));
    return Word;
}

void SetControlWord(std::uint16_t Word) noexcept
{
    asm volatile("fldcw %0" : : "m"(Word));
}
#endif
