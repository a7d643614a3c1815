/*
 * Plays a bowler's run-up frame by frame while controllers are swapped underneath it, and counts
 * how often the release event reaches a probe on the same model. Each case gets its own engine and
 * bowls three balls with one animator, so state left behind by a swap would show up in a later
 * ball. A second test checks that an integer parameter and a trigger together choose the
 * celebration state.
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

// The bowler's 4 s run-up releases the ball through the "ThrowBall" event at 2.6 s. Whatever
// happens to the controller during the run, the release must reach the model exactly once.
struct SwapCase {
    const char* label;
    // Called every frame with the seconds since the bowl command.
    std::function<void(Animator&, double, const std::shared_ptr<AnimatorController>& fast,
                       const std::shared_ptr<AnimatorController>& spin,
                       const std::shared_ptr<AnimatorController>& fielder)>
        during;
    // Per ball, not summed over the three balls.
    int expectedReleases;
};

TEST(RunUpEvent, ReleaseFiresOncePerRunWhateverTheControllerSwaps) {
    auto fast = animtest::LoadAsset("bowler_fast.json");
    auto spin = animtest::LoadAsset("bowler_spin.json");
    auto fielder = animtest::LoadAsset("fielder.json");
    ASSERT_TRUE(fast && spin && fielder);

    // Thresholds use >=, so a swap is repeated on each later frame, also when that controller is
    // already set. Fast to spin keeps the run-up going and its single release, whereas the fielder
    // controller ends it: set at 2.0 s it prevents the 2.6 s release, set from 2.8 s it comes too
    // late to matter.
    const SwapCase cases[] = {
        {"no swap", [](Animator&, double, auto&, auto&, auto&) {}, 1},
        {"same controller every frame", [](Animator& a, double, auto& f, auto&, auto&) { a.SetController(f); }, 1},
        {"swap to spin at 1.0 s (before the release)",
         [](Animator& a, double t, auto&, auto& s, auto&) { if (t >= 1.0) a.SetController(s); }, 1},
        {"swap to spin at 3.0 s (after the release)",
         [](Animator& a, double t, auto&, auto& s, auto&) { if (t >= 3.0) a.SetController(s); }, 1},
        {"alternate fast and spin every frame",
         [](Animator& a, double t, auto& f, auto& s, auto&) {
             // Picks by the parity of the 60 Hz frame number: t = 0.50 gives 30 and fast, t = 0.52
             // gives 31 and spin.
             a.SetController(int(t * 60) % 2 ? s : f);
         },
         1},
        {"fielder set after the release, every frame (ball hit)",
         [](Animator& a, double t, auto&, auto&, auto& fl) { if (t >= 2.8) a.SetController(fl); }, 1},
        {"fielder set before the release: no run-up any more, no release",
         [](Animator& a, double t, auto&, auto&, auto& fl) { if (t >= 2.0) a.SetController(fl); }, 0},
    };

    for (const auto& c : cases) {
        Engine engine;
        HeadlessRunner run(engine);
        GameObject* model = GameObject::Create("BowlerModel");
        auto* anim = model->AddComponent<Animator>();
        anim->SetController(fast);
        auto* commit = model->AddComponent<EventProbe>("ThrowBall");

        for (int ball = 1; ball <= 3; ++ball) {
            anim->SetController(fast);
            anim->SetTrigger("bowl");
            // The probe keeps counting across balls, so each ball is judged by the difference from
            // this value.
            int before = commit->count;
            double t = 0;
            bool releasedBy26 = false;
            // The run-up and the return to idle, then a walk back to the mark.
            while (t < 5.0) {
                // Runs before the step, so a swap is in place when the animator advances that
                // frame. The checks below use the time after the step.
                c.during(*anim, t, fast, spin, fielder);
                run.Step(1);
                t += run.frameSeconds();
                // Stops just short of 2.6 s, so a release in the frame that crosses the mark does
                // not count as early.
                if (t < 2.59) {
                    EXPECT_EQ(commit->count, before) << c.label << " early release at " << t;
                }
                if (t >= 2.62 && commit->count > before) releasedBy26 = true;
            }
            EXPECT_EQ(commit->count - before, c.expectedReleases) << c.label << ", ball " << ball;
            if (c.expectedReleases == 1) {
                EXPECT_TRUE(releasedBy26) << c.label;
            }
            // A case may have left spin or fielder set. Going back to fast comes before the
            // trigger so that the walk back plays on that controller and ends in Idle, where the
            // next ball starts.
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
        Engine engine;
        HeadlessRunner run(engine);
        auto* anim = GameObject::Create("Bowler")->AddComponent<Animator>();
        anim->SetController(fast);
        // Set before the step along with the trigger, so the transition sees both in the same
        // frame; k = 3 must land in Celebrate3 after one step.
        anim->SetInteger("C", k);
        anim->SetTrigger("Celeberate");
        run.Step(1);
        EXPECT_EQ(anim->CurrentState(), "Celebrate" + std::to_string(k));
        // Taking the transition uses the trigger up, so it cannot start a second celebration.
        EXPECT_FALSE(anim->GetTrigger("Celeberate"));
    }
}

} // namespace
