#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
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
