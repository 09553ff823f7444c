/*
 * Draws the screen-space canvases and the immediate-mode controls, and follows a pointer press on
 * a button from start to click. One layer, kept in g_layer, registers itself with the world as an
 * overlay. TakePress or BeginWorldPress fills _press, Frame then switches the pressed look as the
 * pointer leaves and returns, and EndPress clears it and clicks if the pointer was still over the
 * button. Hit testing and drawing walk the same sorted canvases with the same layout, so the
 * element drawn last is the one that gets hit. RunGuiPass calls the components' Gui hooks and
 * leaves its button rectangles for the next TakePress.
 */
#include "platform/runtime/UiLayer.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/TextMesh.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"
#include "platform/backends/RenderDevice.h"

namespace salon {

namespace {

UiLayer* g_layer = nullptr;

constexpr float kPressedScale = 0.93f;
constexpr float kPressedShade = 0.78f;  // colour factor of the pressed look

// `click NAME` taps the centre of a screen-space element's rect.
bool ScreenPointOfUiObject(GameObject& object, Vector2* screen) {
    if (!UiCanvas::Of(object)) return false;
    *screen = UiRect::BoxOf(object).Center();
    return true;
}

UiBox ScreenBox(const World& w) {
    return {0, 0, static_cast<float>(w.screenWidth), static_cast<float>(w.screenHeight)};
}

}  // namespace

UiLayer& UiLayer::Ensure() {
    if (!g_layer) g_layer = new UiLayer();
    return *g_layer;
}

// Null until Ensure has run, and again after Reset; unlike Ensure, it never creates a layer.
UiLayer* UiLayer::Current() {
    return g_layer;
}

// Frees the layer but does not take it out of the world's overlays, so it belongs where that world
// is being dropped too. The next Ensure builds a layer for whatever World::Get returns then.
void UiLayer::Reset() {
    delete g_layer;
    g_layer = nullptr;
}

void EnsureUiLayer() {
    UiLayer::Ensure();
}

UiLayer::UiLayer() : _world(World::Get()) {
    // Scenes name UI types that no code may refer to; referring to all of them here keeps every
    // one in a linked program (and registered) once any is.
    static const TypeInfo& (*const kTypes[])() = {&UiCanvas::StaticType, &UiRect::StaticType,
                                                  &UiImage::StaticType,  &UiText::StaticType,
                                                  &TextMesh::StaticType, &UiButton::StaticType};
    for (auto type : kTypes) type();
    _world.overlays.push_back(this);
    runtime::AddScreenPointResolver(&ScreenPointOfUiObject);
    _canvases.reserve(16);
    _sorted.reserve(16);
    _guiRects.reserve(64);
    _guiLastRects.reserve(64);
}

UiLayer::~UiLayer() {
    // The world this layer served is gone (or going): only our own memory is freed here.
    for (GuiText* t : _guiTexts) delete t;
}

// ---------------------------------------------------------------------------------------------
// Canvases

void UiLayer::AddCanvas(UiCanvas* canvas) {
    // Adding a canvas twice keeps one entry, so it is not drawn twice, and a single RemoveCanvas
    // is enough.
    if (std::find(_canvases.begin(), _canvases.end(), canvas) == _canvases.end())
        _canvases.push_back(canvas);
}

void UiLayer::RemoveCanvas(UiCanvas* canvas) {
    std::erase(_canvases, canvas);
}

// Rebuilds _sorted from bottom to top for both HitTest and Draw. Equal sorting orders fall back to
// createOrder, because std::sort does not keep the order of equal entries and canvases could
// otherwise swap places.
void UiLayer::SortedCanvases() {
    _sorted.clear();
    for (UiCanvas* c : _canvases)
        if (c->IsActiveAndEnabled() && UiCanvas::Of(c->Owner()) == c) _sorted.push_back(c);
    std::sort(_sorted.begin(), _sorted.end(), [](const UiCanvas* a, const UiCanvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->createOrder < b->createOrder;
    });
}

// Visits an object and then its children, in the order DrawNode draws them. Each hit overwrites
// `best`, so what remains at the end is the topmost element. An inactive object hides its whole
// subtree.
void UiLayer::HitNode(GameObject& o, const UiBox& parent, bool isCanvas, Vector2 p,
                      GameObject** best) {
    if (!o.ActiveSelf()) return;
    const auto* rect = o.GetComponent<UiRect>();
    // A canvas fills the screen whatever UiRect it has; an object without a UiRect passes its
    // parent's box on.
    UiBox box = isCanvas ? ScreenBox(_world)
                : rect   ? rect->Place(parent, UiCanvas::ScaleFactor())
                         : parent;
    // The box limits only this object's own components. Children are visited either way, since
    // they may be placed outside their parent.
    if (box.Contains(p))
        for (auto& c : o.Components()) {
            if (!c->Enabled()) continue;
            if (auto* img = dynamic_cast<UiImage*>(c.get()); img && img->raycastTarget)
                *best = &o;
            else if (auto* b = dynamic_cast<UiButton*>(c.get()); b && b->interactable)
                *best = &o;
        }
    for (Transform* child : o.Node().Children()) {
        GameObject& co = child->Owner();
        HitNode(co, box, co.GetComponent<UiCanvas>() != nullptr, p, best);
    }
}

GameObject* UiLayer::HitTest(Vector2 screen, UiButton** button) {
    *button = nullptr;
    SortedCanvases();
    GameObject* best = nullptr;  // the last hit in drawing order is the topmost
    for (UiCanvas* c : _sorted) HitNode(c->Owner(), ScreenBox(_world), true, screen, &best);
    if (!best) return nullptr;
    // Climbs from the hit element to the nearest enabled button, so pressing an image inside a
    // button presses the button. The object is returned even when no button is found, which lets a
    // plain image block what lies behind it.
    for (const Transform* t = &best->Node(); t; t = t->Parent()) {
        GameObject& o = t->Owner();
        if (auto* b = o.GetComponent<UiButton>(); b && b->Enabled()) {
            *button = b;
            break;
        }
        if (o.GetComponent<UiCanvas>()) break;  // buttons do not reach past their canvas
    }
    return best;
}

// ---------------------------------------------------------------------------------------------
// Presses

bool UiLayer::TakePress(Vector2 screen) {
    bool taken = false;
    // A return inside the lambda leaves only the lambda, so the result travels through `taken`.
    _world.Guarded("ui press", [&] {
        if (_press.button) EndPress(false);  // its release never came
        _guiActive = -1;
        _guiPressAllowed = true;
        // The immediate-mode pass draws over everything: its buttons of the last pass come first.
        Vector2 top{screen.x, static_cast<float>(_world.screenHeight) - screen.y};
        // This frame's pass has not run yet, so the stored rectangles stand in for it.
        // _guiPressAllowed stays true here, which lets the matching GuiButton claim the press
        // later.
        for (const UiBox& r : _guiLastRects)
            if (r.Contains(top)) {
                taken = true;
                return;
            }
        UiButton* button = nullptr;
        if (!HitTest(screen, &button)) return;
        taken = true;
        // A canvas element has the press now, so a Gui button appearing at the same spot this
        // frame must not claim it as well.
        _guiPressAllowed = false;
        // A button that is not interactable still swallows the press, but starts nothing.
        if (button && button->interactable) {
            _press = {};
            _press.button = button;
            _press.world = false;
            SetLook(true);
        }
    });
    return taken;
}

void UiLayer::BeginWorldPress(UiButton& button) {
    if (_press.button) EndPress(false);
    _press = {};
    // The camera the runtime pressed through: the topmost one whose view holds the pointer and
    // finds a collider there (the same walk as the runtime's press target).
    Camera* order[64];
    // The array is fixed, so active cameras after the first 64 are not considered.
    size_t n = 0;
    for (Camera* c : _world.cameras)
        if (c->IsActiveAndEnabled() && n < 64) order[n++] = c;
    // Highest depth first; the stable sort keeps cameras of equal depth in the world's list order.
    std::stable_sort(order, order + n, [](Camera* a, Camera* b) { return a->depth > b->depth; });
    Vector2 s = _world.pointerScreen;
    for (size_t i = 0; i < n && !_press.camera; ++i) {
        Camera* cam = order[i];
        if (!cam->PixelRect().Contains(s)) continue;
        if (_world.PointQuery(cam->ScreenToWorldPoint({s.x, s.y, 0}).XY())) _press.camera = cam;
    }
    // With no camera to measure through, PressOver could not follow the pointer, so no press
    // begins.
    if (!_press.camera) return;
    _press.button = &button;
    _press.world = true;
    _press.renderer = button.GetComponent<SpriteRenderer>();
    SetLook(true);
}

// Drops the press without a click if it belongs to this button. The look must be undone first,
// because the saved scale and colour live in _press.
void UiLayer::Forget(UiButton& button) {
    if (_press.button != &button) return;
    SetLook(false);
    _press = {};
}

// Needs a press in progress, as it dereferences _press.button. On screen the full hit test runs
// again, so a button that has since been covered no longer counts as under the pointer.
bool UiLayer::PressOver() {
    UiButton& b = *_press.button;
    if (!b.IsActiveAndEnabled()) return false;
    Vector2 s = _world.pointerScreen;
    if (!_press.world) {
        UiButton* hit = nullptr;
        HitTest(s, &hit);
        return hit == &b;
    }
    Camera* cam = _press.camera;
    // The camera may have gone since the press began; its address is only compared until it is
    // found in the list.
    if (std::find(_world.cameras.begin(), _world.cameras.end(), cam) == _world.cameras.end())
        return false;
    auto* box = b.GetComponent<BoxCollider2D>();
    if (!box || !box->IsActiveAndEnabled()) return false;
    Vector3 local = b.Node().InverseTransformPoint(cam->ScreenToWorldPoint({s.x, s.y, 0}));
    // While shrunk by the pressed look, measure against the button's normal size.
    if (_press.look) local = local * kPressedScale;
    // With a box 2 wide, the edge is at local x = 1. Shrunk to 0.93, the same pointer position
    // reads about 1.075, and multiplying by 0.93 brings it back to 1. Without that, a pointer near
    // the edge would switch the look on and off each frame.
    return std::fabs(local.x - box->offset.x) <= box->size.x * 0.5f &&
           std::fabs(local.y - box->offset.y) <= box->size.y * 0.5f;
}

void UiLayer::SetLook(bool on) {
    // Asking for the state already shown does nothing. This protects savedScale: a second "on"
    // would save the shrunk scale and the button would never return to full size.
    if (!_press.button || _press.look == on) return;
    _press.look = on;
    if (!_press.world) return;  // screen space: applied while drawing
    Transform& node = _press.button->Node();
    if (on) {
        _press.savedScale = node.LocalScale();
        node.SetLocalScale({_press.savedScale.x * kPressedScale,
                            _press.savedScale.y * kPressedScale, _press.savedScale.z});
        if (_press.renderer) {
            Color c = _press.savedColor = _press.renderer->color;
            _press.renderer->color = {c.r * kPressedShade, c.g * kPressedShade, c.b * kPressedShade,
                                      c.a};
        }
    } else {
        // The saved values go back exactly, with no rounding from dividing by the factors.
        node.SetLocalScale(_press.savedScale);
        if (_press.renderer) _press.renderer->color = _press.savedColor;
    }
}

void UiLayer::EndPress(bool click) {
    UiButton* b = _press.button;
    SetLook(false);
    // Cleared before the click, so a handler that starts another press or calls Forget finds no
    // old press in the way. `b` was copied for this reason.
    _press = {};
    if (click && b && b->IsActiveAndEnabled() && b->interactable)
        _world.Guarded("click", [&] { b->Click(); });
}

void UiLayer::Frame() {
    if (_press.button) {
        bool over = PressOver();
        // Not being held also ends the press, which covers a release that was never reported.
        if (_world.pointerReleased || !_world.pointerHeld)
            EndPress(over);
        else
            SetLook(over);
    }
    // Without a drawing pass this frame, the immediate-mode pass runs here (logic only).
    if (_world.Config().headless || !_world.device) RunGuiPass(true, false);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void UiLayer::DrawNode(GameObject& o, const UiBox& parent, bool isCanvas, Placed placed) {
    if (!o.ActiveSelf()) return;
    const auto* rect = o.GetComponent<UiRect>();
    UiBox box = isCanvas ? ScreenBox(_world)
                : rect   ? rect->Place(parent, UiCanvas::ScaleFactor())
                         : parent;
    bool pressed = _press.button && !_press.world && _press.look && &_press.button->Owner() == &o;
    // Replaces the placement for this object and its subtree, so a label shrinks with its button
    // about the button's centre. The darker shade is not passed down.
    if (pressed) placed = {kPressedScale, box.Center()};
    UiBox shown = box;
    // A box at x = 100, 200 wide, has its centre at 200: x becomes 200 - 100 * 0.93 = 107 and the
    // width 186.
    if (placed.scale != 1.0f) {
        shown.x = placed.center.x + (box.x - placed.center.x) * placed.scale;
        shown.y = placed.center.y + (box.y - placed.center.y) * placed.scale;
        shown.w = box.w * placed.scale;
        shown.h = box.h * placed.scale;
    }
    RenderDevice& device = *_world.device;
    const Color shade{kPressedShade, kPressedShade, kPressedShade, 1};
    for (auto& c : o.Components()) {
        if (!c->Enabled()) continue;
        if (auto* img = dynamic_cast<UiImage*>(c.get()))
            img->DrawInBox(device, shown, pressed ? shade : Color::White());
        else if (auto* text = dynamic_cast<UiText*>(c.get()))
            text->DrawInBox(device, shown, placed.scale);
    }
    // Children are laid out in the unshrunk box and scaled by `placed`; handing them `shown` would
    // shrink them twice.
    for (Transform* child : o.Node().Children()) {
        GameObject& co = child->Owner();
        DrawNode(co, box, co.GetComponent<UiCanvas>() != nullptr, placed);
    }
}

void UiLayer::Draw() {
    if (!_world.device) return;
    SortedCanvases();
    for (UiCanvas* c : _sorted) DrawNode(c->Owner(), ScreenBox(_world), true, {});
    // A second drawing of the same frame (a screenshot) draws the pass without its input.
    RunGuiPass(_guiFrame != _world.frameCount, true);
}

// ---------------------------------------------------------------------------------------------
// Immediate mode

void UiLayer::RunGuiPass(bool interactive, bool drawing) {
    if (interactive) _guiFrame = _world.frameCount;
    _guiInPass = true;
    _guiDrawing = drawing && _world.device;
    _guiInteractive = interactive;
    // Buttons are numbered by call order, so hooks must issue the same buttons in the same order
    // from pass to pass for a held one to keep its number.
    _guiControl = 0;
    _guiRects.clear();
    for (GuiText* t : _guiTexts) t->used = false;
    const std::vector<Component*>& list = _world.GuiComponents();
    // Index loop: a Gui hook may enable or disable components.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c->IsActiveAndEnabled()) continue;
        _world.Guarded("Gui", [&] { World::RunGui(*c); });
    }
    _guiInPass = false;
    if (interactive) {
        // Runs after the hooks, because GuiButton still needs _guiActive in the frame of the
        // release to report its click.
        if (_world.pointerReleased || !_world.pointerHeld) _guiActive = -1;
        // The swap keeps the memory of both lists; the old rectangles are cleared when the next
        // pass starts.
        _guiLastRects.swap(_guiRects);
    }
    // Only drawing passes mark texts as used, so cleaning up after a logic-only pass would throw
    // away every cached block. Size 0 marks a slot as free.
    if (_guiDrawing)
        for (GuiText* t : _guiTexts)
            if (!t->used && t->size != 0) {
                t->block.Release();
                t->text.clear();
                t->size = 0;
            }
}

// Flips to the upper-left origin of the Gui calls: at a screen height of 720, a pointer at y = 700
// becomes y = 20.
Vector2 UiLayer::GuiPointer() const {
    return {_world.pointerScreen.x,
            static_cast<float>(_world.screenHeight) - _world.pointerScreen.y};
}

// Looks for a slot with the same text and size, then for a free slot, then adds one. Slots are
// allocated one by one, so a returned block stays put when the list grows. It needs a device,
// which its callers ensure by checking _guiDrawing.
const UiTextBlock* UiLayer::GuiTextBlock(std::string_view text, int size) {
    GuiText* slot = nullptr;
    for (GuiText* t : _guiTexts)
        if (t->size == size && t->text == text) {
            slot = t;
            break;
        }
    if (!slot) {
        for (GuiText* t : _guiTexts)
            if (t->size == 0) {
                slot = t;
                break;
            }
        if (!slot) slot = _guiTexts.emplace_back(new GuiText());
        slot->text.assign(text.data(), text.size());
        slot->size = size;
    }
    slot->used = true;
    if (!slot->block.Prepare(*_world.device, text, size)) return nullptr;
    return &slot->block;
}

namespace {
void FillRect(RenderDevice& device, float x, float y, float w, float h, Color c) {
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    RenderVertex v[4] = {{{x, y}, c, {0, 0}},
                         {{x + w, y}, c, {1, 0}},
                         {{x + w, y + h}, c, {1, 1}},
                         {{x, y + h}, c, {0, 1}}};
    device.DrawTriangles(kNoTexture, v, 4, idx, 6);
}
}  // namespace

// Draws a button and returns true in the pass where a press that began on it is released inside
// it. Outside a Gui pass it does nothing.
bool UiLayer::GuiButton(float x, float y, float w, float h, std::string_view label) {
    if (!_guiInPass) return false;
    int id = _guiControl++;
    UiBox r{x, y, w, h};  // upper-left origin here
    bool inside = r.Contains(GuiPointer());
    bool clicked = false;
    if (_guiInteractive) {
        _guiRects.push_back(r);
        // The first button to claim the press keeps it, so of two overlapping buttons the one
        // called earlier wins. A press and release within one frame still click, as the next line
        // sees the claim at once.
        if (_world.pointerPressed && _guiPressAllowed && _guiActive < 0 && inside) _guiActive = id;
        if (_guiActive == id && (_world.pointerReleased || !_world.pointerHeld)) clicked = inside;
    }
    if (_guiDrawing) {
        bool held = _guiActive == id && _world.pointerHeld && inside;
        RenderDevice& device = *_world.device;
        FillRect(device, x, y, w, h, {0.08f, 0.08f, 0.1f, 0.85f});
        float b = std::max(1.0f, std::min(w, h) * 0.03f);
        Color fill = held ? Color{0.16f, 0.16f, 0.2f, 0.9f} : Color{0.32f, 0.32f, 0.38f, 0.85f};
        FillRect(device, x + b, y + b, w - 2 * b, h - 2 * b, fill);
        // A height of 60 gives size 18; heights up to 40 stay at 12, and large ones stop at 40.
        int size = static_cast<int>(std::clamp(h * 0.3f, 12.0f, 40.0f));
        if (const UiTextBlock* t = GuiTextBlock(label, size))
            t->Draw(device, {std::round(x + w * 0.5f), std::round(y + h * 0.5f)}, {1, 0}, {0, 1},
                    TextAnchor::MiddleCenter, Color::White());
    }
    return clicked;
}

void UiLayer::GuiLabel(float x, float y, float w, float h, std::string_view text, int fontSize,
                       Color color, TextAnchor alignment) {
    if (!_guiInPass || !_guiDrawing || text.empty() || fontSize <= 0) return;
    const UiTextBlock* t = GuiTextBlock(text, fontSize);
    if (!t) return;
    // The anchor picks the point in the rectangle and also how the text hangs from it: with both
    // fractions at 0.5, a 100 x 40 rectangle at (10, 20) centres the text on (60, 40).
    float col = AnchorColumn(alignment), row = AnchorRow(alignment);
    t->Draw(*_world.device, {x + col * w, y + row * h}, {1, 0}, {0, 1}, alignment, color);
}

}  // namespace salon
