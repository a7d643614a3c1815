#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ShowPlayer;
class Team;
namespace engine {
class Image;
class Text;
}

// A team of posed players (the bowling side at the intro, the winners): each ShowPlayer i shows
// the team's player i when this is enabled.
class ShowTeam : public engine::Component {
public:
    Team* _t = nullptr;
    std::vector<engine::Ref<ShowPlayer>> _players;
    engine::Ref<engine::Text> _teamNameText;  // optional
    engine::Ref<engine::Image> _flag;         // optional

    void OnEnable() override;
    // What OnEnable does, for a team set while the line-up is already shown.
    void Apply();
};
