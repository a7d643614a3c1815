#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// The overs panel: one control per overs choice; the chosen one shows the selected sprite.
class SelectOvers : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> overBtns;
    std::vector<int> overTiers{2, 5, 10, 20};  // overs of each control, same order
    std::string _selSprite = "btn_selected", _unselSprite = "btn_unselected";
    // Overs a tool asked for on the command line (`korvalen --overs N`, the browser test's short
    // match): every choice plays that many. 0: the choices' own.
    static inline int forcedOvers = 0;
    engine::Color selectedTint{1.0f, 0.8f, 0.15f, 1}, unselectedTint{0.2f, 0.3f, 0.55f, 1};

    void Awake() override { PickOvers(1); }
    void PickOvers(int id);
};
