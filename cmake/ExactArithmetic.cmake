# SPDX-License-Identifier: MIT
# Refuses compiler flags that would change the results of the calculation: the fast-math family
# lets the compiler reorder, contract and approximate operations, and -ffp-contract=fast fuses a
# multiplication and an addition into one rounding. The targets' own -ffp-contract=off would not
# undo everything these imply, so a configure that is given one stops here and names it.
#
# Looked at: the flags of every build type, CMAKE_<LANG>_FLAGS (which CMake seeds from CFLAGS and
# CXXFLAGS on the first configure) and the CFLAGS and CXXFLAGS of the environment.
set(ormiza_loose_math_flags
    -ffast-math -Ofast -ffp-contract=fast -ffp-contract=on -funsafe-math-optimizations -fassociative-math
    -freciprocal-math -fno-signed-zeros -ffinite-math-only)

function(ormiza_refuse_loose_math)
    set(places CMAKE_C_FLAGS CMAKE_CXX_FLAGS ENV{CFLAGS} ENV{CXXFLAGS})
    foreach(type DEBUG RELEASE RELWITHDEBINFO MINSIZEREL NONE)
        list(APPEND places CMAKE_C_FLAGS_${type} CMAKE_CXX_FLAGS_${type})
    endforeach()
    foreach(place IN LISTS places)
        if(place MATCHES "^ENV{(.*)}$")
            set(value "$ENV{${CMAKE_MATCH_1}}")
        else()
            set(value "${${place}}")
        endif()
        separate_arguments(words UNIX_COMMAND "${value}")
        foreach(word IN LISTS words)
            if(word IN_LIST ormiza_loose_math_flags)
                message(FATAL_ERROR
                    "${word} in ${place} would change the results of the calculation, which must "
                    "be exact to the bit; remove it (the build always uses -ffp-contract=off and "
                    "-fno-fast-math).")
            endif()
        endforeach()
    endforeach()
endfunction()
ormiza_refuse_loose_math()
