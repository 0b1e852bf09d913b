# The plug-in and its shared-code library. Everything else (formats, tools,
# tests, benchmarks) links the shared code so that JUCE compiles once.

set(KESTROVA_FORMATS LV2 VST3 Standalone)
if(APPLE)
    list(APPEND KESTROVA_FORMATS AU)
endif()

set(KESTROVA_LV2_URI "https://www.vantrell.example/plugins/the-kestrova")

juce_add_plugin(TheKestrova
    PRODUCT_NAME "The Kestrova"
    COMPANY_NAME "Vantrell Audio"
    COMPANY_WEBSITE "https://www.vantrell.example/"
    # Hosts read the e-mail as a URI (LV2's foaf:mbox, VST3's factory info), and
    # show the description beside the name: the tagline of the About panel.
    COMPANY_EMAIL "mailto:support@vantrell.example"
    DESCRIPTION "Three-Band Stereo Enhancer"
    VERSION ${PROJECT_VERSION}
    PLUGIN_MANUFACTURER_CODE Vntr
    PLUGIN_CODE Kstv
    AU_MAIN_TYPE kAudioUnitType_Effect
    AU_EXPORT_PREFIX TheKestrovaAU
    VST3_CATEGORIES Fx Spatial
    LV2URI "${KESTROVA_LV2_URI}"
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS TRUE
    NEEDS_CURL TRUE
    NEEDS_WEB_BROWSER FALSE
    COPY_PLUGIN_AFTER_BUILD FALSE
    FORMATS ${KESTROVA_FORMATS})

juce_generate_juce_header(TheKestrova)

target_compile_definitions(TheKestrova
    PUBLIC
        JUCE_USE_CURL=1
        JUCE_WEB_BROWSER=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        # Debian's JUCE writes a bundle-relative URI into the manifest; a fixed
        # absolute one keeps saved sessions valid when the bundle moves.
        JucePlugin_LV2URI="${KESTROVA_LV2_URI}")

target_include_directories(TheKestrova PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")

target_link_libraries(TheKestrova
    PRIVATE
        juce::juce_audio_utils
        juce::juce_dsp
    PUBLIC
        PkgConfig::KESTROVA_SYSTEM_LIBS
        juce::juce_recommended_config_flags)

# This JUCE release asks libcurl for a size through a name that Debian's newer libcurl
# marks deprecated. The warning is the framework's, changes nothing in the build, and
# would hide a warning of our own among the output.
set_source_files_properties("${JUCE_MODULES_DIR}/juce_core/juce_core.cpp" TARGET_DIRECTORY TheKestrova
    PROPERTIES COMPILE_OPTIONS -Wno-deprecated-declarations)

# Each folder adds its own sources to the shared code, with our warning flags
# (JUCE's module sources in the same target keep theirs).
function(kestrova_sources)
    list(TRANSFORM ARGN PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
    target_sources(TheKestrova PRIVATE ${ARGN})
    set_source_files_properties(${ARGN} TARGET_DIRECTORY TheKestrova
        PROPERTIES COMPILE_OPTIONS "${KESTROVA_WARNINGS}")
endfunction()

# Tools, tests and benchmarks link the compiled shared code and see JUCE's
# headers and definitions without compiling the modules again.
function(kestrova_use_shared_code target)
    target_link_libraries(${target} PRIVATE TheKestrova)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:TheKestrova,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:TheKestrova,COMPILE_DEFINITIONS>)
    target_compile_options(${target} PRIVATE ${KESTROVA_WARNINGS})
endfunction()
