# SPDX-License-Identifier: MIT
# The steps with which an install records what it writes, for the uninstall
# (cmake/uninstall.cmake.in). The install script includes this file first;
# cmake/install_and_package.cmake makes each step a rule of its own:
# sortlist_install_begin() before every other rule, and around the rules
# that write into one folder, sortlist_writing() before them and
# sortlist_written() after them.
#
# The records, in the build, replaced before the install's first file:
#   install_destdir.txt    the DESTDIR of the install, absolute ("" if none)
#   install_user.txt       the uid of the user who made the install
#   install_manifest.txt   each file the install writes or is about to write
#   install_checksums.txt  "SHA256  FILE" of each file once it is written
#   install_folders.txt    "INODE  FOLDER" of each folder on a written
#                          file's path, as lstat(2) gives it
# FILE leaves DESTDIR out, as CMake's own manifest does; FOLDER does not.
# So after an install that fails partway, the records hold what it wrote;
# a file that it was about to write has no checksum, and the uninstall
# keeps it. CPack's installs, which are not run in script mode, record
# nothing and leave the records of `cmake --install` as they are.

# The install script sets no policies; these functions keep the ones of
# the version this file is written for.
cmake_policy(VERSION 3.25)

# Sets `reason` to the system's reason at the end of the message `said`,
# or to `otherwise`.
function(sortlist_reason said otherwise)
  if(said MATCHES ": ([^:]+)$")
    set(reason "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(reason "${otherwise}" PARENT_SCOPE)
  endif()
endfunction()

# Fails unless the prefix and DESTDIR can be recorded, one path a line, and
# the prefix keeps the install below DESTDIR.
function(sortlist_check_destination)
  foreach(name IN ITEMS "CMAKE_INSTALL_PREFIX (`--prefix`)" DESTDIR)
    if(name STREQUAL "DESTDIR")
      set(value "$ENV{DESTDIR}")
    else()
      set(value "${CMAKE_INSTALL_PREFIX}")
    endif()
    if(value MATCHES "\n")
      set(fault "a newline would split each path in the records")
    elseif(NOT name STREQUAL "DESTDIR" AND value MATCHES "(^|/)\\.\\.(/|$)")
      set(fault "its `..` would put the files outside DESTDIR")
    else()
      continue()
    endif()
    message(FATAL_ERROR "${name} is \"${value}\": ${fault}, so nothing is installed")
  endforeach()
endfunction()

# Fails unless each record can be opened for writing (by sh's `>>`, which
# writes nothing and gives the system's reason when it cannot; one that is
# not there yet is made and removed again), so that no file is installed
# that nothing records.
function(sortlist_check_records)
  foreach(record IN LISTS sortlist_records)
    execute_process(COMMAND sh -c [=[
      if [ -e "$1" ]; then : >> "$1"; else : > "$1" && rm -f -- "$1"; fi]=] sh "${record}"
      RESULT_VARIABLE failed ERROR_VARIABLE said ERROR_STRIP_TRAILING_WHITESPACE)
    if(failed)
      sortlist_reason("${said}" "sh failed")
      message(FATAL_ERROR "cannot write ${record}: ${reason}. The install records there "
        "what it writes, for the uninstall, so it has installed nothing: install as a user "
        "who can write that record")
    endif()
  endforeach()
endfunction()

# The first rule: checks the destination and the records, then replaces
# the records of the install before with this one's, as yet without a file.
function(sortlist_install_begin build)
  set(ENV{LC_ALL} C)
  sortlist_check_destination()
  set(destdir "$ENV{DESTDIR}")
  if(NOT destdir STREQUAL "")
    cmake_path(ABSOLUTE_PATH destdir NORMALIZE)
    string(REGEX REPLACE "/+$" "" destdir "${destdir}")
  endif()
  set(prefix "${CMAKE_INSTALL_PREFIX}")
  cmake_path(ABSOLUTE_PATH prefix NORMALIZE)
  set(sortlist_destination "${destdir}${prefix}" PARENT_SCOPE)
  set(sortlist_prefix "${prefix}" PARENT_SCOPE)
  set(sortlist_recording FALSE PARENT_SCOPE)
  if(NOT DEFINED CMAKE_SCRIPT_MODE_FILE)
    return()
  endif()
  set(sortlist_records "")
  foreach(name IN ITEMS manifest destdir user checksums folders)
    set(sortlist_${name} "${build}/install_${name}.txt")
    set(sortlist_${name} "${sortlist_${name}}" PARENT_SCOPE)
    list(APPEND sortlist_records "${sortlist_${name}}")
  endforeach()
  sortlist_check_records()
  execute_process(COMMAND id -u OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  file(WRITE "${sortlist_destdir}" "${destdir}")
  file(WRITE "${sortlist_user}" "${user}")
  foreach(record IN ITEMS "${sortlist_manifest}" "${sortlist_checksums}" "${sortlist_folders}")
    file(WRITE "${record}" "")
  endforeach()
  set(sortlist_recording TRUE PARENT_SCOPE)
  set(sortlist_root "${destdir}" PARENT_SCOPE)
  set(sortlist_planned "" PARENT_SCOPE)
  set(sortlist_recorded 0 PARENT_SCOPE)
  set(sortlist_folders_recorded "" PARENT_SCOPE)
endfunction()

# Sets `folders` to the folder `path` and each folder above it, the root
# first.
function(sortlist_path_folders path)
  set(folders "")
  while(TRUE)
    list(PREPEND folders "${path}")
    cmake_path(GET path PARENT_PATH parent)
    if(parent STREQUAL path)
      break()
    endif()
    set(path "${parent}")
  endwhile()
  set(folders "${folders}" PARENT_SCOPE)
endfunction()

# Makes the folder `path` and each one above it that is missing, each with
# mode 755 whatever the umask, so that every user can read the man page and
# the documents (CMake's own mkdir leaves out the umask's bits). A folder
# that is there keeps its mode; one that cannot be searched fails the
# install, named, with the system's reason. The test is stat(1) of
# FOLDER/., as EXISTS is false for a folder that cannot be read.
function(sortlist_make_folder path)
  sortlist_path_folders("${path}")
  foreach(folder IN LISTS folders)
    execute_process(COMMAND stat --format=%F -- "${folder}/." RESULT_VARIABLE failed
      OUTPUT_QUIET ERROR_VARIABLE said ERROR_STRIP_TRAILING_WHITESPACE)
    if(NOT failed)
      continue()
    endif()
    sortlist_reason("${said}" "stat failed")
    if(NOT reason STREQUAL "No such file or directory")
      message(FATAL_ERROR "cannot search the folder ${folder}: ${reason}")
    endif()
    execute_process(COMMAND mkdir -m 755 -- "${folder}" RESULT_VARIABLE failed
      ERROR_VARIABLE said ERROR_STRIP_TRAILING_WHITESPACE)
    if(failed)
      sortlist_reason("${said}" "mkdir failed")
      message(FATAL_ERROR "cannot make the folder ${folder}: ${reason}")
    endif()
  endforeach()
endfunction()

# Before the rules that write `names` into `folder` (below the prefix):
# makes the folder, and lists the files in the manifest.
function(sortlist_writing folder names)
  sortlist_make_folder("${sortlist_destination}/${folder}")
  if(NOT sortlist_recording)
    return()
  endif()
  set(planned "")
  foreach(name IN LISTS names)
    set(file "${sortlist_prefix}/${folder}/${name}")
    cmake_path(NORMAL_PATH file)
    list(APPEND planned "${file}")
    file(APPEND "${sortlist_manifest}" "${file}\n")
  endforeach()
  list(APPEND sortlist_planned ${planned})
  set(sortlist_planned "${sortlist_planned}" PARENT_SCOPE)
endfunction()

# Records the inode of each folder on the path of `file` (with DESTDIR)
# that is not recorded yet.
function(sortlist_record_folders file)
  cmake_path(GET file PARENT_PATH folder)
  sortlist_path_folders("${folder}")
  foreach(folder IN LISTS folders)
    if(folder IN_LIST sortlist_folders_recorded)
      continue()
    endif()
    execute_process(COMMAND stat --format=%i -- "${folder}" OUTPUT_VARIABLE inode
      OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    file(APPEND "${sortlist_folders}" "${inode}  ${folder}\n")
    list(APPEND sortlist_folders_recorded "${folder}")
  endforeach()
  set(sortlist_folders_recorded "${sortlist_folders_recorded}" PARENT_SCOPE)
endfunction()

# After the rules of one folder: records the checksum and the folders of
# each file that they wrote, and lists in the manifest one not listed.
function(sortlist_written)
  if(NOT sortlist_recording)
    return()
  endif()
  list(SUBLIST CMAKE_INSTALL_MANIFEST_FILES ${sortlist_recorded} -1 written)
  foreach(file IN LISTS written)
    cmake_path(NORMAL_PATH file)
    set(path "${sortlist_root}${file}")
    file(SHA256 "${path}" sum)
    file(APPEND "${sortlist_checksums}" "${sum}  ${file}\n")
    sortlist_record_folders("${path}")
    if(NOT file IN_LIST sortlist_planned)
      file(APPEND "${sortlist_manifest}" "${file}\n")
    endif()
  endforeach()
  list(LENGTH CMAKE_INSTALL_MANIFEST_FILES recorded)
  set(sortlist_recorded ${recorded} PARENT_SCOPE)
  set(sortlist_folders_recorded "${sortlist_folders_recorded}" PARENT_SCOPE)
endfunction()
