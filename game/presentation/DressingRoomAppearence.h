#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ShowPlayer;
class Team;
namespace engine {
class Material;
class Texture;
}

// Dresses the main menu's dressing room in the last chosen team: its backdrop and its players.
class DressingRoomAppearence : public engine::Component {
public:
    static constexpr int kDefaultTeam = 4;  // shown when no team was ever chosen

    Team* _t = nullptr;
    std::vector<engine::Ref<ShowPlayer>> _players;
    std::shared_ptr<engine::Material> _bgMat;                   // the backdrop's material asset itself
    std::vector<std::shared_ptr<engine::Texture>> _teamsTexture;  // by team index

    void OnEnable() override;
};
