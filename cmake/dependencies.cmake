# Imported targets for every library the engine links.
find_package(PkgConfig REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
pkg_check_modules(ALLEGRO REQUIRED IMPORTED_TARGET
    allegro-5 allegro_image-5 allegro_font-5 allegro_ttf-5 allegro_primitives-5
    allegro_audio-5 allegro_acodec-5)
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.2)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)

find_program(ZX_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT ZX_PYTHON)
    find_program(ZX_PYTHON NAMES python3 REQUIRED)
endif()
