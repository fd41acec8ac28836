# The engine: every subsystem in one static library that the game, the tools and
# the tests link.
file(GLOB_RECURSE ZX_ENGINE_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/*/*.cpp)
add_library(zx_engine STATIC ${ZX_ENGINE_SOURCES})
target_include_directories(zx_engine PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(zx_engine PUBLIC PkgConfig::ALLEGRO PkgConfig::LUA PkgConfig::FREETYPE OpenGL::GL)
zx_target_defaults(zx_engine)
if(ZX_SANITIZE)
    # Sanitized objects need the runtime wherever the library is linked.
    target_link_options(zx_engine INTERFACE -fsanitize=address,undefined)
endif()
