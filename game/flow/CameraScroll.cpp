/*
 * Keeps the current shelf page in index and lets Update pull the background and table towards that
 * page's stored points. Arrow names arrive through TipDown and Step, and swipes are read in
 * Update; both routes change index and then report to the manager's ScrollTab. The Start
 * operations jump to page 0 instead of gliding.
 */
#include "game/flow/CameraScroll.h"

#include "game/flow/Mananger.h"
#include "game/flow/TipMover.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace salon {

SALON_REFLECT(CameraScroll) {
    SALON_FIELD(_speed);
    SALON_FIELD(_camera);
    SALON_FIELD(_fon).Required();
    SALON_FIELD(_table).Required();
    SALON_FIELD(_fonPoint).Length(kPages, "one position per shelf page");
    SALON_FIELD(_tablePoint).Length(kPages, "one position per shelf page");
    SALON_FIELD(_mananger).Required();
    SALON_FIELD(_hair).Required();
    SALON_FIELD(_decor).Required();
    SALON_FIELD(_tip).Required().Length(2, "the left and the right arrow");
    SALON_FIELD(_tipDown);
    SALON_FIELD(_xP);
    SALON_FIELD(_xPos);
    SALON_FIELD(index);
    SALON_METHOD(StartGame);
    SALON_METHOD(StartScroll);
    SALON_METHOD(StartPlay);
    SALON_METHOD(TipDown);
}

namespace {

// The swipe band is the shelf strip below this world y.
constexpr float kBandTop = -2;
// A swipe must move further than this, in world units.
constexpr float kSwipe = 1.5f;
// The first decoration page.
constexpr int32_t kFirstDecorPage = 4;

void PlaceAt(Transform* node, Vector2 p) {
    node->SetPosition({p.x, p.y, 0});
}

// Covers a fraction of the remaining distance each call, so the layer slows as it nears the
// target: with factor 0.1, a gap of 10 becomes 9, then 8.1.
void Glide(Transform* node, Vector2 target, float factor) {
    PlaceAt(node, Vector2::Lerp(node->Position().XY(), target, factor));
}

}  // namespace

void CameraScroll::StartGame() {
    StartScroll();
    for (BoxCollider2D* c : _hair) c->SetEnabled(true);
    for (BoxCollider2D* c : _decor) c->SetEnabled(false);
}

void CameraScroll::StartScroll() {
    index = 0;
    _tip[0]->OnTip(false);
    PlaceAt(_fon, _fonPoint[0]);
    PlaceAt(_table, _tablePoint[0]);
}

void CameraScroll::StartPlay() {
    StartScroll();
    // Must follow StartScroll, since the groups are chosen from index, which is 0 by now.
    ApplyColliderGroups();
    _tip[1]->OnTip(true);
}

void CameraScroll::TipDown(std::string_view name) {
    if (name == "ScrollLeft")
        Step(-1);
    else if (name == "ScrollRight")
        Step(+1);
}

// A refused step returns before ScrollTab, so the selected tool stays in hand at either end.
void CameraScroll::Step(int32_t delta) {
    int32_t next = index + delta;
    // The arrows are hidden at the ends, but bound UI buttons are not: a step past an end is
    // not a page.
    if (next < 0 || next >= kPages) return;
    index = next;
    _mananger->ScrollTab(delta < 0 ? "ScrollLeft" : "ScrollRight");
}

void CameraScroll::ApplyColliderGroups() {
    // Pages 0 to 3 give true and 4 to 6 false, so one group is on while the other is off.
    bool hairPage = index < kFirstDecorPage;
    for (BoxCollider2D* c : _hair) c->SetEnabled(hairPage);
    for (BoxCollider2D* c : _decor) c->SetEnabled(!hairPage);
}

void CameraScroll::Update() {
    float factor = _speed * time::DeltaTime();
    Glide(_fon, _fonPoint[index], factor);
    Glide(_table, _tablePoint[index], factor);

    // Inner pages have a neighbour on both sides; the end pages below each hide the arrow that
    // would lead out of range.
    if (index >= 1 && index <= 5) {
        _tip[0]->OnTip(true);
        _tip[1]->OnTip(true);
    } else if (index == 6) {
        _tip[1]->OnTip(false);
    } else if (index == 0) {
        _tip[0]->OnTip(false);
    }

    Vector3 p = input::PointerWorldPosition();
    if (!(p.y < kBandTop)) return;
    if (!_mananger->start) return;
    if (input::PointerPressed()) _xPos = p.x;
    // A release counts only after a press was recorded in the band during play.
    if (input::PointerReleased() && _xPos != 0) {
        float x = p.x;
        _xP = x;
        // Dragging right goes back a page and dragging left goes forward. A press at x 3 released
        // at x 5 passes, as 3 is less than 3.5; a move of exactly 1.5 does not.
        if (_xPos < x - kSwipe && index >= 1) {
            index -= 1;
            _mananger->ScrollTab("ScrollLeft");
        } else if (_xPos > x + kSwipe && index <= 5) {
            index += 1;
            _mananger->ScrollTab("ScrollRight");
        }
        ApplyColliderGroups();
        // Forgets the press, so the next release needs a new one.
        _xPos = 0;
    }
}

}  // namespace salon
