# SPDX-License-Identifier: MIT
# Cross-compiling for 64-bit IBM Z Linux, which is big-endian and whose char
# is unsigned; the programs run here under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(sortlist_cross_target s390x-linux-gnu)
set(sortlist_cross_emulator qemu-s390x-static)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
