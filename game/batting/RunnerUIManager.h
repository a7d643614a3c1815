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
    void FixedUpdate() override;

private:
    bool ButtonShown() const;
};
