# The Debian package: `cpack -G DEB` in the build directory (or the `package`
# target) wraps what `cmake --install` puts under /usr into zarvoxel-x_VERSION_ARCH.deb,
# with an AppStream metainfo file, the copyright file and the changelog beside the
# desktop entry and the icons. Not part of the normal build.
set(ZX_VERSION 1.0.0)
set(ZX_RELEASE_DATE 2026-12-15)
set(ZX_RELEASE_DATE_RFC2822 "Tue, 15 Dec 2026 00:00:00 +0000")
set(ZX_COPYRIGHT_YEAR 2026)
set(ZX_PACKAGE_MAINTAINER "Zarvoxel X developers <zarvoxel-x@example.org>")
set(ZX_APPSTREAM_ID io.github.zarvoxel_x.ZarvoxelX)
# No licence has been granted for the game yet; until one is chosen the package
# says so plainly rather than guess.
set(ZX_PROJECT_LICENSE LicenseRef-proprietary)
set(ZX_LICENSE_TEXT "All rights reserved by the Zarvoxel X developers.")

set(ZX_PACKAGE_FILES ${CMAKE_BINARY_DIR}/package)
configure_file(${CMAKE_SOURCE_DIR}/tools/install/zarvoxel-x.metainfo.xml.in
    ${ZX_PACKAGE_FILES}/${ZX_APPSTREAM_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/tools/install/copyright.in ${ZX_PACKAGE_FILES}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/tools/install/changelog.in ${ZX_PACKAGE_FILES}/changelog @ONLY)
# Debian wants the changelog and the manual page compressed at the highest level
# and without a time stamp, so that the same sources give the same package.
foreach(zx_compressed ${ZX_PACKAGE_FILES}/changelog ${CMAKE_SOURCE_DIR}/tools/install/zarvoxel-x.6)
    get_filename_component(zx_compressed_name ${zx_compressed} NAME)
    execute_process(COMMAND gzip -9nc ${zx_compressed}
        OUTPUT_FILE ${ZX_PACKAGE_FILES}/${zx_compressed_name}.gz RESULT_VARIABLE zx_gzip_result)
    if(NOT zx_gzip_result EQUAL 0)
        message(FATAL_ERROR "cannot compress ${zx_compressed} with gzip")
    endif()
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/install/zarvoxel-x.6)

install(FILES ${ZX_PACKAGE_FILES}/${ZX_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ZX_PACKAGE_FILES}/copyright ${ZX_PACKAGE_FILES}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zarvoxel-x)
install(FILES ${ZX_PACKAGE_FILES}/zarvoxel-x.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# Under /usr, Debian looks for a game's command in /usr/games; the launcher
# stays in bin/ (on every PATH) and /usr/games links to it.
install(CODE "
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}/usr/games\")
        file(CREATE_LINK ../${CMAKE_INSTALL_BINDIR}/zarvoxel-x \"\$ENV{DESTDIR}/usr/games/zarvoxel-x\" SYMBOLIC)
    endif()
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarvoxel-x)
set(CPACK_PACKAGE_VERSION ${ZX_VERSION})
set(CPACK_PACKAGE_VENDOR "Zarvoxel X developers")
set(CPACK_PACKAGE_CONTACT ${ZX_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D action platformer with a scriptable engine")
set(CPACK_PACKAGE_DESCRIPTION "\
Pella runs, jumps, dashes, slides down walls and kicks off them, climbs
ladders, charges and fires her arm cannon and rides a mech through six
hand-drawn levels, past thirty kinds of scripted enemy to a boss.

Levels are lump archives and enemies are Lua scripts, so the game can be
changed and extended without a compiler.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps names the library packages the binary links (Allegro and its
# addons, Lua 5.2, FreeType, OpenGL); the font is linked, not shipped.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
