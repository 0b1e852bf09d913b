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

option(KESTROVA_TSAN "Build with ThreadSanitizer" OFF)
if(KESTROVA_TSAN)
    add_compile_options(-fsanitize=thread -g)
    add_link_options(-fsanitize=thread)
endif()

# Warnings of our own sources are errors; JUCE's module sources keep their own flags.
set(KESTROVA_WARNINGS -Wall -Wextra -Werror -Wno-unused-parameter)
