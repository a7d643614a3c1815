/*
 * Publishes the shared team data to the scenes through a single surviving component. Awake copies
 * pointers, not teams, so an edit to a player is seen wherever that player is used, and the
 * objects still belong to TeamsData.
 */
#include "game/data/Teams.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/TeamsData.h"

void Teams::Awake() {
    // Returns before copying anything, so the duplicate's lists stay empty until it is destroyed.
    if (instance && instance.Get() != this) {
        // The registry of the first scene serves the whole run.
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
    TeamsData& data = TeamsData::Shared();
    _teams = data._teams;
    _completeSquads = data._squads;
    _batIcon = data._batIcon;
    _ballIcon = data._ballIcon;
    _wicketIcon = data._wicketIcon;
    _allrounderIcon = data._allrounderIcon;
    _bodycolor = data._bodycolor;
}

void Teams::OnDestroy() {
    // A duplicate is destroyed too, and must not clear the reference to the surviving registry.
    if (instance.Get() == this) instance = nullptr;
}

const std::string& Teams::RoleIcon(PlayerStats::playerRole role) const {
    switch (role) {
    case PlayerStats::playerRole::Bowler: return _ballIcon;
    case PlayerStats::playerRole::WicketKeeper: return _wicketIcon;
    case PlayerStats::playerRole::AllRounder: return _allrounderIcon;
    case PlayerStats::playerRole::Batsman: break;
    }
    return _batIcon;
}

engine::Color Teams::BodyColor(PlayerStats::SkinType skin) const {
    const int i = static_cast<int>(skin);
    // DarkBrown is 4 and shares that slot with any unknown value. A shorter list falls back to its
    // last tint, an empty one to white.
    const size_t index = (i >= 0 && i <= 3) ? static_cast<size_t>(i) : 4;
    if (index < _bodycolor.size()) return _bodycolor[index];
    return _bodycolor.empty() ? engine::Color::White() : _bodycolor.back();
}

Team* Teams::TeamAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _teams.size()) {
        engine::Log::Error("Teams: no team with index " + std::to_string(index));
        return nullptr;
    }
    return _teams[static_cast<size_t>(index)];
}
