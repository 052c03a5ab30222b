# Writes the Japanese guide (docs/ja/使い方.md, Markdown, which reads well as
# plain text) as the text file of the Windows zip, in the form that Notepad
# on Windows 10 and 11 opens without guessing the encoding: UTF-8 that starts
# with a byte order mark, every line ended by CR LF.
#   cmake -DGUIDE=<guide.md> -DTEXT=<file.txt> -P guide_text.cmake
# or include() this file and call mitoka_guide_text(<guide.md> <file.txt>).

function(mitoka_guide_text guide text)
    file(READ "${guide}" content)
    string(ASCII 239 187 191 bom)
    # A guide that already starts with a byte order mark keeps only one.
    string(FIND "${content}" "${bom}" at)
    if(at EQUAL 0)
        string(SUBSTRING "${content}" 3 -1 content)
    endif()
    # Every line break (LF, CR LF, a lone CR) becomes CR LF, and the last
    # line is ended too, so that no line runs into the next one.
    string(REPLACE "\r\n" "\n" content "${content}")
    string(REPLACE "\r" "\n" content "${content}")
    if(NOT content STREQUAL "" AND NOT content MATCHES "\n$")
        string(APPEND content "\n")
    endif()
    string(REPLACE "\n" "\r\n" content "${content}")
    file(WRITE "${text}" "${bom}${content}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(NOT DEFINED GUIDE OR NOT DEFINED TEXT)
        message(FATAL_ERROR "usage: cmake -DGUIDE=<guide.md> -DTEXT=<file.txt> -P guide_text.cmake")
    endif()
    mitoka_guide_text("${GUIDE}" "${TEXT}")
endif()
