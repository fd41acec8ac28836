# What a plain build makes. The default target (`all`) is the game, its tools and
# its content: what scripts/play.sh needs, so a player's or modder's first build
# compiles no test. The test and benchmark programs are left out of it and built
# by their own targets, which scripts/test.sh asks for:
#   cmake --build build --target zx_tests        every test program
#   cmake --build build --target zx_benchmarks   every benchmark program
add_custom_target(zx_tests)
add_custom_target(zx_benchmarks)

# zx_build_set(SET target...): keeps each target out of `all` and puts it in SET.
function(zx_build_set set)
    foreach(target IN LISTS ARGN)
        set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
        add_dependencies(${set} ${target})
    endforeach()
endfunction()
