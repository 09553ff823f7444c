/*
 * Takes the chosen character from the start screen through play to the photo. StartPlayerGame
 * shows one character and records _id and _idAnim, which ScrollAnimation, MoveInstrument and Photo
 * then use to find the right object and animator. Photo moves the character under a backdrop and
 * the decorations under the character. StartGame undoes this and hides all characters;
 * StartPlayerGame hides nobody, so StartGame has to come before each new choice.
 */
#include "game/stage/PlayerController.h"

#include "game/hair/HairController.h"
#include "game/stage/HeadMover.h"
#include "game/stage/SaundController.h"
#include "platform/Contract.h"
#include "platform/Random.h"

namespace salon {

namespace {
constexpr size_t kCharacters = 6;
constexpr Vector3 kPhotoPlace{0, -2.3f, 0};
}  // namespace

SALON_REFLECT(PlayerController) {
    SALON_FIELD(_player).Required().MinLength(kCharacters, "the characters, ids 0..5");
    SALON_FIELD(mh_trans).Required();
    SALON_FIELD(_haierController).Required();
    SALON_FIELD(_anim).Required();
    SALON_FIELD(_fon).Required().MinLength(2, "the two photo backgrounds");
    SALON_FIELD(_moveInstrument)
        .Required()
        .MinLength(kCharacters - 1, "the animators of characters 1..5");
    SALON_FIELD(_instrument).Required();
    SALON_FIELD(_headMover).Required();
    SALON_FIELD(_scroll).Required().MinLength(2);
    SALON_FIELD(_decor).Required();
    SALON_FIELD(_saund).Required();
    SALON_FIELD(_idAnim);
    SALON_FIELD(_id);
    SALON_FIELD(_used);
    SALON_METHOD(StartGame);
    SALON_METHOD(StartPlayerGame).Allows(0, 5);  // the six characters
    SALON_METHOD(ScrollAnimation);
    SALON_METHOD(MoveInstrument);
    SALON_METHOD(DoneAnimation);
    SALON_METHOD(Photo);
}

// Photo plays on a backdrop's Animator without testing the pointer, so a backdrop that lacks one
// is refused here.
bool PlayerController::Resolve(std::string* error) {
    if (!_fon[0]->GetComponent<Animator>() || !_fon[1]->GetComponent<Animator>()) {
        *error = "field \"_fon\": each of the 2 photo backgrounds needs an Animator";
        return false;
    }
    return true;
}

void PlayerController::StartGame() {
    for (GameObject* p : _player) {
        p->SetActive(false);
        Transform& t = p->Node();
        // After a photo the character still sits under a backdrop. It is moved back first, because
        // the local values set next are measured from the new parent.
        t.SetParent(&Node(), true);
        t.SetLocalPosition({0, 0, 0});
        t.SetLocalRotation(Quaternion::Identity());
        t.SetLocalScale({1, 1, 0});
    }
    _decor->Node().SetParent(&Node(), true);
    _fon[0]->SetActive(false);
    _fon[1]->SetActive(false);
    Vector3 p = mh_trans->Position();
    mh_trans->SetPosition({6, p.y, p.z});
    // All reaction animators stay off until StartPlayerGame enables the one of the chosen
    // character.
    for (Animator* a : _moveInstrument) a->SetEnabled(false);
    for (HeadMover* h : _headMover) h->SetEnabled(true);
    _scroll[1]->SetActive(false);
}

void PlayerController::StartPlayerGame(int32_t id) {
    // Character 0 has no tool animator; each of the others has the one before its id.
    SALON_CHECK(id >= 0 && id < std::ssize(_player) && id <= std::ssize(_moveInstrument),
                "pass the id of one of the scene's characters");
    _player[id]->SetActive(true);
    _haierController->SetHairPlayer(id);
    Vector3 p = mh_trans->Position();
    mh_trans->SetPosition({0, p.y, p.z});
    if (id > 0) {
        _moveInstrument[id - 1]->SetEnabled(true);
        _scroll[1]->SetActive(true);
    }
    _scroll[0]->SetActive(true);
    _decor->Node().SetParent(&Node(), true);
    // Character 3 gets _idAnim 2, its place in _moveInstrument; character 0 gets -1, which the
    // range tests reject. Both ids must be stored before ScrollAnimation is called, since it reads
    // _idAnim.
    _idAnim = id - 1;
    _id = id;
    ScrollAnimation("ScrollLeft");
}

void PlayerController::ScrollAnimation(std::string_view name) {
    if (name.empty()) return;
    _anim->Play(name);
    std::string_view face;
    if (name == "ScrollLeft")
        face = "FaseScrollLeft";
    else if (name == "ScrollRight")
        face = "FaseScrollRight";
    else
        return;
    // Character 0 has no face to scroll. The range test after this one also covers a call made
    // before any character was chosen, while _idAnim is still -1.
    if (_player[0]->ActiveSelf()) return;
    if (_idAnim < 0 || _idAnim >= static_cast<int32_t>(_moveInstrument.size())) return;
    _moveInstrument[_idAnim]->Play(face);
}

void PlayerController::MoveInstrument(std::string_view name) {
    if (_id == 0) return;
    if (_idAnim < 0 || _idAnim >= static_cast<int32_t>(_moveInstrument.size())) return;
    _moveInstrument[_idAnim]->Play(name);
}

void PlayerController::DoneAnimation() {
    _used = false;
}

void PlayerController::Photo() {
    // Otherwise the head would go on following the finger during the pose. StartGame enables the
    // tracking again.
    for (HeadMover* h : _headMover) h->SetEnabled(false);
    MoveInstrument("Photo");
    GameObject* player = _player[_id];
    // With the anchor under the character, the worn decorations follow it to the backdrop.
    _decor->Node().SetParent(&player->Node(), true);
    _scroll[0]->SetActive(false);
    _scroll[1]->SetActive(false);
    StartSequence("PhotoDone", PhotoDone());

    // Characters 2 and 3 pose in front of background 0, the others in front of background 1.
    GameObject* fon = nullptr;
    switch (_id) {
        case 1:
        case 4:
        case 5:
            fon = _fon[1];
            break;
        case 2:
        case 3:
            fon = _fon[0];
            break;
        case 0:
            fon = _fon[1];
            break;
        default:
            return;
    }
    fon->SetActive(true);
    // The character's position, rotation and scale are written at the end of the method, once the
    // backdrop is its parent, so kPhotoPlace is an offset from the backdrop and not from this
    // node.
    player->Node().SetParent(&fon->Node(), true);
    _instrument->SetActive(false);
    int32_t r = random::Range(0, 2);
    if (_id == 0) {
        // The camera character: its backdrop always plays the second animation. The pick is
        // still drawn so that the random picks after it stay the same; playing it on the
        // backdrop it names would animate the hidden one half of the time.
        fon->GetComponent<Animator>()->Play("Photo_1");
    } else {
        fon->GetComponent<Animator>()->Play(r == 0 ? "Photo" : "Photo_1");
    }
    player->Node().SetLocalPosition(kPhotoPlace);
    player->Node().SetLocalScale({1, 1, 0});
    player->Node().SetLocalRotation(Quaternion::Identity());
}

Sequence PlayerController::PhotoDone() {
    co_await wait::Seconds{0.6f};
    _saund->PhotoDone();
}

}  // namespace salon
