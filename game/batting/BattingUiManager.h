#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/batting/BatController.h"
#include "game/batting/ComputerBatsman.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
} // namespace engine

// The batting controls. A swipe picks the shot's direction, three toggles its type, and the
// moment of the swipe after the ball's release its timing grade. When the computer bats, the
// same component plays its shots: a type from the match situation, a direction from where the
// bowler aimed, a swing after a delay that shrinks with the release force.
class BattingUiManager : public engine::Component {
public:
    struct Settings {
        float swipeScreenPercent = 5;     // swipe threshold, percent of the screen height
        // The grade windows are written for a delivery that reaches the striker's crease this
        // long after the release (a release force of 20). A quicker or slower delivery stretches
        // them by its own time to the crease over this one, so a perfect swipe meets the ball in
        // front of the pads at every speed.
        float referenceTimeToCrease = 0.73f;
        float earlyBefore = 0.3f;         // seconds after the release at the reference: early before this
        float lateFrom = 0.6f;            // ... perfect until this, late from it
        float minWindowScale = 0.4f, maxWindowScale = 1.6f;  // bounds on that stretch
        float gradingSeconds = 1.5f;      // the grade and the slider follow the clock this long
        float sliderLead = 0.3f;          // the slider shows the (stretched) clock plus this
        float aiStartAfter = 0.1f;        // the computer starts its shot this long after release
        float aiWaitAtForce20 = 0.5f;     // computer's swing delay at release force 20 ...
        float aiWaitPerTenForce = 0.4f;   // ... shortened by this for every 10 of force above 20
        float firstRunAfter = 1.0f;       // computer's first run call after the grading
        float secondRunAfter = 4.0f;      // ... and its second
        float timingWordSeconds = 2.0f;   // how long the timing word stays up
        int tutorialDeliveries = 3;       // deliveries the swipe tutorial is shown on, per run
        ComputerBatsman::Settings computer;  // how often the computer batsman is beaten
    };
    Settings settings;

    // Current shot type 0..2 (2 lofted); read by the bat and the batsman's animator.
    static inline int32_t shotType = 2;
    // Set by the bat on every hit; the timing word is shown when this is seen.
    static inline bool ShowTimingText = false;
    // Times the batting tutorial has been shown in this run of the game.
    static inline int32_t tutorialCount = 0;

    // Where the computer batsman learns about the delivery. The release force defaults to the
    // ball's record (the bowler writes his release impulse there); the aim's x, in the pitch's
    // frame, to 0 (a straight delivery) until the bowling side provides it.
    static inline std::function<float()> releaseForceSource;
    // Seconds the delivery in play still needs to reach the striker's crease, or a negative value
    // when it cannot tell (no ball, the ball hit, already past the crease, not yet moving).
    // Defaults to the ball's own position and velocity.
    static inline std::function<float()> timeToCreaseSource;
    static inline std::function<float()> bowlingAimXSource;
    // The striker's role, which gives the computer batsman his skill; none (a specialist's skill)
    // until the batting side provides it.
    static inline std::function<std::optional<PlayerStats::playerRole>()> strikerRoleSource;
    // The computer batsman was beaten by the delivery in play: his stroke misses it.
    bool aiBeaten() const { return aiBeaten_; }

    std::vector<engine::Ref<engine::GameObject>> _shotSelect;
    engine::Vec3 fp{0, 0, 0}, lp{0, 0, 0};
    float dragDistance = 0;
    bool t = false;
    engine::Ref<engine::Text> _TimingText;
    engine::Ref<engine::Slider> _timingSlider;
    std::array<std::string, 3> timingStrings{"EARLY", "PERFECT", "LATE"};
    engine::Ref<engine::GameObject> _BattingControls;
    engine::Ref<engine::GameObject> _runnerCamUI, _runningCamera;
    bool BattingAi = false;
    engine::Ref<engine::GameObject> _battingTutorial;
    engine::Ref<engine::GameObject> _leftWideCollider, _rightWideCollider;
    int32_t timing = 0;
    bool shotplayed = false;
    bool swiped = false;
    bool _isplayingShot = false;
    float _wait = 0.1f;

    // The direction of a swipe whose angle is a = atan2(dy, dx) / pi. False exactly on a sector
    // bound (the direction is then left as it was).
    static bool SwipeShot(float a, BatController::Shots& shot);
    // The computer's shot type for these run rates (draws from the game's generator).
    static int AiShotType(float aiRate, float requiredRate);
    // The computer's direction for the bowler's aim x (draws from the game's generator).
    static BatController::Shots AiDirection(float aimX);
    // Swing delay of the computer for a release force.
    float AiWaitFor(float releaseForce) const;

    void ToggleShot(int j);
    void MoveLeft();
    void MoveRight();
    void ResetUI();
    void DisableUI();
    engine::Routine checkTiming();
    engine::Routine showTiming();
    void GetSwipe();
    void playShot();
    engine::Routine AIplayShot();

    // How much this delivery stretches the grade windows: its time to the crease over the
    // reference, 1 until the ball has told it.
    float windowScale() const { return windowScale_; }
    // The delivery's time to the crease, from the clock since the release and what the ball says
    // it still needs; negative while unknown.
    float timeToCrease() const { return timeToCrease_; }
    // The grade of a swipe this long after the release, with the windows stretched by scale.
    int GradeAt(float secondsAfterRelease, float scale) const;

    // An interactive control (a button, a slider) is at this screen point: a press there works it.
    static bool PressIsOnControl(engine::Vec2 screenPoint);
    // The press being read began on an interactive control: it steers that control, not the bat.
    bool pressOnControl() const { return pressOnControl_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void UpdateDragDistance();
    float ReleaseForce() const;
    float SecondsToCrease() const;
    // Follows the delivery's time to the crease while the ball can still tell it.
    void UpdateWindowScale(float elapsed);

    engine::EventToken newBall_, throwBall_, ballFinished_;
    engine::RoutineHandle timingRoutine_, wordRoutine_;
    int screenHeightSeen_ = -1;
    bool pressOnControl_ = false;
    float windowScale_ = 1, timeToCrease_ = -1;
    bool aiBeaten_ = false;
};
