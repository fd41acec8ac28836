# The enemies' frames, drawn by make_enemies.py and packed with tlftool, with a Lua
# manifest that Data/Scripts/Graphics/RegisterEnemies.lua registers them from.
set(ZX_ENEMY_STAGING ${CMAKE_BINARY_DIR}/enemies)
file(GLOB ZX_ENEMY_ROSTER CONFIGURE_DEPENDS ${ZX_CONTENT_TOOLS}/enemy_roster/*.py)
zx_generate(OUTPUTS ${ZX_GAME_DIR}/Data/Graphics/Enemies.tlf ${ZX_GAME_DIR}/Data/Scripts/Graphics/EnemyAnimations.lua
    COMMAND ${ZX_PYTHON} ${ZX_CONTENT_TOOLS}/make_enemies.py ${ZX_ENEMY_STAGING} ${ZX_GAME_DIR}/Data/Graphics
            ${ZX_GAME_DIR}/Data/Scripts/Graphics --tlftool $<TARGET_FILE:tlftool>
    DEPENDS ${ZX_CONTENT_TOOLS}/make_enemies.py ${ZX_CONTENT_TOOLS}/zxart.py ${ZX_ENEMY_ROSTER} tlftool
    COMMENT "Drawing and packing the enemies")
