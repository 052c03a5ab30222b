# Packs the Windows programs with the README, the Japanese guide and the
# licence into one zip, with everything in a folder named like the zip.
#   cmake -DBUILD=<windows build> -DSOURCE=<source> -DZIP=<file.zip> -P windows_zip.cmake
get_filename_component(name "${ZIP}" NAME_WLE)
get_filename_component(stage "${ZIP}" DIRECTORY)
set(stage "${stage}/windows-zip")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}/${name}")

set(files "${BUILD}/src/windows/mitoka.exe" "${SOURCE}/README.md")
foreach(optional IN ITEMS "${BUILD}/src/cli/mitoka-calc.exe" "${SOURCE}/LICENSE")
    if(EXISTS "${optional}")
        list(APPEND files "${optional}")
    endif()
endforeach()
foreach(file IN LISTS files)
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "missing ${file}")
    endif()
    file(COPY "${file}" DESTINATION "${stage}/${name}")
endforeach()
# The Japanese guide beside the English README, as a text file that Notepad
# opens as UTF-8.
include("${SOURCE}/packaging/windows/guide_text.cmake")
mitoka_guide_text("${SOURCE}/docs/ja/使い方.md" "${stage}/${name}/はじめにお読みください.txt")

file(REMOVE "${ZIP}")
# In a UTF-8 locale whatever the build's: there the archive library reads the
# Japanese file name and marks it as UTF-8 in the zip (the flag by which
# Windows shows it right); in the C locale it cannot read it at all.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8
        "${CMAKE_COMMAND}" -E tar cf "${ZIP}" --format=zip "${name}"
    WORKING_DIRECTORY "${stage}" RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "could not write ${ZIP}")
endif()
