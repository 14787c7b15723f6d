# SPDX-License-Identifier: MIT
# Decompiles a .res file with windres and compares the text with a golden one, whose leading
# "//" lines are its own notes. With -DUPDATE=ON it rewrites the golden text instead (keeping the
# notes); look at the difference before committing it.
# With -DEXECUTABLE=ON, RES is a linked Windows program and its resources are compared.
#   cmake -DWINDRES=... -DRES=ormiza.res -DGOLDEN=windows_resources.golden.rc [-DUPDATE=ON] -P THIS
set(decompiled ${RES}.rc)
set(format res)
if(EXECUTABLE)
    set(format coff)
endif()
execute_process(COMMAND ${WINDRES} -J ${format} -i ${RES} -O rc -o ${decompiled}
                RESULT_VARIABLE status ERROR_VARIABLE error)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "windres could not decompile ${RES}: ${error}")
endif()
file(READ ${decompiled} actual)
file(READ ${GOLDEN} golden)
string(REGEX MATCH "^(//[^\n]*\n)*" notes "${golden}")
string(LENGTH "${notes}" notes_length)
string(SUBSTRING "${golden}" ${notes_length} -1 expected)
# A linked program keeps no memory flags on its resources: everything else must be the same.
if(EXECUTABLE)
    string(REPLACE " MOVEABLE DISCARDABLE" "" expected "${expected}")
endif()
if(UPDATE)
    file(WRITE ${GOLDEN} "${notes}${actual}")
    message(STATUS "rewrote ${GOLDEN}")
elseif(NOT actual STREQUAL expected)
    file(WRITE ${decompiled}.expected "${expected}")
    execute_process(COMMAND diff -u ${decompiled}.expected ${decompiled})
    message(FATAL_ERROR "the Windows resources differ from ${GOLDEN} (diff above). If the change "
                        "is meant, rerun this script with -DUPDATE=ON and commit the golden text.")
endif()
