# `cmake --install`: the game directory under share/, the binary under libexec/,
# a launcher on the PATH, a desktop entry and the icon. The launcher finds the
# rest relative to itself, so `--prefix` may be chosen at install time.
include(GNUInstallDirs)
set(ZX_INSTALL_GAME_DATA ${CMAKE_INSTALL_DATADIR}/zarvoxel-x)
set(ZX_INSTALL_GAME_BINARY ${CMAKE_INSTALL_LIBEXECDIR}/zarvoxel-x/zarvoxel)
file(RELATIVE_PATH ZX_UP_FROM_BINDIR /prefix/${CMAKE_INSTALL_BINDIR} /prefix)

install(TARGETS zarvoxel RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/zarvoxel-x)
install(DIRECTORY ${ZX_GAME_DIR}/ DESTINATION ${ZX_INSTALL_GAME_DATA}
    PATTERN zarvoxel EXCLUDE
    PATTERN screenshots EXCLUDE
    PATTERN TransRobot.ttf EXCLUDE)

configure_file(${CMAKE_SOURCE_DIR}/tools/install/zarvoxel-x.in ${CMAKE_BINARY_DIR}/install/zarvoxel-x @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/install/zarvoxel-x DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/tools/install/zarvoxel-x.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
if(NOT ZX_BUILD_CONTENT)
    return()
endif()
install(FILES ${ZX_GAME_DIR}/Data/Graphics/Icon.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME zarvoxel-x.png)
install(FILES ${CMAKE_BINARY_DIR}/install/zarvoxel-x-128.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps RENAME zarvoxel-x.png)

# The system font is a copy of a Debian font in the game directory; installed, it
# is a link to that font, so no second copy is shipped. The link is relative when
# the font and the game share a top directory (/usr), as Debian asks.
install(CODE "
    set(zx_font_link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ZX_INSTALL_GAME_DATA}/Data/TransRobot.ttf\")
    set(zx_font ${ZX_SYSTEM_FONT})
    string(REGEX MATCH \"^/[^/]*\" zx_font_top \"\${zx_font}\")
    string(REGEX MATCH \"^/[^/]*\" zx_prefix_top \"\${CMAKE_INSTALL_PREFIX}\")
    if(zx_font_top STREQUAL zx_prefix_top)
        file(RELATIVE_PATH zx_font \"\${CMAKE_INSTALL_PREFIX}/${ZX_INSTALL_GAME_DATA}/Data\" \"\${zx_font}\")
    endif()
    file(REMOVE \"\${zx_font_link}\")
    file(CREATE_LINK \"\${zx_font}\" \"\${zx_font_link}\" SYMBOLIC)
    message(STATUS \"Linking: \${zx_font_link} -> \${zx_font}\")
")
