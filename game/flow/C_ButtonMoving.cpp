#include "game/flow/C_ButtonMoving.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace salon {

C_ButtonMoving* C_ButtonMoving::mc_this = nullptr;
float C_ButtonMoving::m_minX = 0;
uint32_t C_ButtonMoving::m_isVisible = 0;

SALON_REFLECT(C_ButtonMoving) {
    SALON_STATIC(mc_this);
    SALON_FIELD(m_butLeft_0).Required();
    SALON_FIELD(m_butLeft_1).Required();
    SALON_FIELD(m_butLeft_2).Required();
    SALON_FIELD(m_butRigth_0).Required();
    SALON_FIELD(m_butRigth_1).Required();
    SALON_FIELD(m_butRigth_2).Required();
    SALON_FIELD(m_butLeft_Quit).Required();
    SALON_FIELD(m_butRigth_Rate).Required();
    SALON_FIELD(m_butLeft_Back).Required();
    SALON_FIELD(m_butRigth_Foto).Required();
    SALON_FIELD(m_butScreenFoto).Required();
    SALON_FIELD(mac_show_0).Required();
    SALON_FIELD(mac_show_1).Required();
    SALON_FIELD(mac_show_2).Required();
    SALON_FIELD(mac_show_3).Required();
    SALON_STATIC(m_minX);
    SALON_STATIC(m_isVisible);
    SALON_FIELD(_runningShow);
    SALON_FIELD(_runningHide);
    SALON_FIELD(_runningFotoShow);
    SALON_FIELD(_runningFotoHide);
    SALON_FIELD(_waiting);
    SALON_METHOD(f_Init);
    SALON_METHOD(f_Show);
    SALON_METHOD(f_Hide);
    SALON_METHOD(f_ButFotoShow);
    SALON_METHOD(f_ButFotoHide);
    SALON_METHOD(f_m_InitIsVisible);
    t.ResetStatics([] {
        mc_this = nullptr;
        m_minX = 0;
        m_isVisible = 0;
    });
}

namespace {

// Slide speed: a slide takes 1 / 1.44 s.
constexpr float kRate = 1.44f;
// How far a curve value of 1 pushes a button outward.
constexpr float kPush = 4.6f;

void SetX(Transform* node, float x) {
    Vector3 p = node->Position();
    p.x = x;
    node->SetPosition(p);
}

void SetShown(Transform* node, bool shown) {
    node->Owner().SetActive(shown);
}

}  // namespace

void C_ButtonMoving::OnDestroy() {
    // The registration outlives the scene; never leave it pointing at a destroyed instance.
    if (mc_this == this) mc_this = nullptr;
}

void C_ButtonMoving::f_Init() {
    Camera* main = Camera::Main();
    if (main) m_minX = main->ScreenToWorldPoint({0, 0, 0}).x;
    mc_this = this;
}

void C_ButtonMoving::f_Show() {
    if (WaitForSlide(kShow) || m_isVisible != 0) return;
    ++_runningShow;
    SetShown(m_butLeft_Back, false);
    SetShown(m_butRigth_Foto, false);
    SetShown(m_butLeft_Quit, true);
    StartSequence("Show", Slide({true, &C_ButtonMoving::MoveStartIn, 2, false, &_runningShow}));
}

void C_ButtonMoving::f_Hide() {
    if (WaitForSlide(kHide) || m_isVisible != 2) return;
    ++_runningHide;
    ShowPlayButtons();
    StartSequence("Hide", Slide({false, &C_ButtonMoving::MoveStartOut, 0, false, &_runningHide}));
}

void C_ButtonMoving::f_ButFotoShow() {
    if (WaitForSlide(kButFotoShow) || m_isVisible != 2) return;
    StopSequence("ButFotoShow");
    _runningFotoShow = 1;  // any earlier one was stopped
    SetShown(m_butScreenFoto, true);
    StartSequence("ButFotoShow",
                  Slide({false, &C_ButtonMoving::MoveShutterUp, 0, false, &_runningFotoShow}));
}

void C_ButtonMoving::f_ButFotoHide() {
    StopSequence("ButFotoHide");
    _runningFotoHide = 1;  // any earlier one was stopped
    ShowPlayButtons();
    StartSequence("ButFotoHide",
                  Slide({false, &C_ButtonMoving::MoveShutterDown, 0, true, &_runningFotoHide}));
}

void C_ButtonMoving::f_m_InitIsVisible() {
    m_isVisible = 0;
    _waiting = kNone;
}

bool C_ButtonMoving::WaitForSlide(Waiting call) {
    if (!Blocked(call)) return false;
    _waiting = call;
    return true;
}

void C_ButtonMoving::ShowPlayButtons() {
    SetShown(m_butLeft_Quit, false);
    SetShown(m_butRigth_Rate, false);
    SetShown(m_butLeft_Back, true);
    SetShown(m_butRigth_Foto, true);
}

void C_ButtonMoving::SlideEnded() {
    const Waiting w = static_cast<Waiting>(_waiting);
    if (w == kNone || Blocked(w)) return;
    _waiting = kNone;
    if (w == kShow)
        f_Show();
    else if (w == kHide)
        f_Hide();
    else
        f_ButFotoShow();
}

// A slide tests for its end before it steps, so its last move is made with a step value just past
// the end, and it ends on the frame after.
Sequence C_ButtonMoving::Slide(SlidePlan plan) {
    float step = plan.rising ? 0 : 1;
    for (;;) {
        if (plan.rising ? !(step < 1) : !(step > 0)) {
            if (plan.shutterAway) SetShown(m_butScreenFoto, false);
            m_isVisible = plan.visibleAtEnd;
            if (*plan.running > 0) --*plan.running;
            SlideEnded();
            co_return;
        }
        if (plan.rising)
            step += kRate * time::DeltaTime();
        else
            step -= kRate * time::DeltaTime();
        (this->*plan.move)(step);
        co_await wait::NextFrame();
    }
}

// Start-screen buttons in: quit, rate and the rows come in from outside.
void C_ButtonMoving::MoveStartIn(float t) {
    MovePair(m_butLeft_Quit, m_butRigth_Rate, t);
    MoveRows(99, 101.1f, t);
}

// Start-screen rows out, play buttons in.
void C_ButtonMoving::MoveStartOut(float s) {
    MovePair(m_butLeft_Back, m_butRigth_Foto, 1 - s);
    MoveRows(98.56f, 101.44f, s);
}

// Shutter up while quit, rate and the rows go out.
void C_ButtonMoving::MoveShutterUp(float s) {
    MoveShutter(s);
    MovePair(m_butLeft_Quit, m_butRigth_Rate, s);
    MoveRows(98.56f, 101.44f, s);
}

// Shutter down while the play buttons come in.
void C_ButtonMoving::MoveShutterDown(float s) {
    MoveShutter(1 - s);
    MovePair(m_butLeft_Back, m_butRigth_Foto, 1 - s);
}

void C_ButtonMoving::MovePair(Transform* left, Transform* right, float at) {
    SetX(left, 98 - kPush * mac_show_0.Evaluate(at));
    SetX(right, 102 + kPush * mac_show_0.Evaluate(at));
}

// The shutter rises with curve 0 from 8 below the middle, level in depth with the quit button.
void C_ButtonMoving::MoveShutter(float at) {
    Vector3 shutter = m_butScreenFoto->Position();
    m_butScreenFoto->SetPosition(
        {shutter.x, kPush * mac_show_0.Evaluate(at) - 8, m_butLeft_Quit->Position().z});
}

// The three character rows of both sides: row k follows curve k + 1, left buttons pushed left of
// their base, right buttons right of theirs.
void C_ButtonMoving::MoveRows(float leftBase, float rightBase, float at) {
    SetX(m_butLeft_0, leftBase - kPush * mac_show_1.Evaluate(at));
    SetX(m_butLeft_1, leftBase - kPush * mac_show_2.Evaluate(at));
    SetX(m_butLeft_2, leftBase - kPush * mac_show_3.Evaluate(at));
    SetX(m_butRigth_0, rightBase + kPush * mac_show_1.Evaluate(at));
    SetX(m_butRigth_1, rightBase + kPush * mac_show_2.Evaluate(at));
    SetX(m_butRigth_2, rightBase + kPush * mac_show_3.Evaluate(at));
}

}  // namespace salon
