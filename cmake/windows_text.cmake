# SPDX-License-Identifier: MIT
# Writes OUTPUT, a text file for Windows with CR LF line ends, from INPUT:
#
#   - with GROFF given, INPUT is the man page, rendered by groff as plain
#     ASCII text. Its bold and italics are left out (-P-c -P-b -P-u), as a
#     text file can show neither escape sequences nor overstruck characters;
#   - with README given, INPUT is the zip's README, package/windows-readme.txt:
#     @VERSION@ becomes VERSION, a line @EXAMPLE@ the dialogue in the file
#     EXAMPLE, and a line @README_SECTION Heading@ the body of the section
#     "## Heading" of the Markdown file README, its backquotes left out, so
#     that the zip's README states those facts in README.md's own words;
#   - otherwise INPUT is a text file, taken as it is.
#
#   cmake -D INPUT=file -D OUTPUT=file [-D GROFF=groff]
#         [-D README=README.md -D EXAMPLE=file -D VERSION=x.y.z] -P windows_text.cmake

# A script runs under the oldest policies unless it asks: @NAME@ in a quoted
# argument would otherwise be taken for a variable.
cmake_minimum_required(VERSION 3.25)
if(DEFINED GROFF)
  execute_process(COMMAND "${GROFF}" -man -Tascii -P-c -P-b -P-u -ww "${INPUT}"
    OUTPUT_VARIABLE text ERROR_VARIABLE warnings RESULT_VARIABLE failed)
  if(failed OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "groff -man ${INPUT}: ${failed}\n${warnings}")
  endif()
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
    string(REPLACE "`" "" body "${body}")
    string(REPLACE "${placeholder}" "${body}" text "${text}")
  endforeach()
  file(READ "${EXAMPLE}" example)
  string(STRIP "${example}" example)
  string(REPLACE "@EXAMPLE@" "${example}" text "${text}")
  string(REPLACE "@VERSION@" "${VERSION}" text "${text}")
endif()

string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
