/*
 * Keeps one strand's length, direction, draw order, curl and colour, and changes them as tools are
 * applied. The comb and towel calls mainly set flags that Update acts on each frame by bending the
 * strand through Follow; the shower, dryer, cutting and growing calls write the pose at once. leng
 * is the rest length, while the child's y scale is the length drawn and may differ from it during
 * a stroke. StartGame must run before SetHaire, which restores the pose recorded there.
 */
#include "game/hair/Hair.h"

#include <string>

#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace salon {

namespace {
constexpr const char* kSpritesNote = "8 colour groups of 3 variants";
}  // namespace

SALON_REFLECT(Hair) {
    SALON_FIELD(_sprietRendereHair).Required();
    SALON_FIELD(_spriteHair_0).Length(kSpritesPerCurl, kSpritesNote);
    SALON_FIELD(_spriteHair_1).Length(kSpritesPerCurl, kSpritesNote);
    SALON_FIELD(_spriteHair_2).Length(kSpritesPerCurl, kSpritesNote);
    SALON_FIELD(_hair).Required();
    SALON_FIELD(_startScale);
    SALON_FIELD(_startScaleHair);
    SALON_FIELD(_startRot);
    SALON_FIELD(_xScale);
    SALON_FIELD(_timeCount);
    SALON_FIELD(leng);
    SALON_FIELD(combo);
    SALON_FIELD(comboEnd);
    SALON_FIELD(_towel);
    SALON_FIELD(_posCombo);
    SALON_FIELD(posInput);
    SALON_FIELD(distsnse);
    SALON_FIELD(_idHairPos);
    SALON_FIELD(_idHairColor);
    SALON_FIELD(_idHairCurlet);
    SALON_FIELD(layer);
    SALON_FIELD(comboLayer);
    SALON_FIELD(yLenge);
    SALON_FIELD(_comboLayer);
    SALON_FIELD(used);

    SALON_METHOD(StartGame);
    SALON_METHOD(SetSpriteHair);
    SALON_METHOD(ChangeLayer);
    SALON_METHOD(ComboLayer);
    SALON_METHOD(LauerValue);
    SALON_METHOD(SetShower);
    // SetComb has two overloads, so the name alone would be ambiguous; the signature picks the one
    // without a point.
    SALON_METHOD_OVERLOAD(SetComb, void, ());
    SALON_METHOD(EndCombo);
    SALON_METHOD(EntTowel);
    SALON_METHOD(SetScisors);
    SALON_METHOD(SetPhoto);
    SALON_METHOD(SetHairGrow);
    SALON_METHOD(SetCurlet);
    SALON_METHOD(SetColor);
}

namespace {

// Length limits of the cutting and growing steps.
constexpr float kFloorLength = 0.65f;
constexpr float kFloorOffset = 0.3f;
// Tested before a growth step, so the length can end slightly above it: 1.99 grows to 2.01 and
// then stops.
constexpr float kMaxGrowLength = 2.0f;

// The look each character starts with: curl state and colour.
struct CharacterLook {
    int32_t curl;
    int32_t color;
};
constexpr CharacterLook kCharacterLooks[6] = {{0, 0}, {0, 0}, {1, 4}, {0, 6}, {2, 6}, {2, 6}};
// The character whose hair starts shorter, and by how much (child y scale).
constexpr int32_t kShortHairCharacter = 5;
constexpr float kShortHairCut = 0.2f;

}  // namespace

bool Hair::Resolve(std::string* error) {
    _box = GetComponent<BoxCollider2D>();
    if (!_box) return (*error = "the strand object needs a BoxCollider2D", false);
    return true;
}

// ---- Helpers --------------------------------------------------------------------------------

Vector2 Hair::Root() const {
    return Node().Position().XY();
}

Vector3 Hair::ChildScale() const {
    return _hair->Node().LocalScale();
}

// Every scale write gives the depth scale 0, as the strand's scale values have it.
void Hair::SetChildScale(float x, float y) {
    _hair->Node().SetLocalScale({x, y, 0});
}

void Hair::SetSortingOrder(int32_t order) {
    _sprietRendereHair->sortingOrder = order;
}

// Reads leng for the height, so callers set leng first. A length of 1.5 gives a box 2.5 high; the
// width is kept.
void Hair::SetCollider(float offsetY) {
    _box->offset = {0, offsetY};
    _box->size = {_box->size.x, leng + 1};
}

bool Hair::SpriteFor(int32_t curl, int32_t color, int32_t pos, const Sprite** sprite) const {
    // Also catches the -1 that SetHaire uses for "no curl" and "no colour". On false, *sprite is
    // left untouched.
    if (curl < 0 || curl > 2 || color < 0 || color > 7 || pos < 0 || pos > 2) return false;
    const std::vector<const Sprite*>& sprites =
        curl == 0 ? _spriteHair_0 : (curl == 1 ? _spriteHair_1 : _spriteHair_2);
    *sprite = sprites[static_cast<size_t>(kColorGroupStart[color] + pos)];
    return true;
}

void Hair::Follow(Vector3 point) {
    Vector3 root = Node().Position();
    float d = Vector2::Distance(root.XY(), point.XY());
    // Half the distance plus 0.2 becomes the drawn length: with leng 1, a point 1.6 away gives
    // 1.0. From 2 * leng outwards the strand only turns and keeps its current length.
    if (d < 2 * leng) SetChildScale(ChildScale().x, 0.5f * d + 0.2f);
    Vector3 v = (point - root).Normalized();
    // A point on the root leaves the strand upright.
    float angle = (v.x == 0 && v.y == 0) ? 0.0f : mathf::Atan2Deg(-v.x, v.y);
    Node().SetRotation(Quaternion::FromZ(angle));
}

// ---- Start and reset ------------------------------------------------------------------------

void Hair::StartGame() {
    Vector3 s = Node().LocalScale();
    _startScale = {s.x, s.y};
    Vector3 c = ChildScale();
    _startScaleHair = {c.x, c.y};
    _startRot = Node().LocalRotation();
    SetSortingOrder(layer);
    // The signed width that SetHairdryer flips to make the strand flutter.
    _xScale = c.x;
    _comboLayer = layer;
}

void Hair::SetHaire(int32_t idSprite, float /*lenj*/) {
    // Forgetting the old colour keeps SetColor from returning early, so the sprite is chosen anew
    // even when the character has the same colour as before.
    _idHairColor = -1;
    _idHairCurlet = -1;
    combo = false;
    comboEnd = false;
    SetSortingOrder(layer);
    Node().SetLocalScale({_startScale.x, _startScale.y, 0});
    SetChildScale(_startScaleHair.x, _startScaleHair.y);
    Node().SetLocalRotation(_startRot);
    leng = ChildScale().y;
    SetCollider(0.6f);
    yLenge = 0.6f;
    // For any other id the strand ends in its rest pose with no curl or colour recorded, and its
    // sprite is unchanged.
    if (idSprite < 0 || idSprite > 5) return;
    // Written directly and before SetColor, which looks up the sprite by this curl together with
    // the new colour.
    _idHairCurlet = kCharacterLooks[idSprite].curl;
    SetColor(kCharacterLooks[idSprite].color);
    if (idSprite == kShortHairCharacter) {
        // Shorter hair without moving the collider: it keeps the start length's size.
        Vector3 c = ChildScale();
        // A start length of 1.0 becomes 0.8 here, while the box keeps the height of 2.0 set above.
        SetChildScale(c.x, c.y - kShortHairCut);
        leng = ChildScale().y;
    }
}

void Hair::SetSpriteHair(int32_t id) {
    // Only these three ids select a variant; others keep the current one. The sprite is not
    // redrawn here: the choice shows at the next change of curl or colour.
    if (id == 1)
        _idHairPos = 0;
    else if (id == 7)
        _idHairPos = 1;
    else if (id == 9)
        _idHairPos = 2;
}

// ---- Per frame ------------------------------------------------------------------------------

void Hair::Update() {
    // Release easing after a towel stroke: one step toward the rest length.
    if (_towel && !comboEnd) {
        Vector3 c = ChildScale();
        // At 0.02 s a frame this covers 40 % of the difference: a strand drawn at 2.0 with leng
        // 1.0 goes to 1.6.
        Vector2 eased = Vector2::Lerp({c.x, c.y}, {c.x, leng}, 20 * time::DeltaTime());
        SetChildScale(eased.x, eased.y);
        if (ChildScale().y > leng - 0.02f) comboEnd = true;
        _towel = false;
    }
    // The comb bends towards the last point it was given, whereas the towel below reads the
    // pointer afresh. If both are active the towel runs second and decides the pose.
    if (combo && comboEnd) Follow(_posCombo);
    if (_towel && comboEnd) {
        Vector3 p = input::PointerWorldPosition();
        Follow({p.x, p.y, 0});
    }
    // Repeats each frame until ChangeLayer clears the flag, so the order keeps following the
    // pointer.
    if (comboLayer) ComboLayer();
}

// ---- Draw order -----------------------------------------------------------------------------

void Hair::ChangeLayer(int32_t idNew) {
    layer = idNew;
    SetSortingOrder(idNew);
    comboLayer = false;
}

void Hair::ComboLayer() {
    Vector3 p = input::PointerWorldPosition();
    posInput = {p.x, p.y};
    distsnse = 10 * Vector2::Distance(posInput, Root());
    if (layer >= 1) {
        // The order rises with the distance from the pointer: 1.25 units give 12.5, truncated to
        // 12, and so 78. Strands with a layer below 1 keep their order.
        int32_t order = 66 + mathf::Trunc(distsnse);
        SetSortingOrder(order);
        layer = order;
    }
}

void Hair::LauerValue(int32_t idVal) {
    if (idVal == 1) {
        SetSortingOrder(layer);
    } else if (idVal == 0) {
        Vector3 p = input::PointerWorldPosition();
        posInput = {p.x, p.y};
        distsnse = 10 * Vector2::Distance(posInput, Root());
        if (layer >= 1) {
            // The opposite direction to ComboLayer: strands farther from the pointer go further
            // back, so 1.25 units give 65 - 12 = 53.
            int32_t order = 65 - mathf::Trunc(distsnse);
            SetSortingOrder(order);
            layer = order;
        } else if (layer == 0) {
            // Only lifts the layer; the order by distance starts with the next call.
            layer = 1;
        } else {
            // layer itself is not changed, so repeated calls do not add up.
            SetSortingOrder(layer - mathf::Trunc(distsnse));
        }
    }
}

// ---- Shower, dryer, comb and towel ----------------------------------------------------------

void Hair::SetShower() {
    comboEnd = false;
    // Undoes any stretch left by Follow.
    SetChildScale(ChildScale().x, leng);
    // Straight down: 180 degrees about the view axis, written exactly.
    Node().SetRotation(Quaternion{0, 0, 1, 0});
    if (layer >= 2 && input::PointerHeld()) {
        Vector3 p = input::PointerWorldPosition();
        // Measured from a point at the pointer's x but at the fixed height 5, so moving the
        // pointer up or down above 2 does not change the order. A root 2 units from that point
        // gets 65 - 20 = 45.
        if (p.y > 2) layer = 65 - mathf::Trunc(10 * Vector2::Distance({p.x, 5}, Root()));
    }
    SetSortingOrder(layer);
}

void Hair::SetHairdryer(Vector3 pos) {
    Vector3 v = (pos - Node().Position()).Normalized();
    // Keeps Update from bending the strand with Follow and undoing the direction set here.
    comboEnd = false;
    // The up axis points from the dryer through the root; a dryer on the root leaves it upright.
    float angle = (v.x == 0 && v.y == 0) ? 0.0f : mathf::Atan2Deg(v.x, -v.y);
    Node().SetRotation(Quaternion::FromZ(angle));
    LauerValue(0);
    // Flips the width about every 0.05 s of use: with 0.02 s frames the count runs 0.03, 0.01,
    // -0.01, so each third call mirrors the strand.
    _timeCount -= time::DeltaTime();
    if (_timeCount < 0) {
        _timeCount = 0.05f;
        _xScale = -_xScale;
    }
    SetChildScale(_xScale, leng);
}

void Hair::SetComb(Vector3 pos) {
    // Only records the point; the bending happens in Update, which needs both combo and comboEnd.
    _posCombo = pos;
    combo = true;
    comboEnd = true;
    comboLayer = true;
}

void Hair::SetComb() {
    comboEnd = true;
    // Marks a towel stroke. While comboEnd is also set, Update makes the strand follow the
    // pointer.
    _towel = true;
    comboLayer = true;
}

void Hair::EndCombo() {
    combo = false;
    // _towel stays set on purpose of the release: with comboEnd false, Update takes its easing
    // step and then clears _towel.
    comboEnd = false;
    if (layer >= 1) SetSortingOrder(layer);
}

void Hair::EntTowel() {
    EndCombo();
}

// ---- Cutting, growing, photo pose -----------------------------------------------------------

// One shortening step: while the strand is above the floor length it loses `lengStep` and its
// collider moves down by `offsetStep`; at or below the floor it takes the floor length.
void Hair::Shorten(float lengStep, float offsetStep) {
    float offset = kFloorOffset;
    // Tests the drawn length but subtracts from leng. From 1.0 with the scissors' steps, leng
    // becomes 0.97 and an offset of 0.6 becomes 0.59. A step may land below the floor, as 0.66 to
    // 0.63, and the next call then sets 0.65.
    if (ChildScale().y > kFloorLength) {
        yLenge -= offsetStep;
        leng -= lengStep;
        offset = yLenge;
    } else {
        leng = kFloorLength;
    }
    SetChildScale(ChildScale().x, leng);
    SetCollider(offset);
}

void Hair::SetScisors() {
    comboEnd = true;
    Shorten(0.03f, 0.01f);
}

void Hair::SetPhoto() {
    // The offset falls by half the length lost, so the lower edge of the box stays in place while
    // the upper one comes down.
    Shorten(0.2f, 0.1f);
}

void Hair::SetHairGrow() {
    // Ends any towel or comb stroke, so that Update does not bend or ease the strand while it
    // grows.
    _towel = false;
    combo = false;
    comboEnd = true;
    // Growth continues from the length now drawn, including any stretch or shortening that Follow
    // left.
    leng = ChildScale().y;
    if (!_sprietRendereHair->Enabled()) _sprietRendereHair->SetEnabled(true);
    if (leng < kMaxGrowLength) {
        leng += 0.02f;
        // Half of the length step, which holds the box's lower edge still: offset 0.6 with height
        // 2.0 and offset 0.61 with height 2.02 both put it at -0.4.
        yLenge += 0.01f;
    }
    SetChildScale(ChildScale().x, leng);
    SetCollider(yLenge);
}

// ---- Curl and colour ------------------------------------------------------------------------

void Hair::SetCurlet(int32_t idCurlet) {
    if (idCurlet == _idHairCurlet) return;
    const Sprite* sprite = nullptr;
    // A failed lookup keeps the old sprite, but the curl is still recorded below. After a reset
    // without a character, SetCurlet(1) shows nothing new, and a following SetColor(4) then finds
    // the sprite for both.
    if (SpriteFor(idCurlet, _idHairColor, _idHairPos, &sprite)) _sprietRendereHair->sprite = sprite;
    _idHairCurlet = idCurlet;
}

void Hair::SetColor(int32_t idColor) {
    // Repeating the current colour costs nothing, but it also means that a variant changed by
    // SetSpriteHair is not picked up by such a call.
    if (idColor == _idHairColor) return;
    const Sprite* sprite = nullptr;
    if (SpriteFor(_idHairCurlet, idColor, _idHairPos, &sprite)) _sprietRendereHair->sprite = sprite;
    _idHairColor = idColor;
}

}  // namespace salon
