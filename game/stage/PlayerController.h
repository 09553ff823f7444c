// The six characters: shows the chosen one, hands its id to the hair layout, keeps its
// tool-reaction animator in step with page scrolling, plays the reactions the tools ask for and
// poses the character for the photo. Every reference is set in the scene.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/Transform.h"

namespace salon {

class HairController;
class HeadMover;
class SaundController;

class PlayerController : public Component {
    SALON_COMPONENT(PlayerController, Component)
public:
    // Back to the start screen: every character hidden and back under this node.
    void StartGame();
    // Shows character `id` (0..5) and begins play with it.
    void StartPlayerGame(int32_t id);
    // Plays the page-scroll state on the play scene's animator and, for "ScrollLeft" and
    // "ScrollRight", the matching face state on the chosen character's reaction animator.
    void ScrollAnimation(std::string_view name);
    // Plays reaction state `name` on the chosen character's reaction animator (none for 0).
    void MoveInstrument(std::string_view name);
    void DoneAnimation();
    // Poses the chosen character in front of a photo background; the photo sound follows 0.6 s
    // later (sequence "PhotoDone").
    void Photo();
    Sequence PhotoDone();

    Animator* _anim = nullptr;  // play scene animator: "ScrollLeft", "ScrollRight"

protected:
    bool Resolve(std::string* error) override;

private:
    friend struct PlayerControllerAccess;

    std::vector<GameObject*> _player;  // one per character id 0..5
    Transform* mh_trans = nullptr;     // carries the characters; x 6 on the start screen, 0 in play
    HairController* _haierController = nullptr;
    std::vector<GameObject*> _fon;           // two photo backgrounds, each with an Animator
    std::vector<Animator*> _moveInstrument;  // reaction animators of characters 1..5
    GameObject* _instrument = nullptr;       // hidden for the photo
    std::vector<HeadMover*> _headMover;
    std::vector<GameObject*> _scroll;  // shown in play; [1] only for characters 1..5
    GameObject* _decor = nullptr;      // worn decorations' anchor
    SaundController* _saund = nullptr;
    int32_t _idAnim = -1;  // index into _moveInstrument of the chosen character, -1 for 0
    int32_t _id = 0;       // chosen character id
    bool _used = false;
};

}  // namespace salon
