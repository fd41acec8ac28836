# Content generators: every image, sound and level of the demo game is built
# here, deterministically, into the game directory. Nothing generated is committed.
if(NOT ZX_BUILD_CONTENT)
    return()
endif()

set(ZX_CONTENT_TOOLS ${CMAKE_SOURCE_DIR}/tools/content)
add_custom_command(OUTPUT ${ZX_GAME_DIR}/Data/Graphics/Icon.png
    COMMAND ${ZX_PYTHON} ${ZX_CONTENT_TOOLS}/make_icon.py ${ZX_GAME_DIR}/Data/Graphics/Icon.png
    DEPENDS ${ZX_CONTENT_TOOLS}/make_icon.py ${ZX_CONTENT_TOOLS}/zxart.py
    COMMENT "Generating the window icon")
add_custom_target(game_content ALL DEPENDS ${ZX_GAME_DIR}/Data/Graphics/Icon.png)
add_dependencies(zarvoxel game_content)
