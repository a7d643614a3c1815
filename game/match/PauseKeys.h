#pragma once
#include "engine/core/Component.h"

class MatchManager;

// The ways into the pause box besides its button: Escape, which is also how the phone's back
// action arrives, and the window losing focus (a call, the home button). Escape again resumes.
class PauseKeys : public engine::Component {
public:
    MatchManager* flow = nullptr;

    void Start() override;
    void Update() override;

private:
    int seenFocusLosses_ = 0;
};
