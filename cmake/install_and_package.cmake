# SPDX-License-Identifier: MIT
# What is installed, and the Debian package made from it.
#
# Every install rule belongs to a component: `sortlist` (the program, its man
# page, copyright and changelog) is what `cmake --install` installs;
# `package` (the lintian override) goes into the .deb only. CPack installs
# both by name into a directory of its own, so it writes its lists of
# installed files as install_manifest_<component>.txt and never touches the
# install_manifest.txt of an install made with `cmake --install`.

include(GNUInstallDirs)

# The man page carries the project's version; it and the changelog are
# installed compressed, without a name or time in the gzip header.
configure_file(man/sortlist.1.in man/sortlist.1 @ONLY)
configure_file(package/changelog package/changelog COPYONLY)
set(sortlist_compressed
  "${PROJECT_BINARY_DIR}/man/sortlist.1.gz"
  "${PROJECT_BINARY_DIR}/package/changelog.gz")
foreach(compressed IN LISTS sortlist_compressed)
  string(REGEX REPLACE "\\.gz$" "" plain "${compressed}")
  add_custom_command(OUTPUT "${compressed}"
    COMMAND gzip -9nkf "${plain}"
    DEPENDS "${plain}" VERBATIM)
endforeach()
add_custom_target(sortlist_documents DEPENDS ${sortlist_compressed})
# Built with the program, so that installing after building just the program
# finds them.
add_dependencies(sortlist sortlist_documents)

# Directories made by an install get the same modes whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS sortlist RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT sortlist)
install(FILES "${PROJECT_BINARY_DIR}/man/sortlist.1.gz"
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT sortlist)
install(FILES package/copyright "${PROJECT_BINARY_DIR}/package/changelog.gz"
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT sortlist)
install(FILES package/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME sortlist
  COMPONENT package EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sortlist)
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${PROJECT_BINARY_DIR};sortlist;sortlist;/"
  "${PROJECT_BINARY_DIR};sortlist;package;/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "sortlist developers <sortlist@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "read seven integers and print them as a sorted list")
# The extended description; CPack puts the summary in front of it.
set(CPACK_PACKAGE_DESCRIPTION
  "sortlist asks for seven integers on standard input, keeps them in a sorted
doubly linked list while they arrive, says where each value after the second
was put, and prints the list in ascending order on one line.

Values may be written in decimal with a sign and underscores between digits,
as based literals from base 2 to 16 (16#FF#) and with an exponent (2E3).
Every ending of a run, from bad text to a full disk, has its own report and
exit status.")
# A static program needs no shared libraries; a dynamic build lists its own.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Read by cpack when it runs: every file and the package dated alike, by the
# source tree as it is then.
set(CPACK_SORTLIST_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/package_time.cmake")
# And its modes independent of the umask.
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/package_modes.cmake")
set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/package_modes.cmake")
include(CPack)
