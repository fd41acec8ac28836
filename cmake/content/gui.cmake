# The GUI's pictures: the title animation, the thanks scene, the pause menu, the
# level-select backdrop and the health bars, drawn by make_gui.py.
set(ZX_GUI_DIR ${ZX_GAME_DIR}/Data/Graphics/GUI)
set(ZX_GUI_IMAGES
    ${ZX_GUI_DIR}/Thanks/ThanksForPlaying.png
    ${ZX_GUI_DIR}/PauseMenu/PauseContinue.png ${ZX_GUI_DIR}/PauseMenu/PauseRestart.png
    ${ZX_GUI_DIR}/PauseMenu/PauseQuit.png
    ${ZX_GUI_DIR}/LevelSelect/Background.png
    ${ZX_GUI_DIR}/HealthBar/Frame.png ${ZX_GUI_DIR}/HealthBar/Cap.png ${ZX_GUI_DIR}/HealthBar/Point.png
    ${ZX_GUI_DIR}/HealthBar/SelectorsA.png ${ZX_GUI_DIR}/HealthBar/SelectorsB.png
    ${ZX_GUI_DIR}/Overlay/BossHealthBar.png ${ZX_GUI_DIR}/Overlay/HealthChip.png)
foreach(i RANGE 85)
    string(REGEX REPLACE "^(.)$" "00\\1" n ${i})
    string(REGEX REPLACE "^(..)$" "0\\1" n ${n})
    list(APPEND ZX_GUI_IMAGES ${ZX_GUI_DIR}/Title/TitleScreen${n}.png)
endforeach()
foreach(i RANGE 5)
    list(APPEND ZX_GUI_IMAGES ${ZX_GUI_DIR}/Thanks/GamerVira${i}.png)
endforeach()
foreach(i RANGE 2)
    list(APPEND ZX_GUI_IMAGES ${ZX_GUI_DIR}/Thanks/GamerViraTV${i}.png)
endforeach()
zx_generate(OUTPUTS ${ZX_GUI_IMAGES}
    COMMAND ${ZX_PYTHON} ${ZX_CONTENT_TOOLS}/make_gui.py ${ZX_GUI_DIR}
    DEPENDS ${ZX_CONTENT_TOOLS}/make_gui.py ${ZX_CONTENT_TOOLS}/make_menu_font.py ${ZX_CONTENT_TOOLS}/pella_figure.py
            ${ZX_CONTENT_TOOLS}/pixelart.py
    COMMENT "Drawing the title, menus and health bars")
