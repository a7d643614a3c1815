#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Team;
namespace engine {
class Image;
class Text;
}

// A squad list: serial number, name (the captain marked " (C)") and role icon of each player.
class ShowSquad : public engine::Component {
public:
    Team* _t = nullptr;
    std::vector<engine::Ref<engine::Text>> _srText;
    std::vector<engine::Ref<engine::Text>> _playerNames;
    std::vector<engine::Ref<engine::Image>> _playerRole;  // rows without an image are skipped
    engine::Ref<engine::Text> _teamNameText;              // optional
    engine::Ref<engine::Image> _flag;                     // optional

    // Fills the list with team `tID`. An unknown team is reported and leaves the list as it was.
    void ApplyTeam(int32_t tID);
};
