// A test-only component with a field of every reference and asset kind, for scene loading and
// the state dump.
#pragma once

#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"

namespace salon {
class BoxCollider2D;
class SpriteRenderer;

// Reflected enumerations live in namespace salon itself.
enum class TestMood : int32_t { calm = 0, busy = 1, sleepy = 5 };
SALON_ENUM(TestMood, calm, busy, sleepy)
}  // namespace salon

namespace salon::test {

class TestLinks : public Component {
    SALON_COMPONENT(TestLinks, Component)
public:
    GameObject* target = nullptr;
    Transform* anchor = nullptr;
    BoxCollider2D* box = nullptr;
    std::vector<SpriteRenderer*> sprites;
    std::vector<GameObject*> objects;
    const Sprite* icon = nullptr;
    TestMood mood = TestMood::calm;
    std::vector<int32_t> numbers;
    Vector2 where;
    Color tint = Color::White();
    std::string label;

    // How many TestLinks woke up in this run (a static field, for the state dump).
    static int32_t awakeCount;

protected:
    void Awake() override { ++awakeCount; }

private:
    int32_t _secret = 7;
};

}  // namespace salon::test
