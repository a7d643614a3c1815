// Frame time of the match scene as it is played, rendered offscreen through the GL backend
// (Mesa's llvmpipe on CI and dev machines): both sides' figures on the field, the umpire, the
// stands, the shadows and the match's overlays. The match plays headless up to the moment, then
// every measured frame is a whole engine frame plus glFinish. Reports the median and 95th
// percentile of the whole frame, the median of the engine's part alone (update, scene walk and
// draw submission, before the rasteriser finishes), draw calls, triangles and the characters
// shown.
//   build/release/bench/bench_match_frame
#include <benchmark/benchmark.h>


#include "FrameTimes.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Network.h"
#include "engine/platform/OffscreenRenderer.h"
#include "engine/render/CharacterRig.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/KeyValueStore.h"
#include "engine/audio/AudioSystem.h"
#include "game/delivery/Ball.h"
#include "game/match/MatchManager.h"
#include "game/data/AppController.h"
#include "game/match/MatchAutopilot.h"
#include "game/match/MatchPresentation.h"
#include "game/match/MatchSceneRig.h"
#include "game/match/MatchScene.h"
#include "game/events/DeliveryEvents.h"
#include "game/scoring/ScoreBoardManager.h"
#include "game/scoring/ScoreCardManager.h"

namespace {

// kPlay and kIntro hold the moment still while measuring; kLive lets the match go on, so its
// frames carry the physics and the players' work too. kBigScreen holds a boundary show's big
// screen: the stadium's screen seen from the field with the scoreboard drawn into it.
enum Moment { kPlay = 0, kIntro = 1, kLive = 2, kBigScreen = 3 };

void BM_MatchSceneFrame(benchmark::State& state) {
    const int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
    const Moment moment = static_cast<Moment>(state.range(0));
    engine::Log::SetConsoleEnabled(false);
    engine::AudioSystem::preferNullBackend = true;
    engine::OffscreenRenderer target;
    if (!target.Open(w, h)) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    engine::Engine e;
    engine::HeadlessRunner runner(e);
    auto& rs = e.System<engine::RenderSystem>();
    rs.SetScreenSize(w, h);
    engine::Random::Seed(7);
    engine::Time::timeScale = 1;
    engine::KeyValueStore::SetMain(engine::KeyValueStore::InMemory());
    engine::Network::SetReachable(false);
    AppController::ResetToDefaults();
    AppController::T1 = 0;
    AppController::T2 = 1;
    AppController::overs = 3;
    MatchSceneRig::Options o;
    o.computerBothSides = true;
    o.autopilot = true;
    o.characters = true;
    MatchSceneRig::Install(o);
    MatchScene::Register();
    engine::SceneManager::LoadScene(MatchScene::kBuildIndex);
    runner.Step(1);
    MatchManager* flow = MatchSceneRig::Current().flow;
    auto* pilot = flow->gameObject()->GetComponent<MatchAutopilot>();
    // Up to the moment, without drawing: the third delivery on its way, or the bowling side's
    // line-up at the introduction.
    int deliveries = 0;
    bool inFlight = false;
    for (int frames = 0; frames < 60 * 600; ++frames) {
        if (moment != kIntro) {
            Ball* b = Ball::_ball.Get();
            const bool flying = b && !b->_balldata.ballFinished;
            if (flying && !inFlight) ++deliveries;
            inFlight = flying;
            if (deliveries >= 3 && b && b->transform().position().z > -4.0f) break;
        } else {
            if (flow->Intros && flow->Intros->activeInHierarchy()) pilot->SetEnabled(false);
            const auto& show = MatchPresentation::Current().rig.bowlShow;
            if (show && show->activeInHierarchy()) break;
        }
        runner.Step(1);
    }
    if (moment == kBigScreen) {
        // Sixes until the show picks the big screen (two of its four draws do).
        ScoreCardManager* scoring = MatchSceneRig::Current().scoring.scoring.Get();
        const auto up = [&] {
            for (const auto& b : scoring->ScoreBoard)
                if (b && b->gameObject()->activeInHierarchy()) return true;
            return false;
        };
        pilot->SetEnabled(false);
        for (int i = 0; i < 20 && !up(); ++i) {
            DeliveryEvents::OnHitEvent.Raise(DeliveryEvents::cricketeventType::Six, 80.0f);
            runner.RunFor(2.1);
            if (!up()) runner.RunFor(6.0);
        }
        if (!up()) {
            state.SkipWithError("the boundary show never put the big screen up");
            return;
        }
    }
    rs.SetBackend(&target.backend());
    // The moment itself is short: it is held (the clock stopped) while the frames are measured,
    // so every frame draws the same picture; the first frames take the uploads.
    if (moment == kIntro) runner.RunFor(2.5);
    if (moment != kLive) engine::Time::timeScale = 0;
    for (int i = 0; i < 10; ++i) e.Frame(1.0 / 60.0);
    target.backend().Finish();
    int characters = 0;
    for (auto& g : e.activeScene().objects())
        if (g->activeInHierarchy() && g->GetComponent<engine::CharacterRig>()) ++characters;

    MeasureFrames(state, e, target.backend());
    state.counters["characters"] = characters;
    rs.SetBackend(nullptr);
    engine::Time::timeScale = 1;
    engine::SceneManager::Unregister(MatchScene::kBuildIndex);
    engine::KeyValueStore::SetMain(nullptr);
}

// In play from the broadcast view, and the introduction's line-up, at 1280x720 and a phone's
// landscape pixels at a ratio of 2.
BENCHMARK(BM_MatchSceneFrame)
    ->ArgNames({"moment", "w", "h"})
    ->Args({kPlay, 1280, 720})
    ->Args({kIntro, 1280, 720})
    ->Args({kLive, 1280, 720})
    ->Args({kPlay, 1830, 824})
    ->Args({kBigScreen, 1280, 720})
    ->Args({kBigScreen, 1830, 824})
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
