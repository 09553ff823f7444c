#include "platform/backends/audio/SdlMixerAudioBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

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

}  // namespace
}  // namespace salon
