#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cross-builds Qt for Windows (x86-64, static) from Debian's own qt6-base source package, with
# Debian's MinGW-w64 and Debian's Qt host tools, and installs it into a cache outside the tree:
#   ${ORMIZA_CACHE:-~/.cache/ormiza}/qt-<source version>-mingw-<options hash>
# A second run finds the cache and does nothing; a fresh machine builds it again (about 20-25
# minutes on two cores). Prints the install prefix on its last line. With --prepare it only
# installs the Debian packages and the deb-src entry the build needs.
#
# Only what the programs need is built: Core, Gui, Widgets, the windows platform plugin and
# style, the offscreen plugin and Test, with the bundled zlib, PCRE2, libpng, HarfBuzz and
# FreeType.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${ORMIZA_CACHE:-$HOME/.cache/ormiza}
jobs=$(nproc)

# shellcheck source=scripts/apt-missing.sh
source "$here/apt-missing.sh"
install_missing qt-mingw g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 dpkg-dev \
    cmake ninja-build qt6-base-dev qt6-base-dev-tools

"$here/deb-src.sh"
# --prepare: only what needs apt, so that a caller can build in the background without a second
# apt running beside its own.
if [ "${1:-}" = --prepare ]; then
    exit 0
fi

version=$(dpkg-query -W -f='${Version}' "qt6-base-dev:$(dpkg --print-architecture)")
# Everything that decides the result goes into the cache key.
options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_opengl_dynamic=OFF -DFEATURE_dynamicgl=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF -DFEATURE_freetype=ON
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_sql_sqlite=OFF
    -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF -DFEATURE_direct3d11=OFF -DFEATURE_dxguid=OFF
    # The windows plugin then names a DirectWrite font database that Gui does not build; GDI's
    # is the one the window uses anyway.
    -DFEATURE_directwrite=OFF -DFEATURE_directwrite3=OFF
    -DFEATURE_accessibility=ON
)
key=$(printf '%s\n' "$version" "${options[@]}" "$(cat "$here/../cmake/toolchains/x86_64-w64-mingw32.cmake")" |
    sha256sum | cut -c1-12)
prefix="$cache/qt-${version//[^A-Za-z0-9.+-]/_}-mingw-$key"
if [ -f "$prefix/.complete" ]; then
    echo "qt-mingw: using the cache"
    echo "$prefix"
    exit 0
fi

# An interrupted build of the same source and options goes on where it stopped.
work="$cache/work-qt-mingw-$key"
rm -rf "$prefix"
if [ ! -f "$work/build/build.ninja" ]; then
    rm -rf "$work"
    mkdir -p "$work"
    (cd "$work" && apt-get source -q "qt6-base=$version" >/dev/null)
    source_dir=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -1)
    echo "qt-mingw: configuring $source_dir for x86_64-w64-mingw32"
    cmake -S "$source_dir" -B "$work/build" -G Ninja \
        --toolchain "$here/../cmake/toolchains/x86_64-w64-mingw32.cmake" \
        -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >"$work/configure.log" 2>&1 ||
        { tail -n 60 "$work/configure.log"; exit 1; }
fi
echo "qt-mingw: building ($jobs jobs)"
cmake --build "$work/build" -j"$jobs" >"$work/build.log" 2>&1 || { tail -n 60 "$work/build.log"; exit 1; }
cmake --install "$work/build" >"$work/install.log" 2>&1 || { tail -n 60 "$work/install.log"; exit 1; }
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
