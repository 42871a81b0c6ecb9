# SPDX-License-Identifier: MIT
# GoogleTest for the test programs, as the targets GTest::gtest and
# GTest::gtest_main. A native build takes the installed one (Debian's
# libgtest-dev); a cross build, for whose target none is installed, or a
# machine without it builds it inside the build tree from the sources that
# Debian's googletest package ships.
if(NOT CMAKE_CROSSCOMPILING)
  find_package(GTest)
endif()
if(NOT GTest_FOUND)
  set(SORTLIST_GOOGLETEST_SOURCE /usr/src/googletest
      CACHE PATH "GoogleTest sources built for the test programs when no installed copy fits")
  if(NOT EXISTS ${SORTLIST_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest: neither installed for this target nor its sources in "
                        "SORTLIST_GOOGLETEST_SOURCE (${SORTLIST_GOOGLETEST_SOURCE})")
  endif()
  set(BUILD_GMOCK OFF)
  set(INSTALL_GTEST OFF)
  add_subdirectory(${SORTLIST_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest
                   EXCLUDE_FROM_ALL SYSTEM)
  # Not this project's code: its warnings (GCC 12 finds a false -Wrestrict in
  # it when optimising) are not ours to mend, nor errors in CI.
  set_property(TARGET gtest gtest_main PROPERTY COMPILE_OPTIONS -w)
endif()
