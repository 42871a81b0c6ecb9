# SPDX-License-Identifier: MIT
# Cross-compiling for 32-bit x86 Linux, where long and size_t have 32 bits;
# the programs run here under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(sortlist_cross_target i686-linux-gnu)
set(sortlist_cross_emulator qemu-i386-static)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
