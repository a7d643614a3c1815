/*
 * Checks animator behaviour as a table: each row names a controller, acts on an animator through
 * the runner, and then judges the state and the number of "ThrowBall" events. The single test
 * builds a new engine, model and probe for each row, so no animator state passes between rows. A
 * row must also leave the log empty.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AnimTestUtil.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Time.h"

using namespace engine;
using animtest::EventProbe;

namespace {

// The animation and time behaviours the gameplay leans on, one row each, played on the shipped
// fielder and bowler controllers.
struct Row {
    const char* name;
    const char* controller;
    // Does the row's work, running the frames itself; `holds` is asked once afterwards and runs
    // none.
    std::function<void(Animator&, HeadlessRunner&)> act;
    std::function<bool(const Animator&, const EventProbe&)> holds;
};

TEST(AnimationConformance, Rows) {
    const Row rows[] = {
        {"set an unknown trigger: no error, no state change", "fielder.json",
         [](Animator& a, HeadlessRunner& r) {
             a.SetTrigger("center");
             r.Step(3);
         },
         [](const Animator& a, const EventProbe&) { return a.IsInState("Idle") && a.NormalizedTime() > 0; }},
        {"re-assign the same controller every step: state not reset", "fielder.json",
         [](Animator& a, HeadlessRunner& r) {
             a.SetTrigger("Throw");
             auto same = a.controller();
             // Thirty assignments with a frame after each: if any of them restarted the state, its
             // time could not get past 0.4.
             for (int i = 0; i < 30; ++i) {
                 a.SetController(same);
                 r.Step(1);
             }
         },
         [](const Animator& a, const EventProbe&) { return a.IsInState("Throw") && a.NormalizedTime() > 0.4f; }},
        {"animation event at a frame: called once per pass", "fielder.json",
         [](Animator& a, HeadlessRunner& r) {
             a.SetTrigger("Throw");
             // Three seconds let the throw finish, so the second trigger starts a new pass and the
             // total is 2.
             r.RunFor(3.0);
             a.SetTrigger("Throw");
             r.RunFor(3.0);
         },
         [](const Animator&, const EventProbe& p) { return p.count == 2; }},
        {"unscaled animator at time scale 0: advances", "bowler_fast.json",
         [](Animator& a, HeadlessRunner& r) {
             a.updateMode = AnimatorUpdateMode::UnscaledTime;
             Time::timeScale = 0;
             a.SetTrigger("bowl");
             r.RunFor(1.6);  // past the release (1.3 s), inside the 2 s clip
         },
         [](const Animator& a, const EventProbe& p) { return a.IsInState("RunUp") && p.count == 1; }},
        {"scaled animator at time scale 0: frozen", "bowler_fast.json",
         [](Animator& a, HeadlessRunner& r) {
             Time::timeScale = 0;
             a.SetTrigger("bowl");
             // Long enough to pass the 1.3 s release if the clip ran. The exact 0 shows that not
             // even one frame advanced it.
             r.RunFor(3.0);
         },
         [](const Animator& a, const EventProbe& p) { return a.NormalizedTime() == 0 && p.count == 0; }},
    };
    for (const auto& row : rows) {
        Engine engine;
        HeadlessRunner run(engine);
        auto controller = animtest::LoadAsset(row.controller);
        ASSERT_NE(controller, nullptr) << row.name;
        GameObject* model = GameObject::Create("Model");
        auto* anim = model->AddComponent<Animator>();
        anim->SetController(controller);
        auto* probe = model->AddComponent<EventProbe>("ThrowBall");
        // Capture starts after the setup, so only lines logged by the row itself count, whatever
        // their level.
        LogCapture log;
        row.act(*anim, run);
        EXPECT_TRUE(row.holds(*anim, *probe)) << row.name;
        EXPECT_TRUE(log.Lines().empty()) << row.name;
    }
}

} // namespace
