#pragma once
#include "engine/core/Component.h"

class MatchManager;

// Plays the player's part of the match flow for the headless match: presses whatever control the
// flow is waiting on (start, the toss call and choice, the intro's skips, the scorecard panels,
// the innings break), a moment after it appears, as a player would.
class MatchAutopilot : public engine::Component {
public:
    MatchManager* flow = nullptr;
    float reactionSeconds = 0.5f;  // real seconds a box stays up before it is answered
    bool finished = false;         // the end box is up
    bool pressesBowl = true;       // presses bowl for the player's side (off: the player's own)

    void Update() override;

private:
    bool Due(const void* box);
    const void* seen_ = nullptr;
    double seenAt_ = 0;
};
