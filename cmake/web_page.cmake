# Writes the web page as one file: the HTML template with its style sheet,
# its script and the engine (WebAssembly, base64) put inside, and a Content
# Security Policy that allows exactly that style and script, by their
# hashes, and nothing from any address.
#   cmake -DTEMPLATE=page.html -DSTYLE=page.css -DSCRIPT=page.js
#         -DENGINE=mitoka-engine.wasm -DFIRST_RESULT=first-result.txt
#         -DVERSION=1.0.0 -DOUTPUT=page.html -P web_page.cmake
# FIRST_RESULT holds the sample memo's result column as first_result.mjs
# writes it: the rows above the total, then the total on the last line.
foreach(input IN ITEMS TEMPLATE STYLE SCRIPT ENGINE FIRST_RESULT OUTPUT VERSION)
    if(NOT DEFINED ${input})
        message(FATAL_ERROR "web_page.cmake needs -D${input}=...")
    endif()
endforeach()

# Base64 of the bytes that a hexadecimal text spells.
function(base64_of_hex hex out)
    set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    string(LENGTH "${hex}" length)
    set(result "")
    set(at 0)
    while(at LESS length)
        # Up to three bytes make four characters, "=" filling the rest.
        math(EXPR left "${length} - ${at}")
        if(left GREATER 6)
            set(left 6)
        endif()
        string(SUBSTRING "${hex}000000" ${at} 6 group)
        math(EXPR bits "0x${group}")
        foreach(shift IN ITEMS 18 12 6 0)
            math(EXPR index "(${bits} >> ${shift}) & 63")
            math(EXPR needed "(${left} * 4 + 5) / 6")
            math(EXPR place "3 - ${shift} / 6")
            if(place LESS needed)
                string(SUBSTRING "${alphabet}" ${index} 1 character)
                string(APPEND result "${character}")
            else()
                string(APPEND result "=")
            endif()
        endforeach()
        math(EXPR at "${at} + 6")
    endwhile()
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

function(csp_hash text out)
    string(SHA256 digest "${text}")
    base64_of_hex("${digest}" encoded)
    set(${out} "'sha256-${encoded}'" PARENT_SCOPE)
endfunction()

file(READ "${TEMPLATE}" page)
file(READ "${STYLE}" style)
file(READ "${SCRIPT}" script)
execute_process(COMMAND base64 -w 0 "${ENGINE}" OUTPUT_VARIABLE engine RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "could not encode ${ENGINE}")
endif()

csp_hash("${style}" style_hash)
csp_hash("${script}" script_hash)
# WebAssembly is compiled from the bytes in the page ('wasm-unsafe-eval'
# allows that and no eval of script); no fetch, frame, form, image or font
# may reach any address.
set(csp "default-src 'none'; script-src ${script_hash} 'wasm-unsafe-eval'; style-src ${style_hash}; base-uri 'none'; form-action 'none'")

# The template's own placeholders first: the inserted texts are not searched.
string(REPLACE "@MITOKA_CSP@" "${csp}" page "${page}")
string(REPLACE "@MITOKA_VERSION@" "${VERSION}" page "${page}")
file(READ "${FIRST_RESULT}" first_result)
string(FIND "${first_result}" "\n" total_at REVERSE)
if(total_at LESS 0 OR NOT first_result MATCHES "^[-0-9\n]*$")
    message(FATAL_ERROR "${FIRST_RESULT} is no result column")
endif()
string(SUBSTRING "${first_result}" 0 ${total_at} first_rows)
math(EXPR total_at "${total_at} + 1")
string(SUBSTRING "${first_result}" ${total_at} -1 first_total)
string(REPLACE "@MITOKA_FIRST_ROWS@" "${first_rows}" page "${page}")
string(REPLACE "@MITOKA_FIRST_TOTAL@" "${first_total}" page "${page}")
string(FIND "${page}" "@MITOKA_STYLE@" style_at)
string(FIND "${page}" "@MITOKA_SCRIPT@" script_at)
string(FIND "${page}" "@MITOKA_ENGINE@" engine_at)
if(style_at LESS 0 OR script_at LESS 0 OR engine_at LESS 0)
    message(FATAL_ERROR "${TEMPLATE} lacks a placeholder")
endif()
string(REPLACE "@MITOKA_ENGINE@" "${engine}" page "${page}")
string(REPLACE "@MITOKA_STYLE@" "${style}" page "${page}")
string(REPLACE "@MITOKA_SCRIPT@" "${script}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
