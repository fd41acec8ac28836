# The game binary and its game directory.
add_executable(zarvoxel ${CMAKE_SOURCE_DIR}/src/main.cpp)
target_link_libraries(zarvoxel PRIVATE zx_engine)
zx_target_defaults(zarvoxel)
set_target_properties(zarvoxel PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZX_GAME_DIR})

# Boot scripts, scripts and shaders are copied as they are; generated content is
# written straight into the game directory by the content targets.
file(GLOB_RECURSE ZX_DATA_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/data ${CMAKE_SOURCE_DIR}/data/*)
# The editor settings point into the source tree's docs/; the game has no use for them.
list(FILTER ZX_DATA_FILES EXCLUDE REGEX "(^|/)\\.luarc\\.json$")
set(ZX_DATA_OUTPUTS)
foreach(file IN LISTS ZX_DATA_FILES)
    add_custom_command(OUTPUT ${ZX_GAME_DIR}/${file}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/${file} ${ZX_GAME_DIR}/${file}
        DEPENDS ${CMAKE_SOURCE_DIR}/data/${file}
        COMMENT "Game data ${file}")
    list(APPEND ZX_DATA_OUTPUTS ${ZX_GAME_DIR}/${file})
endforeach()
add_custom_target(game_data ALL DEPENDS ${ZX_DATA_OUTPUTS})
add_dependencies(zarvoxel game_data)
