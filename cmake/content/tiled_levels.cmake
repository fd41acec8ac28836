# Levels drawn in the Tiled editor: data/Levels/tiled/NAME.tmx with its tileset
# files. The tileset pictures are painted by make_tiled_tiles.py beside copies of
# the map files in build/levels/tiled/ (ready to open in Tiled), and
# tlftool import-tiled makes Data/Maps/NAME.tlf and the map script from there.
set(ZX_TILED_SOURCE ${CMAKE_SOURCE_DIR}/data/Levels/tiled)
set(ZX_TILED_WORK ${CMAKE_BINARY_DIR}/levels/tiled)
file(GLOB ZX_TILED_TILESETS CONFIGURE_DEPENDS ${ZX_TILED_SOURCE}/*.tsx)
set(ZX_TILED_COPIES)
foreach(file IN LISTS ZX_TILED_TILESETS)
    get_filename_component(name ${file} NAME)
    configure_file(${file} ${ZX_TILED_WORK}/${name} COPYONLY)
    list(APPEND ZX_TILED_COPIES ${ZX_TILED_WORK}/${name})
endforeach()
zx_generate(OUTPUTS ${ZX_TILED_WORK}/orchard-tiles.png
    COMMAND ${ZX_PYTHON} ${ZX_CONTENT_TOOLS}/make_tiled_tiles.py ${ZX_TILED_WORK}/orchard-tiles.png Meadow
    DEPENDS ${ZX_CONTENT_TOOLS}/make_tiled_tiles.py ${ZX_CONTENT_TOOLS}/level_looks.py
    COMMENT "Painting the Tiled levels' tileset")

file(GLOB ZX_TILED_MAPS CONFIGURE_DEPENDS ${ZX_TILED_SOURCE}/*.tmx)
foreach(map IN LISTS ZX_TILED_MAPS)
    get_filename_component(level ${map} NAME_WE)
    configure_file(${map} ${ZX_TILED_WORK}/${level}.tmx COPYONLY)
    set(scripts ${ZX_GAME_DIR}/Data/Scripts/Maps)
    # Bonus levels sit with the arenas: -skipto reaches them, the campaign's list does not.
    set(arenas ${ZX_GAME_DIR}/Data/Maps/Arenas)
    set(outputs ${arenas}/${level}.tlf ${scripts}/${level}.lua ${scripts}/${level}/Goal.lua)
    add_custom_command(OUTPUT ${outputs}
        COMMAND $<TARGET_FILE:tlftool> import-tiled ${ZX_TILED_WORK}/${level}.tmx --name ${level} --out ${ZX_GAME_DIR}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${arenas}
        COMMAND ${CMAKE_COMMAND} -E rename ${ZX_GAME_DIR}/Data/Maps/${level}.tlf ${arenas}/${level}.tlf
        DEPENDS ${map} ${ZX_TILED_COPIES} ${ZX_TILED_WORK}/orchard-tiles.png tlftool
        COMMENT "Importing the Tiled level ${level}" VERBATIM)
    set_property(GLOBAL APPEND PROPERTY ZX_CONTENT_OUTPUTS ${outputs})
    set_property(GLOBAL APPEND PROPERTY ZX_LEVEL_ARCHIVES ${arenas}/${level}.tlf)
endforeach()
