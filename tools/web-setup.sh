#!/usr/bin/env bash
# Sets up and builds the web game into build-web/game/site (game.js, game.wasm, game.data, the
# sprite atlases and the page): installs the Debian packages it needs (only when one is
# missing), builds the WebAssembly libraries once (tools/web-deps.sh), the sprite atlases with
# the desktop build's packer (tools/setup.sh salon_atlases, in build/) and then the game.
#
# With --tests it also readies the browser tests: Debian's Chromium and the pinned browser
# driver playwright-core (tests/web/package-lock.json), which never downloads a browser.
#
# Everything else it makes or downloads stays under build-web/, so a second run rebuilds only
# what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

TESTS=0
[ "${1:-}" = "--tests" ] && TESTS=1

PACKAGES=(emscripten python3-fonttools fonts-noto-cjk cmake ninja-build)
[ "$TESTS" = 1 ] && PACKAGES+=(chromium)
# Any node and npm on PATH serve; Debian's when there are none.
command -v node >/dev/null || PACKAGES+=(nodejs)
[ "$TESTS" = 1 ] && ! command -v npm >/dev/null && PACKAGES+=(npm)

bash tools/install-packages.sh "${PACKAGES[@]}"

# emcc's optimiser needs Debian's acorn, which a node not from Debian does not look for.
export NODE_PATH=/usr/share/nodejs
JOBS="${JOBS:-$(nproc)}"
JOBS="$JOBS" bash tools/web-deps.sh

if [ "$TESTS" = 1 ]; then
    NPM_DIR=build-web/npm
    if ! cmp -s tests/web/package-lock.json "$NPM_DIR/package-lock.json" ||
        [ ! -d "$NPM_DIR/node_modules/playwright-core" ]; then
        mkdir -p "$NPM_DIR"
        cp tests/web/package.json tests/web/package-lock.json "$NPM_DIR/"
        (cd "$NPM_DIR" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts \
            --no-audit --no-fund --loglevel=error)
    fi
fi

# The atlas packer runs on this machine: the desktop build (build/) makes the atlases, only
# them here; the full desktop build later reuses what this compiled.
JOBS="$JOBS" bash tools/setup.sh salon_atlases

PREFIX="$PWD/build-web/deps/prefix"
if [ ! -f build-web/game/build.ninja ]; then
    emcmake cmake -S . -B build-web/game -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DSALON_WERROR=ON \
        >/dev/null
fi
cmake --build build-web/game -j "$JOBS"
