# scriptdoc generates docs/script-api.md from the registration tables.
#   cmake --build build --target script_api_docs   rewrites the committed reference
add_executable(scriptdoc ${CMAKE_SOURCE_DIR}/tools/scriptdoc/main.cpp)
target_link_libraries(scriptdoc PRIVATE zx_engine)
zx_target_defaults(scriptdoc)
set_target_properties(scriptdoc PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
add_custom_target(script_api_docs
    COMMAND scriptdoc ${CMAKE_SOURCE_DIR}/docs/script-api.md
    COMMENT "Writing docs/script-api.md")

if(ZX_BUILD_TESTS)
    # Fails when the committed reference differs from what the engine registers.
    add_test(NAME unit.script_api_reference_is_current
        COMMAND ${CMAKE_COMMAND} -DGENERATOR=$<TARGET_FILE:scriptdoc>
                -DCOMMITTED=${CMAKE_SOURCE_DIR}/docs/script-api.md
                -DOUTPUT=${CMAKE_BINARY_DIR}/script-api.generated.md
                -P ${CMAKE_SOURCE_DIR}/cmake/CheckScriptApi.cmake)
    set_tests_properties(unit.script_api_reference_is_current PROPERTIES LABELS unit)
endif()
