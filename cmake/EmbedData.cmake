# Turns files into constant byte arrays at build time, in a small static library
# that the shared code links. The hand-written header of each namespace declares
# the arrays, so the generated source is checked against it when it compiles.
#
#   kestrova_embed_data(<library> NAMESPACE <ns> HEADER <include path>
#                       ENTRIES <symbol> <file> [<symbol> <file> ...])
#
# defines `const unsigned char ns::symbol[]` and `const int ns::symbolSize`.

set(KESTROVA_EMBED_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/EmbedDataScript.cmake")

function(kestrova_embed_data library)
    cmake_parse_arguments(PARSE_ARGV 1 EMBED "" "NAMESPACE;HEADER" "ENTRIES")
    set(output "${CMAKE_CURRENT_BINARY_DIR}/${EMBED_NAMESPACE}.cpp")
    set(files "")
    set(arguments "")
    while(EMBED_ENTRIES)
        list(POP_FRONT EMBED_ENTRIES symbol file)
        get_filename_component(file "${file}" ABSOLUTE)
        list(APPEND files "${file}")
        list(APPEND arguments "${symbol}=${file}")
    endwhile()
    string(REPLACE ";" "|" arguments "${arguments}")
    add_custom_command(OUTPUT "${output}"
        COMMAND "${CMAKE_COMMAND}" "-DOUTPUT=${output}" "-DNAMESPACE=${EMBED_NAMESPACE}"
                "-DHEADER=${EMBED_HEADER}" "-DENTRIES=${arguments}" -P "${KESTROVA_EMBED_SCRIPT}"
        DEPENDS ${files} "${KESTROVA_EMBED_SCRIPT}"
        COMMENT "Embedding ${EMBED_NAMESPACE}"
        VERBATIM)
    if(NOT TARGET ${library})
        add_library(${library} STATIC)
        target_include_directories(${library} PRIVATE "${PROJECT_SOURCE_DIR}")
        target_compile_options(${library} PRIVATE ${KESTROVA_WARNINGS})
        # The plug-in formats are shared modules, so the data must be position independent.
        set_target_properties(${library} PROPERTIES POSITION_INDEPENDENT_CODE ON)
        target_link_libraries(TheKestrova PRIVATE ${library})
    endif()
    target_sources(${library} PRIVATE "${output}")
endfunction()
