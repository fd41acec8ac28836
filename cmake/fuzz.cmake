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
add_custom_target(zx_fuzz ALL)

# One fuzzer: zx_NAME_fuzz from tests/fuzz/SOURCEFuzz.cpp linked with LIBRARY, and its
# seeds in fuzz/seeds/NAME, written by zx_NAME_seed_corpus (tests/fuzz/SOURCESeedCorpus.cpp)
# whenever the generator or what it links changes.
function(zx_add_fuzzer name source library)
    add_executable(zx_${name}_fuzz ${CMAKE_SOURCE_DIR}/tests/fuzz/${source}Fuzz.cpp)
    target_link_libraries(zx_${name}_fuzz PRIVATE ${library})
    target_compile_options(zx_${name}_fuzz PRIVATE -fsanitize=fuzzer ${ZX_FUZZ_SANITIZERS})
    target_link_options(zx_${name}_fuzz PRIVATE -fsanitize=fuzzer ${ZX_FUZZ_SANITIZERS})
    zx_target_defaults(zx_${name}_fuzz)
    set_target_properties(zx_${name}_fuzz PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZX_FUZZ_DIR})

    add_executable(zx_${name}_seed_corpus ${CMAKE_SOURCE_DIR}/tests/fuzz/${source}SeedCorpus.cpp)
    target_link_libraries(zx_${name}_seed_corpus PRIVATE zx_engine)
    zx_target_defaults(zx_${name}_seed_corpus)
    add_custom_command(OUTPUT ${ZX_FUZZ_DIR}/seeds/${name}.stamp
        COMMAND zx_${name}_seed_corpus ${ZX_FUZZ_DIR}/seeds/${name}
        COMMAND ${CMAKE_COMMAND} -E touch ${ZX_FUZZ_DIR}/seeds/${name}.stamp
        DEPENDS zx_${name}_seed_corpus
        COMMENT "Writing the ${name} fuzz seeds")
    add_custom_target(zx_${name}_fuzz_seeds DEPENDS ${ZX_FUZZ_DIR}/seeds/${name}.stamp)
    add_dependencies(zx_fuzz zx_${name}_fuzz zx_${name}_fuzz_seeds)
endfunction()

# The archive reader.
zx_add_fuzzer(tlf Tlf zx_tlftool_core)
# The level readers (MAPINFO, chunk IMAGE and CLIP lumps, SPAWNDAT) over whole
# level archives, read the way a map load reads them.
zx_add_fuzzer(level Level zx_engine)
# The spawn-list reader alone, its records turned into spawn points.
zx_add_fuzzer(spawn Spawn zx_engine)
# The skeletal puppet's readers: JSON skeletons (against a fixed atlas, then posed)
# and text atlases.
zx_add_fuzzer(skeleton PuppetSkeleton zx_engine)
zx_add_fuzzer(atlas PuppetAtlas zx_engine)
# The network link's packet handling: a peer's bytes, read in pieces of any size.
zx_add_fuzzer(network Network zx_engine)
# The Tiled map readers (TMX and TMJ) and the level made from what they read.
zx_add_fuzzer(tiled Tiled zx_tlftool_core)
