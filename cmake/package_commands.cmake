# SPDX-License-Identifier: MIT
# What the package scripts that cpack runs (package_deb.cmake,
# package_zip.cmake) share.

# Runs the command given as the arguments after `directory`, in that
# directory; a command that fails ends cpack with the command and its status.
function(run_in directory)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${directory}" RESULT_VARIABLE failed)
  if(failed)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command}: ${failed}")
  endif()
endfunction()

# Dates every file and folder below `root`, the staged tree, by
# SOURCE_DATE_EPOCH (package_time.cmake), whenever the build ran.
function(date_staged_tree root)
  run_in("${root}" find "${root}" -exec touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +)
endfunction()
