# SPDX-License-Identifier: MIT
# Run by cpack, so that the .deb comes out the same whatever the umask of
# the one who makes it. Before the package is made (CPACK_PRE_BUILD_SCRIPTS)
# the directories of the staged tree get mode 755, which the installed files
# already have by their install rules; after it (CPACK_POST_BUILD_SCRIPTS)
# the three members of the .deb's ar container get mode 644, as dpkg-deb
# gives them, in place of the mode their work files were created with.

if(DEFINED CPACK_TEMPORARY_INSTALL_DIRECTORY AND NOT DEFINED CPACK_PACKAGE_FILES)
  file(CHMOD_RECURSE "${CPACK_TEMPORARY_INSTALL_DIRECTORY}"
    DIRECTORY_PERMISSIONS
      OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  return()
endif()

# An ar member's header is 60 ASCII characters: name (16), time (12), owner
# (6), group (6), mode in octal (8), size (10), "`\n" (2); the member's data
# follows, padded to an even length. The archive begins "!<arch>\n".
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  file(SIZE "${deb}" deb_size)
  set(offset 8)
  while(offset LESS deb_size)
    file(READ "${deb}" header OFFSET ${offset} LIMIT 60)
    string(SUBSTRING "${header}" 40 8 mode)
    string(SUBSTRING "${header}" 48 10 size)
    string(STRIP "${size}" size)
    if(NOT mode STREQUAL "100644  ")
      math(EXPR mode_offset "${offset} + 40")
      execute_process(
        COMMAND sh -c "printf '100644  ' | dd of=\"$1\" bs=1 seek=$2 conv=notrunc status=none"
          sh "${deb}" ${mode_offset}
        RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "could not set the mode of a member of ${deb}")
      endif()
    endif()
    math(EXPR offset "${offset} + 60 + ${size} + ${size} % 2")
  endwhile()
endforeach()
