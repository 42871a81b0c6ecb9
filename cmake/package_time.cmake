# SPDX-License-Identifier: MIT
# Read by cpack at each run: the package's files and its members are dated
# by SOURCE_DATE_EPOCH, which is taken at configure time from the last commit.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_SORTLIST_SOURCE_DATE_EPOCH}")
endif()
