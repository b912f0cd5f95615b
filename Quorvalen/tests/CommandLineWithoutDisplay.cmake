# Runs the executable the way a terminal with no display would: help and version must
# answer with status 0 and an unknown option must fail with the usage status (64),
# all without touching a window system. Usage: cmake -DAPP=<executable> -P <this file>
foreach(case "--help|0|Usage:" "--version|0|Quorvalen [0-9]" "--no-such-option|64|unknown option")
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 option)
    list(GET fields 1 expected_status)
    list(GET fields 2 expected_text)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
            LANG=C LC_ALL=C LANGUAGE= "${APP}" ${option}
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE errors TIMEOUT 20)
    if(expected_status STREQUAL "0")
        set(text "${out}")
    else()
        set(text "${errors}")
    endif()
    if(NOT status STREQUAL expected_status OR NOT text MATCHES "${expected_text}")
        message(FATAL_ERROR "${option}: status ${status} (wanted ${expected_status})\n"
            "stdout: ${out}\nstderr: ${errors}")
    endif()
    message(STATUS "${option}: status ${status} as wanted")
endforeach()
