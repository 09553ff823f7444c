/*
 * Answers pointer, key and screen-size queries from the fields of the current World, keeping no
 * state of its own. The pointer's world position is computed on each call through the main camera.
 */
#include "platform/Input.h"

#include "platform/runtime/World.h"

namespace salon {

namespace input {
bool PointerPressed() {
    return World::Get().pointerPressed;
}
bool PointerHeld() {
    return World::Get().pointerHeld;
}
bool PointerReleased() {
    return World::Get().pointerReleased;
}
Vector2 PointerScreenPosition() {
    return World::Get().pointerScreen;
}
Vector3 PointerWorldPosition() {
    World& w = World::Get();
    Camera* cam = w.MainCamera();
    // Without a main camera nothing can convert the position, so a default Vector3 is returned.
    if (!cam) return {};
    Vector2 s = w.pointerScreen;
    return cam->ScreenToWorldPoint({s.x, s.y, 0});
}
bool KeyPressed(Key key) {
    int k = static_cast<int>(key);
    return k >= 0 && k < static_cast<int>(Key::Count) && World::Get().keysPressed[k];
}
}  // namespace input

namespace screen {
int Width() {
    return World::Get().screenWidth;
}
int Height() {
    return World::Get().screenHeight;
}
}  // namespace screen

}  // namespace salon
