# SPDX-License-Identifier: MIT
# GNU MPFR (Debian: libmpfr-dev) as the target ormiza_mpfr: the portable extended arithmetic and
# the tests' independent reference use it.
if(NOT TARGET ormiza_mpfr)
    # A Windows cross build takes MPFR from the prefixes it is given (scripts/build-mpfr-mingw.sh):
    # the host's pkg-config would name the host's own library.
    if(NOT (CMAKE_CROSSCOMPILING AND WIN32))
        find_package(PkgConfig QUIET)
        if(PkgConfig_FOUND)
            pkg_check_modules(MPFR QUIET IMPORTED_TARGET mpfr)
        endif()
    endif()
    add_library(ormiza_mpfr INTERFACE)
    if(TARGET PkgConfig::MPFR)
        target_link_libraries(ormiza_mpfr INTERFACE PkgConfig::MPFR)
    else()
        find_path(MPFR_INCLUDE_DIR mpfr.h)
        find_library(MPFR_LIBRARY mpfr)
        find_library(GMP_LIBRARY gmp)
        if(NOT MPFR_INCLUDE_DIR OR NOT MPFR_LIBRARY OR NOT GMP_LIBRARY)
            message(FATAL_ERROR "GNU MPFR not found (Debian: libmpfr-dev); scripts/deps.sh installs it")
        endif()
        target_include_directories(ormiza_mpfr SYSTEM INTERFACE ${MPFR_INCLUDE_DIR})
        target_link_libraries(ormiza_mpfr INTERFACE ${MPFR_LIBRARY} ${GMP_LIBRARY})
    endif()
endif()
