# The script-call fuzzer: a plain driver built beside the tests, so that a
# sanitizer build (ZX_SANITIZE) instruments it with the engine. CTest runs two
# short seeds; tests/fuzz/run_script_fuzz.sh runs it for a while with fixed and
# random seeds. See tests/fuzz/ScriptFuzz.cpp for its options.
if(NOT ZX_BUILD_TESTS)
    return()
endif()
add_executable(zx_script_fuzz ${CMAKE_SOURCE_DIR}/tests/fuzz/ScriptFuzz.cpp)
target_link_libraries(zx_script_fuzz PRIVATE zx_engine)
zx_target_defaults(zx_script_fuzz)
zx_build_set(zx_tests zx_script_fuzz)
set_target_properties(zx_script_fuzz PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
add_test(NAME unit.script_fuzz COMMAND zx_script_fuzz --seed 1 --seed 2 --calls 2000)
set_tests_properties(unit.script_fuzz PROPERTIES LABELS unit)
