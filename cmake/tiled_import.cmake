# The Tiled map importer in tlftool reads XML through pugixml (with the line of
# each element, for messages) and compressed layer data through zlib.
find_package(pugixml REQUIRED)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
target_link_libraries(zx_tlftool_core PUBLIC pugixml::pugixml PkgConfig::ZLIB)
