# Compiler settings that every target of ours shares.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

# The processing is defined to the bit: a fused multiply-add would change results.
add_compile_options(-ffp-contract=off)

# The checked build, CMAKE_BUILD_TYPE=Sanitize (with clang): every target, the framework
# included, under AddressSanitizer and UndefinedBehaviorSanitizer, where any finding ends
# the program. -O1 keeps the instrumented build and run quick; the line tables let a
# report name the source line.
set(sanitizers "-fsanitize=address,undefined -fno-sanitize-recover=all")
foreach(language C CXX)
    set(CMAKE_${language}_FLAGS_SANITIZE "-O1 -gline-tables-only -fno-omit-frame-pointer -DNDEBUG ${sanitizers}")
endforeach()
# The framework loads libX11 for its first window and unloads it when it shuts down,
# just before the leak check at exit, which then finds what libX11 keeps for its whole
# life (its locale converters) unreachable and reports it as leaked. Linked to every
# program, libX11 stays loaded to the end and that memory stays reachable.
set(CMAKE_EXE_LINKER_FLAGS_SANITIZE "${sanitizers} -Wl,--push-state,--no-as-needed -lX11 -Wl,--pop-state")
# A plug-in takes the sanitizer runtime from the host that loads it (here always one of
# ours, built the same way), so its link must leave the runtime's symbols open, which
# the framework's link options otherwise forbid.
foreach(kind SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_SANITIZE "${sanitizers} -Wl,-z,undefs")
endforeach()

# Warnings of our own sources are errors; JUCE's module sources keep their own flags.
set(KESTROVA_WARNINGS -Wall -Wextra -Werror -Wno-unused-parameter)
