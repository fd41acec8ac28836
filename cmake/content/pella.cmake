# The heroine's frames and the buster and effect art, drawn by make_pella.py and
# packed with tlftool into two archives, with a Lua manifest of each archive's
# animations that Data/Scripts/Graphics/ registers them from.
set(ZX_PELLA_STAGING ${CMAKE_BINARY_DIR}/pella)
set(ZX_PELLA_MANIFESTS ${ZX_GAME_DIR}/Data/Scripts/Graphics)
zx_generate(OUTPUTS ${ZX_GAME_DIR}/Data/Graphics/Pella.tlf ${ZX_GAME_DIR}/Data/Graphics/Effects.tlf
            ${ZX_PELLA_MANIFESTS}/PellaAnimations.lua ${ZX_PELLA_MANIFESTS}/EffectAnimations.lua
    COMMAND ${ZX_PYTHON} ${ZX_CONTENT_TOOLS}/make_pella.py ${ZX_PELLA_STAGING} ${ZX_GAME_DIR}/Data/Graphics
            ${ZX_PELLA_MANIFESTS} --tlftool $<TARGET_FILE:tlftool>
    DEPENDS ${ZX_CONTENT_TOOLS}/make_pella.py ${ZX_CONTENT_TOOLS}/pella_figure.py ${ZX_CONTENT_TOOLS}/pixelart.py
            ${ZX_CONTENT_TOOLS}/zxart.py
            tlftool
    COMMENT "Drawing and packing Pella and the effects")
