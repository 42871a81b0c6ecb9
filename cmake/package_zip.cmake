# SPDX-License-Identifier: MIT
# Run by cpack (the External generator, CPACK_EXTERNAL_PACKAGE_SCRIPT) once it
# has installed the release's files into its staging directory, all in the
# one folder sortlist-VERSION-win64/: makes sortlist-VERSION-win64.zip from
# that folder with Info-ZIP's zip, the same bytes from the same files whoever
# makes it, wherever and whenever.
#
#   - The files are added in byte order of their names, not in the order the
#     directory lists them.
#   - Each is dated by SOURCE_DATE_EPOCH (cmake/package_time.cmake). A zip
#     entry's date has no time zone, so it is written in UTC.
#   - -X leaves out the owner and the extra timestamps of each file, and -D
#     the folder's own entry. A file keeps its mode, which the install rules
#     set (755 for the program, 644 for the rest), whatever the umask.
#
# CPack's ZIP generator does none of the first three: its entries come in the
# order of the directory, are dated in the local time zone and carry the
# owner's user and group numbers.

set(root "${CPACK_TEMPORARY_DIRECTORY}")
set(zip "${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.zip")

include("${CMAKE_CURRENT_LIST_DIR}/package_commands.cmake")

date_staged_tree("${root}")
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}" "${root}/*")
list(SORT files)
# zip adds to an archive that is already there.
file(REMOVE "${zip}")
set(ENV{TZ} UTC0)
run_in("${root}" zip -X -D -9 -q "${zip}" ${files})
set(CPACK_EXTERNAL_BUILT_PACKAGES "${zip}")
