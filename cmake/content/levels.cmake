# Levels come from two kinds of source in data/Levels/:
#   NAME.txt   a tile map, painted into pictures and a zone script by make_level.py
#   NAME/      a hand-painted level: back.png and collision.png, optionally
#              front.png, spawns.txt ("Preset x y" lines) and Zones.lua
# Either way tlftool build-level cuts the pictures into Data/Maps/NAME.tlf, and a
# zone script, when there is one, goes to Data/Scripts/Maps/NAME/Zones.lua.
# Tile maps in data/Levels/Arenas/ are the test and benchmark arenas: their
# archives go to Data/Maps/Arenas/, which the level select does not list and
# -skipto still finds.
set(ZX_LEVEL_WORK ${CMAKE_BINARY_DIR}/levels)

# zx_level_archive(NAME BACK file COLLISION file [FRONT file] [SPAWNS file] [ZONES file] [FOLDER sub]
#                  [DEPENDS files...])
function(zx_level_archive level)
    cmake_parse_arguments(LVL "" "BACK;FRONT;COLLISION;SPAWNS;ZONES;FOLDER" "DEPENDS" ${ARGN})
    set(maps ${ZX_GAME_DIR}/Data/Maps)
    if(LVL_FOLDER)
        set(maps ${maps}/${LVL_FOLDER})
    endif()
    set(archive ${maps}/${level}.tlf)
    set(outputs ${archive})
    set(inputs ${LVL_BACK} ${LVL_COLLISION})
    set(options --back ${LVL_BACK} --collision ${LVL_COLLISION})
    if(LVL_FRONT)
        list(APPEND options --front ${LVL_FRONT})
        list(APPEND inputs ${LVL_FRONT})
    endif()
    if(LVL_SPAWNS)
        list(APPEND options --spawns ${LVL_SPAWNS})
        list(APPEND inputs ${LVL_SPAWNS})
    endif()
    set(copy_zones)
    if(LVL_ZONES)
        set(zones ${ZX_GAME_DIR}/Data/Scripts/Maps/${level}/Zones.lua)
        list(APPEND outputs ${zones})
        list(APPEND inputs ${LVL_ZONES})
        set(copy_zones COMMAND ${CMAKE_COMMAND} -E copy ${LVL_ZONES} ${zones})
    endif()
    add_custom_command(OUTPUT ${outputs}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${maps}
        COMMAND $<TARGET_FILE:tlftool> build-level ${archive} ${options} --chunk 256
        ${copy_zones}
        DEPENDS ${inputs} ${LVL_DEPENDS} tlftool
        COMMENT "Building level archive ${level}" VERBATIM)
    set_property(GLOBAL APPEND PROPERTY ZX_CONTENT_OUTPUTS ${outputs})
    set_property(GLOBAL APPEND PROPERTY ZX_LEVEL_ARCHIVES ${archive})
endfunction()

file(GLOB ZX_LEVEL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/Levels/*.txt
     ${CMAKE_SOURCE_DIR}/data/Levels/Arenas/*.txt)
foreach(source IN LISTS ZX_LEVEL_SOURCES)
    get_filename_component(level ${source} NAME_WE)
    get_filename_component(source_dir ${source} DIRECTORY)
    get_filename_component(folder ${source_dir} NAME)
    set(in_folder)
    if(folder STREQUAL "Arenas")
        set(in_folder FOLDER Arenas)
    endif()
    set(work ${ZX_LEVEL_WORK}/${level})
    zx_generate(OUTPUTS ${work}-back.png ${work}-front.png ${work}-collision.png ${work}-spawns.txt ${work}-zones.lua
        COMMAND ${ZX_PYTHON} ${ZX_CONTENT_TOOLS}/make_level.py ${source} ${ZX_LEVEL_WORK} ${level}
        DEPENDS ${source} ${ZX_CONTENT_TOOLS}/make_level.py ${ZX_CONTENT_TOOLS}/level_looks.py
        COMMENT "Painting level ${level}")
    zx_level_archive(${level} BACK ${work}-back.png FRONT ${work}-front.png COLLISION ${work}-collision.png
        SPAWNS ${work}-spawns.txt ZONES ${work}-zones.lua ${in_folder})
endforeach()

file(GLOB ZX_PAINTED_LEVELS CONFIGURE_DEPENDS LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/data/Levels/*/collision.png)
foreach(collision IN LISTS ZX_PAINTED_LEVELS)
    get_filename_component(dir ${collision} DIRECTORY)
    get_filename_component(level ${dir} NAME)
    set(optional)
    foreach(part FRONT:front.png SPAWNS:spawns.txt ZONES:Zones.lua)
        string(REPLACE ":" ";" part ${part})
        list(GET part 0 key)
        list(GET part 1 file)
        if(EXISTS ${dir}/${file})
            list(APPEND optional ${key} ${dir}/${file})
        endif()
    endforeach()
    zx_level_archive(${level} BACK ${dir}/back.png COLLISION ${collision} ${optional})
endforeach()
