#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/Challenges.h"

// One entry of the challenge list: open, completed or locked, read from the store when first
// shown.
class Challenge : public engine::Component {
public:
    int id = 0;
    engine::Ref<engine::Text> TitleText, ChallengeText, PrizeText;
    engine::Ref<engine::GameObject> xLock, xOpen, xCompleted, Highlight;
    engine::Ref<engine::Button> _button;
    bool locked = true;
    const Challenges* _challenges = nullptr;  // the shared list when left empty

    void Start() override { Refresh(); }
    void Refresh();
    void SelectChallenge();
    // "Take 3 Wickets in 2 overs".
    static std::string Describe(const challengeStats& c);
    const challengeStats* Stats() const;
};
