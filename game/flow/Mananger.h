// The game manager: the one flag `start` (a character is in play) and the operations that move
// the game scene between its situations: start screen, camera-character capture, play and photo.
// Every reference is set in the scene; the manager creates nothing.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace salon {

class BoxCollider2D;
class ButtonMove;
class CameraScroll;
class DecorController;
class GameObject;
class Instrument;
class InstrumentController;
class PlayerController;
class SaundController;
class SpriteRenderer;
class TestCamera;

class Mananger : public Component {
    SALON_COMPONENT(Mananger, Component)
public:
    // The start screen after a scene start: `start` false.
    void StartGame();
    // Back to the start screen; `start` keeps its value.
    void HomeButton();
    void ClickPlay();
    // Character idPlayer (0..5) in play.
    void StartPlayGame(int32_t idPlayer);
    // Tool id 0..20, or 1000 for none; ignored unless a character is in play.
    void SelectionInstrument(int32_t idInstrument);
    // A page change ("ScrollLeft" or "ScrollRight"): the tool is put away.
    void ScrollTab(std::string_view name);
    // Camera-character capture: the live picture and the shutter.
    void StartScreenChot();
    // The shutter: capture ends, character 0 in play.
    void StopScreenchot();
    // The start-screen backdrop behind the posed character.
    void Photo();

    bool start = false;

    // Changes whenever the scene moves to another situation (start screen, capture, play, photo),
    // so that an answer that comes later can tell whether the child is still where it asked.
    uint32_t Situation() const { return _situation; }

    static constexpr int32_t kCharacters = 6;
    static constexpr int32_t kOrderFront = 100;  // start-screen backdrop over the play scene
    // The same backdrop behind the photo: below every sprite of the scene, whose lowest band
    // (the room) is -480; see docs/hair.md for the bands.
    static constexpr int32_t kOrderPhoto = -1000;

protected:
    bool Resolve(std::string* error) override;

private:
    // The reset shared by StartGame and HomeButton (everything but `start`).
    void ResetToStartScreen();
    void ShowFonStart(int32_t sortingOrder);
    void LowerAllIcons();
    void SetPressAreas(bool enabled);

    std::vector<ButtonMove*> _player;
    ButtonMove* _home = nullptr;
    ButtonMove* _quit = nullptr;
    ButtonMove* _info = nullptr;
    ButtonMove* _photo = nullptr;
    CameraScroll* _cameraScroll = nullptr;
    std::vector<Instrument*> _instrument;  // shelf icons, index = tool id
    PlayerController* _playerController = nullptr;
    InstrumentController* _instrumentController = nullptr;
    DecorController* _decorController = nullptr;
    TestCamera* _testCamera = nullptr;
    ButtonMove* _screenChot = nullptr;
    GameObject* _stul = nullptr;     // the chair
    GameObject* _hair = nullptr;     // root of the strands
    std::vector<GameObject*> _head;  // head node per character id
    GameObject* _decorPoint = nullptr;
    SaundController* _saund = nullptr;
    GameObject* _fonStart = nullptr;              // start-screen backdrop, also the photo backdrop
    std::vector<BoxCollider2D*> _instrumenStart;  // press areas live only in play
    GameObject* _scrollButton = nullptr;          // the page-arrow group

    SpriteRenderer* _fonStartRenderer = nullptr;  // found at load
    uint32_t _situation = 0;
};

}  // namespace salon
