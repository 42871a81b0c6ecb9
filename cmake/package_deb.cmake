# SPDX-License-Identifier: MIT
# Run by cpack (the External generator, CPACK_EXTERNAL_PACKAGE_SCRIPT) once it
# has installed the package's files into its staging directory: makes the .deb
# from that tree with Debian's own tools, as a Debian package build does.
#
#   dpkg-shlibdeps   the shared libraries the programs need (none for a static
#                    program), as ${shlibs:Depends};
#   dpkg-gencontrol  DEBIAN/control from package/control, with the project's
#                    version, the host's architecture and the installed size;
#   dpkg-deb         the package: owned by root whoever makes it
#                    (--root-owner-group), its files in a fixed order, dated
#                    no later than SOURCE_DATE_EPOCH (cmake/package_time.cmake)
#                    and the container's members with fixed modes.
#
# The modes inside the package are those of the staged tree, which this script
# sets: directories 755, DEBIAN/control and DEBIAN/md5sums 644; the install
# rules give every installed file its own (755 for the program, 644 for the
# rest). So the umask of the one who makes the package does not show in it.

set(root "${CPACK_TEMPORARY_DIRECTORY}")
set(work "${CPACK_TOPLEVEL_DIRECTORY}/deb")
set(source "${CPACK_SORTLIST_SOURCE_DIR}")
set(directory_mode
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(file_mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

include("${CMAKE_CURRENT_LIST_DIR}/package_commands.cmake")

file(REMOVE_RECURSE "${work}" "${root}/DEBIAN")
# dpkg-shlibdeps reads the package's description from debian/control in the
# directory it runs in.
file(MAKE_DIRECTORY "${work}/debian" "${root}/DEBIAN")
file(COPY_FILE "${source}/package/control" "${work}/debian/control")

# The programs: what is installed in bin/.
file(GLOB programs "${root}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/*")
file(TOUCH "${work}/substvars")
if(programs)
  run_in("${work}" dpkg-shlibdeps "-T${work}/substvars" ${programs})
endif()
# For a static program it finds no library; Depends is then left out.
file(STRINGS "${work}/substvars" depends REGEX "^shlibs:Depends=")
if(NOT depends)
  file(APPEND "${work}/substvars" "shlibs:Depends=\n")
endif()

# DEBIAN/md5sums: the checksum of every file, by its path in the package, in
# byte order of the paths (as dh_md5sums writes it).
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}" "${root}/*")
list(FILTER files EXCLUDE REGEX "^DEBIAN/")
list(SORT files)
set(md5sums "")
foreach(file IN LISTS files)
  file(MD5 "${root}/${file}" sum)
  string(APPEND md5sums "${sum}  ${file}\n")
endforeach()
file(WRITE "${root}/DEBIAN/md5sums" "${md5sums}")

run_in("${work}" dpkg-gencontrol "-c${work}/debian/control" "-l${source}/package/changelog"
  "-P${root}" "-T${work}/substvars" "-f${work}/files" "-v${CPACK_PACKAGE_VERSION}")

# Every entry dated by SOURCE_DATE_EPOCH, which dpkg-deb only clamps to.
date_staged_tree("${root}")
file(CHMOD_RECURSE "${root}" DIRECTORY_PERMISSIONS ${directory_mode})
file(CHMOD "${root}/DEBIAN/control" "${root}/DEBIAN/md5sums" PERMISSIONS ${file_mode})

run_in("${work}" dpkg-deb --root-owner-group --build "${root}" "${work}")
file(GLOB CPACK_EXTERNAL_BUILT_PACKAGES "${work}/*.deb")
