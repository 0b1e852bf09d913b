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
# the program, and with assertions on. -O1 keeps the instrumented build and run quick;
# the line tables let a report name the source line. The framework's CMake defines
# NDEBUG and _NDEBUG for every configuration but Debug, and DEBUG and _DEBUG for Debug;
# the flags come after the definitions on the compiler's command line, so they can
# trade the first pair for the second.
set(sanitizers "-fsanitize=address,undefined -fno-sanitize-recover=all")
foreach(language C CXX)
    set(CMAKE_${language}_FLAGS_SANITIZE
        "-O1 -gline-tables-only -fno-omit-frame-pointer -UNDEBUG -U_NDEBUG -DDEBUG=1 -D_DEBUG=1 ${sanitizers}")
endforeach()
# Without NDEBUG, assert checks; with _DEBUG, the framework builds as for debugging
# (JUCE_DEBUG), with jassert and its leak detectors. A failed jassert only prints a line,
# though, and stops only under a debugger; through the framework's hook for it, it
# prints the line and aborts, as assert does, and so fails the test that ran into it.
# Such a build would also print the framework's version on stderr at start-up, where
# the tools' own messages are all there is.
add_compile_definitions(
    "$<$<CONFIG:Sanitize>:JUCE_LOG_CURRENT_ASSERTION=juce::logAssertion(__FILE__$<COMMA>__LINE__)$<COMMA>std::abort()>"
    "$<$<CONFIG:Sanitize>:JUCE_DISABLE_JUCE_VERSION_PRINTING=1>")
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
