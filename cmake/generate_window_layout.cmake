# Writes the window's layout as a C++ table, from the same form file the Qt
# window loads (src/app/Unit2.ui), so that the two windows share one layout.
#   cmake -DFORM=Unit2.ui -DOUTPUT=window_layout_data.h -P generate_window_layout.cmake
# Reads every <widget>: its name and class, its parent, geometry, caption or
# initial text, font, hint settings, accessible name and description, focus,
# alignment, scroll bars and event handlers; then the tab order from
# <tabstops>.

cmake_minimum_required(VERSION 3.21)

if(NOT FORM OR NOT OUTPUT)
    message(FATAL_ERROR "usage: cmake -DFORM=file.ui -DOUTPUT=file.h -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
file(READ "${FORM}" form)
# Comments could hold anything that looks like a widget.
string(REGEX REPLACE "<!--([^-]|-[^-])*-->" "" form "${form}")

# A C++ wide string literal of an XML text; line breaks become CR LF.
function(wide_literal text out)
    string(REPLACE "&lt;" "<" text "${text}")
    string(REPLACE "&gt;" ">" text "${text}")
    string(REPLACE "&quot;" "\"" text "${text}")
    string(REPLACE "&apos;" "'" text "${text}")
    string(REPLACE "&amp;" "&" text "${text}")
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\\r\\n" text "${text}")
    set(${out} "L\"${text}\"" PARENT_SCOPE)
endfunction()

# The text of the property `name` of kind `kind` (string, bool, number,
# enum, set, cursorShape) in `body`, or `default`.
function(property body name kind default out)
    if(body MATCHES "<property name=\"${name}\"( stdset=\"0\")?>[ \t\r\n]*<${kind}>([^<]*)</${kind}>")
        set(${out} "${CMAKE_MATCH_2}" PARENT_SCOPE)
    else()
        set(${out} "${default}" PARENT_SCOPE)
    endif()
endfunction()

# Sets `out` to the result after the first pattern that `value` matches, in
# pairs of pattern and result after `default`, or to `default`.
function(choose out value default)
    set(pairs ${ARGN})
    while(pairs)
        list(POP_FRONT pairs pattern result)
        if(value MATCHES "${pattern}")
            set(${out} "${result}" PARENT_SCOPE)
            return()
        endif()
    endwhile()
    set(${out} "${default}" PARENT_SCOPE)
endfunction()

function(bool_property body name default out)
    property("${body}" ${name} bool ${default} value)
    set(${out} ${value} PARENT_SCOPE)
endfunction()

set(rows "")
set(families "")
set(names "")
set(parents "")
set(rest "${form}")
while(TRUE)
    string(FIND "${rest}" "<widget " at)
    if(at EQUAL -1)
        break()
    endif()
    math(EXPR at "${at} + 8")
    string(SUBSTRING "${rest}" ${at} -1 rest)
    string(FIND "${rest}" "<widget " next)
    if(next EQUAL -1)
        set(body "${rest}")
    else()
        string(SUBSTRING "${rest}" 0 ${next} body)
    endif()
    if(NOT body MATCHES "^class=\"([^\"]*)\" name=\"([^\"]*)\">")
        message(FATAL_ERROR "${FORM}: a widget without class and name")
    endif()
    set(class "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
    # A widget's own properties end where its first child begins; its
    # closing tag and those of the widgets it ends follow.
    string(FIND "${body}" "</widget>" end)
    if(NOT end EQUAL -1)
        string(SUBSTRING "${body}" 0 ${end} own)
        string(SUBSTRING "${body}" ${end} -1 closes)
    else()
        set(own "${body}")
        set(closes "")
    endif()

    list(LENGTH names index)
    list(LENGTH parents depth)
    if(depth GREATER 0)
        list(GET parents -1 parent)
    else()
        set(parent -1)
    endif()
    list(APPEND names "${name}")
    list(APPEND parents ${index})
    string(REGEX MATCHALL "</widget>" closed "${closes}")
    foreach(close IN LISTS closed)
        list(POP_BACK parents)
    endforeach()

    if(class STREQUAL "QWidget" AND parent EQUAL -1)
        set(kind Form)
    elseif(class STREQUAL "QStackedWidget")
        set(kind Notebook)
    elseif(class STREQUAL "QWidget")
        set(kind Page)
    elseif(class MATCHES "Memo$")
        set(kind Memo)
    elseif(class STREQUAL "QPushButton")
        set(kind Button)
    elseif(class MATCHES "Panel$")
        set(kind Panel)
    else()
        message(FATAL_ERROR "${FORM}: ${name} is a ${class}, which the Windows window has no control for")
    endif()

    set(x 0)
    set(y 0)
    set(width 0)
    set(height 0)
    if(own MATCHES "<property name=\"geometry\">[^/]*<x>([0-9]+)</x>[^/]*<y>([0-9]+)</y>[^/]*<width>([0-9]+)</width>[^/]*<height>([0-9]+)</height>")
        set(x ${CMAKE_MATCH_1})
        set(y ${CMAKE_MATCH_2})
        set(width ${CMAKE_MATCH_3})
        set(height ${CMAKE_MATCH_4})
    endif()

    if(kind STREQUAL "Form")
        property("${own}" windowTitle string "" text)
    elseif(kind STREQUAL "Memo")
        property("${own}" plainText string "" text)
    elseif(kind STREQUAL "Page")
        set(text "${name}")
    else()
        property("${own}" text string "" text)
    endif()
    wide_literal("${text}" text)
    property("${own}" Hint string "" hint)
    wide_literal("${hint}" hint)
    property("${own}" accessibleName string "" accessible_name)
    wide_literal("${accessible_name}" accessible_name)
    property("${own}" accessibleDescription string "" accessible_description)
    wide_literal("${accessible_description}" accessible_description)
    property("${own}" fontPixelSize number 0 font_size)

    set(family_list "nullptr")
    string(FIND "${own}" "<property name=\"fontFamilies\"" family_at)
    if(NOT family_at EQUAL -1)
        string(SUBSTRING "${own}" ${family_at} -1 family_text)
        string(FIND "${family_text}" "</stringlist>" family_end)
        string(SUBSTRING "${family_text}" 0 ${family_end} family_text)
        string(REGEX MATCHALL "<string>[^<]*</string>" family_items "${family_text}")
        set(family_list "${name}Families")
        string(APPEND families "inline constexpr const wchar_t *${name}Families[] = {")
        foreach(item IN LISTS family_items)
            string(REGEX REPLACE "</?string>" "" item "${item}")
            wide_literal("${item}" item)
            string(APPEND families "${item}, ")
        endforeach()
        string(APPEND families "nullptr};\n")
    endif()

    bool_property("${own}" ShowHint false show_hint)
    bool_property("${own}" ParentShowHint true parent_show_hint)
    bool_property("${own}" readOnly false read_only)
    bool_property("${own}" fixedSize false fixed_size)
    bool_property("${own}" minimizeButton true minimize_button)
    bool_property("${own}" maximizeButton true maximize_button)
    bool_property("${own}" centreOnScreen false centre_on_screen)
    bool_property("${own}" inputMethodOff false input_method_off)
    bool_property("${own}" fixedRows false fixed_rows)
    bool_property("${own}" narrowToFit false narrow_to_fit)
    property("${own}" focusPolicy enum "Qt::NoFocus" focus)
    property("${own}" alignment set "" alignment)
    property("${own}" verticalScrollBarPolicy enum "" vertical_scroll_bar)
    property("${own}" cursor cursorShape "ArrowCursor" cursor)
    property("${own}" OnClick string "" on_click)
    property("${own}" OnDblClick string "" on_double_click)

    choose(focus "${focus}" Focus::None "^Qt::(StrongFocus|TabFocus)$" Focus::Tab
        "^Qt::ClickFocus$" Focus::Click)
    choose(alignment "${alignment}" Align::Left "AlignRight" Align::Right
        "AlignCenter|AlignHCenter" Align::Centre)
    choose(vertical_scroll_bar "${vertical_scroll_bar}" false
        "ScrollBarAlwaysOn|ScrollBarAsNeeded" true)
    choose(cursor "${cursor}" Cursor::Arrow "^ForbiddenCursor$" Cursor::NoDrop
        "^IBeamCursor$" Cursor::IBeam)

    string(APPEND rows "    {L\"${name}\", Kind::${kind}, ${parent}, {${x}, ${y}, ${width}, ${height}},\n"
        "     ${text},\n"
        "     ${hint}, ${show_hint}, ${parent_show_hint}, ${font_size}, ${family_list},\n"
        "     ${accessible_name},\n"
        "     ${accessible_description},\n"
        "     ${focus}, ${alignment}, ${cursor}, ${read_only}, ${vertical_scroll_bar}, ${input_method_off},\n"
        "     ${fixed_rows}, ${narrow_to_fit},\n"
        "     ${fixed_size}, ${minimize_button}, ${maximize_button}, ${centre_on_screen},\n"
        "     \"${on_click}\", \"${on_double_click}\"},\n")
endwhile()

set(tab_order "")
if(form MATCHES "<tabstops>(.*)</tabstops>")
    string(REGEX MATCHALL "<tabstop>[^<]*</tabstop>" stops "${CMAKE_MATCH_1}")
    foreach(stop IN LISTS stops)
        string(REGEX REPLACE "</?tabstop>" "" stop "${stop}")
        string(APPEND tab_order "L\"${stop}\", ")
    endforeach()
endif()

set(header "// Generated from ${FORM} by generate_window_layout.cmake: edit the form, not this.
#pragma once

#include \"window_layout.h\"

namespace mitoka::layout {

${families}
// The form first, then every widget in the form's order, each after its parent.
inline constexpr Control Controls[] = {
${rows}};

// The tab order of the controls that take the focus.
inline constexpr const wchar_t *TabOrder[] = {${tab_order}};

} // namespace mitoka::layout
")
# Written only when it changed, so that nothing recompiles needlessly.
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "${header}" @ONLY)
