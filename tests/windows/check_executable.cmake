# SPDX-License-Identifier: MIT
# A Windows program as a user receives it, read with MinGW's objdump (OBJDUMP): the subsystem it
# names (SUBSYSTEM, "Windows GUI" or "Windows CUI"), ASLR with high-entropy addresses and DEP
# switched on, and no DLL to import but Windows' own: a DLL of Qt's, MinGW's C++ or thread library
# or zlib would have to travel beside the file.
#   cmake -DOBJDUMP=... -DPROGRAM=ormiza.exe -DSUBSYSTEM="Windows GUI" -P check_executable.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "objdump could not read ${PROGRAM}")
endif()
if(NOT headers MATCHES "Subsystem[ \t]+[0-9a-fA-F]+[ \t]+\\(${SUBSYSTEM}\\)")
    message(FATAL_ERROR "${PROGRAM} is not a ${SUBSYSTEM} program")
endif()
string(REGEX MATCH "DllCharacteristics[ \t]+([0-9a-fA-F]+)" characteristics "${headers}")
set(written ${CMAKE_MATCH_1})
math(EXPR bits "0x${written}")
# HIGH_ENTROPY_VA 0x20, DYNAMIC_BASE 0x40, NX_COMPAT 0x100.
math(EXPR missing "(${bits} & 0x160) ^ 0x160")
if(NOT missing EQUAL 0)
    message(FATAL_ERROR "${PROGRAM}: DllCharacteristics 0x${written} lacks some of ASLR, "
                        "high-entropy addresses and DEP (0x160)")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
set(system advapi32 authz comdlg32 d3d11 d3d9 dwmapi dxgi gdi32 imm32 kernel32 msvcrt netapi32
    ole32 oleaut32 shcore shell32 shlwapi user32 userenv uxtheme version winmm winspool ws2_32
    wtsapi32)
set(foreign "")
foreach(import IN LISTS imports)
    string(REGEX REPLACE "DLL Name: " "" name "${import}")
    string(STRIP "${name}" name)
    string(TOLOWER "${name}" lower)
    string(REGEX REPLACE "\\.dll$" "" base "${lower}")
    # The api-ms-win-* sets are Windows' own names for parts of its system DLLs.
    if(NOT base IN_LIST system AND NOT base MATCHES "^api-ms-win-")
        list(APPEND foreign ${name})
    endif()
endforeach()
if(foreign)
    message(FATAL_ERROR "${PROGRAM} imports DLLs that are not Windows' own: ${foreign}")
endif()
list(LENGTH imports count)
message(STATUS "${PROGRAM}: ${SUBSYSTEM}, DllCharacteristics 0x${written}, ${count} system DLLs")
