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

# Every folder of the install lies below the prefix: `--prefix`, DESTDIR and
# the package's staging directory each place all of them, and the rules
# below join the prefix and the folder. GNUInstallDirs takes an absolute
# folder too, and one with `..`, either of which would put the program
# outside the prefix and, when DESTDIR or cpack stages the package, onto this
# machine itself; and a newline would split each path in the install's
# records. So each is refused here, named.
foreach(folder BINDIR MANDIR DOCDIR DATADIR)
  set(value "${CMAKE_INSTALL_${folder}}")
  if(IS_ABSOLUTE "${value}")
    set(fault "an absolute path")
  elseif(value MATCHES "(^|/)\\.\\.(/|$)")
    set(fault "a path with `..`")
  elseif(value MATCHES "\n")
    set(fault "a path with a newline")
  else()
    continue()
  endif()
  if(NOT folder STREQUAL "BINDIR")
    set(default " (unless given, it follows CMAKE_INSTALL_DATAROOTDIR)")
  endif()
  message(FATAL_ERROR "CMAKE_INSTALL_${folder} is ${value}, ${fault}${default}: give it "
    "relative to the prefix, without `..`, and the prefix with CMAKE_INSTALL_PREFIX or "
    "`cmake --install --prefix`")
endforeach()

# The man page and the changelog are installed compressed, without a name or
# time in the gzip header.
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

# An install records what it writes, in the build, for the uninstall: the
# steps are in cmake/install_steps.cmake, which says what each record holds.
# The first rule, of every component, checks the destination and the
# records and replaces those of the install before; the rules that write
# into one folder stand between sortlist_writing(), which makes the folder
# (those it makes are 755 whatever the umask) and lists the files, and
# sortlist_written(), which records each file they wrote.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(SCRIPT cmake/install_steps.cmake
  CODE "sortlist_install_begin(\"${PROJECT_BINARY_DIR}\")" ALL_COMPONENTS)

install(CODE "sortlist_writing(\"${CMAKE_INSTALL_BINDIR}\" \"$<TARGET_FILE_NAME:sortlist>\")"
  COMPONENT sortlist)
install(TARGETS sortlist RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT sortlist)
# A stripped install (`--strip`, and every package) also loses the .comment
# section, in which the compiler and each object of the C library name the
# compiler that made them, as Debian's own strip removes it. CMake's strip
# takes no options, so this runs after it, on the installed program; the
# program in the build keeps the section.
install(CODE "set(sortlist_strip \"${CMAKE_STRIP}\")
  set(sortlist_program \"${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:sortlist>\")"
  CODE [[
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND "${sortlist_strip}" --remove-section=.comment
      "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${sortlist_program}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
]] COMPONENT sortlist)
install(CODE "sortlist_written()" COMPONENT sortlist)

install(CODE "sortlist_writing(\"${CMAKE_INSTALL_MANDIR}/man1\" sortlist.1.gz)" COMPONENT sortlist)
install(FILES "${PROJECT_BINARY_DIR}/man/sortlist.1.gz"
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT sortlist)
install(CODE "sortlist_written()" COMPONENT sortlist)

install(CODE "sortlist_writing(\"${CMAKE_INSTALL_DOCDIR}\" \"copyright;changelog.gz\")"
  COMPONENT sortlist)
install(FILES package/copyright "${PROJECT_BINARY_DIR}/package/changelog.gz"
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT sortlist)
install(CODE "sortlist_written()" COMPONENT sortlist)

install(CODE "sortlist_writing(\"${CMAKE_INSTALL_DATADIR}/lintian/overrides\" sortlist)"
  COMPONENT package EXCLUDE_FROM_ALL)
install(FILES package/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME sortlist
  COMPONENT package EXCLUDE_FROM_ALL)
install(CODE "sortlist_written()" COMPONENT package EXCLUDE_FROM_ALL)

configure_file(cmake/uninstall.cmake.in uninstall.cmake @ONLY)
add_custom_target(uninstall COMMAND ${CMAKE_COMMAND} -P "${PROJECT_BINARY_DIR}/uninstall.cmake"
  VERBATIM)

# The .deb: cmake/package_deb.cmake makes it from both components, staged,
# with dpkg-shlibdeps, dpkg-gencontrol (from package/control) and dpkg-deb.
set(CPACK_EXTERNAL_PACKAGE_SCRIPT "${PROJECT_SOURCE_DIR}/cmake/package_deb.cmake")
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${PROJECT_BINARY_DIR};sortlist;sortlist;/"
  "${PROJECT_BINARY_DIR};sortlist;package;/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
