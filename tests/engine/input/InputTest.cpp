/*
 * Runs the engine without a display, one frame per runner.Step(), and checks what the static Input
 * calls report for injected events. An injected event takes effect in the next step, and the state
 * it produces can be read during that frame and after it, until the following step. Tests
 * therefore inject, step and then read. A press and its release injected together are spread over
 * two frames, so neither edge is lost. The fixture holds the engine and a log capture, which lets
 * tests count the errors caused by bad input.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

using namespace engine;

class InputTest : public ::testing::Test {
protected:
    InputTest() : runner(engine) { Log::SetConsoleEnabled(false); }
    ~InputTest() override {
        // The time scale is static and outlives the engine, so a test that sets it to 0 would
        // freeze time for later ones.
        Time::timeScale = 1;
        Log::SetConsoleEnabled(true);
    }
    InputSystem& in() { return engine.System<InputSystem>(); }
    // Pointer state as "D" (down), "H" (held), "U" (up) letters, e.g. "DH".
    std::string PointerState() {
        std::string s;
        if (Input::PointerDown()) s += "D";
        if (Input::PointerHeld()) s += "H";
        if (Input::PointerUp()) s += "U";
        return s.empty() ? "-" : s;
    }
    // Order matters: the capture is built first and destroyed last, so it covers the engine's
    // whole life, and the engine must exist before the runner that refers to it.
    LogCapture log;
    Engine engine;
    HeadlessRunner runner;
};

TEST_F(InputTest, PointerEdgesOverFramesTable) {
    // Each row: what is injected before a frame, then the state read during it.
    struct Row {
        std::function<void(InputSystem&)> inject;
        std::string expected;
        Vec2 position;
    };
    // The rows are consecutive frames of one session, not separate cases: each starts from the
    // pointer state left by the row before, so inserting or reordering rows changes what the later
    // ones should expect.
    const std::vector<Row> rows = {
        {[](InputSystem&) {}, "-", {0, 0}},
        {[](InputSystem& i) { i.InjectPointerDown(10, 20); }, "DH", {10, 20}},
        {[](InputSystem& i) { i.InjectPointerMove(30, 40); }, "H", {30, 40}},
        {[](InputSystem&) {}, "H", {30, 40}},
        {[](InputSystem& i) { i.InjectPointerUp(35, 45); }, "U", {35, 45}},
        {[](InputSystem&) {}, "-", {35, 45}},
        // A tap faster than a frame: the release waits for the next frame.
        {[](InputSystem& i) { i.InjectPointerDown(1, 2); i.InjectPointerUp(3, 4); }, "DH", {1, 2}},
        {[](InputSystem&) {}, "U", {3, 4}},
        // A second press while held is not a new press; a release while up is nothing.
        {[](InputSystem& i) { i.InjectPointerDown(5, 5); }, "DH", {5, 5}},
        {[](InputSystem& i) { i.InjectPointerDown(6, 6); }, "H", {6, 6}},
        {[](InputSystem& i) { i.InjectPointerUp(6, 6); i.InjectPointerUp(6, 6); }, "U", {6, 6}},
        {[](InputSystem&) {}, "-", {6, 6}},
    };
    for (size_t f = 0; f < rows.size(); ++f) {
        rows[f].inject(in());
        runner.Step();
        EXPECT_EQ(PointerState(), rows[f].expected) << "frame " << f;
        EXPECT_EQ(Input::PointerPosition(), rows[f].position) << "frame " << f;
    }
}

// Reads the pointer in Update, as gameplay does, to show the state is the same all frame long.
class PointerReader : public Component {
public:
    // Not owned. It must be set before the first frame, because both callbacks write through it
    // unchecked, and the vector must last as long as frames are run.
    std::vector<std::string>* journal = nullptr;
    void Update() override {
        // Upper-case letters come from Update and lower-case ones from LateUpdate, so the journal
        // shows which callback saw which state.
        journal->push_back(std::string(Input::PointerDown() ? "D" : "") + (Input::PointerHeld() ? "H" : ""));
    }
    void LateUpdate() override {
        journal->push_back(std::string(Input::PointerDown() ? "d" : "") + (Input::PointerHeld() ? "h" : ""));
    }
};

TEST_F(InputTest, StateInjectedMidFrameWaitsForTheNextFrameAndWorksAtTimeScaleZero) {
    Time::timeScale = 0;
    std::vector<std::string> j;
    auto* g = GameObject::Create("Reader");
    g->AddComponent<PointerReader>()->journal = &j;
    in().InjectPointerDown(1, 1);
    runner.Step();
    // Exactly one entry from each callback: the frame still ran at time scale 0, and the press
    // edge had not been used up between Update and LateUpdate.
    EXPECT_EQ(j, (std::vector<std::string>{"DH", "dh"}));
}

TEST_F(InputTest, FirstFingerIsThePointerAndOtherFingersAreTouchesOnly) {
    // Finger 7 lands on an empty screen and becomes the pointer. Finger 8 lands while 7 is down,
    // so its position must not show up in PointerPosition().
    in().InjectTouch(7, TouchPhase::Began, 100, 100);
    runner.Step();
    EXPECT_EQ(PointerState(), "DH");
    in().InjectTouch(8, TouchPhase::Began, 500, 500);
    in().InjectTouch(7, TouchPhase::Moved, 110, 120);
    runner.Step();
    EXPECT_EQ(PointerState(), "H");
    EXPECT_EQ(Input::PointerPosition(), Vec2(110, 120));
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The movement since the previous frame: (110, 120) minus (100, 100).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, 20));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    // No events are injected for this frame, so a finger that stays down turns Stationary and its
    // delta goes back to zero.
    runner.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 0));

    in().InjectTouch(7, TouchPhase::Ended, 110, 120);
    runner.Step();
    EXPECT_EQ(PointerState(), "U");
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays listed for the one frame that reports Ended and is removed in the next,
    // leaving only finger 8.
    runner.Step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(PointerState(), "-");  // the second finger does not take over
    in().InjectTouch(8, TouchPhase::Canceled, 500, 500);
    // Two frames: one in which the canceled touch is still listed, and one to remove it.
    runner.Step(2);
    EXPECT_EQ(Input::touchCount(), 0);
    in().InjectTouch(9, TouchPhase::Began, 1, 1);  // an empty screen again: a new primary
    runner.Step();
    EXPECT_EQ(PointerState(), "DH");
}

TEST_F(InputTest, TouchEventsOutOfOrderAreReportedAndIgnored) {
    // Neither finger has begun, so each event logs an error and no touch is created.
    in().InjectTouch(1, TouchPhase::Moved, 5, 5);
    in().InjectTouch(2, TouchPhase::Ended, 5, 5);
    runner.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(log.Errors().size(), 2u);
    // No touch has index 3. The call logs a third error and returns a touch with finger id 0
    // instead of reading past the list.
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0);
    EXPECT_EQ(log.Errors().size(), 3u);
}

TEST_F(InputTest, KeysTable) {
    struct Row {
        std::vector<std::pair<KeyCode, bool>> events;
        bool down, held, up;
    };
    // Each row is one frame that continues from the last. In the fifth, Space goes down and up
    // within the frame: it reads as down and held, and the release shows in the sixth, which has
    // no events of its own.
    const Row rows[] = {
        {{{KeyCode::Space, true}}, true, true, false},
        {{}, false, true, false},
        {{{KeyCode::Space, true}}, false, true, false},  // repeat while held
        {{{KeyCode::Space, false}}, false, false, true},
        {{{KeyCode::Space, true}, {KeyCode::Space, false}}, true, true, false},
        {{}, false, false, true},
        {{}, false, false, false},
    };
    for (size_t f = 0; f < std::size(rows); ++f) {
        for (auto [k, d] : rows[f].events) Input::InjectKey(k, d);
        runner.Step();
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), rows[f].down) << f;
        EXPECT_EQ(Input::GetKey(KeyCode::Space), rows[f].held) << f;
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), rows[f].up) << f;
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::Z));
    }
    // One call injects both the press and the release, which are then seen in two successive
    // frames.
    Input::InjectKeyPress(KeyCode::Z);
    runner.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Z));
    runner.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Z));
    Input::InjectKey(KeyCode::Count, true);
    // Count is not accepted as a key, and the error is logged at once, without a step. As the
    // total is 1, the repeated press in the table logged nothing.
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(InputTest, AxesTable) {
    struct Row {
        std::vector<KeyCode> held;
        float stickH, stickV;
        float h, v;
    };
    // Opposite keys cancel out. A key together with the stick still gives a full 1 or -1, not 1.5,
    // and a stick value of 3 is cut to 1.
    const Row rows[] = {
        {{}, 0, 0, 0, 0},
        {{KeyCode::RightArrow}, 0, 0, 1, 0},
        {{KeyCode::LeftArrow}, 0, 0, -1, 0},
        {{KeyCode::LeftArrow, KeyCode::RightArrow}, 0, 0, 0, 0},
        {{KeyCode::UpArrow}, 0, 0, 0, 1},
        {{KeyCode::DownArrow}, 0, -0.25f, 0, -1},
        {{}, 0.4f, -0.6f, 0.4f, -0.6f},
        {{KeyCode::RightArrow}, 0.5f, 0, 1, 0},
        {{}, 3.0f, -3.0f, 1, -1},
    };
    for (const Row& r : rows) {
        for (KeyCode k : r.held) in().InjectKey(k, true);
        in().SetVirtualAxis("Horizontal", r.stickH);
        in().SetVirtualAxis("Vertical", r.stickV);
        runner.Step();
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), r.h);
        EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), r.v);
        // Lifts this row's keys before the next one. Otherwise RightArrow from the second row
        // would still be held in the third and turn its -1 into 0.
        in().ReleaseAll();
        runner.Step();
    }
    // Reading an unknown axis twice gives 0 both times but logs the message once, so polling it
    // each frame does not flood the log.
    EXPECT_EQ(Input::GetAxis("Jump"), 0);
    EXPECT_EQ(Input::GetAxis("Jump"), 0);
    EXPECT_EQ(log.Count("input: no axis named \"Jump\"; reading 0"), 1);
}

TEST_F(InputTest, TypedTextDropsControlCharactersAndLastsOneFrame) {
    // The newline and the DEL byte (7F) are dropped. C3 A9 is one accented letter in UTF-8, so
    // bytes above 7F must not be taken for control characters.
    Input::InjectText("Ab\n\x7F\xC3\xA9");
    runner.Step();
    EXPECT_EQ(Input::inputString(), "Ab\xC3\xA9");
    runner.Step();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, ReleaseAllLiftsEverythingOnTheNextFrame) {
    in().InjectPointerDown(1, 1);
    in().InjectTouch(0, TouchPhase::Began, 2, 2);
    in().InjectKey(KeyCode::A, true);
    runner.Step();
    in().ReleaseAll();
    runner.Step();
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

// A plain TEST, because the fixture would create an engine. Each of the three Input calls logs one
// error, and the two reads return false and 0.
TEST(InputWithoutEngine, ReadsNothingAndSaysSo) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_EQ(Input::screenHeight(), 0);
    Input::InjectTap(1, 1);
    EXPECT_EQ(log.Errors().size(), 3u);
    Log::SetConsoleEnabled(true);
}

// Focus loss cancels what is held and what was pressed in the same batch, a frame at a time, and
// leaves nothing held: the next press with the same finger or button is a press of its own.
TEST_F(InputTest, FocusLossCancelsEverythingPressedBeforeIt) {
    struct Row {
        const char* name;
        bool finger;
        bool sameBatch;
    };
    const Row rows[] = {
        {"mouse held", false, false},
        {"finger held", true, false},
        {"mouse pressed in the same batch", false, true},
        {"finger pressed in the same batch", true, true},
    };
    for (const Row& r : rows) {
        if (r.finger)
            in().InjectTouch(0, TouchPhase::Began, 5, 5);
        else
            in().InjectPointerDown(5, 5);
        in().InjectKey(KeyCode::Space, true);
        // Without this step the press is still waiting when ReleaseAll is called, which is the
        // same-batch case.
        if (!r.sameBatch) runner.Step();
        in().ReleaseAll();
        // Frames until the release is seen: one, or two when the press itself is still queued.
        std::string seen;
        for (int f = 0; f < 3; ++f) {
            runner.Step();
            seen += PointerState() + (Input::PointerCanceled() ? "c" : "") + " ";
        }
        // For a same-batch press the frames read DH, then U with the cancel mark, then idle. A
        // press already seen is canceled in the first frame, and two idle frames follow.
        EXPECT_EQ(seen, r.sameBatch ? "DH Uc - " : "Uc - - ") << r.name;
        EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << r.name;
        EXPECT_EQ(Input::touchCount(), 0) << r.name;
        // Back again: the same finger id or the button goes down as a new press.
        if (r.finger)
            in().InjectTouch(0, TouchPhase::Began, 7, 7);
        else
            in().InjectPointerDown(7, 7);
        runner.Step();
        EXPECT_EQ(PointerState(), "DH") << r.name;
        if (r.finger) {
            ASSERT_EQ(Input::touchCount(), 1) << r.name;
            EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began) << r.name;
            in().InjectTouch(0, TouchPhase::Ended, 7, 7);
        } else {
            in().InjectPointerUp(7, 7);
        }
        runner.Step();
        // An ordinary release carries no cancel mark, so the flag from the earlier focus loss has
        // not stuck.
        EXPECT_EQ(PointerState() + (Input::PointerCanceled() ? "c" : ""), "U") << r.name;
        in().InjectKey(KeyCode::Space, false);
        // One frame for the release to pass and one spare, so the next row begins with nothing
        // held or listed.
        runner.Step(2);
    }
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}
