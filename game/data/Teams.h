#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/data/CompleteTeamSquad.h"
#include "game/data/Team.h"

// The team registry. The first Teams created becomes Teams::instance and survives every scene
// load; any later one destroys its own object in Awake. Its arrays point at the shared loaded
// data (TeamsData::Shared()), so all scenes work on the same Team and PlayerStats objects.
class Teams : public engine::Component {
public:
    std::vector<Team*> _teams;  // by team index
    std::string _batIcon, _ballIcon, _wicketIcon, _allrounderIcon;  // sprite asset names
    std::vector<engine::Color> _bodycolor;  // skin tints, at least 5
    // Each team's whole pool, by team index (for squad selection).
    std::vector<CompleteTeamSquad*> _completeSquads;

    static inline engine::Ref<Teams> instance;

    void Awake() override;
    void OnDestroy() override;

    // The role icon's sprite name for a player.
    const std::string& RoleIcon(PlayerStats::playerRole role) const;
    // Skin tint: element _skinType for 0..3, element 4 for DarkBrown and anything else.
    engine::Color BodyColor(PlayerStats::SkinType skin) const;

    // Team by index, or nullptr (with an error line) when out of range.
    Team* TeamAt(int index) const;
};
