#include "platform/runtime/AudioFile.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TempFiles.h"

namespace salon {
namespace {

// A clip's file: WAV before OGG, its length from the WAV header, and a reason naming the file
// when neither is usable.
TEST(AudioFile, ReadsTheClipsFileOrSaysWhatIsWrongWithIt) {
    const std::string wavWithoutFormat = std::string("RIFF\x0c\0\0\0WAVEdata\0\0\0\0", 20);
    const struct Case {
        const char* label;
        const char* wav;  // null: no WAV file
        std::string wavBytes;
        bool ogg;
        bool ok;
        float length;
        const char* error;  // after the clip's name; WAV and OGG stand for their paths
    } kCases[] = {
        {"wav", "c.wav", test::WavBytes(0.75), false, true, 0.75f, ""},
        {"wav before ogg", "c.wav", test::WavBytes(0.25), true, true, 0.25f, ""},
        {"ogg counts as a second", nullptr, "", true, true, 1.0f, ""},
        {"neither", nullptr, "", false, false, 0, "no file WAV or OGG"},
        {"not RIFF", "c.wav", "OggS and more bytes", false, false, 0, "WAV is not a WAV file"},
        {"too short", "c.wav", "RIFF", false, false, 0, "WAV is not a WAV file"},
        {"no format chunk", "c.wav", wavWithoutFormat, false, false, 0, "WAV has no format chunk"},
    };
    for (const Case& k : kCases) {
        SCOPED_TRACE(k.label);
        test::TempFolder dir;
        const std::string wav = dir.Path("c.wav"), ogg = dir.Path("c.ogg");
        if (k.wav) dir.Write(k.wav, k.wavBytes);
        if (k.ogg) dir.Write("c.ogg", "OggS");
        AudioClip clip;
        std::string error;
        EXPECT_EQ(ReadAudioFile("c", wav, ogg, &clip, &error), k.ok) << error;
        if (k.ok) {
            EXPECT_NEAR(clip.Length(), k.length, 1e-4f);
            EXPECT_EQ(clip._path, k.wav ? wav : ogg);
            continue;
        }
        std::string expected = std::string("audio clip \"c\": ") + k.error;
        for (auto [word, path] : {std::pair{"WAV", &wav}, std::pair{"OGG", &ogg}})
            if (size_t at = expected.find(word, 16); at != std::string::npos)
                expected.replace(at, 3, *path);
        EXPECT_EQ(error, expected);
    }
}

}  // namespace
}  // namespace salon
