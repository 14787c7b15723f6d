// SPDX-License-Identifier: MIT
#pragma once

// The floating-point environment every calculation runs in. Each thread that calculates calls
// LoadFloatingPointEnvironment once before its first calculation: a new thread does not always
// inherit it (Windows starts threads made by CreateThread with 53-bit x87 precision).

#include <cstdint>

// Whether the processor has an x87 unit, whose control word decides the precision of long double
// arithmetic.
#if defined(__x86_64__) || defined(__i386__)
#define ORMIZA_HAVE_X87 1
#else
#define ORMIZA_HAVE_X87 0
#endif

// Round to nearest (ties to even), every status flag cleared, no fault trapping; on a processor
// with an x87 unit also its register stack emptied and OrmizaControlWord loaded.
void LoadFloatingPointEnvironment() noexcept;

// True when the environment LoadFloatingPointEnvironment sets is in force (status flags aside,
// which any later operation may raise).
bool FloatingPointEnvironmentLoaded() noexcept;

#if ORMIZA_HAVE_X87
// x87 control word loaded at start-up: 64-bit precision control, round to nearest (ties to
// even), all six fault masks set. Faults are found by explicit checks instead of traps, because
// library code (glibc's strtold, for one) raises overflow on purpose and an unmasked trap there
// would kill the process.
inline constexpr std::uint16_t OrmizaControlWord = 0x133F;

// The x87 control word in force right now.
std::uint16_t CurrentControlWord() noexcept;

// Loads an arbitrary control word; tests use it to show what the environment changes.
void SetControlWord(std::uint16_t Word) noexcept;
#endif
