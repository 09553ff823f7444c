/*
 * Turns the name of a pressed sprite button into game calls. A table built at compile time pairs
 * each name with a command and an id; Button_OnClicked looks the name up there and switches on the
 * command. StartGame connects the handler to the shared click event, and OnDisable and OnDestroy
 * disconnect it, so after being disabled the object hears nothing until StartGame is called again.
 */
#include "game/flow/UIController.h"

#include <array>

#include "game/flow/C_Button.h"
#include "game/flow/CameraScroll.h"
#include "game/flow/Mananger.h"
#include "game/stage/PlayerController.h"
#include "game/stage/SaundController.h"
#include "game/tools/BarberProps.h"
#include "publisher/AdShow.h"

namespace salon {

SALON_REFLECT(UIController) {
    SALON_FIELD(_mananger).Required();
    SALON_FIELD(_player).Required();
    SALON_FIELD(_saund).Required();
    SALON_FIELD(_cameraScroll).Required();
    SALON_METHOD(StartGame);
    SALON_METHOD(Button_OnClicked);
}

namespace {

enum class Command { Play, Home, Info, Photo, TipLeft, TipRight, Player, Tool, Shutter, Quit };

struct Row {
    std::string_view name;
    Command command;
    // Read only for Player and Tool rows; the other rows leave it 0.
    int32_t id = 0;  // character id or tool id
};

// The command names of the sprite buttons; compared exactly, case included. Every tool's button
// is named after its BarberProps enumerator and chooses that tool.
constexpr std::array<Row, 12> kScreenRows{{
    {"Play", Command::Play},
    {"Home", Command::Home},
    {"Info", Command::Info},
    {"Photo", Command::Photo},
    {"TipLeft", Command::TipLeft},
    {"TipRight", Command::TipRight},
    {"Player_0", Command::Player, 0},
    {"Player_1", Command::Player, 1},
    {"Player_2", Command::Player, 2},
    {"Player_3", Command::Player, 3},
    {"Player_4", Command::Player, 4},
    {"Player_5", Command::Player, 5},
}};
constexpr std::array<Row, 2> kCameraRows{{{"btCamera", Command::Shutter}, {"Quit", Command::Quit}}};

// Joins the three groups into one array whose size follows from their lengths, so a new
// BarberProps enumerator gets its row without an edit here. Names and values are read at the same
// index, and the id is the enumerator's value, not its position.
constexpr auto kRows = [] {
    constexpr auto& tools = EnumNames<BarberProps>();
    std::array<Row, kScreenRows.size() + tools.size() + kCameraRows.size()> rows{};
    size_t n = 0;
    for (const Row& r : kScreenRows) rows[n++] = r;
    for (size_t i = 0; i < tools.size(); ++i)
        rows[n++] = {tools[i], Command::Tool, static_cast<int32_t>(EnumValues<BarberProps>()[i])};
    for (const Row& r : kCameraRows) rows[n++] = r;
    return rows;
}();

}  // namespace

int32_t UIController::ChoiceSoundOf(int32_t toolId) {
    // The tests below run in ascending order and each relies on the earlier ones having returned,
    // so their order matters.
    if (toolId < 0 || toolId >= kBarberPropsCount) return -1;
    if (toolId <= static_cast<int32_t>(BarberProps::HairGrow)) return toolId;
    if (toolId == static_cast<int32_t>(BarberProps::Shaver)) return -1;
    // Closes the gap that the silent shaver leaves in the sound numbers: here a tool with id n
    // plays sound n - 1.
    if (toolId <= static_cast<int32_t>(BarberProps::Straitener)) return toolId - 1;
    return 10;
}

void UIController::StartGame() {
    C_Button::OnClicked.Add(ClickAction::Of<&UIController::Button_OnClicked>(this));
}

void UIController::OnDisable() {
    // The removal must name the same method and object as the Add in StartGame to match that
    // subscription.
    C_Button::OnClicked.Remove(ClickAction::Of<&UIController::Button_OnClicked>(this));
}

void UIController::OnDestroy() {
    // A subscription made while disabled, or made twice, must not outlive this
    // object.
    C_Button::OnClicked.RemoveReceiver(this);
}

void UIController::Button_OnClicked(std::string_view name) {
    // Stays null when no name matches, which is how an unknown button is ignored. The pointer may
    // outlive the loop because kRows has static storage.
    const Row* row = nullptr;
    for (const Row& r : kRows)
        if (r.name == name) {
            row = &r;
            break;
        }
    if (!row) return;
    switch (row->command) {
        case Command::Play:
            _mananger->ClickPlay();
            _saund->ButtonClick();
            break;
        case Command::Home:
            _mananger->HomeButton();
            _saund->ButtonClick();
            break;
        case Command::Info:
            _saund->ButtonClick();
            break;
        case Command::Photo:
            _saund->Camera();
            // The tool is put away before the characters and the manager go into their photo
            // handling.
            _mananger->SelectionInstrument(kNoInstrument);
            _player->Photo();
            _mananger->Photo();
            break;
        case Command::TipLeft:
            AdShow::AdCom();
            _cameraScroll->TipDown("ScrollLeft");
            break;
        case Command::TipRight:
            AdShow::AdCom();
            _cameraScroll->TipDown("ScrollRight");
            break;
        case Command::Player:
            // Id 0 is not a character to play: it opens the screenshot mode that Shutter ends. Ids
            // 1 to 5 start the game with that character directly, without the video request
            // UIPanel makes for 2 to 5.
            if (row->id == 0) {
                _mananger->StartScreenChot();
                _saund->ButtonClick();
            } else {
                _mananger->StartPlayGame(row->id);
                _saund->ButtonClick();
                _saund->ChoesPlayer();
            }
            break;
        case Command::Tool: {
            _mananger->SelectionInstrument(row->id);
            int32_t sound = ChoiceSoundOf(row->id);
            // A negative number means that the tool has no choice sound; the tool itself is
            // already selected by then.
            if (sound >= 0) _saund->ChoeseInstrument(sound);
            break;
        }
        case Command::Shutter:
            _mananger->StopScreenchot();
            _saund->Camera();
            break;
        // Known to the table but without an effect here; UIPanel::Quit is the operation that
        // leaves the scene.
        case Command::Quit:
            break;
    }
}

}  // namespace salon
