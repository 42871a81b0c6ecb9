# SPDX-License-Identifier: MIT
# A man page rendered by groff as plain text, with its line map: for each
# rendered line, the line of the page's source that it comes from.
#
#   sortlist_man_lines(PAGE SOURCE TEXT MAP [OPTION...])
#
# renders PAGE with groff -man -Tascii -P-c -P-b -P-u -ww OPTION... and sets
# TEXT to the rendering and MAP to its line map, one line per line of TEXT.
# SOURCE is the file of the source tree whose lines PAGE's are (configure_file
# fills in the version without adding or removing a line), and each line of
# the map is "FILE:N", FILE being SOURCE relative to the source tree and N
# the line of it that holds the first word of the rendered line; behind it,
# for each further line of SOURCE whose text begins within the rendered line
# (a filled paragraph joins them), " FILE:N@COLUMN", COLUMN being where that
# text begins, 1 for the first character. A line that holds no text maps to
# the line of the next one that does, as a blank line between paragraphs
# opens the next one; in a display (.nf), each blank line of the source is
# a line of its own and maps to itself.
#
# The map is exact, not guessed from the words. Every line of a copy of PAGE
# that sets text begins that text with the device command
# \X'tty:source-line=N', which grotty ignores and which has no width. That
# copy is rendered as text, which must equal PAGE's rendering byte for byte,
# and as groff's intermediate output (-Z), where each command stands at the
# line and column of the text behind it. The letters and digits of each line
# of the intermediate output must be those of the same line of the
# rendering. A request whose text this script cannot place, or a line that
# either check finds otherwise, is an error: the map is never a guess.
#
# Run as a script, it writes the rendering to OUTPUT and the map to
# OUTPUT.lines:
#
#   cmake -D PAGE=file -D SOURCE=file -D OUTPUT=file [-D GROFF=groff]
#         [-D OPTIONS=option;...] -P man_lines.cmake

cmake_minimum_required(VERSION 3.25)

# A text split into lines as a CMake list: the characters that a list gives
# a meaning (the semicolon, the brackets and the backslash that could escape
# either) stand as control characters 1 to 4, which sortlist_line_text puts
# back. A final line end ends the last line, rather than beginning an empty
# one.
string(ASCII 1 sortlist_code_semicolon)
string(ASCII 2 sortlist_code_open)
string(ASCII 3 sortlist_code_close)
string(ASCII 4 sortlist_code_backslash)
function(sortlist_split_lines text variable)
  if(text MATCHES "[${sortlist_code_semicolon}-${sortlist_code_backslash}]")
    message(FATAL_ERROR "a text holds a control character 1 to 4, which splitting it into lines uses")
  endif()
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\\" "${sortlist_code_backslash}" text "${text}")
  string(REPLACE ";" "${sortlist_code_semicolon}" text "${text}")
  string(REPLACE "[" "${sortlist_code_open}" text "${text}")
  string(REPLACE "]" "${sortlist_code_close}" text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()
function(sortlist_line_text variable)
  set(line "${${variable}}")
  string(REPLACE "${sortlist_code_backslash}" "\\" line "${line}")
  string(REPLACE "${sortlist_code_semicolon}" ";" line "${line}")
  string(REPLACE "${sortlist_code_open}" "[" line "${line}")
  string(REPLACE "${sortlist_code_close}" "]" line "${line}")
  set(${variable} "${line}" PARENT_SCOPE)
endfunction()

# The requests and macros that set no text of their own line, and those of
# the man macros whose text is their arguments.
set(sortlist_roff_no_text PP LP P HP RS RE TP PD br sp ne nh hy ad na ft ps ll in ti ta nr ds ds1
  as rm rr ns rs fl ce ul EX EE)
set(sortlist_roff_text_macros SH SS B I BR BI IB IR RB RI SM SB IP)

# sortlist_mark_text(TEXT N VARIABLE): TEXT, the text of line N, begun with
# the line's marker.
function(sortlist_mark_text text n variable)
  set(${variable} "\\X'tty:source-line=${n}'${text}" PARENT_SCOPE)
endfunction()

# sortlist_mark_control(LINE N VARIABLE): control line LINE, line N of the
# page, with the marker in front of the text that it sets: the first
# argument of a macro that sets its arguments, the body of a condition. Sets
# sortlist_no_fill (in .nf), sortlist_in_macro (in a .de body) and adds to
# sortlist_page_macros (the macros that the page defines) in the caller.
function(sortlist_mark_control line n variable)
  set(marked "${line}")
  if(NOT line MATCHES "^[.'][ \t]*([^ \t]*)[ \t]*(.*)$")
    message(FATAL_ERROR "${SOURCE}:${n}: not a control line")
  endif()
  set(name "${CMAKE_MATCH_1}")
  set(arguments "${CMAKE_MATCH_2}")
  string(LENGTH "${line}" line_length)
  string(LENGTH "${arguments}" arguments_length)
  math(EXPR prefix_length "${line_length} - ${arguments_length}")
  string(SUBSTRING "${line}" 0 ${prefix_length} prefix)
  if(name MATCHES "^\\\\\"" OR name STREQUAL "" OR name STREQUAL "\\}" OR name STREQUAL ".")
    # A comment, the end of a block or of a macro's definition.
  elseif(name MATCHES "^(de|de1|am|am1)$")
    string(REGEX REPLACE "[ \t].*" "" macro "${arguments}")
    list(APPEND sortlist_page_macros "${macro}")
    set(sortlist_in_macro TRUE)
  elseif(name MATCHES "^(nf|EX)$")
    set(sortlist_no_fill TRUE)
  elseif(name MATCHES "^(fi|EE)$")
    set(sortlist_no_fill FALSE)
  elseif(name MATCHES "^(ie|if|el)$")
    # The condition of ie and if is a register's value, a test of a name
    # or of the output, each perhaps negated; what follows it is the body.
    set(body "${arguments}")
    if(NOT name STREQUAL "el")
      if(body MATCHES "^!?([rdcm][ \t]+[^ \t]+|\\\\n\\[[A-Za-z0-9_.]+\\]|\\\\n\\(..|\\\\n[A-Za-z0-9]|[ntoev])[ \t]+(.*)$")
        set(body "${CMAKE_MATCH_2}")
      else()
        message(FATAL_ERROR "${SOURCE}:${n}: a condition that cmake/man_lines.cmake cannot read: ${line}")
      endif()
    endif()
    string(REGEX REPLACE "^\\\\{\\\\?" "" body "${body}")
    string(REGEX REPLACE "^[ \t]+" "" body "${body}")
    if(NOT body STREQUAL "")
      string(LENGTH "${body}" body_length)
      math(EXPR head_length "${line_length} - ${body_length}")
      string(SUBSTRING "${line}" 0 ${head_length} head)
      if(body MATCHES "^[.']")
        sortlist_mark_control("${body}" ${n} body)
      else()
        sortlist_mark_text("${body}" ${n} body)
      endif()
      set(marked "${head}${body}")
    endif()
  elseif(name STREQUAL "TH")
    # The title, the date, the source and the manual's name are set in the
    # running head and foot; the section is a number that other macros
    # compare.
    string(REGEX MATCHALL "\"[^\"]*\"|[^ \t\"]+" words "${arguments}")
    set(marked "${prefix}")
    set(count 0)
    foreach(word IN LISTS words)
      math(EXPR count "${count} + 1")
      if(NOT count EQUAL 2)
        if(word MATCHES "^\"(.*)$")
          sortlist_mark_text("${CMAKE_MATCH_1}" ${n} word)
          set(word "\"${word}")
        else()
          sortlist_mark_text("${word}" ${n} word)
        endif()
      endif()
      string(APPEND marked "${word} ")
    endforeach()
  elseif(name IN_LIST sortlist_roff_text_macros OR name IN_LIST sortlist_page_macros)
    if(arguments MATCHES "^\"(.*)$")
      sortlist_mark_text("${CMAKE_MATCH_1}" ${n} text)
      set(marked "${prefix}\"${text}")
    elseif(NOT arguments STREQUAL "")
      sortlist_mark_text("${arguments}" ${n} text)
      set(marked "${prefix}${text}")
    endif()
  elseif(NOT name IN_LIST sortlist_roff_no_text)
    message(FATAL_ERROR "${SOURCE}:${n}: the request .${name}, of which cmake/man_lines.cmake "
      "does not know where its text goes")
  endif()
  set(sortlist_no_fill "${sortlist_no_fill}" PARENT_SCOPE)
  set(sortlist_in_macro "${sortlist_in_macro}" PARENT_SCOPE)
  set(sortlist_page_macros "${sortlist_page_macros}" PARENT_SCOPE)
  set(${variable} "${marked}" PARENT_SCOPE)
endfunction()

function(sortlist_man_lines page source text_variable map_variable)
  if(NOT DEFINED GROFF)
    find_program(GROFF groff REQUIRED)
  endif()
  set(groff "${GROFF}" -man -Tascii -P-c -P-b -P-u -ww ${ARGN})
  # The marked copy is written, and read by groff, in the folder of the
  # output.
  set(scratch "${CMAKE_CURRENT_BINARY_DIR}")
  if(DEFINED OUTPUT)
    get_filename_component(scratch "${OUTPUT}" DIRECTORY)
  endif()
  file(RELATIVE_PATH file "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/.." "${source}")
  set(SOURCE "${file}")
  execute_process(COMMAND ${groff} "${page}"
    OUTPUT_VARIABLE text ERROR_VARIABLE warnings RESULT_VARIABLE failed)
  if(failed OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "groff -man ${page}: ${failed}\n${warnings}")
  endif()

  # The copy of the page with each line's marker.
  file(READ "${page}" roff)
  file(READ "${source}" source_text)
  sortlist_split_lines("${roff}" lines)
  sortlist_split_lines("${source_text}" source_lines)
  list(LENGTH lines count)
  list(LENGTH source_lines source_count)
  if(NOT count EQUAL source_count)
    message(FATAL_ERROR "${page} has ${count} lines, ${SOURCE} ${source_count}: their lines differ")
  endif()
  set(marked "")
  set(n 0)
  set(sortlist_no_fill FALSE)
  set(sortlist_in_macro FALSE)
  set(sortlist_page_macros "")
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    sortlist_line_text(line)
    if(sortlist_in_macro)
      # A macro's body sets its text lines when the macro is called; its
      # requests set the call's arguments, marked where it is called.
      if(line MATCHES "^[.'][ \t]*[.]")
        set(sortlist_in_macro FALSE)
      elseif(NOT line MATCHES "^[.']")
        sortlist_mark_text("${line}" ${n} line)
      endif()
    elseif(line MATCHES "^[.']")
      sortlist_mark_control("${line}" ${n} line)
    elseif(line MATCHES "^([ \t]*)(.+)$")
      # Behind the blanks that begin it, which break the line as they stand.
      sortlist_mark_text("${CMAKE_MATCH_2}" ${n} marked_line)
      set(line "${CMAKE_MATCH_1}${marked_line}")
    elseif(sortlist_no_fill)
      # A blank line of a display is an empty line of the output, as a line
      # that holds no more than the marker is.
      sortlist_mark_text("" ${n} line)
    endif()
    string(APPEND marked "${line}\n")
  endforeach()
  string(RANDOM LENGTH 12 nonce)
  set(copy "${scratch}/man_lines-${nonce}.roff")
  file(WRITE "${copy}" "${marked}")
  execute_process(COMMAND ${groff} "${copy}"
    OUTPUT_VARIABLE marked_text ERROR_VARIABLE warnings RESULT_VARIABLE failed)
  execute_process(COMMAND ${groff} -Z "${copy}"
    OUTPUT_VARIABLE intermediate ERROR_VARIABLE z_warnings RESULT_VARIABLE z_failed)
  file(REMOVE "${copy}")
  if(failed OR z_failed OR NOT warnings STREQUAL "" OR NOT z_warnings STREQUAL "")
    message(FATAL_ERROR "groff -man, ${page} with its lines marked: ${failed} ${z_failed}\n"
      "${warnings}${z_warnings}")
  endif()
  if(NOT marked_text STREQUAL text)
    file(WRITE "${scratch}/man_lines-marked.txt" "${marked_text}")
    message(FATAL_ERROR "${page} with its lines marked renders otherwise than ${page} "
      "(${scratch}/man_lines-marked.txt): a marker changed the layout")
  endif()

  # The intermediate output: V and v set the vertical position, H and h the
  # horizontal one, p begins a page, which follows the last line of the one
  # before; t, c and C set text, w stands for the space between two words,
  # and n ends a line. Each marker is noted on its line: the first line that
  # it comes before, or the first word that it stands in, takes it as its
  # own; a marker behind a word space is a further line of the source, at
  # the column of the word it stands in.
  sortlist_split_lines("${intermediate}" commands)
  set(pages_lines 0)
  set(vertical 0)
  set(horizontal 0)
  set(vertical_unit 40)
  set(horizontal_unit 24)
  set(last "")
  set(in_word FALSE)
  set(word_start 0)
  set(lines_seen 0)
  foreach(command IN LISTS commands)
    sortlist_line_text(command)
    if(command MATCHES "^w(.*)$")
      set(command "${CMAKE_MATCH_1}")
      set(spaced_${at} TRUE)
      set(in_word FALSE)
      if(command STREQUAL "")
        continue()
      endif()
    endif()
    string(SUBSTRING "${command}" 0 1 kind)
    string(SUBSTRING "${command}" 1 -1 operand)
    if(kind MATCHES "^[VvHhp]$")
      set(old_vertical ${vertical})
      if(kind STREQUAL "V")
        set(vertical ${operand})
      elseif(kind STREQUAL "v")
        math(EXPR vertical "${vertical} + ${operand}")
      elseif(kind STREQUAL "H")
        set(horizontal ${operand})
      elseif(kind STREQUAL "h")
        math(EXPR horizontal "${horizontal} + ${operand}")
      else()
        math(EXPR pages_lines "${pages_lines} + ${vertical} / ${vertical_unit}")
        set(vertical 0)
      endif()
      # groff sets the position again within a word, as in front of a
      # device command; a word ends only with a word space or its line.
      if(kind STREQUAL "p" OR NOT vertical EQUAL old_vertical)
        set(in_word FALSE)
      endif()
    elseif(kind MATCHES "^[tcCN]$")
      math(EXPR at "${pages_lines} + ${vertical} / ${vertical_unit}")
      if(at GREATER lines_seen)
        set(lines_seen ${at})
      endif()
      if(kind STREQUAL "t" OR kind STREQUAL "c")
        set(glyphs "${operand}")
      else()
        set(glyphs "_")
      endif()
      if(NOT DEFINED first_${at})
        if(last STREQUAL "")
          message(FATAL_ERROR "${page}: rendered line ${at} comes before any marked line")
        endif()
        set(first_${at} "${last}")
      endif()
      if(NOT in_word)
        set(word_start ${horizontal})
        set(in_word TRUE)
      endif()
      string(APPEND letters_${at} "${glyphs}")
      string(LENGTH "${glyphs}" width)
      math(EXPR horizontal "${horizontal} + ${width} * ${horizontal_unit}")
    elseif(kind STREQUAL "x")
      if(command MATCHES "^x X tty:source-line=([0-9]+)$")
        math(EXPR at "${pages_lines} + ${vertical} / ${vertical_unit}")
        set(marker "${SOURCE}:${CMAKE_MATCH_1}")
        if(NOT DEFINED first_${at})
          if(NOT DEFINED own_${at})
            set(own_${at} "${marker}")
          endif()
        elseif(NOT spaced_${at})
          if(NOT DEFINED word_marker_${at})
            set(word_marker_${at} "${marker}")
            set(first_${at} "${marker}")
          endif()
        else()
          set(column ${horizontal})
          if(in_word)
            set(column ${word_start})
          endif()
          math(EXPR column "${column} / ${horizontal_unit} + 1")
          # A macro that sets its argument twice on one line, as the
          # running head does the title, is one line of the source.
          if(NOT marker STREQUAL last)
            string(APPEND further_${at} " ${marker}@${column}")
          endif()
        endif()
        set(last "${marker}")
      elseif(command MATCHES "^x res [0-9]+ ([0-9]+) ([0-9]+)$")
        set(horizontal_unit ${CMAKE_MATCH_1})
        set(vertical_unit ${CMAKE_MATCH_2})
      endif()
    elseif(kind STREQUAL "n")
      # A line's end, behind which more text may still be set on the same
      # line, as the body of a paragraph beside the tag that .TP set: that
      # text is another word.
      math(EXPR at "${pages_lines} + ${vertical} / ${vertical_unit}")
      set(spaced_${at} TRUE)
      set(in_word FALSE)
    elseif(NOT kind MATCHES "^[fsmDF#]$")
      message(FATAL_ERROR "${page}: groff's intermediate output holds '${command}', "
        "which cmake/man_lines.cmake does not read")
    endif()
  endforeach()

  # Each rendered line, from the last: its source, or the next one's.
  sortlist_split_lines("${text}" rendered)
  list(LENGTH rendered count)
  if(lines_seen GREATER count)
    message(FATAL_ERROR "${page}: groff's intermediate output sets text on line ${lines_seen}, "
      "beyond the ${count} lines of the rendering")
  endif()
  set(next "")
  foreach(from_end RANGE 1 ${count})
    math(EXPR at "${count} + 1 - ${from_end}")
    math(EXPR index "${at} - 1")
    list(GET rendered ${index} line)
    sortlist_line_text(line)
    string(REGEX REPLACE "[^A-Za-z0-9]" "" line_letters "${line}")
    string(REGEX REPLACE "[^A-Za-z0-9]" "" marked_letters "${letters_${at}}")
    if(NOT line_letters STREQUAL marked_letters)
      message(FATAL_ERROR "${page}: rendered line ${at} is '${line}', but the marked intermediate "
        "output sets '${letters_${at}}' there")
    endif()
    if(DEFINED first_${at})
      set(next "${first_${at}}")
      set(entry_${at} "${first_${at}}${further_${at}}")
    elseif(DEFINED own_${at})
      set(next "${own_${at}}")
      set(entry_${at} "${own_${at}}")
    else()
      set(entry_${at} "${next}")
    endif()
  endforeach()
  if(next STREQUAL "")
    message(FATAL_ERROR "${page}: no rendered line holds text")
  endif()
  # The blank lines behind the last text, which no line follows, take the
  # line of the text before them.
  set(map "")
  set(previous "")
  foreach(at RANGE 1 ${count})
    if(entry_${at} STREQUAL "")
      set(entry_${at} "${previous}")
    endif()
    string(REGEX MATCH "^[^ ]+" previous "${entry_${at}}")
    string(APPEND map "${entry_${at}}\n")
  endforeach()
  set(${text_variable} "${text}" PARENT_SCOPE)
  set(${map_variable} "${map}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  sortlist_man_lines("${PAGE}" "${SOURCE}" text map ${OPTIONS})
  file(WRITE "${OUTPUT}" "${text}")
  file(WRITE "${OUTPUT}.lines" "${map}")
endif()
