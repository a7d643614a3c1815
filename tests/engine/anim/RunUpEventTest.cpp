/*
 * Plays the bowler's run-up frame by frame while each case swaps controllers in its own way, and
 * counts the "ThrowBall" events that reach the model. The release time and clip length are read
 * from the fast controller first, and the cases place their swaps relative to that time. A second
 * test checks that the celebration number leads to the state with the same number.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AnimTestUtil.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"

using namespace engine;
using animtest::EventProbe;

namespace {

// The bowler's run-up releases the ball through the "ThrowBall" event, at the moment the clip
// authors. Whatever happens to the controller during the run, the release must reach the model
// exactly once.
float gRelease = 0;  // seconds from the bowl command to the release, read from the clip

// `during` runs before each frame and may replace the controller. `expectedReleases` is per ball,
// not for the whole case.
struct SwapCase {
    const char* label;
    // Called every frame with the seconds since the bowl command.
    std::function<void(Animator&, double, const std::shared_ptr<AnimatorController>& fast,
                       const std::shared_ptr<AnimatorController>& spin,
                       const std::shared_ptr<AnimatorController>& fielder)>
        during;
    int expectedReleases;
};

TEST(RunUpEvent, ReleaseFiresOncePerRunWhateverTheControllerSwaps) {
    auto fast = animtest::LoadAsset("bowler_fast.json");
    auto spin = animtest::LoadAsset("bowler_spin.json");
    auto fielder = animtest::LoadAsset("fielder.json");
    ASSERT_TRUE(fast && spin && fielder);
    const auto& runUp = fast->states[size_t(fast->FindState("RunUp"))];
    ASSERT_EQ(runUp.events.size(), 1u);
    // Must be set before the cases are played, as their functions read it when called. At 1.3 s
    // the half-way swap starts at 0.65 s, and the early fielder swap at 0.8 s.
    gRelease = runUp.events[0].time;
    const float clip = runUp.length;

    const SwapCase cases[] = {
        {"no swap", [](Animator&, double, auto&, auto&, auto&) {}, 1},
        {"same controller every frame", [](Animator& a, double, auto& f, auto&, auto&) { a.SetController(f); }, 1},
        {"swap to spin half-way to the release",
         [](Animator& a, double t, auto&, auto& s, auto&) { if (t >= gRelease / 2) a.SetController(s); }, 1},
        {"swap to spin after the release",
         [](Animator& a, double t, auto&, auto& s, auto&) { if (t >= gRelease + 0.4) a.SetController(s); }, 1},
        {"alternate fast and spin every frame",
         [](Animator& a, double t, auto& f, auto& s, auto&) {
             // Picks by sixtieths of a second: 0.50 s gives 30, even, so fast; 0.52 s gives 31,
             // odd, so spin.
             a.SetController(int(t * 60) % 2 ? s : f);
         },
         1},
        {"fielder set after the release, every frame (ball hit)",
         [](Animator& a, double t, auto&, auto&, auto& fl) { if (t >= gRelease + 0.2) a.SetController(fl); }, 1},
        {"fielder set before the release: no run-up any more, no release",
         [](Animator& a, double t, auto&, auto&, auto& fl) { if (t >= gRelease - 0.5) a.SetController(fl); }, 0},
    };

    for (const auto& c : cases) {
        Engine engine;
        HeadlessRunner run(engine);
        GameObject* model = GameObject::Create("BowlerModel");
        auto* anim = model->AddComponent<Animator>();
        anim->SetController(fast);
        auto* commit = model->AddComponent<EventProbe>("ThrowBall");

        // Three balls on one rig show that a run leaves nothing behind that would add or swallow
        // the next release.
        for (int ball = 1; ball <= 3; ++ball) {
            anim->SetController(fast);
            anim->SetTrigger("bowl");
            // The probe's count keeps growing over the balls, so each one is measured from here.
            int before = commit->count;
            double t = 0;
            bool releasedOnTime = false;
            // The run-up and the return to idle, then a walk back to the mark.
            while (t < clip + 1.0) {
                c.during(*anim, t, fast, spin, fielder);
                run.Step(1);
                t += run.frameSeconds();
                // With the release at 1.3 s, no event may come before 1.29 s, and from 1.32 s it
                // can be marked as seen. The gap leaves room for the release to fall between two
                // frames.
                if (t < gRelease - 0.01) {
                    EXPECT_EQ(commit->count, before) << c.label << " early release at " << t;
                }
                if (t >= gRelease + 0.02 && commit->count > before) releasedOnTime = true;
            }
            EXPECT_EQ(commit->count - before, c.expectedReleases) << c.label << ", ball " << ball;
            if (c.expectedReleases == 1) {
                EXPECT_TRUE(releasedOnTime) << c.label;
            }
            // The last swap may have left the fielder's controller, which has no "WalkBack"
            // parameter, so the fast one goes back before the trigger.
            anim->SetController(fast);
            anim->SetTrigger("WalkBack");
            run.RunFor(3.5);
            EXPECT_EQ(anim->CurrentState(), "Idle") << c.label;
        }
    }
}

// The celebration integer picks one of seven states.
TEST(RunUpEvent, CelebrationIntegerSelectsTheState) {
    auto fast = animtest::LoadAsset("bowler_fast.json");
    ASSERT_NE(fast, nullptr);
    for (int k = 1; k <= 7; ++k) {
        // A new engine for each number, so each celebration starts from the controller's first
        // state.
        Engine engine;
        HeadlessRunner run(engine);
        auto* anim = GameObject::Create("Bowler")->AddComponent<Animator>();
        anim->SetController(fast);
        // Set before the step, so the number and the trigger are both in place when the transition
        // is judged: 3 leads to "Celebrate3".
        anim->SetInteger("C", k);
        anim->SetTrigger("Celeberate");
        run.Step(1);
        EXPECT_EQ(anim->CurrentState(), "Celebrate" + std::to_string(k));
        // Taking the transition uses up the trigger, so it cannot start the celebration a second
        // time.
        EXPECT_FALSE(anim->GetTrigger("Celeberate"));
    }
}

} // namespace
