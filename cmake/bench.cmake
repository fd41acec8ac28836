# Benchmarks (Google Benchmark). Speed goals live here, never in timed tests, and
# the benchmarks are not CTest tests: run them by hand on a quiet machine, in a
# Release or RelWithDebInfo build:
#   cmake --build build --target zx_bench && build/bench/zx_bench
option(ZX_BUILD_BENCH "Build the benchmarks" ON)
if(NOT ZX_BUILD_BENCH)
    return()
endif()

# The fill-rate baseline: the game's window drawing full-view quads, the measure
# bench/frame_cost.py holds the game's frame time against:
#   cmake --build build --target zx_fillrate zarvoxel && bench/frame_cost.py
add_executable(zx_fillrate ${CMAKE_SOURCE_DIR}/bench/fillrate/FillRate.cpp)
target_link_libraries(zx_fillrate PRIVATE zx_engine)
zx_target_defaults(zx_fillrate)
set_target_properties(zx_fillrate PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
zx_build_set(zx_benchmarks zx_fillrate)

find_package(benchmark REQUIRED)

file(GLOB ZX_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
add_executable(zx_bench ${ZX_BENCH_SOURCES})
target_link_libraries(zx_bench PRIVATE zx_engine benchmark::benchmark benchmark::benchmark_main)
target_include_directories(zx_bench PRIVATE ${CMAKE_SOURCE_DIR}/bench)
# The enemy tick runs the game's own enemy scripts from the source tree.
target_compile_definitions(zx_bench PRIVATE ZX_SOURCE_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
zx_target_defaults(zx_bench)
set_target_properties(zx_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
zx_build_set(zx_benchmarks zx_bench)
