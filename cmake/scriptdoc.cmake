# scriptdoc generates docs/script-api.md and the Lua language-server annotations
# (docs/lua/script-api.lua) from the registration tables.
#   cmake --build build --target script_api_docs   rewrites both committed files
add_executable(scriptdoc ${CMAKE_SOURCE_DIR}/tools/scriptdoc/main.cpp)
target_link_libraries(scriptdoc PRIVATE zx_engine)
zx_target_defaults(scriptdoc)
set_target_properties(scriptdoc PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
add_custom_target(script_api_docs
    COMMAND scriptdoc ${CMAKE_SOURCE_DIR}/docs/script-api.md
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_SOURCE_DIR}/docs/lua
    COMMAND scriptdoc --lua-stubs ${CMAKE_SOURCE_DIR}/docs/lua/script-api.lua
    COMMENT "Writing docs/script-api.md and docs/lua/script-api.lua")

if(ZX_BUILD_TESTS)
    # Fail when a committed file differs from what the engine registers.
    add_test(NAME unit.script_api_reference_is_current
        COMMAND ${CMAKE_COMMAND} -DGENERATOR=$<TARGET_FILE:scriptdoc>
                -DCOMMITTED=${CMAKE_SOURCE_DIR}/docs/script-api.md
                -DOUTPUT=${CMAKE_BINARY_DIR}/script-api.generated.md
                -P ${CMAKE_SOURCE_DIR}/cmake/CheckScriptApi.cmake)
    add_test(NAME unit.script_api_lua_stubs_are_current
        COMMAND ${CMAKE_COMMAND} -DGENERATOR=$<TARGET_FILE:scriptdoc> -DMODE=--lua-stubs
                -DCOMMITTED=${CMAKE_SOURCE_DIR}/docs/lua/script-api.lua
                -DOUTPUT=${CMAKE_BINARY_DIR}/script-api.generated.lua
                -DEDITOR_SETTINGS=${CMAKE_SOURCE_DIR}/data/.luarc.json
                -P ${CMAKE_SOURCE_DIR}/cmake/CheckScriptApi.cmake)
    set_tests_properties(unit.script_api_reference_is_current unit.script_api_lua_stubs_are_current
        PROPERTIES LABELS unit)
endif()
