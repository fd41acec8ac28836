# Sound effects and the music loop, registered in-game by
# Data/Scripts/Audio/RegisterAudio.lua. The generator names its own outputs.
set(ZX_AUDIO_DIR ${ZX_GAME_DIR}/Data/Audio)
execute_process(COMMAND ${ZX_PYTHON} ${ZX_CONTENT_TOOLS}/make_sounds.py --list
    OUTPUT_VARIABLE ZX_AUDIO_FILES OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZX_CONTENT_TOOLS}/make_sounds.py)
list(TRANSFORM ZX_AUDIO_FILES PREPEND ${ZX_AUDIO_DIR}/)
zx_generate(OUTPUTS ${ZX_AUDIO_FILES}
    COMMAND ${ZX_PYTHON} ${ZX_CONTENT_TOOLS}/make_sounds.py ${ZX_AUDIO_DIR}
    DEPENDS ${ZX_CONTENT_TOOLS}/make_sounds.py
    COMMENT "Generating the sound effects and music")
