# zx_target_defaults(target): warnings and sanitizers, per target.
function(zx_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(ZX_SANITIZE)
        # GCC's undefined group leaves out float-to-integer overflow; it is named
        # on its own so that every unchecked conversion is reported.
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined,float-cast-overflow)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow)
    endif()
endfunction()
