# SPDX-License-Identifier: MIT
# Read by cpack at each run: the time every packaged file and the package's
# members are dated by, SOURCE_DATE_EPOCH. Unless the environment gives it,
# it is the time of the last commit of the source tree; in an unpacked source
# release, whose files are all dated by that commit, the time of its
# CMakeLists.txt.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()
set(source "${CPACK_SORTLIST_SOURCE_DIR}")
execute_process(COMMAND git rev-parse --show-toplevel
  WORKING_DIRECTORY "${source}" RESULT_VARIABLE not_in_git
  OUTPUT_VARIABLE git_top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT not_in_git AND git_top STREQUAL source)
  execute_process(COMMAND git log -1 --format=%ct
    WORKING_DIRECTORY "${source}" OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE)
else()
  file(TIMESTAMP "${source}/CMakeLists.txt" date "%s" UTC)
endif()
set(ENV{SOURCE_DATE_EPOCH} "${date}")
