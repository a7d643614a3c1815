#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The groups overview: the player's group as a points table, best first (each row's name, flag,
// played, won, lost, points and net run rate), and every group fixture's result so far.
class ShowGroups : public engine::Component {
public:
    std::vector<engine::Ref<engine::Text>> _teamNames;
    std::vector<engine::Ref<engine::Image>> _flags;
    std::vector<engine::Ref<engine::Text>> _played, _won, _lost, _points, _netRunRate;
    // One line per group fixture, in the order they are played.
    std::vector<engine::Ref<engine::Text>> _results;
    engine::Color playerColor{1.0f, 0.78f, 0.15f, 1}, otherColor{1, 1, 1, 1};

    void OnEnable() override;
};
