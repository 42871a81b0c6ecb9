# SPDX-License-Identifier: MIT
# GoogleTest for a cross build's test programs, as the targets GTest::gtest
# and GTest::gtest_main: no copy is installed for the target, so it is built
# for it inside the build tree from the sources that Debian's googletest
# package ships.
set(SORTLIST_GOOGLETEST_SOURCE /usr/src/googletest
    CACHE PATH "GoogleTest sources, built for the target of a cross build")
if(NOT EXISTS ${SORTLIST_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in SORTLIST_GOOGLETEST_SOURCE "
                      "(${SORTLIST_GOOGLETEST_SOURCE}); Debian: googletest")
endif()
set(BUILD_GMOCK OFF)
set(INSTALL_GTEST OFF)
add_subdirectory(${SORTLIST_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest
                 EXCLUDE_FROM_ALL SYSTEM)
# Not this project's code: its warnings (GCC 12 finds a false -Wrestrict in it
# when optimising) are not ours to mend, nor errors in CI.
set_property(TARGET gtest gtest_main PROPERTY COMPILE_OPTIONS -w)
