# Test layers, all run by CTest and told apart by label:
#   unit  - logic only, no display
#   gl    - need a window and OpenGL (run under Xvfb with Mesa)
#   e2e   - start the real zarvoxel binary under Xvfb
if(NOT ZX_BUILD_TESTS)
    return()
endif()
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB ZX_UNIT_TEST_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/tests/core/*.cpp
    ${CMAKE_SOURCE_DIR}/tests/platform/*.cpp
    ${CMAKE_SOURCE_DIR}/tests/scripting/*.cpp
    ${CMAKE_SOURCE_DIR}/tests/resources/*.cpp
    ${CMAKE_SOURCE_DIR}/tests/world/*.cpp
    ${CMAKE_SOURCE_DIR}/tests/entities/*.cpp
    ${CMAKE_SOURCE_DIR}/tests/enemies/*.cpp
    ${CMAKE_SOURCE_DIR}/tests/player/*.cpp
    ${CMAKE_SOURCE_DIR}/tests/gui/*.cpp)
add_executable(zx_unit_tests ${ZX_UNIT_TEST_SOURCES} ${CMAKE_SOURCE_DIR}/tests/UnitTestsBuild.cpp)
target_link_libraries(zx_unit_tests PRIVATE zx_engine GTest::gtest GTest::gtest_main GTest::gmock)
target_include_directories(zx_unit_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
# The game's own scripts, for the tests that run them as they ship.
target_compile_definitions(zx_unit_tests PRIVATE ZX_SOURCE_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
zx_target_defaults(zx_unit_tests)
gtest_discover_tests(zx_unit_tests TEST_PREFIX "unit." PROPERTIES LABELS unit DISCOVERY_TIMEOUT 30)

file(GLOB ZX_GL_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/gl/*.cpp)
add_executable(zx_gl_tests ${ZX_GL_TEST_SOURCES})
target_link_libraries(zx_gl_tests PRIVATE zx_engine GTest::gtest GTest::gmock)
target_include_directories(zx_gl_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
zx_target_defaults(zx_gl_tests)
# GL tests read the shaders and content from the game directory; Mesa's own
# allocations are not ours to report. They share one X server, one window at a
# time: concurrent GLX windows on Xvfb have been seen to fail to open.
gtest_discover_tests(zx_gl_tests TEST_PREFIX "gl." WORKING_DIRECTORY ${ZX_GAME_DIR}
    PROPERTIES LABELS gl ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0" RESOURCE_LOCK x_display DISCOVERY_TIMEOUT 30)
add_dependencies(zx_gl_tests game_data)

# End-to-end: each case is its own CTest entry.
find_package(X11 REQUIRED)
add_executable(zx_xclose ${CMAKE_SOURCE_DIR}/tests/e2e/xclose.c)
target_link_libraries(zx_xclose PRIVATE X11::X11)
zx_build_set(zx_tests zx_unit_tests zx_gl_tests zx_xclose)
set(ZX_E2E_CASES
    boot_title
    logfps
    skipto_missing
    skipto_last_argument
    switch_value_is_switch
    redirect_startupdebug
    redirect_last_argument
    demo_record_replay
    demo_malformed
    timedemo
    busy_scene
    screenshot_key
    bootjoystick
    configuration_script
    skipto_test_level
    pella_route
    pella_reference
    pella_water
    pella_pit_respawn
    enemy_range
    menagerie
    foundry_route
    enemy_arena
    puppet_arena
    fortress_boss
    fortress_boss_returns
    menu_flow_keyboard
    menu_flow_mouse
    single_level_starts_at_once
    every_preset_alone
    bestiary
    slime_pond
    pella_reaches_the_goal
    no_display
    skipto_broken_level
    loomtide_counts_enemies
    loomtide_absent
    live_reload
    live_reload_not_in_demos
    campaign_flow
    respawn_soak
    options_persist
    controls_card_first_level
    pad_hotplug)
foreach(case IN LISTS ZX_E2E_CASES)
    add_test(NAME e2e.${case}
        COMMAND ${ZX_PYTHON} ${CMAKE_SOURCE_DIR}/tests/e2e/run_e2e.py ${case}
                --game ${ZX_GAME_DIR} --xclose $<TARGET_FILE:zx_xclose> --loomtide $<TARGET_FILE:loomtide>)
    set_tests_properties(e2e.${case} PROPERTIES LABELS e2e TIMEOUT 600)
endforeach()
# One run of the game per enemy preset; a long level played in real time. The
# costs start the longest runs first, so a clean build's run has no long tail.
# Time-outs are safety nets sized for a machine loaded many times over.
set_tests_properties(e2e.every_preset_alone PROPERTIES TIMEOUT 3600 COST 200)
set_tests_properties(e2e.bestiary PROPERTIES TIMEOUT 1200 COST 40)
# Two dozen deaths and respawns, as fast as the machine goes.
set_tests_properties(e2e.respawn_soak PROPERTIES TIMEOUT 2400 COST 60)
set_tests_properties(e2e.campaign_flow PROPERTIES TIMEOUT 1200 COST 40)
# Needs /dev/uinput for its virtual pad; says so and is skipped where there is none.
set_tests_properties(e2e.pad_hotplug PROPERTIES SKIP_RETURN_CODE 77)

# tlftool build-level from the command line.
foreach(case builds_a_level_that_verifies refuses_pictures_of_different_sizes refuses_bad_spawn_lists_and_arguments)
    add_test(NAME unit.build_level.${case}
        COMMAND ${ZX_PYTHON} ${CMAKE_SOURCE_DIR}/tests/world/build_level_cli.py ${case} --tool $<TARGET_FILE:tlftool>)
    set_tests_properties(unit.build_level.${case} PROPERTIES LABELS unit TIMEOUT 60)
endforeach()
# tlftool import-tiled on small hand-written Tiled maps.
foreach(case every_encoding_and_both_forms_make_the_same_archive flips_turn_the_tile
        offsets_opacity_front_and_image_layers every_object_type_is_placed bad_maps_are_refused_with_their_place
        the_editor_agrees)
    add_test(NAME unit.import_tiled.${case}
        COMMAND ${ZX_PYTHON} ${CMAKE_SOURCE_DIR}/tests/tools/tiled_import_cli.py ${case} --tool $<TARGET_FILE:tlftool>)
    set_tests_properties(unit.import_tiled.${case} PROPERTIES LABELS unit TIMEOUT 180 SKIP_RETURN_CODE 77)
endforeach()
include(${CMAKE_SOURCE_DIR}/cmake/audio_tests.cmake)

# The installed game started through its launcher.
if(ZX_BUILD_CONTENT)
    add_test(NAME e2e.installed_game
        COMMAND ${ZX_PYTHON} ${CMAKE_SOURCE_DIR}/tests/e2e/installed_game.py --build ${CMAKE_BINARY_DIR})
    set_tests_properties(e2e.installed_game PROPERTIES LABELS e2e TIMEOUT 180)
    # The Debian package made by cpack from this tree, checked with Debian's tools
    # and played from a scratch root it is unpacked into.
    add_test(NAME e2e.debian_package
        COMMAND ${ZX_PYTHON} ${CMAKE_SOURCE_DIR}/tests/e2e/debian_package.py --build ${CMAKE_BINARY_DIR})
    set_tests_properties(e2e.debian_package PROPERTIES LABELS e2e TIMEOUT 600 COST 30)
endif()

# The content generators' own rules.
add_test(NAME unit.content.make_level COMMAND ${ZX_PYTHON} ${CMAKE_SOURCE_DIR}/tests/content/make_level_test.py)
set_tests_properties(unit.content.make_level PROPERTIES LABELS unit)
add_test(NAME unit.content.roster_placed COMMAND ${ZX_PYTHON} ${CMAKE_SOURCE_DIR}/tests/content/roster_placed_test.py)
set_tests_properties(unit.content.roster_placed PROPERTIES LABELS unit)

# Each level of the game played from its start to its goal by a route demo.
if(ZX_BUILD_CONTENT)
    foreach(level Meadow Skyline Foundry Glacier Reef Fortress Orchard)
        add_test(NAME e2e.route.${level}
            COMMAND ${ZX_PYTHON} ${CMAKE_SOURCE_DIR}/tests/e2e/level_routes.py ${level}
                    --game ${ZX_GAME_DIR} --xclose $<TARGET_FILE:zx_xclose>)
        set_tests_properties(e2e.route.${level} PROPERTIES LABELS e2e TIMEOUT 1200 COST 40)
    endforeach()
endif()

# The mirror that scripts/play.sh --watch starts beside the game.
add_test(NAME unit.mirror_data COMMAND ${ZX_PYTHON} ${CMAKE_SOURCE_DIR}/tests/tools/mirror_data_test.py)
set_tests_properties(unit.mirror_data PROPERTIES LABELS unit TIMEOUT 120)
