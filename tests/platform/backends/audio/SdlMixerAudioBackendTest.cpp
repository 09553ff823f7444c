#include "platform/backends/audio/SdlMixerAudioBackend.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/Assets.h"
#include "tests/support/TempFiles.h"

namespace salon {
namespace {

// The mixer backend with SDL's dummy driver (ctest sets it; Open falls back to it anyway).
TEST(SdlMixerAudioBackend, PlaysStopsAndEndsByItself) {
    test::TempFolder folder;
    AudioClip shortClip, longClip;
    shortClip._name = "short";
    shortClip._path = folder.Write("short.wav", test::WavBytes(0.1));
    shortClip._length = 0.1f;
    longClip._name = "long";
    longClip._path = folder.Write("long.wav", test::WavBytes(3.0));
    longClip._length = 3.0f;

    std::string why;
    auto mixer = SdlMixerAudioBackend::Open(&why);
    if (!mixer) GTEST_SKIP() << "no audio at all: " << why;

    AudioVoice a = mixer->Play(longClip, 0.5f, false);
    AudioVoice b = mixer->Play(longClip, 1.0f, true);
    ASSERT_TRUE(a.Valid() && b.Valid());
    EXPECT_NE(a.slot, b.slot);  // a mixer channel each
    EXPECT_TRUE(mixer->IsPlaying(a));
    mixer->Stop(a);
    EXPECT_FALSE(mixer->IsPlaying(a));
    EXPECT_TRUE(mixer->IsPlaying(b));

    AudioVoice c = mixer->Play(shortClip, 1.0f, false);
    ASSERT_TRUE(c.Valid());
    auto start = std::chrono::steady_clock::now();
    while (mixer->IsPlaying(c) &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(2))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(mixer->IsPlaying(c));
    // The channel the short clip left is reused, and the old handle does not take it over.
    AudioVoice d = mixer->Play(shortClip, 1.0f, true);
    EXPECT_TRUE(mixer->IsPlaying(d));
    EXPECT_FALSE(mixer->IsPlaying(c));
    mixer->Stop(c);  // a stale handle stops nothing
    EXPECT_TRUE(mixer->IsPlaying(d));

    AudioClip missing;
    missing._name = "missing";
    missing._path = folder.Path("missing.wav");
    EXPECT_FALSE(mixer->Play(missing, 1, false).Valid());
}

#if defined(__SANITIZE_ADDRESS__)
#define SALON_HEAP_FIGURES 0  // the sanitizer's allocator keeps its own books
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SALON_HEAP_FIGURES 0
#endif
#endif
#if !defined(SALON_HEAP_FIGURES) && defined(__GLIBC__)
#define SALON_HEAP_FIGURES 1
#endif

// A decoded clip holds its sound in the device's format and not much more: the mixer converts
// into a buffer several times larger (a mono 8 kHz clip on a stereo 44.1 kHz device: about 4
// times the result), which the backend does not keep.
TEST(SdlMixerAudioBackend, ADecodedClipKeepsNoMoreThanItsSound) {
#if SALON_HEAP_FIGURES
    test::TempFolder folder;
    AudioClip clip;
    clip._name = "three seconds";
    clip._path = folder.Write("three.wav", test::WavBytes(3.0));
    clip._length = 3.0f;
    std::string why;
    auto mixer = SdlMixerAudioBackend::Open(&why);
    if (!mixer) GTEST_SKIP() << "no audio at all: " << why;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    const double sound = 3.0 * frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8);

    auto inUse = [] {
        const struct mallinfo2 m = mallinfo2();
        return static_cast<double>(m.uordblks + m.hblkhd);  // heap blocks and mapped ones
    };
    const double before = inUse();
    AudioVoice voice = mixer->Play(clip, 1.0f, false);
    ASSERT_TRUE(voice.Valid());
    mixer->Stop(voice);
    const double held = inUse() - before;
    EXPECT_GT(held, 0.9 * sound);  // the sound itself, decoded once
    EXPECT_LT(held, 1.2 * sound) << "bytes held: " << held << ", the sound: " << sound;
#else
    GTEST_SKIP() << "no heap figures from this allocator";
#endif
}

}  // namespace
}  // namespace salon
