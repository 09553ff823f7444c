#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite through CTest.
set -euo pipefail
cd "$(dirname "$0")"
# The web game first: the browser tests are added to CTest when it is ready.
bash tools/web-setup.sh --tests
bash tools/setup.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cd build
ctest --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 600
cd ..
# The same suite again under AddressSanitizer and UndefinedBehaviorSanitizer, in build-sanitize/.
bash tools/sanitize.sh
