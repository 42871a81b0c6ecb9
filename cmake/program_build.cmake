# SPDX-License-Identifier: MIT
# How the code of the program is compiled and the program linked: the
# hardening a distribution builds its programs with, and no trace of the
# directory it was built in. Each target whose objects go into the program
# calls sortlist_program_code; the program itself sortlist_program_link.

# Windows has none of these. A cross build for another processor, made to
# test the program there under an emulator, links plainly static: Debian's C
# libraries for some of those processors have no static PIE start-up file.
if(WIN32 OR CMAKE_CROSSCOMPILING)
  set(sortlist_harden_default OFF)
else()
  set(sortlist_harden_default ON)
endif()
option(SORTLIST_HARDEN
  "Build the program as a PIE with stack protector, fortified calls, stack clash and control-flow protection, and full RELRO"
  ${sortlist_harden_default})

function(sortlist_program_code target)
  # Paths in the objects of an optimised build without debugging information
  # are relative to the source tree, wherever it lies; a build that is to be
  # debugged keeps the real paths for its debugger.
  target_compile_options(${target} PRIVATE
    "$<$<CONFIG:Release,MinSizeRel>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>")
  if(SORTLIST_HARDEN)
    target_compile_options(${target} PRIVATE
      -fPIE
      -fstack-protector-strong
      -fstack-clash-protection
      # Control-flow protection exists for x86 processors only.
      "$<$<IN_LIST:${CMAKE_SYSTEM_PROCESSOR},x86_64;AMD64;i686;i386>:-fcf-protection=full>"
      # The fortified calls need optimisation; without it glibc only warns.
      "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>")
  endif()
endfunction()

function(sortlist_program_link target)
  if(SORTLIST_HARDEN)
    if(SORTLIST_STATIC)
      target_link_options(${target} PRIVATE -static-pie)
    else()
      target_link_options(${target} PRIVATE -pie)
    endif()
    # Full RELRO: every relocation resolved at start, then made read-only.
    target_link_options(${target} PRIVATE -Wl,-z,relro,-z,now)
    # The stack protector's failure routine stays named in the dynamic symbol
    # table, which stripping keeps, so that a stripped program still shows
    # the canary to tools that look for it by name (checksec).
    target_link_options(${target} PRIVATE -Wl,--export-dynamic-symbol=__stack_chk_fail)
  elseif(SORTLIST_STATIC)
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()
