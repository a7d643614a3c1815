#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class BlinkPanel;
class ShowPlayer;
class ShowTeam;
namespace engine {
class GameObject;
}

// The pre-match team introduction: the bowling side lined up, then the two opening batsmen, with
// a white blink between the shots. It picks the sides when it first starts (after the toss has
// decided who bats).
class LoadIntroPlayers : public engine::Component {
public:
    struct Settings {
        float firstWait = 0.5f;       // after the first blink, before the bowling side
        float bowlingSeconds = 7.0f;  // on the bowling side
        float secondWait = 0.5f;      // after the second blink
        float battingSeconds = 11.0f; // on the opening batsmen
    };

    std::vector<engine::Ref<ShowPlayer>> IntroBatsman;
    engine::Ref<ShowTeam> BowlingTeam;
    engine::Ref<engine::GameObject> BatsManShow, BowlShow, IntroCams;
    engine::Ref<BlinkPanel> blinkPanel;
    // Whether the player's team bats first (the match flow's batFirst, set by the toss).
    std::function<bool()> batFirst;
    // Called when the introduction has run its course (the match flow's skippedTeamIntroShow).
    std::function<void()> onFinished;
    bool finished = false;
    Settings settings;

    void Start() override;
    void TeamIntroShow();

private:
    engine::Routine TeamShowCo();
};
