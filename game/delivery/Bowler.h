#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/data/PlayerStats.h"
#include "game/figures/AnimatedFigure.h"

namespace engine {
class Animator;
class AnimatorController;
}
class BowlerInstantiate;

// The bowler character: loads pace and swing from the player bowling, picks the pace or spin
// animations and mirrors the model for left-armers, runs up when the bowling controls give the
// word, lets the ball go at the animation's release frame, appeals for leg before wicket, walks
// back to his mark and reacts to what happened to the ball. The scorecards wait for
// `_bowlerReady` (back at his mark) before they change the over.
class Bowler : public engine::Component, public AnimatedFigure {
public:
    const engine::Transform* AnimatedModel() const override;
    // How the speed bar becomes the release impulse for one family of bowling styles:
    // releaseForce = releaseFloor + MaxBowlerSpeed × headroomScale × fill / 0.67.
    struct PaceTuning {
        float releaseFloor = 20;   // impulse at an empty speed bar
        float headroomScale = 1;   // share of the bowler's own pace headroom the bar adds
    };

    static inline engine::Ref<Bowler> _bowler;

    engine::Ref<engine::Animator> _anim;
    engine::Ref<BowlerInstantiate> My_BowlerInstantiater;
    engine::Ref<engine::GameObject> HandRefConverter;
    engine::Ref<engine::GameObject> HandRef;
    engine::Ref<engine::GameObject> _fakeBall;
    float maxF = 0;
    float LeftSwing = 0;
    float RightSwing = 0;
    float releaseForce = 40;
    PlayerStats::BowlerType _mBolwertype = PlayerStats::BowlerType::RF;
    std::shared_ptr<const engine::AnimatorController> _fast, _spin;
    bool _bowlerReady = false;
    bool appealing = false, busy = false, throwing = false, walkingBack = false;
    float MaxBowlerSpeed = 0;

    // Pace tuning per style family; the defaults are the plain formula (floor 20, full headroom)
    // and the match scene tunes them so the speed readout is realistic for each kind of bowler.
    PaceTuning fastPace, mediumPace, spinPace;
    float runUpSeconds = 4;          // the run-up guard: no second run-up before this has passed
    float appealSeconds = 0.5f;      // appeal before an LBW ends the delivery
    float walkBackMin = 2, walkBackMax = 3.5f;

    void Awake() override { _bowler = this; }
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    // Reloads the bowler from the player his rig shows; he is ready for the next delivery.
    void CheckBowler();
    // Starts the run-up unless one is running.
    void ThrowBall();
    // Releases the ball now (the animation's release frame, through CommitBall).
    void DOThrowBall();
    void walkBack();
    // Works out the release impulse and launches the ball.
    void ReleaseBall();
    // The release impulse at a speed-bar fill for the current bowler.
    float ReleaseForceAt(float fill) const;
    const PaceTuning& Pace() const;
    void show(int cricketEvent);

    engine::Routine TryToThrowBall();
    engine::Routine DoThrowBall();
    engine::Routine WalkBack();
    engine::Routine Apeeal();

private:
    engine::EventToken newBall_, hit_;
};
