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
# folder too, which would put the program outside the prefix and, when cpack
# stages the package, onto this machine itself; so one is refused here, named.
foreach(folder BINDIR MANDIR DOCDIR DATADIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${folder}}")
    if(NOT folder STREQUAL "BINDIR")
      set(default " (unless given, it follows CMAKE_INSTALL_DATAROOTDIR)")
    endif()
    message(FATAL_ERROR "CMAKE_INSTALL_${folder} is ${CMAKE_INSTALL_${folder}}, an absolute "
      "path${default}: give it relative to the prefix, and the prefix with "
      "CMAKE_INSTALL_PREFIX or `cmake --install --prefix`")
  endif()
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

# An install made with `cmake --install` writes its records in the build (see
# the last rule): install_manifest.txt, install_destdir.txt and
# install_checksums.txt, which the uninstall reads. So that no file is
# installed that nothing records, this rule, the first, fails before any
# file is written unless each record can be opened for writing (by sh's
# `>>`, which writes nothing and gives the system's reason when it cannot;
# one that is not there yet is made and removed again).
install(CODE "set(sortlist_records \"${PROJECT_BINARY_DIR}/install_manifest.txt;${PROJECT_BINARY_DIR}/install_destdir.txt;${PROJECT_BINARY_DIR}/install_checksums.txt\")"
  CODE [==[
  if(NOT CMAKE_INSTALL_COMPONENT)
    foreach(record IN LISTS sortlist_records)
      execute_process(COMMAND sh -c [=[
        if [ -e "$1" ]; then : >> "$1"; else : > "$1" && rm -f -- "$1"; fi]=] sh "${record}"
        RESULT_VARIABLE failed ERROR_VARIABLE reason ERROR_STRIP_TRAILING_WHITESPACE)
      if(failed)
        if(reason MATCHES ": ([^:]+)$")
          set(reason "${CMAKE_MATCH_1}")
        endif()
        message(FATAL_ERROR "cannot write ${record}: ${reason}. The install records there "
          "what it writes, for the uninstall, so it has installed nothing: install as a user "
          "who can write that record")
      endif()
    endforeach()
  endif()
]==] COMPONENT sortlist)

# Each folder that an install makes is 755 whatever the umask, so that every
# user can read the man page and the documents. CMake makes the folders it
# installs into with mkdir, which leaves out the umask's bits, whatever
# CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS asks. So this rule, the first,
# makes each missing folder of the destinations itself, from the top down,
# and sets its mode; a folder that is there already keeps its own.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(CODE "set(sortlist_folders \"${CMAKE_INSTALL_BINDIR};${CMAKE_INSTALL_MANDIR}/man1;${CMAKE_INSTALL_DOCDIR}\")
  set(sortlist_folder_mode \"${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS}\")"
  CODE [[
  foreach(folder IN LISTS sortlist_folders)
    cmake_path(SET path NORMALIZE "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${folder}")
    set(missing "")
    while(NOT path STREQUAL "" AND NOT EXISTS "${path}")
      list(PREPEND missing "${path}")
      cmake_path(GET path PARENT_PATH parent)
      if(parent STREQUAL path)
        break()
      endif()
      set(path "${parent}")
    endwhile()
    foreach(path IN LISTS missing)
      file(MAKE_DIRECTORY "${path}")
      file(CHMOD "${path}" PERMISSIONS ${sortlist_folder_mode})
    endforeach()
  endforeach()
]] COMPONENT sortlist)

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
install(FILES "${PROJECT_BINARY_DIR}/man/sortlist.1.gz"
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT sortlist)
install(FILES package/copyright "${PROJECT_BINARY_DIR}/package/changelog.gz"
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT sortlist)
install(FILES package/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME sortlist
  COMPONENT package EXCLUDE_FROM_ALL)

# An install made with `cmake --install` records the DESTDIR it was made under
# beside its install_manifest.txt, whose paths leave DESTDIR out, so that
# uninstall.cmake removes the files where they are and never their namesakes
# outside that root; and the SHA-256 of each file it wrote, in
# install_checksums.txt as sha256sum writes them, so that the uninstall
# removes no file that has changed since. This rule is the last, and sees
# every installed file. CPack's own installs, each of one component, record
# nothing.
install(CODE "set(sortlist_destdir_record \"${PROJECT_BINARY_DIR}/install_destdir.txt\")
  set(sortlist_checksums_record \"${PROJECT_BINARY_DIR}/install_checksums.txt\")"
  CODE [[
  if(NOT CMAKE_INSTALL_COMPONENT)
    set(destdir "$ENV{DESTDIR}")
    if(NOT destdir STREQUAL "")
      file(REAL_PATH "${destdir}" destdir)
    endif()
    set(sums "")
    foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
      file(SHA256 "${destdir}${file}" sum)
      string(APPEND sums "${sum}  ${file}\n")
    endforeach()
    file(WRITE "${sortlist_destdir_record}" "${destdir}")
    file(WRITE "${sortlist_checksums_record}" "${sums}")
  endif()
]] COMPONENT sortlist)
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
