/*
 * Plays the match's visual extras on the virtual clock at 60 frames a second: the umpire's
 * close-ups, boundary effects, crowd stands, the frame-rate guard and the winners' ceremony. Each
 * test builds just the objects it needs, raises a hit event or lets time run, and then reads which
 * objects are active and which flags are set. The times in the tests are chosen to fall shortly
 * before or after a moment when something should change. VisualsTest resets the time scale and
 * settings before each test, since these outlive the engine.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/match/AppController.h"
#include "game/visuals/AudienceOptimizer.h"
#include "game/visuals/CricketParticles.h"
#include "game/visuals/UVAnimation.h"
#include "game/visuals/Umpire.h"
#include "game/visuals/WinTeamShow.h"

using namespace engine;
using Kind = ScoreCardManager::cricketeventType;

namespace {

class VisualsTest : public ::testing::Test {
protected:
    VisualsTest() {
        Log::SetConsoleEnabled(false);
        Random::Seed(11);
        Time::timeScale = 1;
        AppController::ResetToDefaults();
    }
    ~VisualsTest() override { Log::SetConsoleEnabled(true); }
    // A crowd stand with a sheet of `across` x 2 frames.
    UVAnimation* Stand(Transform* parent, float across) {
        GameObject* g = GameObject::Create("Stand", parent);
        // The sheet needs a renderer with a material of its own, so that stands do not share one.
        g->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("crowd"));
        auto* uv = g->AddComponent<UVAnimation>();
        // The sheet's size is set before the first step, so the component meets it when it starts.
        // A zero for `across` is passed on as it is.
        uv->textureMatrix = {across, 2};
        return uv;
    }
    LogCapture log;
    Engine engine;
    HeadlessRunner runner{engine, 1.0 / 60};
};

TEST_F(VisualsTest, OverlappingCloseUpsKeepTheCameraUntilTheLastEnds) {
    auto* u = GameObject::Create("Umpire")->AddComponent<Umpire>();
    u->_camera = GameObject::Create("UmpireCam");
    // The camera starts switched off, so finding it on later can only be the umpire's doing.
    u->_camera->SetActive(false);
    runner.Step(1);
    ScoreCardManager::OnHitEvent.Raise(Kind::Four, 0);
    runner.RunFor(2.5);
    ScoreCardManager::OnHitEvent.Raise(Kind::Fifty, 0);  // starts while the first close-up runs
    runner.RunFor(2.7);                                   // the first has ended (5 s)
    // This is 5.2 s in: the first close-up is over, but the second, begun at 2.5 s, still needs
    // the camera. Switching it off at the end of the first would fail here.
    EXPECT_TRUE(u->_camera->activeSelf());
    runner.RunFor(2.5);                                   // the second ends at 7.5 s
    // Now 7.7 s in, just past the end of the second close-up.
    EXPECT_FALSE(u->_camera->activeSelf());
    EXPECT_FALSE(u->showingEmpire);
}

TEST_F(VisualsTest, AMissMovesNeitherTheUmpireNorTheCamera) {
    auto* u = GameObject::Create("Umpire")->AddComponent<Umpire>();
    u->_camera = GameObject::Create("UmpireCam");
    u->_camera->SetActive(false);
    runner.Step(1);
    ScoreCardManager::OnHitEvent.Raise(Kind::Miss, 0);
    runner.RunFor(3);
    EXPECT_FALSE(u->showingEmpire);
    EXPECT_FALSE(u->_camera->activeSelf());
}

TEST_F(VisualsTest, AWicketDuringABoundaryEffectGetsNoEffectOfItsOwn) {
    auto* p = GameObject::Create("Particles")->AddComponent<CricketParticles>();
    for (int i = 0; i < 8; ++i) {
        p->cricketParticls.push_back(GameObject::Create("Effect" + std::to_string(i)));
        p->cricketParticls.back()->SetActive(false);
    }
    runner.Step(1);
    ScoreCardManager::OnHitEvent.Raise(Kind::Six, 0);
    runner.RunFor(1);
    ScoreCardManager::OnHitEvent.Raise(Kind::Out, 0);
    // The six's effect, number 0, must run on undisturbed while effect 2 stays off, although the
    // wicket came only a second later.
    EXPECT_TRUE(p->cricketParticls[0]->activeSelf());
    EXPECT_FALSE(p->cricketParticls[2]->activeSelf());
    // Brings the clock to 5.2 s after the six, when its effect must be over and the component
    // ready for the next event.
    runner.RunFor(4.2);
    EXPECT_FALSE(p->cricketParticls[0]->activeSelf());
    EXPECT_FALSE(p->checking);
}

TEST_F(VisualsTest, ACrowdSheetWithNoFramesAcrossIsRefused) {
    UVAnimation* uv = Stand(nullptr, 0);
    runner.RunFor(2);
    EXPECT_FALSE(uv->animate);
    EXPECT_EQ(uv->rowsPlayed, 0);
    // One error for the stand, not one for every frame of the two seconds.
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(VisualsTest, ACrowdStepsOnRealTimeAndFinishesItsRowWhenStopped) {
    UVAnimation* uv = Stand(nullptr, 4);
    runner.RunFor(1.5);
    Time::timeScale = 0;  // paused: the crowd goes on
    // Taken after time is stopped, so any further row must have been played on real time.
    const int rows = uv->rowsPlayed;
    runner.RunFor(1.0);
    EXPECT_GT(uv->rowsPlayed, rows);
    // Clearing animateCrowd only asks for the stop; animate turns false once the row under way is
    // finished, for which half a second is allowed.
    uv->animateCrowd = false;
    runner.RunFor(0.5);
    EXPECT_FALSE(uv->animate);
    Time::timeScale = 1;
}

// The frame-rate guard: 25 frames a second keeps the crowd moving, 24 stills it ten seconds after
// the measurement, stands shown after the start included, and the stilled loops stop.
TEST_F(VisualsTest, TheGuardStillsTheCrowdOfASlowDeviceOnly) {
    for (auto [fps, stilled] : {std::pair{25, false}, std::pair{24, true}}) {
        SCOPED_TRACE(fps);
        // A second runner on the same engine sets the frame length: 40 ms at 25 frames a second
        // and about 41.7 ms at 24.
        HeadlessRunner slow(engine, 1.0 / fps);
        GameObject* stadium = GameObject::Create("Stadium");
        UVAnimation* early = Stand(&stadium->transform(), 4);
        auto* guard = GameObject::Create("Guard")->AddComponent<AudienceOptimizer>();
        guard->_stadium = {stadium};
        slow.RunFor(0.5);
        UVAnimation* later = Stand(&stadium->transform(), 4);  // shown after the guard started
        slow.RunFor(1.5);
        // Two seconds in, the measurement must be done and give the exact rate, since the two
        // cases are a single frame apart.
        EXPECT_EQ(guard->_avereageFps, fps);
        // Takes the clock to 12.5 s, past the measurement and the ten seconds that follow it.
        slow.RunFor(10.5);
        const auto left = stadium->GetComponentsInChildren<UVAnimation>(true);
        // Stilling removes the UVAnimation components, so the search of the stadium comes back
        // empty for the slow case and must still find stands for the other.
        EXPECT_EQ(left.empty(), stilled);
        (void)early;
        (void)later;
        Destroy(stadium);
        Destroy(guard->gameObject());
        slow.Step(1);
    }
}

TEST_F(VisualsTest, TheCeremonyHoldsTheEndBoxForItsWholeLength) {
    WinTeamShow::ShowEndBox = true;  // left over from an earlier match
    GameObject* g = GameObject::Create("Winners");
    // The object is off while the component is added, so both stages are in place before the
    // ceremony begins with SetActive(true).
    g->SetActive(false);
    auto* show = g->AddComponent<WinTeamShow>();
    show->Stage1 = GameObject::Create("Stage1");
    show->Stage2 = GameObject::Create("Stage2");
    g->SetActive(true);
    // Starting the ceremony must clear the flag at once, before any frame has run.
    EXPECT_FALSE(WinTeamShow::ShowEndBox);
    // The flag is still down at 17.5 s and up at 18.5 s, so the ceremony has to end between the
    // two.
    runner.RunFor(17.5);
    EXPECT_FALSE(WinTeamShow::ShowEndBox);
    EXPECT_TRUE(show->Stage2->activeSelf());
    runner.RunFor(1);
    EXPECT_TRUE(WinTeamShow::ShowEndBox);
}

}  // namespace
