# Writes OUTPUT, a header defining QV_GIT_REVISION: the short commit of the checkout at
# SOURCE_DIR with "+" when it has local changes, or "" outside a checkout. The file is
# rewritten only when the text changes, so an unchanged checkout rebuilds nothing.
execute_process(
    COMMAND git -C "${SOURCE_DIR}" describe --always --dirty=+ --abbrev=10 --exclude=*
    OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE result ERROR_QUIET)
if(NOT result EQUAL 0)
    set(revision "")
endif()
set(content "#pragma once\n#define QV_GIT_REVISION \"${revision}\"\n")
set(previous "")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" previous)
endif()
if(NOT previous STREQUAL content)
    file(WRITE "${OUTPUT}" "${content}")
endif()
