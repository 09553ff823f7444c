#include "platform/AudioSource.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "tests/support/DeviceServicesFixture.h"
#include "tests/support/TempFiles.h"

namespace salon {
namespace {

// Clips of exact lengths: "quarter" lasts 0.25 s, "long" 2 s. Frames are 1/60 s.
class AudioSourceTest : public test::DeviceServicesFixture {
protected:
    test::TempFolder assets;
    AudioSourceTest() {
        assets.Write("audio/quarter.wav", test::WavBytes(0.25));
        assets.Write("audio/long.wav", test::WavBytes(2.0));
        config.assetRoot = assets.Path();
    }
    void SetUp() override {
        DeviceServicesFixture::SetUp();
        LoadText(R"({"objects": [{"name": "Speaker", "children": [
            {"name": "Voice", "components": [{"type": "AudioSource", "fields": {"clip": "quarter"}}]},
            {"name": "Music", "components": [{"type": "AudioSource",
                                              "fields": {"clip": "long", "loop": true}}]}]}]})");
        voice = Get<AudioSource>("Speaker/Voice");
        music = Get<AudioSource>("Speaker/Music");
        ASSERT_TRUE(voice && music);
    }
    nlohmann::json DumpedFields(const std::string& path) {
        auto dump = nlohmann::json::parse(runtime::DumpState());
        for (auto& o : dump["objects"])
            if (o["path"] == path)
                for (auto& c : o["components"])
                    if (c["type"] == "AudioSource") return c["fields"];
        return nullptr;
    }
    AudioSource* voice = nullptr;
    AudioSource* music = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipsRealLengthWhateverTheTimeScale) {
    EXPECT_FLOAT_EQ(voice->clip->Length(), 0.25f);
    time::SetTimeScale(0.1f);  // game time crawls; sounds keep their real length
    voice->Play();
    EXPECT_TRUE(voice->IsPlaying());
    Frames(14);  // 0.233 s
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_EQ(DumpedFields("Speaker/Voice")["isPlaying"], true);
    Frames(2);  // 0.267 s
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(DumpedFields("Speaker/Voice")["isPlaying"], false);
    EXPECT_EQ(DumpedFields("Speaker/Voice")["clip"], "quarter");
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginning) {
    voice->Play();
    Frames(10);
    voice->Play();  // 0.167 s in: a fresh 0.25 s starts now
    Frames(13);
    EXPECT_TRUE(voice->IsPlaying());
    Frames(3);
    EXPECT_FALSE(voice->IsPlaying());
    // And after it ended, Play starts it once more.
    voice->Play();
    Frames(1);
    EXPECT_TRUE(voice->IsPlaying());
}

TEST_F(AudioSourceTest, StopLoopAndIndependentSources) {
    music->Play();
    voice->Play();
    Frames(200);  // far past the 2 s clip: a looping source goes on
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(voice->IsPlaying());
    voice->Play();
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_TRUE(voice->IsPlaying());  // stopping one source leaves the others
    // A changed clip plays from then on; no clip plays silence.
    voice->clip = music->clip;
    voice->Play();
    Frames(60);
    EXPECT_TRUE(voice->IsPlaying());
    voice->clip = nullptr;
    voice->Play();
    EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(AudioSourceTest, HidingTheObjectStopsItsSound) {
    music->Play();
    Find("Speaker")->SetActive(false);
    EXPECT_FALSE(music->IsPlaying());
    Find("Speaker")->SetActive(true);
    Frames(1);
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(AudioSourceTest, TracesEveryPlayAndStop) {
    voice->Play();
    Frames(30);     // the clip ends by itself: no trace
    voice->Stop();  // a stop of an idle source is still a call the game made
    voice->clip = nullptr;
    voice->Play();
    auto sounds = Traced("sound");
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0]["source"], "Speaker/Voice");
    EXPECT_EQ(sounds[0]["action"], "play");
    EXPECT_EQ(sounds[0]["clip"], "quarter");
    EXPECT_EQ(sounds[1]["action"], "stop");
    EXPECT_EQ(sounds[1]["clip"], "quarter");
    EXPECT_EQ(sounds[2]["action"], "play");
    EXPECT_TRUE(sounds[2]["clip"].is_null());
    EXPECT_EQ(sounds[0]["frame"], 0);
    EXPECT_EQ(sounds[1]["frame"], 30);
}

}  // namespace
}  // namespace salon
