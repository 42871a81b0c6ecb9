# SPDX-License-Identifier: MIT
# Writes OUTPUT, a text file for Windows with CR LF line ends: the text file
# INPUT, or, when GROFF is given, the man page INPUT rendered by groff as
# plain ASCII text. Its bold and italics are left out (-P-c -P-b -P-u), as a
# text file can show neither escape sequences nor overstruck characters.
#
#   cmake -D INPUT=file -D OUTPUT=file [-D GROFF=groff] -P windows_text.cmake
if(DEFINED GROFF)
  execute_process(COMMAND "${GROFF}" -man -Tascii -P-c -P-b -P-u -ww "${INPUT}"
    OUTPUT_VARIABLE text ERROR_VARIABLE warnings RESULT_VARIABLE failed)
  if(failed OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "groff -man ${INPUT}: ${failed}\n${warnings}")
  endif()
else()
  file(READ "${INPUT}" text)
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
