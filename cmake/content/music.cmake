# The levels' songs, composed by make_music.py from its song table, with a
# manifest of their loops that Data/Scripts/Audio/RegisterAudio.lua registers.
execute_process(COMMAND ${ZX_PYTHON} ${ZX_CONTENT_TOOLS}/make_music.py --list
    OUTPUT_VARIABLE ZX_MUSIC_FILES OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZX_CONTENT_TOOLS}/make_music.py)
list(TRANSFORM ZX_MUSIC_FILES PREPEND ${ZX_GAME_DIR}/Data/Audio/)
set(ZX_MUSIC_MANIFEST ${ZX_GAME_DIR}/Data/Scripts/Audio/MusicTracks.lua)
zx_generate(OUTPUTS ${ZX_MUSIC_FILES} ${ZX_MUSIC_MANIFEST}
    COMMAND ${ZX_PYTHON} ${ZX_CONTENT_TOOLS}/make_music.py ${ZX_GAME_DIR}/Data/Audio ${ZX_MUSIC_MANIFEST}
    DEPENDS ${ZX_CONTENT_TOOLS}/make_music.py ${ZX_CONTENT_TOOLS}/make_sounds.py
    COMMENT "Composing the level music")
