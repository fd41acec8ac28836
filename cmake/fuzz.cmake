# libFuzzer targets, clang only and off by default. Build and run them with
#   tests/fuzz/run_fuzz.sh DIR SECONDS
# or by hand:
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DZX_FUZZ=ON -DZX_BUILD_TESTS=OFF -DZX_BUILD_CONTENT=OFF
#   cmake --build build-fuzz --target zx_fuzz
#   build-fuzz/fuzz/zx_tlf_fuzz -dict=tests/fuzz/tlf.dict build-fuzz/fuzz/corpus/tlf build-fuzz/fuzz/seeds/tlf
# The engine and the tool's library are instrumented too in such a build, since
# they hold the code under test.
option(ZX_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(NOT ZX_FUZZ)
    return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(WARNING "ZX_FUZZ needs clang: configure with CC=clang CXX=clang++. No fuzz targets are built.")
    return()
endif()

set(ZX_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
foreach(library zx_engine zx_tlftool_core)
    target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link ${ZX_FUZZ_SANITIZERS})
endforeach()
target_link_options(zx_engine INTERFACE -fsanitize=address,undefined)

set(ZX_FUZZ_DIR ${CMAKE_BINARY_DIR}/fuzz)
add_executable(zx_tlf_fuzz ${CMAKE_SOURCE_DIR}/tests/fuzz/TlfFuzz.cpp)
target_link_libraries(zx_tlf_fuzz PRIVATE zx_tlftool_core)
target_compile_options(zx_tlf_fuzz PRIVATE -fsanitize=fuzzer ${ZX_FUZZ_SANITIZERS})
target_link_options(zx_tlf_fuzz PRIVATE -fsanitize=fuzzer ${ZX_FUZZ_SANITIZERS})
zx_target_defaults(zx_tlf_fuzz)
set_target_properties(zx_tlf_fuzz PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZX_FUZZ_DIR})

# Seeds are regenerated whenever the generator or the writer changes.
add_executable(zx_tlf_seed_corpus ${CMAKE_SOURCE_DIR}/tests/fuzz/TlfSeedCorpus.cpp)
target_link_libraries(zx_tlf_seed_corpus PRIVATE zx_engine)
zx_target_defaults(zx_tlf_seed_corpus)
add_custom_command(OUTPUT ${ZX_FUZZ_DIR}/seeds/tlf.stamp
    COMMAND zx_tlf_seed_corpus ${ZX_FUZZ_DIR}/seeds/tlf
    COMMAND ${CMAKE_COMMAND} -E touch ${ZX_FUZZ_DIR}/seeds/tlf.stamp
    DEPENDS zx_tlf_seed_corpus
    COMMENT "Writing the TLF fuzz seeds")
add_custom_target(zx_fuzz ALL DEPENDS zx_tlf_fuzz ${ZX_FUZZ_DIR}/seeds/tlf.stamp)

# The level readers (MAPINFO, chunk IMAGE and CLIP lumps, SPAWNDAT) over whole
# level archives, read the way a map load reads them.
add_executable(zx_level_fuzz ${CMAKE_SOURCE_DIR}/tests/fuzz/LevelFuzz.cpp)
target_link_libraries(zx_level_fuzz PRIVATE zx_engine)
target_compile_options(zx_level_fuzz PRIVATE -fsanitize=fuzzer ${ZX_FUZZ_SANITIZERS})
target_link_options(zx_level_fuzz PRIVATE -fsanitize=fuzzer ${ZX_FUZZ_SANITIZERS})
zx_target_defaults(zx_level_fuzz)
set_target_properties(zx_level_fuzz PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZX_FUZZ_DIR})

add_executable(zx_level_seed_corpus ${CMAKE_SOURCE_DIR}/tests/fuzz/LevelSeedCorpus.cpp)
target_link_libraries(zx_level_seed_corpus PRIVATE zx_engine)
zx_target_defaults(zx_level_seed_corpus)
add_custom_command(OUTPUT ${ZX_FUZZ_DIR}/seeds/level.stamp
    COMMAND zx_level_seed_corpus ${ZX_FUZZ_DIR}/seeds/level
    COMMAND ${CMAKE_COMMAND} -E touch ${ZX_FUZZ_DIR}/seeds/level.stamp
    DEPENDS zx_level_seed_corpus
    COMMENT "Writing the level fuzz seeds")
add_custom_target(zx_level_fuzz_seeds DEPENDS ${ZX_FUZZ_DIR}/seeds/level.stamp)
add_dependencies(zx_fuzz zx_level_fuzz zx_level_fuzz_seeds)
