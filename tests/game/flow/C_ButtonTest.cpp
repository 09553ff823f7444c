/*
 * Exercises the static click event of C_Button from both ends: pointer presses on a loaded scene,
 * and direct Add, Remove and Invoke calls on OnClicked. Handlers made by ClickAction::Of pair a
 * member function with a receiver's address, and the receivers append to a string owned by the
 * test, so that one string shows who was called, with which name and in what order. One test goes
 * the other way, from a button name to the screen point that would press it. The event belongs to
 * the class and not to a scene, which is why the last test restarts the runtime and expects an
 * empty list.
 */
#include "game/flow/C_Button.h"

#include <string>
#include <thread>
#include <vector>

#include "tests/support/RuntimeFixture.h"

namespace salon {
namespace {

// A receiver that writes what it got into a shared log.
struct Recorder {
    std::string tag;
    // Not owned: points at a string local to the test, shared by its receivers so that their calls
    // interleave in one record.
    std::string* log;
    // Each call adds one entry with a trailing space, so a repeated, dropped or reordered call
    // changes the whole string.
    void Got(std::string_view name) { *log += tag + ":" + std::string(name) + " "; }
};

class C_ButtonTest : public test::RuntimeFixture {
protected:
    // Comb is a unit box around x = 2, so it covers 1.5 to 2.5. Plain has the same box at x = -2
    // but no C_Button, which makes it the collider whose press must raise nothing.
    void LoadButtons() {
        LoadText(R"({"objects": [
            {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera"}]},
            {"name": "Comb", "position": [2, 0], "components": [
                {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
                {"type": "C_Button", "fields": {"nameButton": "Comb"}}]},
            {"name": "Plain", "position": [-2, 0], "components": [
                {"type": "BoxCollider2D", "fields": {"size": [1, 1]}}]}]})");
    }
};

TEST_F(C_ButtonTest, PressRaisesTheNameToEveryHandlerInSubscriptionOrder) {
    LoadButtons();
    std::string log;
    Recorder a{"a", &log}, b{"b", &log};
    C_Button::OnClicked.Add(ClickAction::Of<&Recorder::Got>(&a));
    C_Button::OnClicked.Add(ClickAction::Of<&Recorder::Got>(&b));

    Down({2, 0});
    EXPECT_EQ(log, "a:Comb b:Comb ");
    // Holding, dragging and releasing are not presses; neither is a press on another collider.
    Hold({2.2f, 0}, 3);
    Up();
    Tap({-2, 0});
    // (5, 3) lies outside both boxes, so this press meets no collider.
    Tap({5, 3});
    EXPECT_EQ(log, "a:Comb b:Comb ");
}

// QA scripts' `press NAME` taps a sprite button by its nameButton, at its collider's centre
// through the camera that shows it, and says why when it cannot.
TEST_F(C_ButtonTest, PressByNameFindsTheShownButtonOnItsCamera) {
    LoadText(R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera"}]},
        {"name": "Shelf", "position": [1, 0], "components": [
            {"type": "BoxCollider2D", "fields": {"size": [1, 1], "offset": [1, 0.5]}},
            {"type": "C_Button", "fields": {"nameButton": "Comb"}}]},
        {"name": "Far", "position": [500, 0], "components": [
            {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
            {"type": "C_Button", "fields": {"nameButton": "Far"}}]},
        {"name": "Hidden", "active": false, "position": [-2, 0], "components": [
            {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
            {"type": "C_Button", "fields": {"nameButton": "Hidden"}}]}]})");
    Frames();
    Vector2 screen;
    std::string why;
    ASSERT_TRUE(runtime::ScreenPointForButton(true, "Comb", &screen, &why)) << why;
    // Converting the screen point back to world space keeps the check free of the window size. The
    // expected point is the collider's centre, object position (1, 0) plus offset (1, 0.5) = (2,
    // 0.5), not the object's own position.
    Vector3 world = Camera::Main()->ScreenToWorldPoint({screen.x, screen.y, 0});
    EXPECT_NEAR(world.x, 2, 1e-3);
    EXPECT_NEAR(world.y, 0.5, 1e-3);

    const struct {
        const char* name;
        const char* why;
    } kMisses[] = {
        {"Far", "press: button Far is not on any camera"},
        {"Hidden", "press: no shown sprite button named Hidden"},
        {"Shelf", "press: no shown sprite button named Shelf"},  // an object's name is not one
    };
    for (const auto& m : kMisses) {
        // The string is reused, so it is emptied to keep the previous row's message from passing
        // for this one.
        why.clear();
        EXPECT_FALSE(runtime::ScreenPointForButton(true, m.name, &screen, &why)) << m.name;
        EXPECT_EQ(why, m.why);
    }
}

TEST_F(C_ButtonTest, PressWithoutHandlersDoesNothing) {
    LoadButtons();
    EXPECT_EQ(C_Button::OnClicked.Count(), 0u);
    Tap({2, 0});  // must not fail
    std::string log;
    Recorder a{"a", &log};
    C_Button::OnClicked.Add(ClickAction::Of<&Recorder::Got>(&a));
    // This action is built anew, so the removal depends on an equal receiver and operation, not on
    // passing the same ClickAction object.
    C_Button::OnClicked.Remove(ClickAction::Of<&Recorder::Got>(&a));
    Tap({2, 0});
    EXPECT_EQ(log, "");
}

TEST_F(C_ButtonTest, RemoveTakesOneSubscriptionOfThatReceiverAndOperation) {
    std::string log;
    Recorder a{"a", &log}, b{"b", &log};
    auto ha = ClickAction::Of<&Recorder::Got>(&a);
    auto hb = ClickAction::Of<&Recorder::Got>(&b);
    C_Button::OnClicked.Add(ha);
    C_Button::OnClicked.Add(hb);
    C_Button::OnClicked.Add(ha);
    // The list is a, b, a here. Dropping the last a leaves a, b and the log "a:x b:x "; dropping
    // the first would give "b:x a:x ".
    C_Button::OnClicked.Remove(ha);  // the later one goes
    C_Button::OnClicked.Invoke("x");
    EXPECT_EQ(log, "a:x b:x ");

    log.clear();
    Recorder never{"n", &log};
    C_Button::OnClicked.Remove(ClickAction::Of<&Recorder::Got>(&never));  // not subscribed
    // Needs only the receiver's address, not the operation it subscribed with.
    C_Button::OnClicked.RemoveReceiver(&b);
    C_Button::OnClicked.Invoke("y");
    EXPECT_EQ(log, "a:y ");
}

// A handler that unsubscribes another during a press: the press in progress still calls the list
// it read, the next press does not.
struct Remover {
    ClickAction victim;
    std::string* log;
    void Got(std::string_view) {
        *log += "remover ";
        C_Button::OnClicked.Remove(victim);
    }
};

TEST_F(C_ButtonTest, ChangeDuringARaiseTakesEffectOnTheNextOne) {
    std::string log;
    Recorder a{"a", &log};
    Remover r{ClickAction::Of<&Recorder::Got>(&a), &log};
    C_Button::OnClicked.Add(ClickAction::Of<&Remover::Got>(&r));
    C_Button::OnClicked.Add(r.victim);
    // "p" reaches both handlers although the first one removes the second on the way; "q" reaches
    // only the remover.
    C_Button::OnClicked.Invoke("p");
    C_Button::OnClicked.Invoke("q");
    EXPECT_EQ(log, "remover a:p remover ");
}

TEST_F(C_ButtonTest, ConcurrentChangesAreNeverLost) {
    constexpr int kThreads = 4, kEach = 500;
    // The ints are never read; their addresses serve as 2000 distinct receivers. The vectors get
    // their full size here, so no address changes while it is subscribed.
    std::vector<std::vector<int>> owners(kThreads, std::vector<int>(kEach));
    auto handler = [](int& r) { return ClickAction{&r, [](void*, std::string_view) {}}; };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int& r : owners[t]) C_Button::OnClicked.Add(handler(r));
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(C_Button::OnClicked.Count(), static_cast<size_t>(kThreads * kEach));

    threads.clear();
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Even indexes only: 250 removals in each of 4 threads, leaving 1000 of the 2000. Each
            // thread keeps to its own row, so the event's list is what they contend for.
            for (int i = 0; i < kEach; i += 2) C_Button::OnClicked.Remove(handler(owners[t][i]));
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(C_Button::OnClicked.Count(), static_cast<size_t>(kThreads * kEach / 2));
}

TEST_F(C_ButtonTest, HandlersDoNotSurviveIntoTheNextRun) {
    // Every runtime starts with an empty event, whatever a previous run left behind.
    std::string log;
    Recorder a{"a", &log};
    C_Button::OnClicked.Add(ClickAction::Of<&Recorder::Got>(&a));
    // Restarts the runtime by hand with the handler still subscribed. The framework calls TearDown
    // again after the test, so SetUp has to follow here.
    TearDown();
    SetUp();
    EXPECT_EQ(C_Button::OnClicked.Count(), 0u);
}

}  // namespace
}  // namespace salon
