# SPDX-License-Identifier: MIT
# The part shared by the toolchain files for Linux on another processor, which
# set sortlist_cross_target (the GNU triple of Debian's cross compilers) and
# sortlist_cross_emulator (the qemu-user command that runs the target's
# programs here) before they include it.
#
# Every executable is linked statically, so that qemu-user runs it without
# the target's shared libraries. CMake runs the test programs through the
# emulator when it lists their tests, and CTest when it runs them. The
# emulator is kept in the build's cache, where tests/cross/run reads it to
# start the target's program from the end-to-end tests of a native build.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${sortlist_cross_target}-gcc)
set(CMAKE_CXX_COMPILER ${sortlist_cross_target}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${sortlist_cross_target})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

set(CMAKE_CROSSCOMPILING_EMULATOR ${sortlist_cross_emulator} CACHE STRING
  "The command that runs the target's programs on this machine")
