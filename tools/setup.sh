#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: installs the Debian packages the build needs (only when one
# is missing, with one apt-get update first), then configures and builds into build/: everything,
# or only the targets named as arguments (tools/web-setup.sh builds salon_atlases).
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(cmake ninja-build g++ pkg-config
          libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev
          libbox2d-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-noto-cjk fonts-dejavu-core clang-format python3-fonttools
          xvfb  # window tests under X11 (WindowTestsUnderX11)
          openjdk-17-jdk-headless  # the JNI host bridge is tested against a real JVM
          clang libclang-rt-14-dev llvm)  # the sanitizer and fuzzing stage (tools/sanitize.sh)

bash tools/install-packages.sh "${PACKAGES[@]}"

BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" -DSALON_WERROR=ON >/dev/null
cmake --build build -j "${JOBS:-$(nproc)}" ${1:+--target "$@"}
