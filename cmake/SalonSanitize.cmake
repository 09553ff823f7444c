# Sanitizer and fuzzing builds (tools/sanitize.sh makes one in build-sanitize/ with clang):
# SALON_SANITIZE instruments everything with AddressSanitizer and UndefinedBehaviorSanitizer, and
# any undefined behaviour stops the program as a memory error does. SALON_FUZZ (clang only) adds
# the coverage that libFuzzer steers by and builds the fuzz drivers of fuzz/.

option(SALON_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(SALON_FUZZ "Build the libFuzzer drivers (needs clang)" OFF)

if(SALON_SANITIZE)
  set(_salon_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
  add_compile_options(${_salon_sanitizers})
  add_link_options(${_salon_sanitizers})
endif()
if(SALON_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SALON_FUZZ needs clang (CXX=clang++): libFuzzer is part of clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
