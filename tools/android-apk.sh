#!/usr/bin/env bash
# Builds the Android APK (debug-signed) on a machine with the Android SDK and NDK:
#
#   tools/android-apk.sh            -> android/app/build/outputs/apk/debug/app-debug.apk
#
# Needs ANDROID_HOME (an SDK with platform 34, build-tools and NDK 26.1.10909125), a JDK 17,
# Gradle 8 (`gradle` on PATH, or GRADLE=/path/to/gradle) and SDL_JAVA: the folder
# android-project/app/src/main/java of SDL 2.26's own source release (Debian's SDL source leaves
# the Android project out; its native part is complete). The native libraries are built from
# source for each ABI: on Debian the script fetches the same versions the desktop build uses
# with `apt-get source` (deb-src entries are derived from the machine's own apt sources, into a
# private apt folder under build-android/; the machine's lists stay untouched). Elsewhere, fill
# build-android/deps/ by hand as docs/android.md lists.
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=build-android
DEPS=$OUT/deps

: "${ANDROID_HOME:?set ANDROID_HOME to the Android SDK (docs/android.md)}"
: "${SDL_JAVA:?set SDL_JAVA to android-project/app/src/main/java of SDL 2.26 (docs/android.md)}"
[ -f "$SDL_JAVA/org/libsdl/app/SDLActivity.java" ] || { echo "no SDLActivity.java under $SDL_JAVA" >&2; exit 2; }
GRADLE=${GRADLE:-gradle}
command -v "$GRADLE" >/dev/null || { echo "no gradle: put Gradle 8 on PATH or set GRADLE" >&2; exit 2; }

# Debian source package -> the folder name the app's CMake expects.
SOURCES=(libsdl2:SDL2 libsdl2-image:SDL2_image libsdl2-ttf:SDL2_ttf libsdl2-mixer:SDL2_mixer
         freetype:freetype box2d:box2d nlohmann-json3:nlohmann-json)

fetch_sources() {
    local apt=$PWD/$OUT/apt
    mkdir -p "$apt/lists/partial" "$apt/archives/partial" "$apt/sources.list.d" "$DEPS"
    # The machine's own Debian entries, as source entries.
    : > "$apt/sources.list"
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] && sed -n 's/^deb \(.*\)$/deb-src \1/p' "$f" >> "$apt/sources.list"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && sed 's/^Types: deb$/Types: deb-src/' "$f" > "$apt/sources.list.d/$(basename "$f")"
    done
    cat > "$apt/apt.conf" <<CONF
Dir::State::Lists "$apt/lists";
Dir::Cache::Archives "$apt/archives";
Dir::Etc::SourceList "$apt/sources.list";
Dir::Etc::SourceParts "$apt/sources.list.d";
CONF
    export APT_CONFIG=$apt/apt.conf
    apt-get update -qq
    for entry in "${SOURCES[@]}"; do
        local package=${entry%%:*} folder=${entry##*:}
        [ -d "$DEPS/$folder" ] && continue
        (cd "$DEPS" && apt-get source -qq "$package" >/dev/null 2>&1)
        mv "$(find "$DEPS" -maxdepth 1 -type d -name "${package}-[0-9]*" | head -1)" "$DEPS/$folder"
    done
}

missing=0
for entry in "${SOURCES[@]}"; do [ -d "$DEPS/${entry##*:}" ] || missing=1; done
if [ $missing = 1 ]; then
    command -v apt-get >/dev/null || { echo "fill $DEPS as docs/android.md says" >&2; exit 2; }
    fetch_sources
fi

# The cut interface font, as the desktop build makes it.
${SALON_PYTHON:-/usr/bin/python3} tools/make_ui_font.py --source /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc \
    --face 2 --out $OUT/assets/fonts/ui.otf --scenes assets/scenes --code game --code publisher
cp /usr/share/doc/fonts-noto-cjk/copyright $OUT/assets/fonts/ui-font-copyright.txt

"$GRADLE" -p android assembleDebug -PsalonDeps="$PWD/$DEPS" \
    -PsdlJava="$(cd "$SDL_JAVA" && pwd)"
echo "APK: android/app/build/outputs/apk/debug/app-debug.apk"
