#pragma once
// A quick match in the match scene exactly as the game builds it for a player (his rewarded
// offers included), on a device with no network, headless and seeded. The autopilot answers the
// flow's boxes; what the player does at the crease or with the ball is the test's.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Network.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/batting/BatsmanController.h"
#include "game/batting/BattingUiManager.h"
#include "game/commentary/Commentator.h"
#include "game/data/AppController.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/delivery/HitDistance.h"
#include "game/economy/RewardAdPanels.h"
#include "game/events/MatchState.h"
#include "game/match/MatchManager.h"
#include "game/match/MatchScene.h"
#include "game/match/MatchSceneRig.h"
#include "game/match/TossManager.h"
#include "game/presentation/WinTeamShow.h"
#include "game/scoring/BattingScorecard.h"
#include "game/stadium/CrowdManager.h"

namespace playedmatch {

// The game's statics that outlive a match (they live for a run of the game); each test's match
// starts from a fresh run so that its seed alone decides it.
inline void FreshRun() {
    engine::Time::timeScale = 1;
    MatchState::ResetStatics();
    BattingUiManager::tutorialCount = 0;
    BattingUiManager::shotType = 2;
    BattingUiManager::ShowTimingText = false;
    BatsmanController::Timing = 0;
    BattingScorecard::isReady = true;
    BowlingUiManager::canBall = true;
    BowlingUiManager::timeOuts = 0;
    HitDistance::distance = 0;
    TossManager::Heads = false;
    TossManager::isGrounded = false;
    CrowdManager::onHitBoundary = false;
    WinTeamShow::ShowEndBox = false;
    Commentator::_commentryId = 1;
}

struct PlayedMatch {
    engine::Engine engine;
    engine::HeadlessRunner runner{engine};

    // `figures`: the players' figures and the presentation (cameras, umpire, replays) as in the
    // window; without them the match plays the same rules faster.
    PlayedMatch(uint64_t seed, int overs, double prize = 0, bool figures = false) {
        engine::Log::SetConsoleEnabled(false);
        FreshRun();
        engine::Random::Seed(seed);
        engine::KeyValueStore::SetMain(engine::KeyValueStore::InMemory());
        engine::Network::SetReachable(false);
        AppController::ResetToDefaults();
        AppController::mode = AppController::kQuickPlay;
        AppController::overs = overs;
        AppController::matchPrize = prize;
        MatchSceneRig::Options o;
        o.autopilot = true;
        o.characters = figures;
        MatchSceneRig::Install(o);
        MatchScene::Register();
        engine::SceneManager::LoadScene(MatchScene::kBuildIndex);
        runner.Step(1);
    }
    ~PlayedMatch() {
        engine::KeyValueStore::SetMain(nullptr);
        engine::Log::SetConsoleEnabled(true);
    }

    MatchManager* flow() const { return MatchSceneRig::Current().flow; }
    static bool OfferOpen() { return RewardAdPanels::Instance && RewardAdPanels::Instance->chanceOffered(); }
    // The computer plays the player's part at the crease (and with the ball, when asked).
    static void ComputerPlaysForThePlayer(bool bowlingToo) {
        if (BattingUiManager* ui = MatchSceneRig::Current().batting.ui.Get()) ui->BattingAi = true;
        if (bowlingToo)
            if (BowlingUiManager* ui = BowlingUiManager::_bowlingUiManager.Get()) ui->BowlingAi = true;
    }
};

// A handler on one of the match's events for as long as the test's scope lasts (a failed
// assertion leaves the scope too, and a handler left behind would write into a later test).
template <class E>
class Listening {
public:
    template <class F>
    Listening(E& event, F f) : event_(event), token_(event.Add(std::move(f))) {}
    ~Listening() { event_.Remove(token_); }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

private:
    E& event_;
    engine::EventToken token_;
};
template <class E, class F>
Listening(E&, F) -> Listening<E>;

// Presses a control of the scene, found by name, as a tap on it does.
inline bool Press(const char* name) {
    engine::GameObject* g = engine::GameObject::Find(name);
    auto* b = g ? g->GetComponent<engine::Button>() : nullptr;
    if (!b) return false;
    b->onClick.Invoke();
    return true;
}

} // namespace playedmatch
