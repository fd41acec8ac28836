# Images and fonts: the icon, the loading screen, the menu strip font and the system font.
set(ZX_GRAPHICS ${ZX_GAME_DIR}/Data/Graphics)

zx_generate(OUTPUTS ${ZX_GRAPHICS}/Icon.png
    COMMAND ${ZX_PYTHON} ${ZX_CONTENT_TOOLS}/make_icon.py ${ZX_GRAPHICS}/Icon.png
    DEPENDS ${ZX_CONTENT_TOOLS}/make_icon.py
    COMMENT "Generating the window icon")
# The desktop entry's larger icon is installed, not part of the game directory.
zx_generate(OUTPUTS ${CMAKE_BINARY_DIR}/install/zarvoxel-x-128.png
    COMMAND ${ZX_PYTHON} ${ZX_CONTENT_TOOLS}/make_icon.py ${CMAKE_BINARY_DIR}/install/zarvoxel-x-128.png 4
    DEPENDS ${ZX_CONTENT_TOOLS}/make_icon.py
    COMMENT "Generating the desktop icon")

set(ZX_LOADING_IMAGES ${ZX_GRAPHICS}/Loading/QBBackground.png)
foreach(i RANGE 7)
    list(APPEND ZX_LOADING_IMAGES ${ZX_GRAPHICS}/Loading/LoadImage${i}.png)
endforeach()
zx_generate(OUTPUTS ${ZX_LOADING_IMAGES}
    COMMAND ${ZX_PYTHON} ${ZX_CONTENT_TOOLS}/make_loading.py ${ZX_GRAPHICS}/Loading
    DEPENDS ${ZX_CONTENT_TOOLS}/make_loading.py ${ZX_CONTENT_TOOLS}/pella_figure.py
    COMMENT "Generating the loading screen")

zx_generate(OUTPUTS ${ZX_GRAPHICS}/Text/MenuAlphabet.png
    COMMAND ${ZX_PYTHON} ${ZX_CONTENT_TOOLS}/make_menu_font.py ${ZX_GRAPHICS}/Text/MenuAlphabet.png
    DEPENDS ${ZX_CONTENT_TOOLS}/make_menu_font.py
    COMMENT "Generating the menu font")

# The system font is Liberation Sans Narrow Bold from Debian's fonts-liberation
# (SIL Open Font Licence): narrow enough for the frame rate in the corner.
set(ZX_SYSTEM_FONT /usr/share/fonts/truetype/liberation/LiberationSansNarrow-Bold.ttf)
zx_generate(OUTPUTS ${ZX_GAME_DIR}/Data/TransRobot.ttf
    COMMAND ${CMAKE_COMMAND} -E copy ${ZX_SYSTEM_FONT} ${ZX_GAME_DIR}/Data/TransRobot.ttf
    DEPENDS ${ZX_SYSTEM_FONT}
    COMMENT "Copying the system font")
