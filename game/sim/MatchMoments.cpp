#include "game/sim/MatchMoments.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <optional>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/CharacterRig.h"
#include "engine/render/ParticleSystem.h"
#include <cstdlib>
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Network.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/KeyValueStore.h"
#include "engine/render/Camera.h"
#include "game/batting/BatsmanController.h"
#include "game/delivery/Ball.h"
#include "game/match/MatchManager.h"
#include "game/data/AppController.h"
#include "game/match/MatchAutopilot.h"
#include "game/match/MatchPresentation.h"
#include "game/match/MatchSceneRig.h"
#include "game/presentation/InstantReplay.h"
#include "game/presentation/LoadIntroPlayers.h"
#include "game/match/MatchScene.h"
#include "game/match/TossManager.h"
#include "game/scoring/BattingScorecard.h"
#include "game/scoring/ScoreBoardManager.h"
#include "game/scoring/ScoreCardManager.h"
#include "game/events/DeliveryEvents.h"

namespace {

using Kind = DeliveryEvents::cricketeventType;

// How long after the call the umpire's close-up is well under way (it comes 2 s after the call).
constexpr double kIntoCloseUp = 3.0;
// Real seconds into a replay: the ball on its way, the label up.
constexpr double kIntoReplay = 1.2;

bool Up(const engine::Ref<engine::GameObject>& g) { return g && g->activeInHierarchy(); }

// A camera of the picture's own over the field's, `from` away from what it looks at: the close
// views of a batsman or a catch that the match's cameras keep at a distance.
void CloseView(const engine::Vec3& at, const engine::Vec3& from, float fieldOfView) {
    auto* g = engine::GameObject::Create("MomentCloseView");
    auto* cam = g->AddComponent<engine::Camera>();
    cam->nearClipPlane = 0.05f;
    cam->farClipPlane = 800.0f;
    cam->fieldOfView = fieldOfView;
    cam->depth = 30;
    g->transform().SetPosition(at + from);
    g->transform().LookAt(at);
}

}  // namespace

int RenderMatchMoment(const MatchMomentOptions& o) {
    static const std::map<std::string, Kind> calls{
        {"six", Kind::Six}, {"four", Kind::Four}, {"out", Kind::Out}, {"wide", Kind::WideBall}, {"noball", Kind::NoBall}};
    const auto call = calls.find(o.moment);
    const bool known = call != calls.end() || o.moment == "ball" || o.moment == "intro" || o.moment == "openers" ||
                       o.moment == "winners" || o.moment == "cup" || o.moment == "dance" || o.moment == "replay" ||
                       o.moment == "skins" || o.moment == "toss" || o.moment == "tossresult" || o.moment == "cheer" ||
                       o.moment == "bigscreen" || o.moment == "overstrip" || o.moment == "introbox" ||
                       o.moment == "release" || o.moment == "catch" || o.moment == "crease";
    if (!known) {
        engine::Log::Error("Moment: no moment '" + o.moment + "' (six, four, out, wide, noball, ball, intro, openers, dance, winners, cup, replay, skins, toss, tossresult, cheer, bigscreen, overstrip, introbox, release, catch, crease)");
        return 1;
    }
    engine::OffscreenRenderer target;
    if (!target.Open(o.width, o.height)) return 1;
    engine::AudioSystem::preferNullBackend = true;
    int code = 1;
    {
        engine::Engine engine;
        engine::HeadlessRunner runner(engine);
        auto& rs = engine.System<engine::RenderSystem>();
        rs.SetScreenSize(o.width, o.height);
        engine.System<engine::InputSystem>().SetScreenSize(o.width, o.height);
        engine::Random::Seed(o.seed);
        engine::Time::timeScale = 1;
        engine::KeyValueStore::SetMain(engine::KeyValueStore::InMemory());
        if (o.moment == "skins") {
            // Bat 2 and stumps 3 bought and selected in the shop.
            auto& store = engine::KeyValueStore::Main();
            store.SetInt("bat2", 1);
            store.SetInt("Selectedbat", 2);
            store.SetInt("wickets3", 1);
            store.SetInt("Selectedwickets", 3);
        }
        engine::Network::SetReachable(false);
        AppController::ResetToDefaults();
        AppController::T1 = 0;
        AppController::T2 = 1;
        AppController::mode = AppController::kQuickPlay;
        AppController::overs = o.overs;
        MatchSceneRig::Options rig;
        rig.computerBothSides = true;
        rig.autopilot = true;
        rig.characters = true;
        rig.instantReplay = o.moment == "replay";
        MatchSceneRig::Install(rig);
        MatchScene::Options scene;
        scene.broadcastCamera = o.broadcastCamera;
        MatchScene::Register(scene);
        engine::SceneManager::LoadScene(MatchScene::kBuildIndex);
        runner.Step(1);

        MatchManager* flow = MatchSceneRig::Current().flow;
        auto* pilot = flow ? flow->gameObject()->GetComponent<MatchAutopilot>() : nullptr;
        const MatchPresentation::Built& shown = MatchPresentation::Current();
        std::optional<double> at;  // when the moment came
        double wait = 0;           // how long after it the picture is taken
        auto token = DeliveryEvents::OnHitEvent.Add([&](Kind k, float) {
            if (!at && call != calls.end() && k == call->second) {
                at = engine::Time::time;
                wait = kIntoCloseUp;
            }
        });
        std::function<void()> watch = [] {};
        if (o.moment == "cheer") {
            // A boundary show's dance stage: the cheerleaders a second into their routine.
            watch = [&] {
                ScoreCardManager* scoring = MatchSceneRig::Current().scoring.scoring.Get();
                if (at || !scoring) return;
                for (const auto& stage : scoring->_danceStage)
                    if (Up(stage)) {
                        at = engine::Time::time;
                        wait = 1.0;
                    }
            };
        } else if (o.moment == "bigscreen") {
            // A boundary show's big screen: the stadium's screen with the scoreboard on it.
            watch = [&] {
                ScoreCardManager* scoring = MatchSceneRig::Current().scoring.scoring.Get();
                if (at || !scoring) return;
                for (const auto& board : scoring->ScoreBoard)
                    if (board && board->gameObject()->activeInHierarchy()) {
                        at = engine::Time::time;
                        wait = 0.5;
                    }
            };
        } else if (o.moment == "introbox") {
            // The intro box over the wide shot of the ground, before the line-ups.
            watch = [&] {
                if (at || !flow || !Up(flow->_MatchIntroBox)) return;
                if (pilot) pilot->SetEnabled(false);
                at = engine::Time::time;
                wait = 1.0;
            };
        } else if (o.moment == "toss" || o.moment == "tossresult") {
            // The coin high over the umpire and the captains; or the captains at the result.
            watch = [&, result = o.moment == "tossresult"] {
                TossManager* toss = MatchSceneRig::Current().toss;
                engine::GameObject* coin = toss ? toss->TossCoin : nullptr;
                if (at || !coin) return;
                if (result ? TossManager::isGrounded : coin->transform().position().y > 3.0f) {
                    at = engine::Time::time;
                    wait = result ? 0.4 : 0.05;  // the autopilot answers the result after 0.5 s
                }
            };
        } else if (o.moment == "skins") {
            // The first delivery on its way: the striker in his stance before his stumps.
            watch = [&] {
                if (!at && Ball::_ball.Get()) {
                    at = engine::Time::time;
                    wait = 0.1;
                }
            };
        } else if (o.moment == "release") {
            // The bowler's hand a moment after it let the ball go, the striker waiting.
            watch = [&] {
                if (!at && Ball::_ball.Get()) {
                    at = engine::Time::time;
                    wait = 0.02;
                }
            };
        } else if (o.moment == "crease") {
            // The striker in his stance as the ball comes, seen close from the off side.
            watch = [&] {
                BatsmanController* striker = BatsmanController::_striker.Get();
                if (!at && Ball::_ball.Get() && striker) {
                    at = engine::Time::time;
                    wait = 0.3;
                }
            };
        } else if (o.moment == "catch") {
            // A fielder holding a hit that never touched the ground.
            watch = [&] {
                Ball* b = Ball::_ball.Get();
                if (!at && b && b->_balldata.pickedUp && b->_balldata.hitbyBat && !b->_balldata.hitbyGround &&
                    !b->_balldata.hitByKeeper && !b->_balldata.throwBall) {
                    at = engine::Time::time;
                    wait = 0.15;
                }
            };
        } else if (o.moment == "ball") {
            // A hit in the air, the camera following it: the ball high over its shadow.
            watch = [&] {
                Ball* b = Ball::_ball.Get();
                if (!at && b && b->_balldata.hitbyBat && !b->_balldata.hitbyGround && b->transform().position().y > 2.0f) {
                    at = engine::Time::time;
                    wait = 0.6;
                }
            };
        } else if (o.moment == "intro" || o.moment == "openers") {
            // The autopilot would skip the introduction; it is let run from the moment it starts.
            watch = [&, openers = o.moment == "openers"] {
                if (pilot && flow && flow->Intros && flow->Intros->activeInHierarchy()) pilot->SetEnabled(false);
                const auto& stage = openers ? shown.rig.batsManShow : shown.rig.bowlShow;
                if (!at && Up(stage)) {
                    at = engine::Time::time;
                    wait = openers ? 2.5 : 2.2;  // past the blink
                }
            };
        } else if (o.moment == "dance") {
            // A fifty is rare in a short match: once play is on, the striker is given his fiftieth
            // run and the scoring stages the milestone as it would any other.
            watch = [&] {
                ScoreCardManager* scoring = MatchSceneRig::Current().scoring.scoring.Get();
                BattingScorecard* card = scoring ? scoring->CurrentCard() : nullptr;
                if (at || !card || !Ball::_ball || !BattingScorecard::ValidPosition(card->_Batsman1ID)) return;
                card->_batsmanstats[size_t(card->_Batsman1ID)]._runs = 50;
                scoring->CheckPlayerScore();
                at = engine::Time::time;
                wait = 2.5;
            };
        } else if (o.moment == "replay") {
            // The first replay of a wicket or a boundary, a while into it (it plays on real time
            // while the game clock is held).
            watch = [&, started = std::optional<double>()]() mutable {
                InstantReplay* replay = shown.replay.Get();
                if (!started && replay && replay->Playing()) started = engine::Time::unscaledTime;
                if (!at && started && engine::Time::unscaledTime >= *started + kIntoReplay) {
                    at = engine::Time::time;
                    wait = 0;
                }
            };
        } else if (o.moment == "overstrip") {
            // The score bar with a whole over on its strip: the over's sixth chip or later.
            watch = [&] {
                ScoreCardManager* scoring = MatchSceneRig::Current().scoring.scoring.Get();
                if (!at && scoring && scoring->ThisOverContainer && scoring->ThisOverContainer->transform().childCount() >= 6) {
                    at = engine::Time::time;
                    wait = 0.5;
                }
            };
        } else if (o.moment == "winners" || o.moment == "cup") {
            watch = [&, cup = o.moment == "cup"] {
                if (!at && Up(shown.winnersShow)) {
                    at = engine::Time::time;
                    wait = cup ? 8.0 + 6.0 : 4.0;  // into the captain's lift, or the team's celebration
                }
            };
        }
        const double limit = 600.0 + o.overs * 2 * 6 * 40.0;
        while (engine::Time::time < limit) {
            watch();
            if (at && engine::Time::time >= *at + wait) break;
            if (pilot && pilot->finished && !at) break;
            runner.Step(1);
        }
        DeliveryEvents::OnHitEvent.Remove(token);
        if (!at || engine::Time::time < *at + wait) {
            engine::Log::Error(fmt::format("Moment: the match (seed {}, {} overs) never came to '{}'", o.seed, o.overs, o.moment));
        } else {
            // Drawn from here: a few frames so every mesh and texture is up before the picture.
            // KORVALEN_MOMENT_DEBUG lists what is shown, for a picture that looks wrong.
            if (std::getenv("KORVALEN_MOMENT_DEBUG"))
                for (auto& g : engine.activeScene().objects())
                    if (auto* ps = g->GetComponent<engine::ParticleSystem>(); ps && g->activeInHierarchy()) {
                        const auto p = g->transform().position();
                        engine::Log::Info(fmt::format("particles {} at {:.1f},{:.1f},{:.1f}: {} live", g->name, p.x, p.y, p.z,
                                                      ps->particleCount()));
                    } else if (g->activeInHierarchy() && g->GetComponent<engine::CharacterRig>()) {
                        const auto p = g->transform().position();
                        engine::Log::Info(fmt::format("figure {} at {:.2f},{:.2f},{:.2f} (parent {})", g->name, p.x, p.y, p.z,
                                                      g->transform().parent() ? g->transform().parent()->gameObject()->name : "-"));
                    }
            if (o.moment == "crease") {
                if (BatsmanController* striker = BatsmanController::_striker.Get())
                    CloseView(striker->transform().position() + engine::Vec3(0, 1.0f, 0), {2.2f, 0.5f, -3.6f}, 38);
            } else if (o.moment == "catch") {
                if (Ball* b = Ball::_ball.Get()) {
                    // From the pitch's side, where the catcher faces the hit coming to him.
                    const engine::Vec3 ball = b->transform().position();
                    engine::Vec3 toward{-ball.x, 0, -ball.z};
                    toward = glm::length(toward) > 0.01f ? glm::normalize(toward) : engine::Vec3(0, 0, -1);
                    toward = glm::normalize(toward + glm::cross(toward, engine::Vec3(0, 1, 0)) * 0.4f);
                    CloseView(ball, toward * 4.0f + engine::Vec3(0, 0.6f, 0), 45);
                }
            }
            rs.SetBackend(&target.backend());
            runner.Step(3);
            if (target.WritePng(o.path)) {
                engine::Log::Info(fmt::format("Moment: wrote {} ({} at {:.1f} s, {} draw calls)", o.path, o.moment,
                                              engine::Time::time, target.backend().Stats().drawCalls));
                code = 0;
            }
            rs.SetBackend(nullptr);
        }
        engine::SceneManager::Unregister(MatchScene::kBuildIndex);
        engine::KeyValueStore::SetMain(nullptr);
    }
    return code;
}
