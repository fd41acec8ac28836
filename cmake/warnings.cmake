# zx_target_defaults(target): warnings and sanitizers, per target.
function(zx_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(ZX_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()
