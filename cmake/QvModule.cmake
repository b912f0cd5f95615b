# qv_add_module(<Name> [PUBLIC_DEPS ...] [TEST_DEPS ...] [SANITIZED_OPTIMISATION <flag>])
#
# A module is a folder at the root with include/<Name>/ (public headers), src/ and
# tests/. Sources and tests are found by glob so that adding a file never touches a
# shared CMake file. The module's tests build into one GoogleTest executable,
# <Name>Tests, discovered into CTest.
# The modules that link no Qt; their tests can be left out with QV_PLAIN_MODULE_TESTS.
set(QV_PLAIN_MODULES MusicTheory QuorvalenModels QuorvalenAudio QuorvalenBacking)
# 0: every test of a module's program is a CTest test of its own; N: the program runs whole in
# N shards, each a CTest test labelled "shard" (./test's full run counts the cases from their
# output). A process per case costs more than most cases, the more so under the sanitizers'
# runtime; the test main sets back what a test leaves behind (TestSupport/AfterEachTest.h).
set(QV_TEST_SHARDS 0 CACHE STRING "GoogleTest shards per module test program (0: one CTest test per case)")
# The modules whose programs run longest in shards, longest first. CTest starts their shards
# first until it has timed a run of its own, so that a fresh build's run does not end with one
# long shard left alone on the machine.
set(QV_LONGEST_TEST_MODULES QuorvalenBacking QuorvalenAudio Quorvalen)

# The sanitizers of the plain modules (QV_SANITIZE_PLAIN_MODULES). Their code is optimised a
# little, as a sanitized build's tests would take far longer without: at -O1 where the tests
# spend their time in the module's own loops (the tuner's autocorrelation), or at -Og where a
# module names it, which compiles in a third less time under the sanitizers and checks the
# same. The rest of the build is not instrumented and runs without leak checks (the
# "sanitized" test preset turns them off), which the plain modules' whole programs turn on
# again with every other check. Two of UndefinedBehaviorSanitizer's checks are left to the
# whole-suite run (QV_SANITIZED_TESTS=all): the null pointer check, since AddressSanitizer
# already stops at a null dereference with its stack, and the alignment check, which guards
# casts of byte buffers to wider types that this code never makes (its readers go byte by
# byte). Between them they cost the sanitized modules a fifth of their compile time.
set(QV_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize=alignment,null -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
set(QV_SANITIZED_TEST_ENVIRONMENT "")
if(QV_SANITIZE_PLAIN_MODULES)
    add_link_options(-fsanitize=address,undefined)
    set(QV_SANITIZED_TEST_ENVIRONMENT
        "ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1")
endif()

# qv_sanitize_plain(<Name> <target> <optimisation>): instruments `target`, compiled at
# `optimisation`, when `Name` is a plain module of a build that asks for it.
function(qv_sanitize_plain name target optimisation)
    if(QV_SANITIZE_PLAIN_MODULES AND name IN_LIST QV_PLAIN_MODULES)
        target_compile_options(${target} PRIVATE ${QV_SANITIZER_FLAGS} ${optimisation})
    endif()
endfunction()

# qv_batch_plain(<Name> <target>): a plain module's files share most of their headers and the
# templates instantiated from them, which batches of sixteen read and instantiate half as often
# as batches of eight. Names local to a file must differ across its batch.
function(qv_batch_plain name target)
    if(name IN_LIST QV_PLAIN_MODULES)
        set_property(TARGET ${target} PROPERTY UNITY_BUILD_BATCH_SIZE 16)
    endif()
endfunction()

# qv_check_folder_layering(<Name> <folder>): a test that fails when two of the folder's feature
# folders include one another (tools/check-layering.py), so that each stays on a floor above all
# that it includes.
function(qv_check_folder_layering name folder)
    if(NOT QV_BUILD_TESTS)
        return()
    endif()
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_test(NAME ${name}.folderLayering
        COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/tools/check-layering.py" "${folder}")
    set_tests_properties(${name}.folderLayering PROPERTIES LABELS ${name})
endfunction()

# qv_add_module(<Name> ... [SANITIZED_OPTIMISATION <flag>]): the module's optimisation under the
# sanitizers, -O1 unless named.
# [UNINSTRUMENTED_TESTS <files>] [UNINSTRUMENTED_LEAVES_OUT <folders>]: test files that spend
# minutes in the module's own code under the sanitizers and seconds without. Where the module is
# instrumented they build into <Name>UninstrumentedTests over an uninstrumented copy of the
# module (qv_add_uninstrumented_copy), without the folders named, which those tests never reach;
# elsewhere they stay in <Name>Tests.
function(qv_add_module name)
    cmake_parse_arguments(ARG "" "SANITIZED_OPTIMISATION"
        "PUBLIC_DEPS;TEST_DEPS;TEST_LABELS;UNINSTRUMENTED_TESTS;UNINSTRUMENTED_LEAVES_OUT" ${ARGN})
    if(NOT ARG_SANITIZED_OPTIMISATION)
        set(ARG_SANITIZED_OPTIMISATION -O1)
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp")
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/src/*.h"
        "${CMAKE_CURRENT_SOURCE_DIR}/include/*.h")
    file(GLOB_RECURSE resources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/resources/*.qrc")
    qv_check_folder_layering(${name} "${CMAKE_CURRENT_SOURCE_DIR}")
    if(sources)
        add_library(${name} STATIC ${sources} ${headers} ${resources})
        target_include_directories(${name}
            PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/include"
            PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/src")
        target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS})
        qv_sanitize_plain(${name} ${name} ${ARG_SANITIZED_OPTIMISATION})
        qv_batch_plain(${name} ${name})
        if("Qt6::Widgets" IN_LIST ARG_PUBLIC_DEPS)
            qv_precompile_headers(${name} QT)
        else()
            qv_precompile_headers(${name})
        endif()
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${CMAKE_CURRENT_SOURCE_DIR}/include")
        target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_DEPS})
    endif()
    set(uninstrumented "")
    if(QV_SANITIZE_PLAIN_MODULES AND name IN_LIST QV_PLAIN_MODULES AND ARG_UNINSTRUMENTED_TESTS)
        list(TRANSFORM ARG_UNINSTRUMENTED_TESTS PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/" OUTPUT_VARIABLE uninstrumented)
        qv_add_uninstrumented_copy(${name} "${sources}" "${ARG_UNINSTRUMENTED_LEAVES_OUT}" ${ARG_PUBLIC_DEPS})
    endif()
    qv_add_module_tests(${name} ${name} ${ARG_TEST_DEPS} EXCLUDING ${uninstrumented})
    if(uninstrumented AND TARGET ${name}Tests)
        qv_add_test_program(${name} ${name}UninstrumentedTests ${name}Uninstrumented "${uninstrumented}"
            ${ARG_TEST_DEPS})
    endif()
endfunction()

# qv_add_uninstrumented_copy(<Name> <sources> <folders left out> <public deps>...): <Name>Uninstrumented,
# the module's sources but those under the folders left out compiled again without the
# sanitizers, at -O1 and without debug information: the tests over it check results, which a
# stack trace would not explain. It links the instrumented modules it stands on, and the
# sanitizers' runtime as every program of the build does.
function(qv_add_uninstrumented_copy name sources leaves_out)
    foreach(folder IN LISTS leaves_out)
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
    endforeach()
    add_library(${name}Uninstrumented STATIC ${sources})
    target_include_directories(${name}Uninstrumented
        PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/include"
        PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/src")
    target_link_libraries(${name}Uninstrumented PUBLIC ${ARGN})
    target_compile_options(${name}Uninstrumented PRIVATE -O1 -g0 ${QV_OPTIMISER_FALSE_ALARMS})
    set_property(TARGET ${name}Uninstrumented PROPERTY AUTOMOC OFF)
    qv_batch_plain(${name} ${name}Uninstrumented)
    qv_precompile_headers(${name}Uninstrumented)
endfunction()

# Tests never see the user's real home: every test runs with this home and these XDG
# folders inside the build tree. Nor do they reach a JACK server that happens to run on the
# machine: the end-to-end tests start their own under a name of their own.
set(QV_TEST_HOME "${CMAKE_BINARY_DIR}/test-home")
# Tests see only the LV2 bundles they use (see TestSupport), never what else the machine has, so
# that neither their results nor the catalogue's reading time depend on the installed packages.
set(QV_TEST_LV2_PATH "${CMAKE_BINARY_DIR}/test-lv2")
set(QV_TEST_HOME_ENVIRONMENT
    "HOME=${QV_TEST_HOME};XDG_CONFIG_HOME=${QV_TEST_HOME}/config;XDG_DATA_HOME=${QV_TEST_HOME}/data;XDG_CACHE_HOME=${QV_TEST_HOME}/cache;LV2_PATH=${QV_TEST_LV2_PATH};JACK_DEFAULT_SERVER=quorvalen-tests-no-server;JACK_NO_START_SERVER=1")

# qv_add_module_tests(<Name> <library> [deps...] [EXCLUDING <files>]): the tests/ folder of the
# current module but the files excluded as one executable, every test in the home above.
function(qv_add_module_tests name library)
    if(NOT QV_BUILD_TESTS)
        return()
    endif()
    if(NOT QV_PLAIN_MODULE_TESTS AND name IN_LIST QV_PLAIN_MODULES)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "EXCLUDING" ${ARGN})
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp"
        "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h")
    if(ARG_EXCLUDING)
        list(REMOVE_ITEM tests ${ARG_EXCLUDING})
    endif()
    if(NOT tests)
        return()
    endif()
    qv_add_test_program(${name} ${name}Tests ${library} "${tests}" ${ARG_UNPARSED_ARGUMENTS})
endfunction()

# qv_add_test_program(<Name> <program> <library> <files> [deps...]): one GoogleTest executable of
# module <Name> over `library`, discovered into CTest or run in shards (QV_TEST_SHARDS). The
# sanitizers instrument it unless it tests the module's uninstrumented copy.
function(qv_add_test_program name program library tests)
    add_executable(${program} ${tests})
    target_include_directories(${program} PRIVATE
        "${CMAKE_CURRENT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}/src")
    target_link_libraries(${program} PRIVATE ${library} QuorvalenTestSupport ${ARGN}
        GTest::gtest GTest::gmock)
    add_dependencies(${program} quorvalen-test-plugins)
    # The tests' own code is not instrumented: the sanitizers check the modules it calls, and
    # instrumenting the tests' GoogleTest-heavy code doubled their compile time (a two-core CI
    # run's largest step) for faults that would be the tests' own. Their programs link the
    # sanitizers' runtime all the same, which QV_SANITIZER_RUNTIME tells their code (whose
    # allocator is then the sanitizer's). The standard library's own checks catch a test
    # indexing past what a module gave it.
    set(copy FALSE)
    if(library STREQUAL "${name}Uninstrumented")
        set(copy TRUE)
    endif()
    if(QV_SANITIZE_PLAIN_MODULES)
        target_compile_definitions(${program} PRIVATE QV_SANITIZER_RUNTIME)
        if(name IN_LIST QV_PLAIN_MODULES)
            target_compile_definitions(${program} PRIVATE _GLIBCXX_ASSERTIONS)
        endif()
    endif()
    qv_batch_plain(${name} ${program})
    if("QuorvalenQtTestSupport" IN_LIST ARGN)
        qv_precompile_headers(${program} QT TESTS)
    else()
        qv_precompile_headers(${program} TESTS)
    endif()
    if(NOT "QuorvalenQtTestMain" IN_LIST ARGN)
        target_link_libraries(${program} PRIVATE GTest::gtest_main)
    endif()
    target_compile_definitions(${program} PRIVATE
        QV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        QV_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
        QV_CORPORA_DIR="${PROJECT_SOURCE_DIR}/../shared/corpora"
        QV_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output"
        QV_TEST_LV2_PATH="${QV_TEST_LV2_PATH}")
    set(shards ${QV_TEST_SHARDS})
    if(shards GREATER 0)
        # Only the instrumented plain modules run with every check of the sanitizers (leaks
        # included); the rest links their runtime without being instrumented. A program over
        # an uninstrumented copy holds the longest renders and arrangements: it is sharded and
        # started first like its module's, or it would run alone at the end.
        set(sanitized_environment "")
        if(name IN_LIST QV_PLAIN_MODULES)
            set(sanitized_environment "${QV_SANITIZED_TEST_ENVIRONMENT}")
        endif()
        set(test ${name})
        if(copy)
            set(test ${name}.uninstrumented)
        endif()
        list(LENGTH QV_LONGEST_TEST_MODULES longest)
        list(FIND QV_LONGEST_TEST_MODULES ${name} rank)
        set(cost 0)
        if(rank GREATER_EQUAL 0)
            math(EXPR cost "${longest} - ${rank}")
        endif()
        math(EXPR last "${shards} - 1")
        foreach(shard RANGE ${last})
            add_test(NAME ${test}.shard${shard} COMMAND ${program})
            set_tests_properties(${test}.shard${shard} PROPERTIES
                LABELS "${name};shard"
                COST ${cost}
                ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${QV_TEST_HOME_ENVIRONMENT};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard};${sanitized_environment}")
        endforeach()
        return()
    endif()
    gtest_discover_tests(${program}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES
            LABELS "${name}"
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${QV_TEST_HOME_ENVIRONMENT}")
endfunction()

# A libFuzzer target reading through `module`, for a build of its own with clang:
#   cmake -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DQV_BUILD_FUZZ=ON -DQV_BUILD_TESTS=OFF
#   cmake --build build/fuzz --target <name>
# The module is instrumented as well, so that its branches guide the fuzzer and its
# undefined behaviour stops the run.
function(qv_add_fuzz_target name module source)
    if(NOT QV_BUILD_FUZZ)
        return()
    endif()
    set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined)
    target_compile_options(${module} PRIVATE -fsanitize=fuzzer-no-link ${sanitizers})
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${module})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer ${sanitizers})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
endfunction()
