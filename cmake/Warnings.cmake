# Warnings on and treated as errors for our own targets only (not for GoogleTest).
add_library(sitelark_warnings INTERFACE)
target_compile_options(sitelark_warnings INTERFACE -Wall -Wextra -Werror)
if(SITELARK_SANITIZE)
    target_compile_options(sitelark_warnings INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(sitelark_warnings INTERFACE -fsanitize=address,undefined)
endif()
if(WIN32)
    # Everything static: the exe and the test binaries need no DLLs beyond the system's.
    target_link_options(sitelark_warnings INTERFACE -static)
endif()
