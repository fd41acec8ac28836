# tlftool: the archive tool for content makers. It links the engine, so it reads
# archives with exactly the code the game uses. Everything but main() is a small
# library that the fuzz targets share.
file(GLOB ZX_TLFTOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/tlftool/*.cpp)
list(FILTER ZX_TLFTOOL_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_library(zx_tlftool_core STATIC ${ZX_TLFTOOL_SOURCES})
target_include_directories(zx_tlftool_core PUBLIC ${CMAKE_SOURCE_DIR}/tools/tlftool)
target_link_libraries(zx_tlftool_core PUBLIC zx_engine)
include(${CMAKE_SOURCE_DIR}/cmake/tiled_import.cmake) # the Tiled map readers' libraries
zx_target_defaults(zx_tlftool_core)

add_executable(tlftool ${CMAKE_SOURCE_DIR}/tools/tlftool/main.cpp)
target_link_libraries(tlftool PRIVATE zx_tlftool_core)
zx_target_defaults(tlftool)
set_target_properties(tlftool PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

if(ZX_BUILD_TESTS)
    # The tool from the command line: each case is its own CTest entry, with
    # fixtures the test script writes itself.
    enable_testing()
    set(ZX_TLFTOOL_CASES
        help
        pack_verify_extract_roundtrip
        decode_and_repack
        single_colour
        verify_rejects_truncated
        verify_rejects_bit_flips
        pack_refuses_bad_input
        extract_refuses_unsafe_names
        points_go_into_the_image
        trim_keeps_placement
        bad_points_are_refused)
    foreach(case IN LISTS ZX_TLFTOOL_CASES)
        add_test(NAME unit.tlftool.${case}
            COMMAND ${ZX_PYTHON} ${CMAKE_SOURCE_DIR}/tests/resources/tlftool_cli.py ${case} --tool $<TARGET_FILE:tlftool>)
        set_tests_properties(unit.tlftool.${case} PROPERTIES LABELS unit TIMEOUT 60)
    endforeach()
    foreach(case clean_level each_fault_alone chunk_mask_of_another_size)
        add_test(NAME unit.tlftool.check_level.${case}
            COMMAND ${ZX_PYTHON} ${CMAKE_SOURCE_DIR}/tests/resources/check_level_cli.py ${case} --tool $<TARGET_FILE:tlftool>)
        set_tests_properties(unit.tlftool.check_level.${case} PROPERTIES LABELS unit TIMEOUT 120)
    endforeach()
endif()
