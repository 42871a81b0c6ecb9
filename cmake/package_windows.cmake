# SPDX-License-Identifier: MIT
# What the Windows build installs, and the release zip made from it:
# `cpack` writes sortlist-VERSION-win64.zip, whose one folder
# sortlist-VERSION-win64/ holds
#
#   sortlist.exe   the program, stripped, with its version resource
#                  (cmake/windows_version.cmake);
#   README.txt     package/windows-readme.txt, the README for whoever unpacks
#                  the zip, with README.md's section on the integers and the
#                  example dialogue of tests/example/;
#   LICENSE.txt    LICENSE,
#   MANUAL.txt     the man page rendered by groff as plain ASCII text.
#
# The three documents are text files as Windows has them: named .txt, which
# Windows opens in its text editor, and with CR LF line ends, which the
# program's own output there has too. The manual is ASCII, so that it reads
# alike whatever the code page. groff (Debian: groff-base) renders it.

find_program(SORTLIST_GROFF groff REQUIRED)

# Each document, written into windows/ of the build by
# cmake/windows_text.cmake, which is given the arguments after the name; a
# file it reads besides the input is named in DEPENDS.
set(sortlist_texts "")
function(sortlist_windows_text input name)
  cmake_parse_arguments(PARSE_ARGV 2 text "" "" DEPENDS)
  set(output "${PROJECT_BINARY_DIR}/windows/${name}")
  add_custom_command(OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -D "INPUT=${input}" -D "OUTPUT=${output}" ${text_UNPARSED_ARGUMENTS}
            -P "${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake"
    DEPENDS "${input}" "${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake" ${text_DEPENDS} VERBATIM)
  set(sortlist_texts ${sortlist_texts} "${output}" PARENT_SCOPE)
endfunction()
set(example "${PROJECT_SOURCE_DIR}/tests/example/dialogue.txt")
sortlist_windows_text("${PROJECT_SOURCE_DIR}/package/windows-readme.txt" README.txt
  -D "README=${PROJECT_SOURCE_DIR}/README.md" -D "EXAMPLE=${example}"
  -D "VERSION=${PROJECT_VERSION}"
  DEPENDS "${PROJECT_SOURCE_DIR}/README.md" "${example}")
sortlist_windows_text("${PROJECT_SOURCE_DIR}/LICENSE" LICENSE.txt)
sortlist_windows_text("${PROJECT_BINARY_DIR}/man/sortlist.1" MANUAL.txt -D "GROFF=${SORTLIST_GROFF}")
add_custom_target(sortlist_windows_texts DEPENDS ${sortlist_texts})
# Built with the program, so that packaging after building just the program
# finds them.
add_dependencies(sortlist sortlist_windows_texts)

install(TARGETS sortlist RUNTIME DESTINATION . COMPONENT sortlist)
install(FILES ${sortlist_texts} DESTINATION . COMPONENT sortlist)

# The zip: cmake/package_zip.cmake makes it with Info-ZIP's zip from the
# staged files.
set(CPACK_EXTERNAL_PACKAGE_SCRIPT "${PROJECT_SOURCE_DIR}/cmake/package_zip.cmake")
set(CPACK_PACKAGE_FILE_NAME "sortlist-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGING_INSTALL_PREFIX "/${CPACK_PACKAGE_FILE_NAME}")
# The stripping that CMakeLists.txt asks of every package also dates the
# program: binutils' strip sets the time stamp of the PE header, which the
# linker sets to the time of the link, to SOURCE_DATE_EPOCH.
