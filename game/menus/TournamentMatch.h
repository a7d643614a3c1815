#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One fixture on the group or play-off panel: its two sides, its result and, when it is the
// next match, its play control.
class TournamentMatch : public engine::Component {
public:
    int id = 0;
    int t1ID = -1, t2ID = -1;
    engine::Ref<engine::Text> t1NameText, t2NameText;
    engine::Ref<engine::Image> flag1, flag2;
    engine::Ref<engine::GameObject> _win, _lose, _playbtn;
    engine::Ref<engine::Button> _btn;
    bool canplay = false;

    void OnEnable() override;
    void UpdateMatch();
};
