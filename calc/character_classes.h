// SPDX-License-Identifier: MIT
#pragma once

// The two classes of characters a message treats apart when it quotes a text, looked up in the
// table calc/unicode_ranges.h, which is written from Qt's own tables: the window and the core
// then agree on every code point.

#include "calc/unicode_ranges.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace CharacterClasses
{

template <std::size_t N> constexpr bool Contains(const TCodePointRange (&Ranges)[N], char32_t Code)
{
    const auto After =
        std::upper_bound(std::begin(Ranges), std::end(Ranges), Code,
                         [](char32_t C, const TCodePointRange &R) { return C < R.First; });
    return After != std::begin(Ranges) && Code <= std::prev(After)->Last;
}

// A search needs the ranges in order, apart and inside Unicode; a hand edit could break that.
template <std::size_t N> constexpr bool WellFormed(const TCodePointRange (&Ranges)[N])
{
    for (std::size_t I = 0; I < N; ++I)
        if (Ranges[I].First > Ranges[I].Last || Ranges[I].Last > 0x10FFFF ||
            (I > 0 && Ranges[I - 1].Last >= Ranges[I].First))
            return false;
    return true;
}

static_assert(WellFormed(ControlOrFormatRanges) && WellFormed(RightToLeftRanges));

} // namespace CharacterClasses

// General category Cc or Cf: characters that are invisible or act on the text around them.
constexpr bool IsControlOrFormat(char32_t Code)
{
    return CharacterClasses::Contains(ControlOrFormatRanges, Code);
}

// Bidirectional class R, AL or AN: a text holding one is laid out, in part, right to left.
constexpr bool IsRightToLeft(char32_t Code)
{
    return CharacterClasses::Contains(RightToLeftRanges, Code);
}
