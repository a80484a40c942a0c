# Builds the JUCE modules we use from Debian's sources into one static library,
# compiled once and shared by the module, the tests, the benchmarks and the fuzzers.
find_package(JUCE CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(JUCE_SYSTEM_LIBS REQUIRED IMPORTED_TARGET libpng libjpeg zlib freetype2 fontconfig)

add_library(brindlewave_juce STATIC)
target_link_libraries(brindlewave_juce
    PRIVATE
        juce::juce_core
        juce::juce_events
        juce::juce_data_structures
        juce::juce_graphics
        juce::juce_gui_basics
        juce::juce_gui_extra
        juce::juce_audio_basics
        juce::juce_audio_processors
    PUBLIC
        juce::juce_recommended_config_flags
        PkgConfig::JUCE_SYSTEM_LIBS
        ${CMAKE_DL_LIBS}
        Threads::Threads
        rt)

target_compile_definitions(brindlewave_juce
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_STANDALONE_APPLICATION=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_MODAL_LOOPS_PERMITTED=0
        JUCE_PLUGINHOST_VST3=0
        JUCE_PLUGINHOST_AU=0
        JUCE_PLUGINHOST_LADSPA=0
        JUCE_PLUGINHOST_LV2=0
        JUCE_USE_XRANDR=1
        JUCE_USE_XINERAMA=1
        JUCE_USE_XSHM=1
        JUCE_USE_XRENDER=0
        JUCE_USE_XCURSOR=1
        JUCE_SILENCE_XCODE_15_LINKER_WARNING=1
    INTERFACE
        $<TARGET_PROPERTY:brindlewave_juce,COMPILE_DEFINITIONS>)

# Consumers see JUCE's headers as system headers, so our strict warnings stop at our own code.
target_include_directories(brindlewave_juce SYSTEM
    INTERFACE $<TARGET_PROPERTY:brindlewave_juce,INCLUDE_DIRECTORIES>)

set_target_properties(brindlewave_juce PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)

# In fuzzing builds the framework reports its coverage too, so the fuzzers can steer by what its
# readers (XML, numbers, UTF-8) do with their input.
if(BRINDLEWAVE_FUZZ)
    target_compile_options(brindlewave_juce PRIVATE -fsanitize=fuzzer-no-link)
endif()
