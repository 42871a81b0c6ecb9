# SPDX-License-Identifier: MIT
# Cross-compiling for 64-bit ARM Linux, where char is unsigned; the programs
# run here under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(sortlist_cross_target aarch64-linux-gnu)
set(sortlist_cross_emulator qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
