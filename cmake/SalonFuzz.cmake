# Fuzz targets (fuzz/): every input the game reads from outside behind one entry point. Every
# build runs the kept inputs through them (tests/fuzz); with SALON_FUZZ (clang, tools/sanitize.sh)
# each also becomes a libFuzzer driver that CTest runs for SALON_FUZZ_SECONDS, starting from its
# kept inputs and the shipped files. New inputs it finds go to the build folder, never the sources.

add_library(salon_fuzz_lib STATIC fuzz/FuzzTargets.cpp)
target_link_libraries(salon_fuzz_lib PUBLIC salon_app)

if(SALON_FUZZ)
  set(SALON_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz driver runs under CTest")
  set(_salon_fuzz_seeds_scene ${CMAKE_SOURCE_DIR}/assets/scenes)
  set(_salon_fuzz_seeds_hair_layout ${CMAKE_SOURCE_DIR}/assets/hair)
  set(_salon_fuzz_seeds_host_message "")
  set(_salon_fuzz_seeds_script ${CMAKE_SOURCE_DIR}/tests/fixtures)
  set(_salon_fuzz_seeds_svg ${CMAKE_SOURCE_DIR}/assets/sprites)
  foreach(name scene hair_layout host_message script svg)
    add_executable(salon_fuzz_${name} fuzz/FuzzMain.cpp)
    target_compile_definitions(salon_fuzz_${name} PRIVATE SALON_FUZZ_TARGET="${name}")
    target_link_libraries(salon_fuzz_${name} PRIVATE salon_fuzz_lib)
    target_link_options(salon_fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(salon_fuzz_${name} salon_font)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
    add_test(NAME Fuzz_${name}
             COMMAND salon_fuzz_${name} -seed=1 -max_total_time=${SALON_FUZZ_SECONDS} -timeout=10
                     -rss_limit_mb=3072 -print_final_stats=1 ${CMAKE_BINARY_DIR}/fuzz-corpus/${name}
                     ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name} ${_salon_fuzz_seeds_${name}}
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    # Fast unwinding: the full one costs the driver most of its executions.
    set_tests_properties(Fuzz_${name} PROPERTIES ENVIRONMENT
                         "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=1")
  endforeach()
endif()
