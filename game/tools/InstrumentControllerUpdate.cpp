// The tool controller's per-frame step: with a character in play it switches off the objects of
// every tool but the selected one, switches the selected tool's object on while the finger works,
// and does the work of the tools that have no stroke of their own (shampoo, shower, hair dryer),
// asking for the character's reactions and the tool noises.
#include <cstdint>

#include "game/flow/Mananger.h"
#include "game/hair/Hair.h"
#include "game/stage/SaundController.h"
#include "game/tools/Buble.h"
#include "game/tools/InstrumentController.h"
#include "game/tools/ParticleObj.h"
#include "game/tools/ShowerMover.h"
#include "game/tools/Thumb.h"
#include "game/tools/ToolArea.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"

namespace salon {

namespace {

// The tool objects the step switches, as bits.
enum ToolBit : uint32_t {
    kComb = 1u << 0,
    kScisors = 1u << 1,
    kHairGrow = 1u << 2,
    kShaver = 1u << 3,
    kThump = 1u << 4,
    kTowel = 1u << 5,
    kShaverCollider = 1u << 6,
    kCurlet0 = 1u << 7,
    kCurlet1 = 1u << 8,
    kCurlet2 = 1u << 9,
    kAllTools = (1u << 10) - 1,
};

// What each tool id 0..18 switches off every frame: every tool object but its own. The shampoo
// and the dryer have no object of their own; the shower keeps its water collider.
constexpr uint32_t kSwitchedOff[19] = {
    kAllTools,                     // 0 shampoo
    kAllTools & ~kShaverCollider,  // 1 shower
    kAllTools & ~kTowel,           // 2 towel
    kAllTools,                     // 3 hair dryer
    kAllTools & ~kComb,            // 4 comb
    kAllTools & ~kScisors,         // 5 scissors
    kAllTools & ~kHairGrow,        // 6 hair-grow
    kAllTools & ~kShaver,          // 7 shaver
    kAllTools & ~kCurlet0,         // 8 big curler
    kAllTools & ~kCurlet1,         // 9 small curler
    kAllTools & ~kCurlet2,         // 10 straightener
    kAllTools & ~kThump,           // 11..18 colour tools
    kAllTools & ~kThump,
    kAllTools & ~kThump,
    kAllTools & ~kThump,
    kAllTools & ~kThump,
    kAllTools & ~kThump,
    kAllTools & ~kThump,
    kAllTools & ~kThump,
};

// Hair colour id handed to the colour tool by colour button k (tool id 11 + k).
constexpr int32_t kThumbHairColor[8] = {1, 2, 0, 3, 4, 5, 6, 7};

// The shampoo's bubbles are small targets so that the finger finds the strands under them; for
// every other tool they are big enough to be wiped away by a stroke.
constexpr Vector2 kBubleSizeShampoo{0.1f, 0.1f};
constexpr Vector2 kBubleSizeOther{1, 1};

constexpr float kShowerMinY = 2.0f;       // the shower runs only with the finger above this
constexpr float kShowerColliderMaxX = 2;  // the water collider is on only left of this
constexpr float kShowerWashHalfWidth = 0.1f;
constexpr float kShowerPoolRate = 10;  // the pool timer rises by this per second
constexpr int32_t kBubleLayer = 150;

// Tool noise numbers (not tool ids).
constexpr int32_t kNoiseShampoo = 0;
constexpr int32_t kNoiseShower = 1;
constexpr int32_t kNoiseDryer = 3;
constexpr int32_t kNoiseGrow = 6;

}  // namespace

void InstrumentController::Update() {
    if (!_mananger || !_mananger->start) return;

    GameObject* const objects[10] = {_comb,  _scisors,        _hairGrow,  _shaver,    _thump,
                                     _towel, _shaverCollider, _curlet[0], _curlet[1], _curlet[2]};
    auto switchOff = [&](uint32_t bits) {
        for (int i = 0; i < 10; ++i)
            if (bits & (1u << i)) objects[i]->SetActive(false);
    };

    if (idInstrument == kNoInstrument) {
        switchOff(kAllTools);
        return;
    }
    if (idInstrument < 0 || idInstrument > static_cast<int32_t>(BarberProps::Thumb7)) return;

    switchOff(kSwitchedOff[idInstrument]);
    const Vector2 size = idInstrument == 0 ? kBubleSizeShampoo : kBubleSizeOther;
    for (BoxCollider2D* box : _bubleCollider) box->size = size;

    const Vector3 finger3 = input::PointerWorldPosition();
    const Vector2 finger{finger3.x, finger3.y};
    const bool held = input::PointerHeld();
    const bool released = input::PointerReleased();
    const bool inArea = tool_area::Contains(finger);

    // The release rule of the stroke tools: the character cheers when the finger lifts in the
    // work area. The stroke components stop their own noises.
    auto releaseRule = [&] {
        if (released && inArea) AnimatorControllerOnOff(0);
    };
    auto workWhileHeld = [&](GameObject* tool) {
        if (held)
            tool->SetActive(true);
        else
            releaseRule();
    };

    switch (static_cast<BarberProps>(idInstrument)) {
        case BarberProps::Shampoo: {
            if (held) {
                worldPoint = finger;
                Collider2D* under = physics2d::PointQuery(worldPoint);
                if (!under) {
                    _saund->BubleStop();
                    return;
                }
                if (tool_area::Contains(worldPoint)) AnimatorControllerOnOff(1);
                if (under->Owner().CompareTag("Hair") && !_shampooAll.empty()) {
                    _saund->WorkInstrument(kNoiseShampoo);
                    GameObject* b = _shampooAll[countInputBuble];
                    b->SetActive(true);
                    b->Node().SetPosition({worldPoint.x, worldPoint.y, 0});
                    if (Buble* buble = b->GetComponent<Buble>()) buble->ActivBuble(kBubleLayer);
                    const int32_t last = static_cast<int32_t>(_shampooAll.size()) - 1;
                    countInputBuble = countInputBuble < last ? countInputBuble + 1 : 0;
                }
            } else if (released && inArea) {
                AnimatorControllerOnOff(0);
                _saund->OffInstrument(kNoiseShampoo);
            }
            return;
        }
        case BarberProps::Shower: {
            if (held) {
                worldPoint = finger;
                _shaverCollider->Node().SetPosition({worldPoint.x, worldPoint.y, 0});
                if (worldPoint.y <= kShowerMinY) return;
                AnimatorControllerOnOff(1);
                _saund->WorkInstrument(kNoiseShower);
                _shaverCollider->SetActive(worldPoint.x < kShowerColliderMaxX);
                if (_showerAll.empty()) return;
                GameObject* w = _showerAll[countInputShover];
                w->SetActive(true);
                w->Node().SetPosition({worldPoint.x, worldPoint.y, 0});
                if (ShowerMover* mover = w->GetComponent<ShowerMover>()) mover->Spawn();
                _timeInput += kShowerPoolRate * time::DeltaTime();
                if (_timeInput > 1.0f) {
                    _timeInput = 0;
                    countInputShover += 1;
                }
                // The last water object is never reached: the index wraps one early.
                if (countInputShover >= static_cast<int32_t>(_showerAll.size()) - 1)
                    countInputShover = 0;
                for (GameObject* g : _shampooAll) {
                    const float gx = g->Node().Position().x;
                    if (worldPoint.x > gx - kShowerWashHalfWidth &&
                        worldPoint.x < gx + kShowerWashHalfWidth)
                        if (Buble* buble = g->GetComponent<Buble>()) buble->clear = true;
                }
            } else if (released) {
                _shaverCollider->SetActive(false);
                _saund->OffInstrument(kNoiseShower);
                if (inArea) AnimatorControllerOnOff(0);
            }
            return;
        }
        case BarberProps::Hairdryer: {
            if (input::PointerPressed()) {
                worldPoint = finger;
                if (_particle) _particle->PosParticle({worldPoint.x, worldPoint.y, 0});
                // Foam is blown away by the press only; strands by every held frame.
                if (tool_area::Contains(worldPoint))
                    for (Buble* b : _buble) b->SetHairdryer({worldPoint.x, worldPoint.y, 0});
            }
            if (held) {
                worldPoint = finger;
                const Vector3 p{worldPoint.x, worldPoint.y, 0};
                if (_particle) _particle->PosParticle(p);
                if (tool_area::Contains(worldPoint)) {
                    _saund->WorkInstrument(kNoiseDryer);
                    AnimatorControllerOnOff(1);
                    for (Hair* h : _hairClass) h->SetHairdryer(p);
                }
                return;
            }
            if (released) {
                if (inArea) AnimatorControllerOnOff(0);
                _saund->OffInstrument(kNoiseDryer);
            }
            return;
        }
        case BarberProps::HairGrow: {
            if (held) {
                _hairGrow->SetActive(true);
                worldPoint = finger;
                _hairGrow->Node().SetPosition({worldPoint.x, worldPoint.y, 0});
            } else if (released) {
                _hairGrow->SetActive(false);
                if (inArea) {
                    _saund->OffInstrument(kNoiseGrow);
                    AnimatorControllerOnOff(0);
                }
            }
            return;
        }
        case BarberProps::Scisors: {
            if (input::PointerPressed())
                _scisors->SetActive(true);
            else
                releaseRule();
            return;
        }
        case BarberProps::Towel:
            workWhileHeld(_towel);
            return;
        case BarberProps::Comb:
            workWhileHeld(_comb);
            return;
        case BarberProps::Shaver:
            workWhileHeld(_shaver);
            return;
        case BarberProps::CurlerBig:
            workWhileHeld(_curlet[0]);
            return;
        case BarberProps::CurlerSmall:
            workWhileHeld(_curlet[1]);
            return;
        case BarberProps::Straitener:
            workWhileHeld(_curlet[2]);
            return;
        default: {  // the colour tools Thumb0..Thumb7
            if (held) {
                const int32_t k = idInstrument - static_cast<int32_t>(BarberProps::Thumb0);
                _thump->SetActive(true);
                if (Thumb* thumb = _thump->GetComponent<Thumb>()) {
                    thumb->_idColor = kThumbHairColor[k];
                    thumb->colors = _color[k];
                }
            } else {
                releaseRule();
            }
            return;
        }
    }
}

}  // namespace salon
