# What keeps a cold build on a small machine short: the compiler cache, shared by every
# clone and worktree of the project (paths are taken relative to the source folder), and a
# fast linker, since linking the test programs dominates an incremental build with the
# system one. The cache runs in depend mode: it reads the compiler's own dependency list
# instead of preprocessing every file a second time, which a cold build would pay for
# in full. Headers that the build itself writes (moc's, the revision) are new at every
# clean build, so their times are not held against a cache entry; their contents are. The
# precompiled headers below are passed with -include, which the cache can follow once told
# that their macros need no second look.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        "${CMAKE_COMMAND}" -E env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=include_file_mtime,include_file_ctime,time_macros,pch_defines "${CCACHE_PROGRAM}")
endif()

# Less debug information makes compiling and linking the debug build markedly quicker;
# CI asks for line tables only (-g1), which is all a sanitizer's stack trace needs.
set(QV_DEBUG_INFO "-g" CACHE STRING "Debug information flag of Debug builds (-g, -g1 or -g0)")
string(REGEX REPLACE "(^| )-g( |$)" "\\1${QV_DEBUG_INFO}\\2" CMAKE_CXX_FLAGS_DEBUG "${CMAKE_CXX_FLAGS_DEBUG}")

find_program(QV_MOLD mold)
if(QV_MOLD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12.1)
    add_link_options(-fuse-ld=mold)
endif()

# ./test, ./run and CI compile each target's files in batches of eight (sixteen for the app's and
# the plain modules' targets, which set their own size): the Qt, GoogleTest and
# standard headers are then read once a batch instead of once a file, which makes a whole
# build about three times quicker. A build configured by hand keeps one file a unit, so that
# a change rebuilds only that file. Names local to a file (in an unnamed namespace) must
# therefore differ from those of the other files of its target.
option(QV_UNITY_BUILD "Compile each target's files in batches (quicker whole builds)" OFF)
if(QV_UNITY_BUILD)
    set(CMAKE_UNITY_BUILD ON)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
endif()

# Batched builds also precompile the headers that nearly every file of a target includes:
# reading the standard, Qt and GoogleTest headers is most of a batch's time, and a
# precompiled set loads in a fraction of it. Hand builds leave them out, so that there a file
# that forgets an include still fails to compile.
set(QV_PRECOMPILED_STD <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <set>
    <string> <string_view> <utility> <vector>)
set(QV_PRECOMPILED_QT <QAbstractButton> <QApplication> <QColor> <QEvent> <QHBoxLayout> <QLabel> <QMouseEvent>
    <QObject> <QPainter> <QPainterPath> <QPointer> <QPushButton> <QScrollArea> <QString> <QTimer> <QVBoxLayout>
    <QWidget>)
set(QV_PRECOMPILED_TESTS <gtest/gtest.h> <gmock/gmock.h>)
# Qt's test helpers, which every batch of a widget test program reads (two seconds a batch).
set(QV_PRECOMPILED_QT_TESTS <QSignalSpy> <QTest>)

# qv_precompile_headers(<target> [QT] [TESTS] [EXTRA <headers>...]): the standard headers above,
# with the Qt widget headers and the GoogleTest ones when asked, and a target's own.
function(qv_precompile_headers target)
    if(NOT QV_UNITY_BUILD)
        return()
    endif()
    cmake_parse_arguments(ARG "QT;TESTS" "" "EXTRA" ${ARGN})
    set(headers ${QV_PRECOMPILED_STD})
    if(ARG_QT)
        list(APPEND headers ${QV_PRECOMPILED_QT})
    endif()
    if(ARG_TESTS)
        list(APPEND headers ${QV_PRECOMPILED_TESTS})
    endif()
    if(ARG_QT AND ARG_TESTS)
        list(APPEND headers ${QV_PRECOMPILED_QT_TESTS})
    endif()
    target_precompile_headers(${target} PRIVATE ${headers} ${ARG_EXTRA})
endfunction()

# moc runs through tools/moc-cache.sh, a cache of its outputs shared like the compiler's: a
# fresh clone would otherwise run moc on every header again, about a second of CPU each.
# Called at the end of the top folder, once every target exists.
function(qv_cache_moc)
    if(NOT CCACHE_PROGRAM OR NOT TARGET Qt6::moc)
        return()
    endif()
    # A Qt that names its moc only per configuration keeps moc uncached.
    get_target_property(moc Qt6::moc IMPORTED_LOCATION)
    if(NOT moc)
        return()
    endif()
    file(SIZE "${moc}" size)
    file(TIMESTAMP "${moc}" time "%s" UTC)
    set(identity "${moc} ${size} ${time}")
    set(launcher "${CMAKE_BINARY_DIR}/moc-cached")
    file(CONFIGURE OUTPUT "${launcher}" @ONLY CONTENT [[#!/bin/sh
exec "@PROJECT_SOURCE_DIR@/tools/moc-cache.sh" "@moc@" "@identity@" "@PROJECT_SOURCE_DIR@" "@CMAKE_BINARY_DIR@" "$@"
]])
    file(CHMOD "${launcher}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
        WORLD_READ WORLD_EXECUTE)
    qv_set_moc_of_folder("${PROJECT_SOURCE_DIR}" "${launcher}")
endfunction()

function(qv_set_moc_of_folder folder launcher)
    get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(automoc ${target} AUTOMOC)
        if(automoc)
            set_property(TARGET ${target} PROPERTY AUTOMOC_EXECUTABLE "${launcher}")
        endif()
    endforeach()
    get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
    foreach(subfolder IN LISTS subfolders)
        qv_set_moc_of_folder("${subfolder}" "${launcher}")
    endforeach()
endfunction()
