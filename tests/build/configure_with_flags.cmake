# SPDX-License-Identifier: MIT
# cmake -DGENERATOR=... -DSOURCE=... -DBINARY=... -DPLACE=... -DFLAG=... -DEXPECT=refused|exact_last -P this
#
# Configures the project in BINARY with FLAG put in PLACE: a cache variable such as
# CMAKE_CXX_FLAGS or CMAKE_CXX_FLAGS_RELEASE, or the environment's CXXFLAGS.
#   refused:    the configure must fail, naming FLAG.
#   exact_last: the configure must succeed, and the calculation's compile command must carry
#               -ffp-contract=off and -fno-fast-math after every flag the user gave.
file(REMOVE_RECURSE "${BINARY}")
set(command ${CMAKE_COMMAND} -S "${SOURCE}" -B "${BINARY}" -G "${GENERATOR}" -DCMAKE_BUILD_TYPE=Release
    -DBUILD_TESTING=OFF)
if(PLACE STREQUAL "CXXFLAGS")
    set(command ${CMAKE_COMMAND} -E env "CXXFLAGS=${FLAG}" ${command})
else()
    list(APPEND command "-D${PLACE}=${FLAG}")
endif()
execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)

if(EXPECT STREQUAL "refused")
    if(status EQUAL 0)
        message(FATAL_ERROR "the configure with ${FLAG} in ${PLACE} did not stop:\n${out}")
    endif()
    string(FIND "${err}" "${FLAG} in " at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the configure stopped without naming ${FLAG}:\n${err}")
    endif()
    file(REMOVE_RECURSE "${BINARY}")
    return()
endif()

if(NOT status EQUAL 0)
    message(FATAL_ERROR "the configure with ${FLAG} in ${PLACE} failed:\n${err}")
endif()
file(READ "${BINARY}/compile_commands.json" commands)
string(REGEX MATCH "\"command\": \"([^\"]*calc/filter_calculation.cpp)\"" matched "${commands}")
set(command "${CMAKE_MATCH_1}")
if(command STREQUAL "")
    message(FATAL_ERROR "no compile command for calc/filter_calculation.cpp")
endif()
separate_arguments(words UNIX_COMMAND "${command}")
set(last_user -1)
set(index 0)
foreach(word IN LISTS words)
    if(word STREQUAL "-O3")
        set(last_user ${index})
    endif()
    if(word STREQUAL "-ffp-contract=off")
        set(contract_off ${index})
    endif()
    if(word STREQUAL "-fno-fast-math")
        set(no_fast_math ${index})
    endif()
    math(EXPR index "${index} + 1")
endforeach()
if(last_user EQUAL -1 OR NOT DEFINED contract_off OR NOT DEFINED no_fast_math OR
   contract_off LESS last_user OR no_fast_math LESS last_user)
    message(FATAL_ERROR "the exact-arithmetic flags do not follow the user's flags:\n${command}")
endif()
file(REMOVE_RECURSE "${BINARY}")
