#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/menus/Challenge.h"

// The challenge list: entries in index order, the first always open, each won one opening the
// next.
class ChallengeSelection : public engine::Component {
public:
    std::vector<engine::Ref<Challenge>> challengBtns;
    engine::Ref<engine::GameObject> _nextBtn;
    engine::Ref<engine::Text> _detailText;  // the picked challenge's goal, large

    void Start() override { PickChallenge(0); }
    void PickChallenge(int id);
};
