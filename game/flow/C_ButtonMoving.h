// Slides the side buttons of the game scene in and out: the start-screen buttons (quit, rate and
// three character buttons a side), the play buttons (back, photo) and the camera shutter. One
// instance registers itself as mc_this at scene start; the game manager calls the f_ operations
// on it. The slide state m_isVisible is static and outlives the scene: 2 once the start-screen
// buttons are in, 0 otherwise.
//
// A call that the slide running now would make a no-op waits for it instead: a character chosen
// while the start-screen buttons still slide in, or Home pressed while they slide out, runs its
// slide as soon as the running one ends, so the child always ends on a screen with its buttons.
// Only the latest such call waits.
#pragma once

#include <cstdint>

#include "platform/AnimationCurve.h"
#include "platform/Component.h"

namespace salon {

class Transform;

class C_ButtonMoving : public Component {
    SALON_COMPONENT(C_ButtonMoving, Component)
public:
    static C_ButtonMoving* mc_this;
    static float m_minX;
    static uint32_t m_isVisible;

    // Registers this instance and takes the screen's left edge through the main camera.
    void f_Init();
    // Start-screen buttons in; only when nothing is shown (m_isVisible 0).
    void f_Show();
    // Start-screen buttons out, play buttons in; only once the start screen is in (2).
    void f_Hide();
    // Start-screen buttons out, shutter up; only once the start screen is in (2).
    void f_ButFotoShow();
    // Shutter down, play buttons in; always.
    void f_ButFotoHide();
    void f_m_InitIsVisible();

    Transform* m_butLeft_0 = nullptr;
    Transform* m_butLeft_1 = nullptr;
    Transform* m_butLeft_2 = nullptr;
    Transform* m_butRigth_0 = nullptr;
    Transform* m_butRigth_1 = nullptr;
    Transform* m_butRigth_2 = nullptr;
    Transform* m_butLeft_Quit = nullptr;
    Transform* m_butRigth_Rate = nullptr;
    Transform* m_butLeft_Back = nullptr;
    Transform* m_butRigth_Foto = nullptr;
    Transform* m_butScreenFoto = nullptr;
    // Each runs from 1 at time 0 (pushed 4.6 outward) to 0 at time 1 (at the base x).
    AnimationCurve mac_show_0;  // quit, rate, back, photo, shutter
    AnimationCurve mac_show_1;  // row 0 of both sides
    AnimationCurve mac_show_2;  // row 1
    AnimationCurve mac_show_3;  // row 2

protected:
    void OnDestroy() override;

private:
    // One slide: its step runs from 0 up to 1 (`rising`) or from 1 down to 0; every frame `move`
    // places the buttons for the step. At the end m_isVisible becomes `visibleAtEnd`, and the
    // shutter is hidden first when `shutterAway`.
    struct SlidePlan {
        bool rising;
        void (C_ButtonMoving::*move)(float step);
        uint32_t visibleAtEnd;
        bool shutterAway;
        int32_t* running;  // the count of running slides of this kind, lowered at the end
    };
    Sequence Slide(SlidePlan plan);

    // What waits for the running slide: kNone, or the f_ call to make when it ends.
    enum Waiting : int32_t { kNone = 0, kShow = 1, kHide = 2, kButFotoShow = 3 };
    // A slide ended: the call waiting for it, if nothing blocks it any more, runs now.
    void SlideEnded();
    bool Leaving() const { return _runningHide + _runningFotoShow + _runningFotoHide > 0; }
    // Whether a running slide holds up `call`: a show waits for every leaving slide, the others
    // for the slides coming in.
    bool Blocked(Waiting call) const { return call == kShow ? Leaving() : _runningShow > 0; }
    // True, and `call` is the one waiting (the latest wins), when a running slide holds it up.
    bool WaitForSlide(Waiting call);
    // The play screen's side buttons: back and photo shown, quit and rate hidden.
    void ShowPlayButtons();
    // Slides running now, by kind (two Show can run at once; a shutter slide restarts).
    int32_t _runningShow = 0, _runningHide = 0, _runningFotoShow = 0, _runningFotoHide = 0;
    int32_t _waiting = kNone;

    // The per-frame moves of the four slides.
    void MoveStartIn(float t);
    void MoveStartOut(float s);
    void MoveShutterUp(float s);
    void MoveShutterDown(float s);
    // A side pair follows curve 0: the left button pushed left of x 98, the right right of 102.
    void MovePair(Transform* left, Transform* right, float at);
    void MoveShutter(float at);
    void MoveRows(float leftBase, float rightBase, float at);
};

}  // namespace salon
