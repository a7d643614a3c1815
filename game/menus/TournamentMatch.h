#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One fixture on the group or play-off panel: its label, its two sides, its result and, when it
// is the next match, its play control with the overs and the prize it is played for.
class TournamentMatch : public engine::Component {
public:
    int id = 0;
    int t1ID = -1, t2ID = -1;
    engine::Ref<engine::Text> t1NameText, t2NameText;
    engine::Ref<engine::Image> flag1, flag2;
    engine::Ref<engine::GameObject> _win, _lose, _playbtn;
    engine::Ref<engine::Button> _btn;
    bool canplay = false;

    // What the fixture is ("SEMI-FINAL 1"), and a line under it: the overs and prize before it
    // is played, the result after.
    engine::Ref<engine::Text> _titleText, _infoText;
    // Shown for a side not decided yet ("Winner of semi-final 1").
    std::string placeholder1, placeholder2;
    int overs = 5;
    double prize = 0;  // 0: the player does not play it

    void OnEnable() override;
    void UpdateMatch();

private:
    std::string InfoLine() const;
};
