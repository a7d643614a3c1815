/*
 * Turns pointer swipes, or the computer's own choices, into the striker's shots, and grades each
 * shot by the time since the ball's release. The throw event hides the controls, decides whether
 * the computer batsman is beaten and starts the grading clock. That clock keeps the current grade
 * in timing, which playShot copies to BatsmanController when a swipe or the computer's delayed
 * stroke triggers it. The bat's hit flag then makes Update show the word for that copied grade.
 * The grade windows stretch with the ball's estimated time to the crease, so that estimate is
 * refreshed before each grading.
 */
#include "game/batting/BattingUiManager.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/UiSystem.h"
#include "game/batting/RunnerUIManager.h"
#include "game/delivery/Ball.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/batting/BatsmanController.h"
#include "game/data/FieldGeometry.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "game/events/MatchState.h"
#include "game/events/DeliveryEvents.h"

using Shots = BatController::Shots;

namespace {
// Scene pieces are optional here: an empty reference is skipped.
void SetShown(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
} // namespace

// Angles are in half turns, so 0 is a swipe to the right, 0.5 up and -0.5 down. Each sector is
// 0.25 wide; Cover is the one split across the jump from 1 to -1, hence its "or". A swipe 60
// pixels right and 60 up gives 0.25, which is FineLeg.
bool BattingUiManager::SwipeShot(float a, Shots& shot) {
    // Open sectors; a swipe exactly along a bound picks nothing.
    if (a > 0.375f && a < 0.625f) shot = Shots::Back;
    else if (a > -0.625f && a < -0.375f) shot = Shots::Straight;
    else if (a < -0.875f || a > 0.875f) shot = Shots::Cover;
    else if (a > -0.125f && a < 0.125f) shot = Shots::SquareLeg;
    else if (a > 0.125f && a < 0.375f) shot = Shots::FineLeg;
    else if (a > 0.625f && a < 0.875f) shot = Shots::ThirdMan;
    else if (a > -0.375f && a < -0.125f) shot = Shots::LongOn;
    else if (a > -0.875f && a < -0.625f) shot = Shots::LongOff;
    else return false;
    return true;
}

// Range leaves out its upper bound, so up to 20 above the required rate the type is 1 or 2. Beyond
// that, two draws of three give 2 and the third picks 0 or 1.
int BattingUiManager::AiShotType(float aiRate, float requiredRate) {
    if (aiRate <= requiredRate + 20) return engine::Random::Range(1, 3);
    const int r = engine::Random::Range(0, 3);
    return r < 2 ? 2 : engine::Random::Range(0, 2);
}

// An aim from -0.3 up to, but not including, -0.15 falls through to the straight set. The bound of
// each draw must match its array's length.
Shots BattingUiManager::AiDirection(float x) {
    if (x >= -0.15f) {
        static constexpr Shots kWide[] = {Shots::SquareLeg, Shots::Cover, Shots::Back, Shots::LongOn, Shots::LongOff};
        return kWide[engine::Random::Range(0, 5)];
    }
    if (x < -0.3f) {
        static constexpr Shots kOutside[] = {Shots::LongOn, Shots::LongOff, Shots::ThirdMan, Shots::FineLeg};
        return kOutside[engine::Random::Range(0, 4)];
    }
    static constexpr Shots kStraight[] = {Shots::LongOn, Shots::Straight, Shots::LongOff};
    return kStraight[engine::Random::Range(0, 3)];
}

// With the default settings, force 20 waits 0.5 s and force 30 waits 0.1 s. Above 32.5 the result
// is negative, which AIplayShot handles by waiting a single frame.
float BattingUiManager::AiWaitFor(float releaseForce) const {
    const float f = (releaseForce - 20) / 10;
    return settings.aiWaitAtForce20 - settings.aiWaitPerTenForce * f;
}

void BattingUiManager::UpdateDragDistance() {
    const int h = engine::Input::screenHeight();
    if (h == screenHeightSeen_) return;
    // The threshold is recomputed only when the height changes, so a later change to
    // swipeScreenPercent alone has no effect. At 5 percent, 1080 pixels give 54, and 719 give 35
    // because the division drops the fraction.
    screenHeightSeen_ = h;
    // Whole pixels, as the threshold has always been computed.
    dragDistance = static_cast<float>(static_cast<int>(h * settings.swipeScreenPercent) / 100);
}

void BattingUiManager::Start() {
    UpdateDragDistance();
    ToggleShot(2);
    if (_TimingText) _TimingText->SetText("");
}

void BattingUiManager::OnEnable() {
    newBall_ = DeliveryEvents::OnNewBall.Add(this, [this] { ResetUI(); });
    throwBall_ = DeliveryEvents::OnThrowBall.Add(this, [this] { DisableUI(); });
    // The swipe tutorial is for the delivery it came up with: a ball let go without a shot does
    // not leave it over the boxes that follow (a dismissal's batsman's card among them).
    ballFinished_ = DeliveryEvents::OnBallFinished.Add(this, [this](BallData&) { SetShown(_battingTutorial, false); });
}

void BattingUiManager::OnDisable() {
    DeliveryEvents::OnNewBall.Remove(newBall_);
    DeliveryEvents::OnThrowBall.Remove(throwBall_);
    DeliveryEvents::OnBallFinished.Remove(ballFinished_);
}

// An index out of range is logged and leaves both the type and the markers as they were. Otherwise
// all markers are hidden before one is shown, so two types are not marked at once.
void BattingUiManager::ToggleShot(int j) {
    if (j < 0 || j > 2) {
        engine::Log::Error("BattingUiManager: shot type " + std::to_string(j) + " does not exist; kept " +
                           std::to_string(shotType));
        return;
    }
    for (auto& image : _shotSelect) SetShown(image, false);
    shotType = j;
    if (static_cast<size_t>(j) < _shotSelect.size()) SetShown(_shotSelect[j], true);
}

void BattingUiManager::MoveLeft() {
    if (BatsmanController* s = BatsmanController::_striker.Get()) s->MoveLeft();
}

void BattingUiManager::MoveRight() {
    if (BatsmanController* s = BatsmanController::_striker.Get()) s->MoveRight();
}

void BattingUiManager::ResetUI() {
    SetShown(_BattingControls, !BattingAi);
    if (!BattingAi && tutorialCount < settings.tutorialDeliveries) {
        // The count is static, so it carries over to another instance of this component.
        ++tutorialCount;
        SetShown(_battingTutorial, true);
    }
}

void BattingUiManager::DisableUI() {
    SetShown(_BattingControls, false);
    const BatsmanController* striker = BatsmanController::_striker.Get();
    // With no striker the right-hander's volume is used, so exactly one of the two sides is
    // switched on.
    const bool right = !striker || striker->_batsmantype != PlayerStats::BatsmanType::Left;
    SetShown(_rightWideCollider, right);
    SetShown(_leftWideCollider, !right);
    // Cleared for every delivery first, so a beaten result cannot carry over to the next ball or
    // to a human batsman.
    aiBeaten_ = false;
    if (striker && striker->_bat) {
        if (BattingAi) {
            const std::optional<PlayerStats::playerRole> role =
                strikerRoleSource ? strikerRoleSource() : std::nullopt;
            const float skill = role ? ComputerBatsman::SkillOf(*role, settings.computer) : settings.computer.batsmanSkill;
            // The ball in hand has just been launched and is not yet the one in play: its swing is
            // the bowling controls' choice.
            const BowlingUiManager* bowling = BowlingUiManager::_bowlingUiManager.Get();
            const float swing = bowling && bowling->_swingSS ? bowling->_swingSS->value() : 0.0f;
            const float chance = ComputerBatsman::BeatenChance(settings.computer, skill, ReleaseForce(), swing);
            aiBeaten_ = engine::Random::Value() < chance;
        }
        // Called for the player as well, with no shift, so that the reach set for an earlier
        // computer batsman is replaced.
        striker->_bat->UseReach(BattingAi, aiBeaten_ ? settings.computer.beatenShift : engine::Vec3{0.0f});
    }
    // One grading per delivery: a release that comes while the last one still counts replaces it.
    StopRoutine(timingRoutine_);
    timingRoutine_ = StartRoutine(checkTiming());
}

// The source takes precedence, then the ball's record; with neither, 20 is the force the reference
// windows are written for.
float BattingUiManager::ReleaseForce() const {
    if (releaseForceSource) return releaseForceSource();
    if (Ball* ball = Ball::_ball.Get()) return ball->_balldata.CrntBallSpeed;
    return 20;
}

float BattingUiManager::SecondsToCrease() const {
    if (timeToCreaseSource) return timeToCreaseSource();
    const Ball* ball = Ball::InPlay();
    if (!ball || ball->_balldata.hitbyBat || ball->_balldata.hitByPlayer || !ball->rb) return -1;
    const float vz = ball->rb->velocity().z;
    const float toGo = FieldGeometry::kStrikerCreaseZ - ball->transform().position().z;
    // Only a ball coming on toward the striker and not yet at the crease can say.
    if (vz < 1.0f || toGo <= 0) return -1;
    return toGo / vz;
}

void BattingUiManager::UpdateWindowScale(float elapsed) {
    const float toGo = SecondsToCrease();
    // Once the ball is hit or past the crease, the last estimate and scale stay in force for the
    // rest of the grading.
    if (toGo < 0) return;
    // Each frame's estimate replaces the last: after the bounce the ball's slower speed is known.
    timeToCrease_ = elapsed + toGo;
    // For example, 0.2 s elapsed and 0.165 s to go make 0.365 s, half the 0.73 s reference. The
    // scale is 0.5, so perfect runs from 0.15 s to 0.3 s.
    windowScale_ = engine::math::Clamp(timeToCrease_ / settings.referenceTimeToCrease, settings.minWindowScale,
                                       settings.maxWindowScale);
}

// Returns 0 for early, 1 for perfect and 2 for late. Each bound belongs to the later grade: at
// scale 1, exactly 0.3 s is perfect and exactly 0.6 s is late.
int BattingUiManager::GradeAt(float t, float scale) const {
    return t < settings.earlyBefore * scale ? 0 : t < settings.lateFrom * scale ? 1 : 2;
}

// Runs once per release: it grades every frame for gradingSeconds, then makes the computer's run
// calls. With the defaults these come about 2.5 s and 6.5 s after the start; a new release stops
// the routine and drops any call still due.
engine::Routine BattingUiManager::checkTiming() {
    shotplayed = false;
    if (_timingSlider) _timingSlider->gameObject()->SetActive(true);
    timing = 0;
    windowScale_ = 1;
    timeToCrease_ = -1;
    float elapsed = 0;
    do {
        elapsed += engine::Time::deltaTime;
        UpdateWindowScale(elapsed);
        if (BattingAi && !shotplayed) {
            timing = 1;
            // The stroke waits inside its own routine, so _isplayingShot keeps later frames from
            // starting a second one before shotplayed is set.
            if (elapsed >= settings.aiStartAfter && !_isplayingShot) {
                StartRoutine(AIplayShot());
                engine::Log::Info("ShotPlayed");
            }
        }
        timing = GradeAt(elapsed, windowScale_);
        // The computer's grade is held at perfect whatever the clock says; its misses come from
        // aiBeaten_ instead.
        if (BattingAi) timing = 1;
        // The bar runs on the delivery's own clock, so the target zone drawn on it at the
        // reference windows is where a perfect swipe falls at any speed.
        if (!shotplayed && _timingSlider) _timingSlider->SetValue(elapsed / windowScale_ + settings.sliderLead);
        co_await engine::EndOfFrame();
    } while (elapsed < settings.gradingSeconds);

    co_await engine::WaitForSeconds(settings.firstRunAfter);
    auto* runner = gameObject()->GetComponent<RunnerUIManager>();
    if (BattingAi && runner) runner->ComputerRun();
    if (_timingSlider) _timingSlider->gameObject()->SetActive(false);
    co_await engine::WaitForSeconds(settings.secondRunAfter);
    if (BattingAi && runner) runner->ComputerRun();
}

engine::Routine BattingUiManager::showTiming() {
    // Reads the grade copied when the shot was played, since timing keeps moving with the clock. A
    // value outside 0 to 2 shows the last word.
    const int grade = BatsmanController::Timing;
    if (_TimingText) _TimingText->SetText(grade >= 0 && grade <= 2 ? timingStrings[grade] : timingStrings[2]);
    co_await engine::WaitForSeconds(settings.timingWordSeconds);
    if (_TimingText) _TimingText->SetText("");
}

bool BattingUiManager::PressIsOnControl(engine::Vec2 p) { return engine::UiSystem::InteractiveControlAt(p); }

void BattingUiManager::Update() {
    if (ShowTimingText) {
        ShowTimingText = false;
        // Without this, the previous word's routine would wake up and blank the new word too soon.
        StopRoutine(wordRoutine_);
        wordRoutine_ = StartRoutine(showTiming());
    }
    UpdateDragDistance();
    t = engine::Input::PointerHeld();
    if (engine::Input::PointerDown()) {
        const engine::Vec2 p = engine::Input::PointerPosition();
        fp = {p.x, p.y, 0};
        pressOnControl_ = PressIsOnControl(p);
    }

    Ball* ball = Ball::_ball.Get();
    if (_runnerCamUI) {
        // A hit opens the run view while the ball is unfinished. Here it closes only when there is
        // no ball, and the camera follows whatever state the view is in.
        if (!_runnerCamUI->activeSelf() && ball) {
            _runnerCamUI->SetActive(ball->_balldata.hitbyBat && !ball->_balldata.ballFinished);
        } else if (_runnerCamUI->activeSelf() && !ball) {
            _runnerCamUI->SetActive(false);
        }
        if (_runningCamera) _runningCamera->SetActive(_runnerCamUI->activeSelf());
    }

    if (engine::Input::PointerUp()) {
        const engine::Vec2 p = engine::Input::PointerPosition();
        lp = {p.x, p.y, 0};
        // Despite its name, this flag arms the next swipe: a release sets it and a taken swipe
        // clears it, so one press gives at most one shot.
        swiped = true;
    } else if (!swiped) {
        return;
    }
    if (BattingAi) return;
    if (ball && (ball->_balldata.hitbyBat || ball->_balldata.hitByPlayer)) return;
    GetSwipe();
}

// Runs while the pointer is still held, so the shot goes off as soon as the drag passes the
// threshold on either axis, not at the release.
void BattingUiManager::GetSwipe() {
    if (!t) return;
    const engine::Vec2 p = engine::Input::PointerPosition();
    lp = {p.x, p.y, 0};
    if (!swiped) return;
    // A drag that began on a button or a slider works that control; it is not a shot.
    if (pressOnControl_) return;
    const float dx = lp.x - fp.x, dy = lp.y - fp.y;
    if (!(std::fabs(dx) > dragDistance || std::fabs(dy) > dragDistance)) return;
    // Spent before the striker is checked: a swipe made while he is running is used up and does
    // not play later.
    swiped = false;
    const float a = std::atan2(dy, dx) / 3.14159265358979f;
    BatsmanController* striker = BatsmanController::_striker.Get();
    // On an exact sector bound the bat keeps its earlier direction, and the shot is still played.
    if (striker && striker->_bat) SwipeShot(a, striker->_bat->_currentShot);
    if (striker && striker->gameObject()->activeInHierarchy() && !striker->running) playShot();
}

void BattingUiManager::playShot() {
    BatsmanController::Timing = timing;
    // An early swipe, grade 0, leaves shotplayed false, so the bar keeps moving.
    if (timing > 0) shotplayed = true;
    if (BatsmanController* s = BatsmanController::_striker.Get()) s->PlayShot();
    SetShown(_battingTutorial, false);
}

engine::Routine BattingUiManager::AIplayShot() {
    _isplayingShot = true;
    _wait = AiWaitFor(ReleaseForce());
    engine::Log::Info("WaitTime" + engine::TextFormat::Float(_wait));
    if (_wait > 0) co_await engine::WaitForSeconds(_wait);
    else co_await engine::NextFrame();
    // Set before playShot, so checkTiming sees the stroke as played once _isplayingShot is cleared
    // below and does not start another.
    if (timing > 0) shotplayed = true;
    ToggleShot(AiShotType(MatchState::AiRate, MatchState::RequiredRate));
    const float aimX = bowlingAimXSource ? bowlingAimXSource() : 0.0f;
    const Shots direction = AiDirection(aimX);
    BatsmanController* striker = BatsmanController::_striker.Get();
    if (striker && striker->_bat) striker->_bat->_currentShot = direction;
    _isplayingShot = false;
    playShot();
}
