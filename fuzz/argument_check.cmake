# SPDX-License-Identifier: MIT
# The command line of get_exhaustive_check: a bound that is the whole
# argument, in decimal, from 0 to 9, runs; anything else is refused with the
# usage on standard error and exit status 2, before any input is checked.
#
#   cmake -DPROGRAM=<get_exhaustive_check> [-DEMULATOR=<runner>] -P argument_check.cmake

# Each row: the exit status, a colon and the arguments, separated by commas;
# <empty> stands for one empty argument.
set(rows
  "0:0" "0:00" "0:1"
  "2:5x" "2:x5" "2:x" "2:<empty>" "2:-1" "2:-0" "2:+1" "2: 1" "2:1 " "2:1.0" "2:0x1"
  "2:10" "2:4294967297" "2:99999999999999999999" "2:1,1")

foreach(row IN LISTS rows)
  string(REGEX MATCH "^([0-9]+):(.*)$" _ "${row}")
  set(expected ${CMAKE_MATCH_1})
  if(CMAKE_MATCH_2 STREQUAL "<empty>")
    execute_process(COMMAND ${EMULATOR} "${PROGRAM}" ""
      RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  else()
    string(REPLACE "," ";" arguments "${CMAKE_MATCH_2}")
    execute_process(COMMAND ${EMULATOR} "${PROGRAM}" ${arguments}
      RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  endif()
  if(NOT status STREQUAL expected)
    message(SEND_ERROR "[${CMAKE_MATCH_2}]: exit status ${status}, not ${expected}")
  elseif(expected EQUAL 2 AND NOT errors MATCHES "^usage: [^\n]*\\[longest input, 0 to 9 characters")
    message(SEND_ERROR "[${CMAKE_MATCH_2}]: no usage on standard error: ${errors}")
  elseif(expected EQUAL 2 AND NOT output STREQUAL "")
    message(SEND_ERROR "[${CMAKE_MATCH_2}]: wrote to standard output: ${output}")
  endif()
endforeach()
