# SPDX-License-Identifier: MIT
# Writes OUTPUT, a text file for Windows with CR LF line ends, from INPUT.
#
#   - with GROFF given, INPUT is the man page, rendered by groff as plain
#     ASCII text in its Windows form (the register windows set to 1). Its
#     bold and italics are left out (-P-c -P-b -P-u), as a text file can show
#     neither escape sequences nor overstruck characters, and so are the
#     running head and foot of a manual page, "SORTLIST(1)" and the like;
#   - with README given, INPUT is the zip's README, package/windows-readme.txt:
#     @VERSION@ becomes VERSION, each line @EXAMPLE@ the dialogue in the file
#     EXAMPLE, indented as that placeholder is, and a line
#     @README_SECTION Heading@ the body of the section "## Heading" of the
#     Markdown file README, so that the zip's README states those facts in
#     README.md's own words. Each `code span` there becomes "code span",
#     quoted as an example in plain text is; a span that breaks across lines
#     would break the example, and is refused. "a regular file" becomes "a
#     file given with <", as a Windows user gives one; the phrase broken
#     across lines, or "regular file" in any other form, is refused;
#   - otherwise INPUT is a text file, taken as it is.
#
#   cmake -D INPUT=file -D OUTPUT=file [-D GROFF=groff]
#         [-D README=README.md -D EXAMPLE=file -D VERSION=x.y.z] -P windows_text.cmake

# A script runs under the oldest policies unless it asks: @NAME@ in a quoted
# argument would otherwise be taken for a variable.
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

# sortlist_lines_of(FILE LINES): the lines of FILE, as sortlist_split_lines
# makes them.
function(sortlist_lines_of file lines_variable)
  file(READ "${file}" text)
  sortlist_split_lines("${text}" lines)
  set(${lines_variable} "${lines}" PARENT_SCOPE)
endfunction()

# sortlist_drop_blank_tail(LINES): drops the lines at the end of the list
# LINES that hold nothing but blanks and tabs.
function(sortlist_drop_blank_tail lines_variable)
  set(lines "${${lines_variable}}")
  list(LENGTH lines count)
  while(count GREATER 0)
    list(GET lines -1 line)
    if(NOT line MATCHES "^[ \t]*$")
      break()
    endif()
    list(POP_BACK lines)
    math(EXPR count "${count} - 1")
  endwhile()
  set(${lines_variable} "${lines}" PARENT_SCOPE)
endfunction()

if(DEFINED GROFF)
  execute_process(COMMAND "${GROFF}" -man -Tascii -P-c -P-b -P-u -ww -rwindows=1 "${INPUT}"
    OUTPUT_VARIABLE text ERROR_VARIABLE warnings RESULT_VARIABLE failed)
  if(failed OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "groff -man ${INPUT}: ${failed}\n${warnings}")
  endif()
  sortlist_split_lines("${text}" lines)
  # The head is the first line and the foot the last, each with blank lines
  # between it and the page, which begins with a heading at the margin.
  list(REMOVE_AT lines 0)
  list(POP_BACK lines)
  foreach(end IN ITEMS 0 -1)
    list(GET lines ${end} line)
    while(line STREQUAL "")
      list(REMOVE_AT lines ${end})
      list(GET lines ${end} line)
    endwhile()
  endforeach()
elseif(DEFINED README)
  sortlist_lines_of("${INPUT}" input)
  sortlist_lines_of("${README}" markdown)
  sortlist_lines_of("${EXAMPLE}" example)
  set(lines "")
  set(n 0)
  foreach(encoded IN LISTS input)
    math(EXPR n "${n} + 1")
    set(line "${encoded}")
    sortlist_line_text(line)
    if(line MATCHES "^( *)@EXAMPLE@$")
      # The example's lines, less the blank ones at either end, indented as
      # the placeholder is.
      set(indent "${CMAKE_MATCH_1}")
      set(example_seen TRUE)
      set(body "")
      foreach(example_line IN LISTS example)
        if(body STREQUAL "" AND example_line MATCHES "^[ \t]*$")
          continue()
        endif()
        list(APPEND body "${indent}${example_line}")
      endforeach()
      sortlist_drop_blank_tail(body)
      list(APPEND lines ${body})
    elseif(line MATCHES "@README_SECTION ([^@]+)@")
      set(heading "${CMAKE_MATCH_1}")
      if(NOT line STREQUAL "@README_SECTION ${heading}@")
        message(FATAL_ERROR "${INPUT}:${n}: @README_SECTION ${heading}@ does not stand alone on its line")
      endif()
      # The section's body: from behind its heading line to the next
      # heading, less the blank lines at either end.
      set(state heading)
      set(body "")
      foreach(markdown_line IN LISTS markdown)
        set(plain_line "${markdown_line}")
        sortlist_line_text(plain_line)
        if(state STREQUAL "heading")
          if(plain_line STREQUAL "## ${heading}")
            set(state body)
          endif()
        elseif(plain_line MATCHES "^## ")
          break()
        elseif(NOT (body STREQUAL "" AND plain_line MATCHES "^[ \t]*$"))
          list(APPEND body "${markdown_line}")
        endif()
      endforeach()
      if(state STREQUAL "heading")
        message(FATAL_ERROR "${README} has no section '## ${heading}'")
      endif()
      sortlist_drop_blank_tail(body)
      set(body_text "")
      foreach(body_line IN LISTS body)
        sortlist_line_text(body_line)
        string(APPEND body_text "${body_line}\n")
      endforeach()
      string(REGEX MATCHALL "`[^`]*`" spans "${body_text}")
      foreach(span IN LISTS spans)
        if(span MATCHES "\n")
          message(FATAL_ERROR "${README}, section '${heading}': a code span breaks across lines: ${span}")
        endif()
      endforeach()
      string(REPLACE "a regular file" "a file given with <" body_text "${body_text}")
      if(body_text MATCHES "[Rr]egular[ \n]+files?")
        message(FATAL_ERROR "${README}, section '${heading}': '${CMAKE_MATCH_0}' other than "
          "'a regular file' on one line, which becomes 'a file given with <' on Windows")
      endif()
      # Each line changed on its own, as no span or phrase breaks across
      # lines.
      foreach(body_line IN LISTS body)
        string(REPLACE "`" "\"" body_line "${body_line}")
        string(REPLACE "a regular file" "a file given with <" body_line "${body_line}")
        list(APPEND lines "${body_line}")
      endforeach()
    else()
      list(APPEND lines "${encoded}")
    endif()
  endforeach()
  if(NOT example_seen)
    message(FATAL_ERROR "${INPUT} has no line @EXAMPLE@")
  endif()
else()
  sortlist_lines_of("${INPUT}" lines)
endif()

set(text "")
foreach(line IN LISTS lines)
  sortlist_line_text(line)
  if(DEFINED README)
    string(REPLACE "@VERSION@" "${VERSION}" line "${line}")
  endif()
  string(APPEND text "${line}\r\n")
endforeach()
file(WRITE "${OUTPUT}" "${text}")
