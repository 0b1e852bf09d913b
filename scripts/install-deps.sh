#!/usr/bin/env bash
# Installs everything the build, the tools and the tests need on Debian 12.
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

export DEBIAN_FRONTEND=noninteractive
# The sanitized build uses clang with its sanitizer runtimes (libclang-rt-dev); llvm
# brings llvm-symbolizer, which turns a report's addresses into source lines.
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends \
    build-essential cmake pkg-config ccache git clang-format \
    clang libclang-rt-dev llvm \
    juce-modules-source juce-tools \
    libpng-dev libjpeg-dev libflac-dev libvorbis-dev libogg-dev zlib1g-dev \
    libcurl4-openssl-dev libfreetype-dev libfontconfig-dev libasound2-dev \
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev \
    libgtest-dev libbenchmark-dev \
    liblilv-dev lilv-utils lv2-dev serdi sordi libsndfile1-dev \
    fonts-manrope xvfb xauth
