# loomtide: the game's companion on the network link. It links the engine for the
# packet framing, so both ends cut and build packets with the same code.
file(GLOB ZX_LOOMTIDE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/loomtide/*.cpp)
add_executable(loomtide ${ZX_LOOMTIDE_SOURCES})
target_link_libraries(loomtide PRIVATE zx_engine)
zx_target_defaults(loomtide)
set_target_properties(loomtide PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

if(ZX_BUILD_TESTS)
    # The tool from the command line, against a fake game the test script plays.
    enable_testing()
    foreach(case help busy_port identifies_and_records hostile_game)
        add_test(NAME unit.loomtide.${case}
            COMMAND ${ZX_PYTHON} ${CMAKE_SOURCE_DIR}/tests/tools/loomtide_cli.py ${case} --tool $<TARGET_FILE:loomtide>)
        set_tests_properties(unit.loomtide.${case} PROPERTIES LABELS unit TIMEOUT 60)
    endforeach()
endif()
