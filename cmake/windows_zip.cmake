# Packs the Windows programs with the README and the licence into one zip,
# with everything in a folder named like the zip.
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

file(REMOVE "${ZIP}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}" --format=zip "${name}"
    WORKING_DIRECTORY "${stage}" RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "could not write ${ZIP}")
endif()
