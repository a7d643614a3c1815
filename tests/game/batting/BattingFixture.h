#pragma once
// A small headless batting field: pitch and ground, the bowling side's statics, the batting rig,
// and balls made on demand (tagged "Ball", with a body, a sphere and the Ball record).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/batting/BatController.h"
#include "game/batting/BattingRig.h"
#include "game/batting/BattingUiManager.h"
#include "game/batting/RunnerUIManager.h"
#include "game/delivery/Ball.h"
#include "game/fielding/Fielder.h"
#include "game/batting/BatsmanController.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/data/AppController.h"
#include "game/data/FieldGeometry.h"
#include "game/scoring/ScoreCardManager.h"
#include "game/events/MatchState.h"

namespace battingtest {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// The match ball as the bat's force table is tuned for: the impulse reads as metres per second.
inline constexpr float kBallMass = 1.0f;
inline constexpr float kBallDrag = 0.15f;

// Records where the ball first touched the ground or the pitch after the bat sent it off.
class LandingProbe : public engine::Component {
public:
    bool launched = false;
    bool landed = false;
    Vec3 landing{0, 0, 0};
    void OnCollisionEnter(const engine::Collision& c) override {
        if (!launched || landed || !c.gameObject) return;
        if (c.gameObject->CompareTag("Ground") || c.gameObject->CompareTag("Pitch")) {
            landed = true;
            landing = transform().position();
        }
    }
};

inline void ResetStatics() {
    BattingUiManager::shotType = 2;
    BattingUiManager::ShowTimingText = false;
    BattingUiManager::tutorialCount = 0;
    BattingUiManager::releaseForceSource = nullptr;
    BattingUiManager::bowlingAimXSource = nullptr;
    BatsmanController::Timing = 0;
    BatsmanController::_striker = nullptr;
    MatchState::NoBall = false;
    Ball::_ball = nullptr;
    AppController::mode = 0;
    MatchState::AiRate = 0;
    MatchState::RequiredRate = 0;
    MatchState::pickedUP = false;
}

struct Field {
    engine::Engine engine;
    engine::HeadlessRunner runner{engine, 1.0 / 60.0};
    engine::LogCapture log;
    BattingRig::Built rig;
    engine::Ref<BowlingUiManager> bowling;

    explicit Field(BattingRig::Options options = Quiet(), uint64_t seed = 11) {
        engine::Log::SetConsoleEnabled(false);
        engine::AudioSystem::preferNullBackend = true;
        engine::Time::timeScale = 1;
        engine::Time::fixedDeltaTime = 1.0f / 240.0f;
        ResetStatics();
        engine::Random::Seed(seed);
        engine.System<engine::InputSystem>().SetScreenSize(1920, 1080);
        engine::PhysicsWorld::Get().SetGravity({0, -9.81f, 0});
        GameObject* pitch = GameObject::Create("Pitch");
        pitch->tag = "Pitch";
        pitch->transform().SetPosition({0, -0.1f, 0});
        pitch->AddComponent<engine::BoxCollider>()->size = {FieldGeometry::kPitchWidth, 0.2f, 24.0f};
        GameObject* ground = GameObject::Create("Ground");
        ground->tag = "Ground";
        ground->transform().SetPosition({0, -0.001f, 0});
        ground->AddComponent<engine::PlaneCollider>();
        bowling = GameObject::Create("BowlingUi")->AddComponent<BowlingUiManager>();
        rig = BattingRig::Build(options);
        runner.Step(1);
    }
    ~Field() {
        engine::Time::timeScale = 1;
        ResetStatics();
        engine::Log::SetConsoleEnabled(true);
    }
    static BattingRig::Options Quiet() {
        BattingRig::Options o;
        o.characters = false;
        return o;
    }

    BatsmanController& striker() const { return *BatsmanController::_striker.Get(); }
    BatController& strikerBat() const { return *striker()._bat.Get(); }
    BattingUiManager& ui() const { return *rig.ui.Get(); }
    RunnerUIManager& runnerUi() const { return *rig.runner.Get(); }

    // A ball in play at `at` moving with `velocity`, its gravity as given.
    Ball* MakeBall(const Vec3& at, const Vec3& velocity, bool gravity = false) {
        GameObject* g = GameObject::Create("Ball");
        g->tag = "Ball";
        g->transform().SetPosition(at);
        auto* rb = g->AddComponent<engine::Rigidbody>();
        rb->SetMass(kBallMass);
        rb->SetDrag(kBallDrag);
        rb->SetAngularDrag(0.05f);
        rb->SetUseGravity(gravity);
        rb->SetVelocity(velocity);
        g->AddComponent<engine::SphereCollider>()->radius = FieldGeometry::kBallRadius;
        g->AddComponent<LandingProbe>();
        auto* ball = g->AddComponent<Ball>();
        ball->rb = rb;
        Ball::_ball = ball;
        return ball;
    }
    // A ball fired straight down the pitch at the striker's bat, arriving after about `inSeconds`.
    Ball* BowlAtBat(float inSeconds = 0.25f, float speed = 24.0f) {
        const Vec3 bat = strikerBat().transform().position();
        return MakeBall(bat - Vec3(0, 0, speed * inSeconds), {0, 0, speed});
    }

    void Frames(int n) { runner.Step(n); }
    void Seconds(double s) { runner.RunFor(s); }

    // Pointer gestures as a finger or the mouse makes them, one event per frame.
    void Tap(Vec2 p) {
        engine::Input::InjectPointerDown(p.x, p.y);
        Frames(1);
        engine::Input::InjectPointerUp(p.x, p.y);
        Frames(1);
    }
    void Press(Vec2 p) {
        engine::Input::InjectPointerDown(p.x, p.y);
        Frames(1);
    }
    void DragTo(Vec2 p) {
        engine::Input::InjectPointerMove(p.x, p.y);
        Frames(1);
    }
    void Release(Vec2 p) {
        engine::Input::InjectPointerUp(p.x, p.y);
        Frames(1);
    }
    // Press, one move of (dx, dy) pixels, release.
    void Swipe(Vec2 from, Vec2 delta) {
        Press(from);
        DragTo(from + delta);
        Release(from + delta);
    }
    static Vec2 CentreOf(const engine::Component& c) {
        return c.gameObject()->GetComponent<engine::RectTransform>()->ScreenRect().center();
    }
};

// Horizontal bearing of a direction in degrees: 0 towards the bowler (-Z), positive towards +X.
inline float Bearing(const Vec3& d) { return std::atan2(d.x, -d.z) * engine::math::kRad2Deg; }
inline float AngleBetween(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180 ? 360 - d : d;
}

} // namespace battingtest
