/*
 * Presses injected at known screen points are run through the frame loop, and click counters show
 * which control received them. The parameterised cases alter the upper of two overlapping buttons
 * before a single tap; the later tests cover canvas order, press and release, two fingers at once,
 * and listeners or controls that throw. Injected events are followed by runner.Step before their
 * effects are checked, so a test of the pressed state steps between the down and the up. Points
 * are pixels on a 1920x1080 screen, whose centre is (960, 540).
 */
#include "UiFixture.h"

#include <stdexcept>

#include "engine/ui/Selectable.h"

using namespace engine;

namespace {

// Two overlapping buttons, A authored first (beneath) and B later (on top).
struct HitCase {
    // Also becomes the test's name suffix, so two cases must still differ once their punctuation
    // is replaced.
    const char* name;
    // A plain function pointer is enough because the setups capture nothing. It runs after both
    // buttons exist and before the tap.
    void (*setup)(Button* a, Button* b);
    // Clicks each button must have after one tap. 0, 0 means B's graphic stopped the press without
    // B being clicked, so A beneath did not get it either.
    int expectedA, expectedB;
};

const HitCase kHitCases[] = {
    {"later sibling is on top", [](Button*, Button*) {}, 0, 1},
    {"non-interactable top button still blocks", [](Button*, Button* b) { b->interactable = false; }, 0, 0},
    {"hidden top button lets the press through", [](Button*, Button* b) { b->gameObject()->SetActive(false); }, 1, 0},
    {"disabled top button component passes the press to the next control up", [](Button*, Button* b) {
         // Only the Button component goes off. B's graphic still catches the press, which is then
         // offered up the parent chain, where no other control exists; A is a sibling, not a
         // parent, and stays at 0.
         b->SetEnabled(false);
     }, 0, 0},
    {"top graphic that catches no presses", [](Button*, Button* b) {
         // The button itself is untouched, but with its graphic out of the hit test the press
         // falls through to A.
         b->gameObject()->GetComponent<Graphic>()->raycastTarget = false;
     }, 1, 0},
    {"group above the top button not interactable", [](Button*, Button* b) {
         // The group sits on B's own object. It stops B from reacting while leaving its graphic in
         // the way, hence 0, 0.
         b->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
     }, 0, 0},
    {"group above the top button not blocking", [](Button*, Button* b) {
         // Unlike interactable, this takes the graphics under the group out of the hit test, so A
         // is reached.
         b->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
     }, 1, 0},
};

} // namespace

class HitTestCases : public UiTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTestCases, PressGoesToTheTopmostGraphicsControl) {
    Canvas* canvas = MakeCanvas();
    int a = 0, b = 0;
    // A covers x 810 to 1110 and B, shifted by 50, covers 860 to 1160, so the tap at x 960 lies
    // inside both.
    Button* ba = MakeButton("A", canvas, {0.5f, 0.5f}, {0, 0}, {300, 300}, &a);
    Button* bb = MakeButton("B", canvas, {0.5f, 0.5f}, {50, 0}, {300, 300}, &b);
    GetParam().setup(ba, bb);
    Tap({960, 540});
    EXPECT_EQ(a, GetParam().expectedA);
    EXPECT_EQ(b, GetParam().expectedB);
}

INSTANTIATE_TEST_SUITE_P(Overlaps, HitTestCases, ::testing::ValuesIn(kHitCases), [](const auto& info) {
    std::string n = info.param.name;
    // Test names may hold only letters, digits and underscores, so "later sibling is on top"
    // becomes "later_sibling_is_on_top". The cast matters because isalnum is undefined for a
    // negative char.
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(UiTest, HigherSortingOrderCanvasIsOnTopWhateverTheCreationOrder) {
    // The canvas with the higher order is created first, so creation order alone would put "Game"
    // on top and fail the test.
    Canvas* overlay = MakeCanvas("Overlay", 10);
    Canvas* game = MakeCanvas("Game", 0);
    int top = 0, bottom = 0;
    MakeButton("Close", overlay, {0.5f, 0.5f}, {0, 0}, {200, 200}, &top);
    MakeButton("Bowl", game, {0.5f, 0.5f}, {0, 0}, {200, 200}, &bottom);
    Tap({960, 540});
    EXPECT_EQ(top, 1);
    EXPECT_EQ(bottom, 0);
    // Now below the other canvas's 0. The same tap must reach the other button, which shows that
    // the order is read again after a change.
    overlay->sortingOrder = -1;
    Tap({960, 540});
    EXPECT_EQ(bottom, 1);
}

TEST_F(UiTest, NestedCanvasWithOverrideSortingDrawsAndHitsByItsOwnOrder) {
    Canvas* root = MakeCanvas("Root", 0);
    Canvas* other = MakeCanvas("Other", 5);
    Image* holder = MakeImage("Holder", root, {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto* nested = holder->gameObject()->AddComponent<Canvas>();
    // Without the override the nested canvas would go with its root at order 0, beneath "Other" at
    // 5. With it, 9 beats 5.
    nested->overrideSorting = true;
    nested->sortingOrder = 9;
    int nestedClicks = 0, otherClicks = 0;
    MakeButton("Nested", holder, {0.5f, 0.5f}, {0, 0}, {100, 100}, &nestedClicks);
    MakeButton("OtherButton", other, {0.5f, 0.5f}, {0, 0}, {100, 100}, &otherClicks);
    Tap({960, 540});
    EXPECT_EQ(nestedClicks, 1);
    EXPECT_EQ(otherClicks, 0);
    // The draw list runs from back to front, so its last item is the topmost graphic. Checking it
    // beside the click ties drawing order to hit order.
    const auto& items = ui().BuildDrawList();
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back().graphic->name(), "Nested");
}

TEST_F(UiTest, ClickNeedsPressAndReleaseOnTheSameControl) {
    Canvas* canvas = MakeCanvas();
    int a = 0, b = 0;
    Button* ba = MakeButton("A", canvas, {0.5f, 0.5f}, {-300, 0}, {200, 200}, &a);
    Button* bb = MakeButton("B", canvas, {0.5f, 0.5f}, {300, 0}, {200, 200}, &b);
    input().InjectPointerDown(Center(ba).x, Center(ba).y);
    // The press has to be handled in a frame of its own, or isPressed could not be seen between
    // down and up.
    runner.Step();
    EXPECT_TRUE(ba->isPressed());
    // The finger slides from A's centre (660, 540) to B's (1260, 540). B saw no press and A no
    // release, so neither clicks, and A must still drop its pressed state.
    input().InjectPointerMove(Center(bb).x, Center(bb).y);
    input().InjectPointerUp(Center(bb).x, Center(bb).y);
    runner.Step(2);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(ba->isPressed());

    // A press that drifts but is released inside the same button still clicks.
    input().InjectPointerDown(Center(ba).x - 50, Center(ba).y);
    // A spans 560 to 760 by 440 to 640. The press goes from (610, 540) to (710, 590), which stays
    // inside.
    input().InjectPointerMove(Center(ba).x + 50, Center(ba).y + 50);
    input().InjectPointerUp(Center(ba).x + 50, Center(ba).y + 50);
    runner.Step(3);
    EXPECT_EQ(a, 1);
}

TEST_F(UiTest, ButtonTurnedOffWhilePressedDoesNotClick) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Button* b = MakeButton("A", canvas, {0.5f, 0.5f}, {0, 0}, {200, 200}, &clicks);
    input().InjectPointerDown(960, 540);
    runner.Step();
    // Switched off after the press was accepted, so the click has to be checked against the
    // button's state at release, not only at press.
    b->interactable = false;
    input().InjectPointerUp(960, 540);
    runner.Step(2);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, TextChildOfAButtonPassesItsPressToTheButton) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Button* b = MakeButton("Play", canvas, {0.5f, 0.5f}, {0, 0}, {300, 100}, &clicks);
    auto* label = GameObject::Create("Label", &b->transform());
    // The label covers the whole button and is the topmost graphic at the tap point. It is no
    // control itself, so the press must climb to its parent.
    RectTransform::Of(*label).Stretch();
    label->AddComponent<Text>()->text = "PLAY";
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, TwoFingersPressTwoButtonsAtOnce) {
    Canvas* canvas = MakeCanvas();
    int a = 0, b = 0;
    MakeButton("A", canvas, {0, 0}, {200, 200}, {200, 200}, &a);
    // Anchored to the lower-right corner: 1920 - 200 puts its centre at x 1720, where the second
    // finger lands.
    MakeButton("B", canvas, {1, 0}, {-200, 200}, {200, 200}, &b);
    input().InjectTouch(0, TouchPhase::Began, 200, 200);
    input().InjectTouch(1, TouchPhase::Began, 1720, 200);
    runner.Step();
    // The finger that came second leaves first. B must click while A is still held, so each touch
    // id keeps its own pressed control.
    input().InjectTouch(1, TouchPhase::Ended, 1720, 200);
    runner.Step();
    EXPECT_EQ(b, 1);
    EXPECT_EQ(a, 0);
    input().InjectTouch(0, TouchPhase::Ended, 200, 200);
    runner.Step();
    EXPECT_EQ(a, 1);
}

TEST_F(UiTest, ListenersMayDestroyTheirButtonAndCreateObjects) {
    Canvas* canvas = MakeCanvas();
    Button* b = MakeButton("Once", canvas, {0.5f, 0.5f}, {0, 0}, {200, 200});
    int clicks = 0;
    b->onClick.AddListener([&] {
        ++clicks;
        GameObject::Create("SpawnedByClick", &canvas->transform());
        // The button is destroyed from inside its own click event, so the event must survive the
        // loss of its owner while it is still calling listeners. The second tap then finds no
        // button and the count stays at 1.
        Destroy(b->gameObject());
    });
    Tap({960, 540});
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(GameObject::Find("SpawnedByClick"), nullptr);
}

TEST_F(UiTest, RunTimeListenersCanBeClearedWithoutLosingAuthoredOnes) {
    Canvas* canvas = MakeCanvas();
    Button* b = MakeButton("Watch", canvas, {0.5f, 0.5f}, {0, 0}, {200, 200});
    std::vector<std::string> calls;
    b->onClick.AddPersistentListener([&] { calls.push_back("authored"); });
    b->onClick.AddListener([&] { calls.push_back("runtime"); });
    // A listener that throws must not break the tap: the exception is caught and logged with its
    // text.
    b->onClick.AddListener([] { throw std::runtime_error("boom"); });
    Tap({960, 540});
    EXPECT_EQ(calls, (std::vector<std::string>{"authored", "runtime"}));
    EXPECT_TRUE(log.Contains("ui: a listener failed: boom"));
    // Drops the two listeners added with AddListener and keeps the persistent one, so the count
    // falls from 3 to 1.
    b->onClick.RemoveAllListeners();
    EXPECT_EQ(b->onClick.ListenerCount(), 1u);
    Tap({960, 540});
    EXPECT_EQ(calls.back(), "authored");
    // Two calls from the first tap and one from the second. Click() below then fires the event
    // without any pointer and makes it four.
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_TRUE(b->Click());
    EXPECT_EQ(calls.size(), 4u);
}

namespace {
// A control of game code whose own pointer callbacks throw.
class FaultyControl : public Selectable {
public:
    int clicks = 0;
    void OnPointerDown(const PointerEventData&) override { throw std::runtime_error("down failed"); }
    void OnPointerClick(const PointerEventData&) override {
        // Counted before the throw, so the test can tell that the callback was reached.
        ++clicks;
        throw std::logic_error("click failed");
    }
};
} // namespace

// A control that throws is logged, the press still completes (nothing stays pressed), and other
// pointers in the same pass are still delivered.
TEST_F(UiTest, ControlThatThrowsIsLoggedAndThePassGoesOn) {
    Canvas* canvas = MakeCanvas();
    // Anchors at 0.25 and 0.75 of 1920 put the two centres at x 480 and 1440, where the two
    // touches land.
    auto* faulty = MakeImage("Faulty", canvas, {0.25f, 0.5f}, {0, 0}, {200, 200})->gameObject()->AddComponent<FaultyControl>();
    int clicks = 0;
    MakeButton("Fine", canvas, {0.75f, 0.5f}, {0, 0}, {200, 200}, &clicks);
    // The second round proves that the first left no touch stuck: the same ids must press and
    // click again, giving 2 for both controls.
    for (int round = 0; round < 2; ++round) {
        input().InjectTouch(0, TouchPhase::Began, 480, 540);
        input().InjectTouch(1, TouchPhase::Began, 1440, 540);
        runner.Step();
        input().InjectTouch(0, TouchPhase::Ended, 480, 540);
        input().InjectTouch(1, TouchPhase::Ended, 1440, 540);
        runner.Step(2);
    }
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(faulty->clicks, 2);
    EXPECT_FALSE(faulty->isPressed());
    // An exact count, so a failure is logged once per press, under the name of the object that
    // threw.
    EXPECT_EQ(log.Count("UI: press on 'Faulty' threw: down failed"), 2);
    EXPECT_EQ(log.Count("UI: click on 'Faulty' threw: click failed"), 2);
}
