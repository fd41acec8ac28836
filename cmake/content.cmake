# Content generators: every image, sound and level of the demo game is built
# here, deterministically, into the game directory. Nothing generated is committed.
# Each file in cmake/content/ adds its generated files with zx_generate().
if(NOT ZX_BUILD_CONTENT)
    return()
endif()

set(ZX_CONTENT_TOOLS ${CMAKE_SOURCE_DIR}/tools/content)
set_property(GLOBAL PROPERTY ZX_CONTENT_OUTPUTS "")

# zx_generate(OUTPUTS files... COMMAND args... DEPENDS files... COMMENT text)
function(zx_generate)
    cmake_parse_arguments(GEN "" "COMMENT" "OUTPUTS;COMMAND;DEPENDS" ${ARGN})
    add_custom_command(OUTPUT ${GEN_OUTPUTS} COMMAND ${GEN_COMMAND}
        DEPENDS ${GEN_DEPENDS} ${ZX_CONTENT_TOOLS}/zxart.py COMMENT "${GEN_COMMENT}" VERBATIM)
    set_property(GLOBAL APPEND PROPERTY ZX_CONTENT_OUTPUTS ${GEN_OUTPUTS})
endfunction()

file(GLOB ZX_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/content/*.cmake)
foreach(content_file IN LISTS ZX_CONTENT_FILES)
    include(${content_file})
endforeach()

get_property(ZX_ALL_CONTENT GLOBAL PROPERTY ZX_CONTENT_OUTPUTS)
add_custom_target(game_content ALL DEPENDS ${ZX_ALL_CONTENT})
add_dependencies(zarvoxel game_content)

# Every shipped level is checked as the game would load it, scripts named by their
# place under data/ and generated files by theirs; a fault fails the build.
get_property(ZX_LEVEL_ARCHIVES GLOBAL PROPERTY ZX_LEVEL_ARCHIVES)
file(GLOB_RECURSE ZX_CHECKED_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/Data/*.lua
    ${CMAKE_SOURCE_DIR}/data/Levels/*.txt ${CMAKE_SOURCE_DIR}/data/Levels/*/spawns.txt)
set(ZX_LEVELS_CHECKED ${CMAKE_BINARY_DIR}/levels/checked.stamp)
add_custom_command(OUTPUT ${ZX_LEVELS_CHECKED}
    COMMAND $<TARGET_FILE:tlftool> check-level ${ZX_LEVEL_ARCHIVES} --data ${CMAKE_SOURCE_DIR}/data --data ${ZX_GAME_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${ZX_LEVELS_CHECKED}
    DEPENDS ${ZX_LEVEL_ARCHIVES} ${ZX_CHECKED_SOURCES} tlftool game_data
    COMMENT "Checking the shipped levels (tlftool check-level)" VERBATIM)
add_custom_target(check_levels ALL DEPENDS ${ZX_LEVELS_CHECKED})
# The content is made by game_content alone: a second target listing the same
# generated files would run their generators a second time, at once, into the
# same folders.
add_dependencies(check_levels game_content)
