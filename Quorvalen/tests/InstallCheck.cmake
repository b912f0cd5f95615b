# Installs the build into a fresh prefix and checks what a desktop gets from it: the
# executable, the 30 bass recordings, the backing instruments and the
# onset network where the installed app looks for them, the icons, and desktop entry,
# AppStream metadata and MIME type that the desktop's own tools accept.
# Usage: cmake -DBUILD_DIR=<build tree> -DPREFIX=<empty folder> -P <this file>
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(share "${PREFIX}/share")
file(GLOB recordings "${share}/quorvalen/bass-samples/*.wav")
list(LENGTH recordings recording_count)
if(NOT recording_count EQUAL 30)
    message(FATAL_ERROR "${recording_count} bass recordings installed, 30 wanted")
endif()
set(wanted "${PREFIX}/bin/quorvalen" "${share}/icons/hicolor/scalable/apps/com.quorvalen.Quorvalen.svg")
# The backing engine's folder: rendered instruments and kit beside the committed takes.
foreach(file tamkit/kit.json piano/instrument.json vibes/instrument.json guitar/guitar.json
        brass/trumpet/instrument.json strings/celli-sus/instrument.json percussion/congas/instrument.json
        takes/valse150.mid)
    list(APPEND wanted "${share}/quorvalen/Backing/${file}")
endforeach()
# The trained onset network of the transcription.
list(APPEND wanted "${share}/quorvalen/Transcription/onset.bin" "${share}/quorvalen/Transcription/onset.seuil")
foreach(size 16 22 24 32 48 64 128 256 512)
    list(APPEND wanted "${share}/icons/hicolor/${size}x${size}/apps/com.quorvalen.Quorvalen.png")
endforeach()
foreach(path IN LISTS wanted)
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()

function(check_with tool)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE errors)
    if(NOT status EQUAL 0 OR errors MATCHES "[Ee]rror|[Ww]arning")
        message(FATAL_ERROR "${tool} refused the installation (${status}):\n${out}${errors}")
    endif()
    message(STATUS "${tool}: accepted")
endfunction()
check_with(desktop-file-validate desktop-file-validate "${share}/applications/com.quorvalen.Quorvalen.desktop")
check_with(appstreamcli appstreamcli validate --no-net "${share}/metainfo/com.quorvalen.Quorvalen.metainfo.xml")
check_with(update-mime-database update-mime-database "${share}/mime")

# The database built from our type knows the document header.
file(STRINGS "${share}/mime/magic" magic) # binary: its printable runs
if(NOT magic MATCHES "application/x-quorvalen-score" OR NOT magic MATCHES "QVF1")
    message(FATAL_ERROR "the MIME database has no magic rule for the document header")
endif()
file(REMOVE_RECURSE "${PREFIX}")
