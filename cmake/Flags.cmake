# SPDX-License-Identifier: MIT
# Flags for the project's own targets.
#
# ormiza_flags carries what every target of ours needs. The arithmetic depends on every
# operation being rounded where the source says, so contraction into fused operations and the
# fast-math family are never allowed: -ffp-contract=off and -fno-fast-math are always on, and
# CMake puts target options after CMAKE_CXX_FLAGS and the build type's flags, so theirs cannot
# switch them back. Flags that would loosen the arithmetic stop the configure instead (below).
#
# Warnings are reported on every build; they become errors only with ORMIZA_WERROR, which the
# project's own test command and CI turn on. A distribution's build with a newer compiler, or
# with its own optimisation flags, must not fail on a warning the compiler adds.
add_library(ormiza_flags INTERFACE)
target_compile_options(ormiza_flags INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
    -ffp-contract=off -fno-fast-math)
if(ORMIZA_PORTABLE_EXTENDED)
    target_compile_definitions(ormiza_flags INTERFACE ORMIZA_PORTABLE_EXTENDED=1)
endif()
if(MINGW)
    # MinGW's own printf family, which writes long double; the Microsoft one takes it as double.
    target_compile_definitions(ormiza_flags INTERFACE __USE_MINGW_ANSI_STDIO=1)
    # One file a Windows user can run: the compiler's and the thread library's runtimes linked
    # in, so that only Windows' own DLLs are imported; and address-space layout randomisation,
    # data execution prevention and 64-bit layout randomisation turned on.
    target_link_options(ormiza_flags INTERFACE
        -static -static-libgcc -static-libstdc++
        -Wl,--dynamicbase -Wl,--nxcompat -Wl,--high-entropy-va
        # What a user downloads carries no symbols; a debugging build keeps them.
        $<$<CONFIG:Release,MinSizeRel>:-s>)
endif()
# Relative relocations packed (DT_RELR): the table the dynamic linker reads at every start shrinks
# from 21 KB to 1 KB. Linux's linkers know it since binutils 2.38, and glibc since 2.36.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    include(CheckLinkerFlag)
    check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" ORMIZA_HAVE_PACKED_RELOCATIONS)
    if(ORMIZA_HAVE_PACKED_RELOCATIONS)
        target_link_options(ormiza_flags INTERFACE -Wl,-z,pack-relative-relocs)
    endif()
endif()
if(ORMIZA_WERROR)
    target_compile_options(ormiza_flags INTERFACE -Werror)
endif()
if(ORMIZA_SANITIZE)
    target_compile_options(ormiza_flags INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(ormiza_flags INTERFACE -fsanitize=address,undefined)
endif()
if(ORMIZA_FUZZ)
    # Coverage feedback for the fuzzers comes from every target of ours, not just their mains.
    target_compile_options(ormiza_flags INTERFACE -fsanitize=fuzzer-no-link)
endif()
