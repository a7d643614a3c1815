#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class AnimatorController;
class Button;
class Image;
class Slider;
class Text;
}
class Bowler;

// The bowling side of every delivery. Its static events pace the match scene: OnNewBall asks every
// participant to prepare the next delivery, OnThrowBall says the ball has left the hand,
// OnSideChanged that the bowler changed side. It prepares the bowler and the bowling controls
// for each delivery, turns the aim, swing, speed and side into a bowl command (or plays the
// computer bowler while the player bats), decides the no-ball, ends a delivery nobody finishes,
// and turns the bowler into a fielder once the ball is hit. None of the controls is drawn while a
// show has the picture.
class BowlingUiManager : public engine::Component {
public:
    enum class bowlingSide : int32_t { OTW = 0, RTW = 1 };
    // The player picked field preset i on the bowling controls; the fielding side sets it.
    static inline engine::Event<int> OnFieldChosen;
    // A release may happen: the bowler component is enabled.
    static inline bool canBall = true;
    // Deliveries ended by the time-out rather than by play, since the program started.
    static inline int timeOuts = 0;
    static inline engine::Ref<BowlingUiManager> _bowlingUiManager;
    static inline engine::Ref<engine::GameObject> sBowlingAim;

    engine::Ref<engine::GameObject> _bowlingAim;
    engine::Ref<Bowler> _bowler;
    engine::Ref<engine::Image> _speedBar;
    // The speed bar with its back, its no-ball mark and its caption, shown and hidden as one.
    engine::Ref<engine::GameObject> _speedBarBox;
    // Every control of the canvas, hidden as one while `showOnScreen` says a show has the picture
    // (the match sets it; without it the controls are never hidden for a show).
    engine::Ref<engine::GameObject> _controls;
    std::function<bool()> showOnScreen;
    // The animator that moves the speed bar's fill while the player may bowl.
    engine::Ref<engine::Animator> _speedBarAnim;
    engine::Ref<engine::Button> _RTWtoggleBtn, _OTWtoggleBtn, _BowlBtn;
    engine::Ref<engine::GameObject> _bowlJoystick, SwingBallBtn;
    engine::Ref<engine::Slider> _swingSS;
    engine::Ref<engine::GameObject> _fieldingBtns;
    // The field presets' captions (the fielding side names them) and the name of the field set.
    std::vector<engine::Ref<engine::Text>> _fieldButtonLabels;
    engine::Ref<engine::Text> _fieldNameText;
    engine::Ref<engine::GameObject> _OTW, _RTW;
    bowlingSide _bowlingside = bowlingSide::OTW;
    // The computer bowls (the player bats).
    bool BowlingAi = false;
    std::shared_ptr<const engine::AnimatorController> _fielderAnim;
    float _crntSpeedSliderVal = 0;
    bool AiIsBusy = false;

    // Tuning.
    float noBallFill = 0.67f;           // fills above this are no-balls
    float aiFillMin = 0.3f, aiFillMax = 0.68f;
    float aiWaitMin = 1, aiWaitMax = 2;  // the computer's think before it bowls
    float placeWait = 0.1f;              // the bowler placed on his mark, before the walk back
    float controlsOffAfter = 2;          // after the bowl command: aim, stick and field buttons go
    float swingOffAfter = 4;             // ... and this long after that, the swing and side buttons
    float timeOutStart = 1, timeOutSeconds = 18, timeOutStep = 0.5f;
    float bowlerFielderRange = 15;

    void Awake() override { _bowlingUiManager = this; }
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void StartNewBall();
    // The bowl button: bowls unless the computer is bowling or the delivery is still being
    // prepared (its control is not up yet).
    void BowlBtn();
    // The next delivery is being prepared: the bowler placed, the controls not yet up.
    bool preparing() const { return preparing_; }
    // Over or round the wicket: moves the bowler to the other mark and tells the batsmen.
    void ToggleSide();
    void DoBall();
    // The speed bar's fill now (0 without a bar).
    float SpeedFill() const;

    engine::Routine StartBall();
    engine::Routine AiBall();
    engine::Routine DisableBowlingControls();
    engine::Routine ballTimeOut();

private:
    void PlaceBowler();
    engine::EventToken newBall_, ballFinished_;
    engine::RoutineHandle timeOut_;
    bool preparing_ = false;
};
