#!/usr/bin/env bash
# Builds the libraries of the web game for WebAssembly from Debian's own source packages:
# SDL2, SDL2_image (PNG and SVG through its built-in decoders), FreeType, SDL2_ttf, SDL2_mixer
# (WAV only) and Box2D. Emscripten's own ports would download from the internet, so they are
# not used. Everything lands in build-web/deps/ (sources, build folders, the install prefix);
# a library that is already installed there is not built again.
#
# The source packages come through a private apt configuration under build-web/deps/apt/, so
# the machine's own package lists are left as they are.
set -euo pipefail
cd "$(dirname "$0")/.."

DEPS="$PWD/build-web/deps"
PREFIX="$DEPS/prefix"
JOBS="${JOBS:-$(nproc)}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
mkdir -p "$DEPS/src" "$PREFIX"

# name of the source package | folder it unpacks to (glob) | stamp file in the prefix
LIBS=(
    "libsdl2|libsdl2-2*|lib/libSDL2.a"
    "libsdl2-image|libsdl2-image-2*|lib/libSDL2_image.a"
    "freetype|freetype-2*|lib/libfreetype.a"
    "libsdl2-ttf|libsdl2-ttf-2*|lib/libSDL2_ttf.a"
    "libsdl2-mixer|libsdl2-mixer-2*|lib/libSDL2_mixer.a"
    "box2d|box2d-2*|lib/libbox2d.a"
)

need_fetch=0
for entry in "${LIBS[@]}"; do
    IFS='|' read -r pkg dir stamp <<<"$entry"
    if [ ! -f "$PREFIX/$stamp" ] && ! compgen -G "$DEPS/src/$dir/" >/dev/null; then need_fetch=1; fi
done

if [ "$need_fetch" = 1 ]; then
    APT="$DEPS/apt"
    mkdir -p "$APT/sources" "$APT/lists/partial" "$APT/cache/archives/partial"
    # The machine's own suites and mirrors, as source entries.
    src=/etc/apt/sources.list.d/debian.sources
    if [ -f "$src" ]; then
        sed -e 's/^Types:.*/Types: deb-src/' "$src" >"$APT/sources/debian-src.sources"
    else
        cat >"$APT/sources/debian-src.sources" <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    fi
    cat >"$APT/apt.conf" <<CONF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$APT/sources";
Dir::State::Lists "$APT/lists";
Dir::Cache "$APT/cache";
APT::Sandbox::User "root";
CONF
    export APT_CONFIG="$APT/apt.conf"
    apt-get update -qq
    (
        cd "$DEPS/src"
        for entry in "${LIBS[@]}"; do
            IFS='|' read -r pkg dir stamp <<<"$entry"
            if [ ! -f "$PREFIX/$stamp" ] && ! compgen -G "$dir/" >/dev/null; then
                # dpkg-source unpacks; no build dependencies are installed.
                apt-get source -qq "$pkg" >/dev/null
            fi
        done
    )
    unset APT_CONFIG
fi

srcdir() { compgen -G "$DEPS/src/$1/" | head -n1; }

cmake_lib() {  # folder glob, stamp, cmake options...
    local dir stamp
    dir="$(srcdir "$1")"; stamp="$2"; shift 2
    [ -f "$PREFIX/$stamp" ] && return 0
    echo "web-deps: building $(basename "$dir")"
    local b="$DEPS/build/$(basename "$dir")"
    rm -rf "$b"; mkdir -p "$DEPS/build"
    emcmake cmake -S "$dir" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
        -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >"$b.log" 2>&1 ||
        { tail -n 30 "$b.log"; exit 1; }
    cmake --build "$b" -j "$JOBS" >>"$b.log" 2>&1 || { tail -n 30 "$b.log"; exit 1; }
    cmake --install "$b" >>"$b.log" 2>&1 || { tail -n 30 "$b.log"; exit 1; }
}

cmake_lib "libsdl2-2*" lib/libSDL2.a -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib "libsdl2-image-2*" lib/libSDL2_image.a -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
cmake_lib "freetype-2*" lib/libfreetype.a -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib "libsdl2-ttf-2*" lib/libSDL2_ttf.a -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF
cmake_lib "libsdl2-mixer-2*" lib/libSDL2_mixer.a -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF
cmake_lib "box2d-2*" lib/libbox2d.a -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF
# nlohmann-json is headers only: Debian's copy serves both builds. Only its own folder is
# copied, so the WebAssembly build never sees the machine's C headers.
if [ ! -f "$PREFIX/include/nlohmann/json.hpp" ]; then
    mkdir -p "$PREFIX/include"
    cp -r /usr/include/nlohmann "$PREFIX/include/"
fi
echo "web-deps: libraries ready in $PREFIX"
