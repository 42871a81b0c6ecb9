# SPDX-License-Identifier: MIT
# Cross-compiling for 64-bit Windows with the MinGW-w64 toolchain (the POSIX
# thread model). Every executable is linked statically, so that it runs with
# the system's own DLLs alone.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(sortlist_mingw_target x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${sortlist_mingw_target}-gcc-posix)
set(CMAKE_CXX_COMPILER ${sortlist_mingw_target}-g++-posix)
set(CMAKE_RC_COMPILER ${sortlist_mingw_target}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${sortlist_mingw_target})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
