# The skeletal puppets: atlas pages, text atlases and JSON skeletons drawn and
# written by make_puppets.py straight into the game's Data/Graphics.
set(ZX_PUPPET_OUTPUTS)
foreach(file Goblin/goblins DragonTank/skeleton)
    foreach(ext png atlas json)
        list(APPEND ZX_PUPPET_OUTPUTS ${ZX_GAME_DIR}/Data/Graphics/${file}.${ext})
    endforeach()
endforeach()
zx_generate(OUTPUTS ${ZX_PUPPET_OUTPUTS}
    COMMAND ${ZX_PYTHON} ${ZX_CONTENT_TOOLS}/make_puppets.py ${ZX_GAME_DIR}/Data/Graphics
    DEPENDS ${ZX_CONTENT_TOOLS}/make_puppets.py
    COMMENT "Drawing the skeletal puppets")
