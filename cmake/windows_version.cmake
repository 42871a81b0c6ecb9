# SPDX-License-Identifier: MIT
# The VERSIONINFO resource of sortlist.exe: package/windows-version.rc.in with
# the project's version filled in, compiled by MinGW's resource compiler
# (windres, CMAKE_RC_COMPILER of the toolchain file) into an object library
# of its own, whose object the program links. Being a target of its own, it
# gets none of the C++ compiler's options that the program's code is given.

enable_language(RC)

# The fixed part of the resource holds the version as four numbers, each
# part that project() leaves out being 0: 1.0.0 is 1,0,0,0.
set(sortlist_version_numbers "")
foreach(part IN ITEMS MAJOR MINOR PATCH TWEAK)
  set(number "${PROJECT_VERSION_${part}}")
  if(number STREQUAL "")
    set(number 0)
  endif()
  list(APPEND sortlist_version_numbers ${number})
endforeach()
list(JOIN sortlist_version_numbers "," SORTLIST_VERSION_NUMBERS)
configure_file(package/windows-version.rc.in windows/version.rc @ONLY)

add_library(sortlist_version_resource OBJECT "${PROJECT_BINARY_DIR}/windows/version.rc")
target_link_libraries(sortlist PRIVATE sortlist_version_resource)
