# SPDX-License-Identifier: MIT
# Writes OUTPUT, a text file for Windows with CR LF line ends, from INPUT,
# and beside it OUTPUT.lines, its line map: for each line of OUTPUT, one
# line "FILE:N" naming the line of the source tree that it comes from, FILE
# relative to the source tree (as cmake/man_lines.cmake writes it for the
# manual, where a line may name further lines behind that one).
#
#   - with GROFF given, INPUT is the man page, rendered by groff as plain
#     ASCII text in its Windows form (the register windows set to 1), with
#     the line map of cmake/man_lines.cmake; SOURCE is the page's source,
#     whose lines INPUT's are. Its bold and italics are left out (-P-c -P-b
#     -P-u), as a text file can show neither escape sequences nor overstruck
#     characters, and so are the running head and foot of a manual page,
#     "SORTLIST(1)" and the like;
#   - with README given, INPUT is the zip's README, package/windows-readme.txt:
#     @VERSION@ becomes VERSION, each line @EXAMPLE@ the dialogue in the file
#     EXAMPLE, indented as that placeholder is, and a line
#     @README_SECTION Heading@ the body of the section "## Heading" of the
#     Markdown file README, so that the zip's README states those facts in
#     README.md's own words. Each `code span` there becomes "code span",
#     quoted as an example in plain text is; a span that breaks across lines
#     would break the example, and is refused. "a regular file" becomes "a
#     file given with <", as a Windows user gives one; the phrase broken
#     across lines, or "regular file" in any other form, is refused. Each
#     line that comes of these maps to the line of README or EXAMPLE that it
#     is, changed as it is;
#   - otherwise INPUT is a text file, taken as it is.
#
#   cmake -D INPUT=file -D OUTPUT=file [-D GROFF=groff -D SOURCE=file]
#         [-D README=README.md -D EXAMPLE=file -D VERSION=x.y.z] -P windows_text.cmake

# A script runs under the oldest policies unless it asks: @NAME@ in a quoted
# argument would otherwise be taken for a variable.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/man_lines.cmake")
get_filename_component(source_tree "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

# sortlist_lines_of(FILE LINES MAP): the lines of FILE (a CMake list, as
# sortlist_split_lines makes it) and its map, each line its own.
function(sortlist_lines_of file lines_variable map_variable)
  file(READ "${file}" text)
  sortlist_split_lines("${text}" lines)
  file(RELATIVE_PATH name "${source_tree}" "${file}")
  set(map "")
  list(LENGTH lines count)
  if(count GREATER 0)
    foreach(n RANGE 1 ${count})
      list(APPEND map "${name}:${n}")
    endforeach()
  endif()
  set(${lines_variable} "${lines}" PARENT_SCOPE)
  set(${map_variable} "${map}" PARENT_SCOPE)
endfunction()

# sortlist_drop_blank_tail(LINES MAP): drops the lines at the end of the
# list LINES that hold nothing but blanks and tabs, and their entries of the
# list MAP beside it.
function(sortlist_drop_blank_tail lines_variable map_variable)
  set(lines "${${lines_variable}}")
  set(map "${${map_variable}}")
  list(LENGTH lines count)
  while(count GREATER 0)
    list(GET lines -1 line)
    if(NOT line MATCHES "^[ \t]*$")
      break()
    endif()
    list(POP_BACK lines)
    list(POP_BACK map)
    math(EXPR count "${count} - 1")
  endwhile()
  set(${lines_variable} "${lines}" PARENT_SCOPE)
  set(${map_variable} "${map}" PARENT_SCOPE)
endfunction()

if(DEFINED GROFF)
  sortlist_man_lines("${INPUT}" "${SOURCE}" text lines_map -rwindows=1)
  sortlist_split_lines("${text}" lines)
  sortlist_split_lines("${lines_map}" map)
  # The head is the first line and the foot the last, each with blank lines
  # between it and the page, which begins with a heading at the margin.
  list(REMOVE_AT lines 0)
  list(REMOVE_AT map 0)
  list(POP_BACK lines)
  list(POP_BACK map)
  foreach(end IN ITEMS 0 -1)
    list(GET lines ${end} line)
    while(line STREQUAL "")
      list(REMOVE_AT lines ${end})
      list(REMOVE_AT map ${end})
      list(GET lines ${end} line)
    endwhile()
  endforeach()
elseif(DEFINED README)
  sortlist_lines_of("${INPUT}" input input_map)
  sortlist_lines_of("${README}" markdown markdown_map)
  sortlist_lines_of("${EXAMPLE}" example example_map)
  set(lines "")
  set(map "")
  foreach(encoded where IN ZIP_LISTS input input_map)
    set(line "${encoded}")
    sortlist_line_text(line)
    if(line MATCHES "^( *)@EXAMPLE@$")
      # The example's lines, less the blank ones at either end, indented as
      # the placeholder is.
      set(indent "${CMAKE_MATCH_1}")
      set(example_seen TRUE)
      set(body "")
      set(body_map "")
      foreach(example_line example_where IN ZIP_LISTS example example_map)
        if(body STREQUAL "" AND example_line MATCHES "^[ \t]*$")
          continue()
        endif()
        list(APPEND body "${indent}${example_line}")
        list(APPEND body_map "${example_where}")
      endforeach()
      sortlist_drop_blank_tail(body body_map)
      list(APPEND lines ${body})
      list(APPEND map ${body_map})
    elseif(line MATCHES "@README_SECTION ([^@]+)@")
      set(heading "${CMAKE_MATCH_1}")
      if(NOT line STREQUAL "@README_SECTION ${heading}@")
        message(FATAL_ERROR "${where}: @README_SECTION ${heading}@ does not stand alone on its line")
      endif()
      # The section's body: from behind its heading line to the next
      # heading, less the blank lines at either end.
      set(state heading)
      set(body "")
      set(body_map "")
      foreach(markdown_line markdown_where IN ZIP_LISTS markdown markdown_map)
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
          list(APPEND body_map "${markdown_where}")
        endif()
      endforeach()
      if(state STREQUAL "heading")
        message(FATAL_ERROR "${README} has no section '## ${heading}'")
      endif()
      sortlist_drop_blank_tail(body body_map)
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
      list(APPEND map ${body_map})
    else()
      list(APPEND lines "${encoded}")
      list(APPEND map "${where}")
    endif()
  endforeach()
  if(NOT example_seen)
    message(FATAL_ERROR "${INPUT} has no line @EXAMPLE@")
  endif()
else()
  sortlist_lines_of("${INPUT}" lines map)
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
string(REPLACE ";" "\n" map "${map}")
file(WRITE "${OUTPUT}.lines" "${map}\n")
