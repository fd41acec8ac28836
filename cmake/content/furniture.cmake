# The boss door, the moving platform, the mech and the foundry backgrounds, drawn by
# make_furniture.py and packed with tlftool, with a Lua manifest that
# Data/Scripts/Graphics/RegisterFurniture.lua registers them from.
set(ZX_FURNITURE_STAGING ${CMAKE_BINARY_DIR}/furniture)
zx_generate(OUTPUTS ${ZX_GAME_DIR}/Data/Graphics/Furniture.tlf
                    ${ZX_GAME_DIR}/Data/Scripts/Graphics/FurnitureAnimations.lua
    COMMAND ${ZX_PYTHON} ${ZX_CONTENT_TOOLS}/make_furniture.py ${ZX_FURNITURE_STAGING} ${ZX_GAME_DIR}/Data/Graphics
            ${ZX_GAME_DIR}/Data/Scripts/Graphics --tlftool $<TARGET_FILE:tlftool>
    DEPENDS ${ZX_CONTENT_TOOLS}/make_furniture.py ${ZX_CONTENT_TOOLS}/zxart.py tlftool
    COMMENT "Drawing and packing the doors, platforms, mech and backgrounds")
