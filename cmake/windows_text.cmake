# SPDX-License-Identifier: MIT
# Writes OUTPUT, a text file for Windows with CR LF line ends, from INPUT:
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
if(DEFINED GROFF)
  execute_process(COMMAND "${GROFF}" -man -Tascii -P-c -P-b -P-u -ww -rwindows=1 "${INPUT}"
    OUTPUT_VARIABLE text ERROR_VARIABLE warnings RESULT_VARIABLE failed)
  if(failed OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "groff -man ${INPUT}: ${failed}\n${warnings}")
  endif()
  # The head is the first line and the foot the last, each with blank lines
  # between it and the page, which begins with a heading at the margin.
  string(FIND "${text}" "\n" head_end)
  string(SUBSTRING "${text}" ${head_end} -1 text)
  string(STRIP "${text}" text)
  string(FIND "${text}" "\n" foot_start REVERSE)
  string(SUBSTRING "${text}" 0 ${foot_start} text)
  string(STRIP "${text}" text)
  string(APPEND text "\n")
else()
  file(READ "${INPUT}" text)
endif()

if(DEFINED README)
  file(READ "${README}" markdown)
  string(REGEX MATCHALL "@README_SECTION [^@\n]+@" placeholders "${text}")
  foreach(placeholder IN LISTS placeholders)
    string(REGEX REPLACE "^@README_SECTION (.*)@$" "\\1" heading "${placeholder}")
    # The section's body: from behind its heading line to the next heading.
    string(FIND "${markdown}" "\n## ${heading}\n" start)
    if(start EQUAL -1)
      message(FATAL_ERROR "${README} has no section '## ${heading}'")
    endif()
    string(LENGTH "\n## ${heading}\n" heading_length)
    math(EXPR start "${start} + ${heading_length}")
    string(SUBSTRING "${markdown}" ${start} -1 body)
    string(FIND "${body}" "\n## " end)
    string(SUBSTRING "${body}" 0 ${end} body)
    string(STRIP "${body}" body)
    string(REGEX MATCHALL "`[^`]*`" spans "${body}")
    foreach(span IN LISTS spans)
      if(span MATCHES "\n")
        message(FATAL_ERROR "${README}, section '${heading}': a code span breaks across lines: ${span}")
      endif()
    endforeach()
    string(REPLACE "`" "\"" body "${body}")
    string(REPLACE "a regular file" "a file given with <" body "${body}")
    if(body MATCHES "[Rr]egular[ \n]+files?")
      message(FATAL_ERROR "${README}, section '${heading}': '${CMAKE_MATCH_0}' other than "
        "'a regular file' on one line, which becomes 'a file given with <' on Windows")
    endif()
    string(REPLACE "${placeholder}" "${body}" text "${text}")
  endforeach()
  # The example's lines are indented as each placeholder is.
  file(READ "${EXAMPLE}" example)
  string(STRIP "${example}" example)
  string(REGEX MATCHALL "\n *@EXAMPLE@\n" placeholders "${text}")
  if(NOT placeholders)
    message(FATAL_ERROR "${INPUT} has no line @EXAMPLE@")
  endif()
  list(REMOVE_DUPLICATES placeholders)
  foreach(placeholder IN LISTS placeholders)
    string(REGEX REPLACE "^\n( *)@EXAMPLE@\n$" "\\1" indent "${placeholder}")
    string(REPLACE "\n" "\n${indent}" indented "${example}")
    string(REPLACE "${placeholder}" "\n${indent}${indented}\n" text "${text}")
  endforeach()
  string(REPLACE "@VERSION@" "${VERSION}" text "${text}")
endif()

string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
