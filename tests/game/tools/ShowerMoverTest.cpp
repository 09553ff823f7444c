// Shower water: drop jitter on every spawn, the fall, and the trigger that wets a strand.
#include <cmath>

#include "game/tools/ShowerMover.h"
#include "tests/game/tools/ToolsFixture.h"

namespace salon::test {
namespace {

class ShowerWater : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        water = Obj("Tools/Water/Water_0");
        mover = water->GetComponent<ShowerMover>();
        for (int i = 0; i < 5; ++i)
            drop[i] = &Obj("Tools/Water/Water_0/Drop_" + std::to_string(i))->Node();
    }
    GameObject* water = nullptr;
    ShowerMover* mover = nullptr;
    Transform* drop[5] = {};
};

// Each spawn moves every drop by its own small offset from where it is; the drops stay near
// their places however long the shower runs.
TEST_F(ShowerWater, SpawnJittersEveryDropFromWhereItIs) {
    Vector3 home[5], once[5];
    for (int i = 0; i < 5; ++i) home[i] = drop[i]->LocalPosition();
    mover->Spawn();
    for (int i = 0; i < 5; ++i) once[i] = drop[i]->LocalPosition();
    mover->Spawn();
    int movedAgain = 0;
    for (int i = 0; i < 5; ++i) {
        Vector3 p = drop[i]->LocalPosition();
        EXPECT_LE(std::fabs(once[i].x - home[i].x), 0.15f + 1e-6f);
        EXPECT_LE(std::fabs(once[i].y - home[i].y), 0.1f + 1e-6f);
        EXPECT_LE(std::fabs(p.x - once[i].x), 0.15f + 1e-6f);
        EXPECT_LE(std::fabs(p.y - once[i].y), 0.1f + 1e-6f);
        if (p != once[i]) ++movedAgain;
    }
    EXPECT_EQ(movedAgain, 5);
    for (int k = 0; k < 2000; ++k) mover->Spawn();
    for (int i = 0; i < 5; ++i) {
        Vector3 p = drop[i]->LocalPosition();
        EXPECT_LE(std::fabs(p.x - home[i].x), 0.45f + 1e-5f) << i;
        EXPECT_LE(std::fabs(p.y - home[i].y), 0.3f + 1e-5f) << i;
    }
}

TEST_F(ShowerWater, FallsAndSwitchesOffBelowTheScreen) {
    water->SetActive(true);
    water->Node().SetPosition({0, 3.1f, 0});
    Frames(10);
    EXPECT_NEAR(water->Node().Position().y, 3.1f - 10 * 0.2f, 1e-4);
    Frames(55);  // y = -9.9
    EXPECT_TRUE(water->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(water->ActiveSelf());
}

// Only a strand reached by the water collider is wetted, once, when the overlap begins.
TEST_F(ShowerWater, WaterColliderWetsTheStrandsItReaches) {
    GameObject* column = Obj("Tools/ShowerCollider");
    column->Node().SetPosition({-3, 2.5f, 0});
    column->SetActive(true);
    Select(1);  // the shower keeps its collider as it is while no finger is down
    Frames(1);
    EXPECT_NEAR(std::fabs(strand[0]->Node().Rotation().AngleZ()), 180, 1e-3);
    EXPECT_NEAR(strand[1]->Node().Rotation().AngleZ(), 0, 1e-3);
    strand[0]->Node().SetRotation(Quaternion::Identity());
    Frames(3);  // the overlap continues: no second wetting
    EXPECT_NEAR(strand[0]->Node().Rotation().AngleZ(), 0, 1e-3);
}

}  // namespace
}  // namespace salon::test
