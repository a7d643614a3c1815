#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/data/BallData.h"

// The beat-your-best box of the match scene: this innings' total against the best so far, with
// the new-best marker once the total passes it. The match scene places it; it only listens.
class BeatYourBestBox : public engine::Component {
public:
    engine::Ref<engine::Text> _BeatyourBestScore, _BeatyourBestHighest;
    engine::Ref<engine::GameObject> _oldScore, _newSocre;
    float checkDelay = 0.2f;  // seconds after a finished ball: the scorecard has written the total

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Check();
    engine::EventToken token_;
};
