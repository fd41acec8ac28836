# Levels: each data/Levels/NAME.txt tile map is painted into pictures and a zone
# script, then cut into Data/Maps/NAME.tlf by tlftool build-level.
file(GLOB ZX_LEVEL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/Levels/*.txt)
set(ZX_LEVEL_WORK ${CMAKE_BINARY_DIR}/levels)
foreach(source IN LISTS ZX_LEVEL_SOURCES)
    get_filename_component(level ${source} NAME_WE)
    set(pictures ${ZX_LEVEL_WORK}/${level}-back.png ${ZX_LEVEL_WORK}/${level}-front.png
                 ${ZX_LEVEL_WORK}/${level}-collision.png ${ZX_LEVEL_WORK}/${level}-spawns.txt
                 ${ZX_LEVEL_WORK}/${level}-zones.lua)
    zx_generate(OUTPUTS ${pictures}
        COMMAND ${ZX_PYTHON} ${ZX_CONTENT_TOOLS}/make_level.py ${source} ${ZX_LEVEL_WORK} ${level}
        DEPENDS ${source} ${ZX_CONTENT_TOOLS}/make_level.py
        COMMENT "Painting level ${level}")
    set(outputs ${ZX_GAME_DIR}/Data/Maps/${level}.tlf ${ZX_GAME_DIR}/Data/Scripts/Maps/${level}/Zones.lua)
    add_custom_command(OUTPUT ${outputs}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ZX_GAME_DIR}/Data/Maps
        COMMAND $<TARGET_FILE:tlftool> build-level ${ZX_GAME_DIR}/Data/Maps/${level}.tlf
                --back ${ZX_LEVEL_WORK}/${level}-back.png --front ${ZX_LEVEL_WORK}/${level}-front.png
                --collision ${ZX_LEVEL_WORK}/${level}-collision.png --spawns ${ZX_LEVEL_WORK}/${level}-spawns.txt
                --chunk 256
        COMMAND ${CMAKE_COMMAND} -E copy ${ZX_LEVEL_WORK}/${level}-zones.lua
                ${ZX_GAME_DIR}/Data/Scripts/Maps/${level}/Zones.lua
        DEPENDS ${pictures} tlftool
        COMMENT "Building level archive ${level}" VERBATIM)
    set_property(GLOBAL APPEND PROPERTY ZX_CONTENT_OUTPUTS ${outputs})
endforeach()
