# Our own code builds with these warnings on; JUCE's headers come in as system headers.
# They are errors only where the project checks itself (BRINDLEWAVE_WARNINGS_AS_ERRORS), so a user's
# build with another compiler or optimisation level does not fail on a new warning.
function(brindlewave_strict_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
        -Wnon-virtual-dtor -Woverloaded-virtual -Wold-style-cast -Wcast-align
        -Wnull-dereference -Wdouble-promotion -Wformat=2)
    if(BRINDLEWAVE_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
