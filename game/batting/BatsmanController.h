#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/data/PlayerStats.h"
#include "game/figures/AnimatedFigure.h"

namespace engine {
class Animator;
class AnimatorController;
class GameObject;
} // namespace engine
class BatController;

// One of the two batsmen. He takes his place at the striker's or the non-striker's end for every
// delivery (mirrored for a left-hander), swings the bat, steps sideways in the crease, runs
// between the wickets and counts each completed run into the ball's record, and performs the
// swaps of strike the scoring asks for.
class BatsmanController : public engine::Component, public AnimatedFigure {
public:
    const engine::Transform* AnimatedModel() const override;
    enum class BatsmanSide : int32_t { Striker = 0, NonStriker = 1 };

    struct Settings {
        float moveSpeed = 5.0f;        // sideways step speed, metres per second
        float moveStep = 0.25f;        // length of one sideways step, metres
        float moveArrive = 0.01f;      // a step is done this close to its target
        // Running speed between the wickets, metres per second: 3.6 s a run, so a quick single to
        // a ring fielder's throw is now and then a run out, as in a real innings.
        float runSpeed = 5.5f;
        float runArrive = 0.1f;        // a run is done this close to the crease point
        float runWindDown = 7.0f;      // the run animation winds down inside this distance
        float stanceYaw = 15.0f;       // model turn at the crease: -yaw right-handed, +yaw left
        // The swing keeps the bat's volume on for these three waits in turn (1.7 s in all).
        float swingWindUp = 0.2f, swingHold = 1.0f, swingFollowThrough = 0.5f;
    };
    Settings settings;

    // The batsman currently on strike; set when a batsman is placed at the striker's end.
    static inline engine::Ref<BatsmanController> _striker;
    // Timing grade of the shot being played: 0 early, 1 perfect, 2 late.
    static inline int32_t Timing = 0;

    engine::Ref<engine::Animator> _anim;
    engine::Ref<BatController> _bat;
    // The part of the rig that is mirrored and turned at the crease (the animator's object when
    // left empty).
    engine::Ref<engine::GameObject> _model;
    engine::Ref<engine::GameObject> _strikerPosition;
    engine::Ref<engine::GameObject> _strikerL, _strikerR;
    engine::Ref<engine::GameObject> _nonStrikerL, _nonStrikerR;
    PlayerStats::BatsmanType _batsmantype = PlayerStats::BatsmanType::Right;
    std::shared_ptr<const engine::AnimatorController> leftBatsmanAnim, RightBatsmanAnim, _runner;
    BatsmanSide _myside = BatsmanSide::Striker;
    BatsmanSide _runningSide = BatsmanSide::Striker;
    engine::Ref<engine::GameObject> _OffsideChecker;
    bool changeStrike = false;
    // Stance offset from the striker's point across the crease: added for a right-hander (to his
    // leg side, +X), subtracted for a left-hander.
    engine::Vec3 offset{0.35f, 0, 0};
    // The pads (the leg-before check rides on them) and where they sit from the batsman's point
    // for a right-hander: the batsman stands beside his stumps, but his front pad is planted in
    // front of them, in front of leg stump; a left-hander's are the mirror image.
    engine::Ref<engine::GameObject> _pads;
    engine::Vec3 padsOffset{-0.15f, 0.25f, -0.1f};
    bool hitting = false;
    bool moving = false;
    bool running = false;

    void OnEnable() override;
    void OnDisable() override;

    // Swings the bat (ignored during a swing).
    void PlayShot();
    // One step across the crease: left is -X, right +X (the screen's sides in the bowler's-end
    // view the batting is played in).
    void MoveLeft();
    void MoveRight();
    // Sets off for the other end (ignored while running, off the field or without bowling
    // controls).
    void MakeRun();
    // Requests a swap of strike (the change of over).
    void ChangeStrike();
    // Performs a pending swap once the batsman has stopped running, then re-places him.
    engine::Routine changestrikenow();
    // Places the batsman at his end for the next delivery.
    void ResetBatsman();
    // The ball struck his body.
    void GetHit();

    // True while he is running towards that end and has not reached it: a wicket broken there
    // now runs him out.
    bool ShortOf(BatsmanSide end) const;
    // The batsman a wicket broken at `end` now runs out, or null.
    static BatsmanController* RunOutAt(BatsmanSide end);
    // Where a run from his current end finishes (false without the points or the bowling side).
    bool RunTarget(engine::Vec3& target) const;

private:
    engine::Routine HittBall();
    engine::Routine move(engine::Vec3 target);
    engine::Routine Run(engine::Vec3 target);
    engine::GameObject* Model() const;
    void SetAnimator(const std::shared_ptr<const engine::AnimatorController>& controller);
    void SetBatOn(bool on);

    engine::EventToken newBall_;
    engine::EventToken sideChanged_;
    engine::RoutineHandle moveRoutine_, runRoutine_, swingRoutine_;
    BatsmanSide runningTo_ = BatsmanSide::Striker;

    // Batsmen on the field (enabled), for the run-out question.
    static inline std::vector<engine::Ref<BatsmanController>> onField_;
};
