# JUCE from Debian: its modules come without bundled codecs and image libraries,
# so the system ones are linked in through pkg-config.

find_package(JUCE CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)

pkg_check_modules(KESTROVA_SYSTEM_LIBS REQUIRED IMPORTED_TARGET
    libpng libjpeg flac vorbis vorbisfile vorbisenc ogg zlib
    libcurl freetype2 fontconfig alsa)
