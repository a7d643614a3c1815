#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class Text;
}
class BatsmanController;
class BattingUiManager;

// The run button: shown while a run may be taken off a hit ball; pressing it (or the computer
// batting side calling Run) sends both batsmen to the other end.
class RunnerUIManager : public engine::Component {
public:
    engine::Ref<BatsmanController> _batsman, _batsman2;
    engine::Ref<engine::GameObject> runBtn;
    bool canRun = false;
    // The button's look, which turns to warn of a dangerous run; optional.
    engine::Ref<engine::Image> runLook;
    engine::Ref<engine::Text> runLabel;
    engine::Color safeColour{0.1f, 0.6f, 0.25f, 0.9f}, dangerColour{0.85f, 0.15f, 0.1f, 0.95f};
    const char* safeText = "RUN";
    const char* dangerText = "RISKY RUN";

    // A run set off now is in danger: a fielder already holds the ball.
    static bool RunIsDangerous();

    void Run();
    // The computer batting side's call: a run only when one is on (canRun) and no fielder holds
    // the ball yet. Setting off with the ball already in a fielder's hand is a run-out waiting for
    // the throw; the player's button is left to the player's judgement.
    bool ComputerWouldRun() const;
    void ComputerRun();
    void FixedUpdate() override;

private:
    bool ButtonShown() const;
};
