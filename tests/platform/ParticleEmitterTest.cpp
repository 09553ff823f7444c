/*
 * Loads small one-emitter scenes from JSON text, steps them a set number of frames and compares
 * particle counts, positions, sizes and colours with values worked out from rate, lifetime and
 * speed. Scene() supplies the JSON and Frames() moves time on, with 1/60 s a frame assumed in the
 * expected values. Tests that follow a single particle set the rate to 0 and call Emit(1), so that
 * index 0 is the one they mean. The drawing test puts a RecordingDevice under the runtime, which
 * keeps the draw calls of the latest frame; Draw() has to run before that list is read.
 */
#include "platform/ParticleEmitter.h"

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/backends/RenderDevice.h"
#include "tests/support/RuntimeFixture.h"

namespace salon {
namespace {

using ParticleEmitterTest = test::RuntimeFixture;

// One emitter "Fx" at (1, 1) with the given fields.
std::string Scene(const std::string& fields, const std::string& extraObjects = "") {
    // Both arguments are pasted in as raw JSON. The fields are the inside of an object without its
    // braces, and extraObjects follows the emitter in the list, so it must start with a comma when
    // it is not empty.
    return R"({"objects": [{"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Fx", "position": [1, 1], "components": [{"type": "ParticleEmitter", "fields": {)" +
           fields + "}}]}" + extraObjects + "]}";
}

TEST_F(ParticleEmitterTest, EmitsAtItsRateCarryingFractions) {
    // At rate 10 a frame adds 10/60, a sixth of a particle, so the remainder has to carry over
    // between frames: 120 frames give 20. Dropping it would give none at all.
    struct Case {
        float rate;
        int frames;  // of 1/60 s
        int expected;
        int tolerance;  // float sums of 1/6 may land just below a whole particle
    };
    const Case cases[] = {{30, 60, 30, 0}, {10, 120, 20, 1}, {1.5f, 120, 3, 1}, {0, 60, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("rate " + std::to_string(c.rate));
        // The lifetime of 100 s outlasts the longest case (2 s), so the live count equals the
        // number emitted.
        LoadText(Scene(R"("lifetime": 100, "emissionRate": )" + std::to_string(c.rate)));
        auto* fx = Get<ParticleEmitter>("Fx");
        EXPECT_TRUE(fx->IsPlaying());  // playOnAwake
        Frames(c.frames);
        EXPECT_NEAR(fx->ParticleCount(), c.expected, c.tolerance);
    }
}

TEST_F(ParticleEmitterTest, ThePoolNeverGrowsPastItsCapacity) {
    LoadText(Scene(R"("maxParticles": 50, "emissionRate": 1000, "lifetime": 10)"));
    auto* fx = Get<ParticleEmitter>("Fx");
    Frames(1);
    // One frame at 1000 a second is worth about 16 particles, so index 0 exists by now. The
    // address is kept to show later that the pool was not reallocated.
    const Particle* first = &fx->ParticleAt(0);
    Frames(60);
    EXPECT_EQ(fx->Capacity(), 50);
    EXPECT_EQ(fx->ParticleCount(), 50);
    // The pool is already full, and nothing dies within a second at a lifetime of 10 s, so these
    // ten have no slot to go to.
    fx->Emit(10);
    EXPECT_EQ(fx->ParticleCount(), 50);
    EXPECT_EQ(&fx->ParticleAt(0), first);  // the same storage all along
}

TEST_F(ParticleEmitterTest, StopEndsEmissionWhileLiveParticlesDieOff) {
    LoadText(Scene(R"("emissionRate": 60, "lifetime": 0.5)"));
    auto* fx = Get<ParticleEmitter>("Fx");
    Frames(60);
    const int live = fx->ParticleCount();
    EXPECT_NEAR(live, 30, 1);  // steady state: rate x lifetime
    fx->Stop();
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_FALSE(fx->playing);
    // In the steady state one particle is born and one dies each frame. With births stopped, a
    // single frame must lower the count without emptying it; 30 more frames cover the rest of the
    // 0.5 s lifetime.
    Frames(1);
    EXPECT_GT(fx->ParticleCount(), 0);
    EXPECT_LT(fx->ParticleCount(), live);
    Frames(30);
    EXPECT_EQ(fx->ParticleCount(), 0);
    Frames(30);
    EXPECT_EQ(fx->ParticleCount(), 0);
    fx->Play();
    EXPECT_TRUE(fx->playing);
    Frames(30);
    EXPECT_NEAR(fx->ParticleCount(), 30, 1);
}

TEST_F(ParticleEmitterTest, StartColorAppliesToNewParticlesOnly) {
    LoadText(Scene(R"("emissionRate": 60, "lifetime": 10, "startColor": [1, 0, 0, 1])"));
    auto* fx = Get<ParticleEmitter>("Fx");
    Frames(10);
    // At 60 a second each frame emits one particle, so 10 frames come before the change and 10
    // after. The lifetime of 10 s keeps both groups alive to be counted.
    fx->startColor = Color(0, 0, 1, 1);
    Frames(10);
    int red = 0, blue = 0;
    for (int i = 0; i < fx->ParticleCount(); ++i) {
        Color c = fx->ParticleAt(i).color;
        red += c == Color(1, 0, 0, 1);
        blue += c == Color(0, 0, 1, 1);
    }
    EXPECT_EQ(red, 10);
    EXPECT_EQ(blue, 10);
}

TEST_F(ParticleEmitterTest, OverLifeMultipliersBlendFromBirthToDeath) {
    LoadText(Scene(R"("emissionRate": 0, "lifetime": 1, "startSize": 0.4,
        "startColor": [1, 0.5, 1, 1], "colorOverLifeEnd": [1, 1, 0, 0], "sizeOverLifeEnd": 0)"));
    auto* fx = Get<ParticleEmitter>("Fx");
    fx->Emit(1);
    // 30 frames are 0.5 s, half the lifetime, so a multiplier going from 1 to 0 stands at 0.5:
    // size 0.4 x 0.5 = 0.2. Green starts at 0.5 and its multiplier stays 1, so it must remain 0.5;
    // blending towards the end colour itself would give 0.75.
    Frames(30);
    const Particle& p = fx->ParticleAt(0);
    EXPECT_NEAR(fx->SizeOf(p), 0.2f, 1e-4);
    Color c = fx->ColorOf(p);
    EXPECT_NEAR(c.g, 0.5f, 1e-4);
    EXPECT_NEAR(c.b, 0.5f, 1e-4);
    EXPECT_NEAR(c.a, 0.5f, 1e-4);
}

TEST_F(ParticleEmitterTest, ConeFliesAlongTheUpAxisAndGravityPulls) {
    struct Case {
        const char* what;
        const char* fields;
        Vector2 after;  // world position 0.5 s after emission from (1, 1)
        float tolerance;
    };
    // An angle of 0 takes away the spread, so speed 2 for 0.5 s rises exactly 1. Gravity 4 takes
    // back 0.5 x 4 x 0.25 = 0.5. Stepping error is about 4 x 0.5 / 120 = 0.017, which the wider
    // tolerance covers.
    const Case cases[] = {
        {"straight up", R"("gravity": 0)", {1, 2}, 1e-4f},
        // Explicit Euler steps of 1/60 s fall a little short of the exact 1 - 0.5 rise.
        {"falling", R"("gravity": 4)", {1, 1.5f}, 0.03f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadText(Scene(R"("shape": "Cone", "coneAngle": 0, "startSpeed": 2, "emissionRate": 0, )" +
                       std::string(c.fields)));
        auto* fx = Get<ParticleEmitter>("Fx");
        fx->Emit(1);
        Frames(30);
        Vector3 p = fx->WorldPositionOf(fx->ParticleAt(0));
        EXPECT_NEAR(p.x, c.after.x, c.tolerance);
        EXPECT_NEAR(p.y, c.after.y, c.tolerance);
    }
    // A turned object turns the up axis: 90 degrees sends particles towards -x.
    LoadText(Scene(R"("shape": "Cone", "coneAngle": 0, "startSpeed": 2, "emissionRate": 0)"));
    // The turn comes before Emit so that the particle is launched along the turned axis: one unit
    // towards -x from (1, 1) ends at (0, 1).
    Find("Fx")->Node().SetLocalRotation(Quaternion::FromZ(90));
    auto* fx = Get<ParticleEmitter>("Fx");
    fx->Emit(1);
    Frames(30);
    Vector3 p = fx->WorldPositionOf(fx->ParticleAt(0));
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, 1, 1e-4);
}

TEST_F(ParticleEmitterTest, WorldParticlesStayBehindLocalParticlesFollow) {
    struct Case {
        const char* space;
        float xAfterMove;
    };
    // The emitter moves from x = 1 to x = 4 after the particle is born, and a start speed of 0
    // leaves that move as the one thing that can change the particle's x.
    for (const Case c : {Case{"World", 1}, Case{"Local", 4}}) {
        SCOPED_TRACE(c.space);
        LoadText(Scene(R"("startSpeed": 0, "emissionRate": 0, "simulationSpace": ")" +
                       std::string(c.space) + "\""));
        auto* fx = Get<ParticleEmitter>("Fx");
        fx->Emit(1);
        Find("Fx")->Node().SetLocalPosition({4, 1, 0});
        Frames(1);
        EXPECT_NEAR(fx->WorldPositionOf(fx->ParticleAt(0)).x, c.xAfterMove, 1e-4);
    }
}

TEST_F(ParticleEmitterTest, BadPoolSettingsFailTheLoad) {
    std::string err;
    EXPECT_FALSE(TryLoadText(Scene(R"("maxParticles": -1)"), &err));
    EXPECT_NE(err.find("component \"ParticleEmitter\": maxParticles -1"), std::string::npos) << err;
    EXPECT_FALSE(TryLoadText(Scene(R"("lifetime": 0)"), &err));
    EXPECT_NE(err.find("lifetime must be"), std::string::npos) << err;
}

// Records draw calls instead of drawing.
class RecordingDevice : public RenderDevice {
public:
    struct Call {
        TextureId texture;
        int vertices, indices;
    };
    std::vector<Call> calls;
    int Width() const override { return 1920; }
    int Height() const override { return 1080; }
    TextureId LoadImage(const std::string& path, int, int, std::string*) override {
        // Two distinct ids let a test tell the emitter's draw call from those of the sprites.
        return path.find("sparkle") != std::string::npos ? 7 : 3;
    }
    Vector2 TextureSize(TextureId) const override { return {8, 8}; }
    TextureId CreateStreamingTexture(int, int) override { return 9; }
    void UpdateTexture(TextureId, const uint8_t*, int) override {}
    TextureId RenderText(const std::string&, const TextStyle&, std::string*) override { return 9; }
    void DestroyTexture(TextureId) override {}
    // Clearing here means the list holds one frame, however many were drawn before.
    void BeginFrame(Color) override { calls.clear(); }
    void DrawTriangles(TextureId t, const RenderVertex*, int v, const int*, int i) override {
        calls.push_back({t, v, i});
    }
    void SetClip(int, int, int, int) override {}
    void EndFrame() override {}
    bool SavePng(const std::string&, std::string*) override { return true; }
};

class ParticleDrawTest : public test::RuntimeFixture {
protected:
    // Set in the constructor because SetUp, which runs later, works from config.
    ParticleDrawTest() { config.device = &device; }
    // Takes a screenshot to make the runtime render a frame; SavePng reports success without
    // writing a file. A failed ASSERT here leaves this helper but not the calling test.
    void Draw() {
        std::string err;
        ASSERT_TRUE(runtime::Screenshot("unused.png", &err)) << err;
    }
    RecordingDevice device;
};

TEST_F(ParticleDrawTest, AllLiveParticlesDrawInOneCallAtTheirSortingOrder) {
    LoadText(Scene(R"("sprite": "fx/sparkle", "sortingOrder": 5, "emissionRate": 0)",
                   R"(, {"name": "Back", "components": [{"type": "SpriteRenderer",
                          "fields": {"sprite": "fx/dot", "sortingOrder": 0}}]},
                      {"name": "Front", "components": [{"type": "SpriteRenderer",
                          "fields": {"sprite": "fx/dot", "sortingOrder": 10}}]})"));
    auto* fx = Get<ParticleEmitter>("Fx");
    Draw();
    ASSERT_EQ(device.calls.size(), 2u);  // nothing alive: only the two sprites
    fx->Emit(20);
    Draw();
    ASSERT_EQ(device.calls.size(), 3u);
    EXPECT_EQ(device.calls[0].texture, 3);
    EXPECT_EQ(device.calls[1].texture, 7);
    // A quad per particle: 20 x 4 vertices and 20 x 6 indices. Order 5 puts the call between the
    // sprites at 0 and 10.
    EXPECT_EQ(device.calls[1].vertices, 80);
    EXPECT_EQ(device.calls[1].indices, 120);
    EXPECT_EQ(device.calls[2].texture, 3);

    fx->SetEnabled(false);  // a disabled emitter leaves the drawables and its particles go
    Draw();
    EXPECT_EQ(device.calls.size(), 2u);
    EXPECT_EQ(fx->ParticleCount(), 0);
}

}  // namespace
}  // namespace salon
