#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/data/CompleteTeamSquad.h"
#include "game/data/PlayerStats.h"
#include "game/data/Team.h"

// The allowed range of each authored number (the asset checker holds the same ones). A value
// outside its range gets an error line and the field's default; a team is never lost over it.
struct TeamDataLimits {
    int minAge = 15, maxAge = 45;                     // `_age`, years
    int minForce = 250, maxForce = 400;               // `bowlingForce`: below 250 the speed bar stops mattering
    float minSwing = 0, maxSwing = 100;               // `LeftSwing`, `RightSwing`: percent
    int minStrength = 0, maxStrength = 100;           // `_Strength`: percent, shown only
    int hairModels = 6;                               // `hairNum` 0..5 picks a model, -1 shows none
    int skinTints = 5;                                // `_bodycolor` entries needed, one per skin type
};

// The loaded team data: owns every Team, CompleteTeamSquad and PlayerStats object. The Teams
// registry hands out pointers into one shared instance of this, loaded once per run, so the
// objects (and the squad changes made to them) are the same in every scene.
class TeamsData {
public:
    std::vector<std::unique_ptr<PlayerStats>> players;    // storage for every player
    std::vector<std::unique_ptr<CompleteTeamSquad>> squads;
    std::vector<std::unique_ptr<Team>> teams;
    std::vector<Team*> _teams;                  // by team index
    std::vector<CompleteTeamSquad*> _squads;    // by team index
    std::string _batIcon, _ballIcon, _wicketIcon, _allrounderIcon;
    std::vector<engine::Color> _bodycolor;
    bool fallback = false;  // the built-in pair, used because nothing valid loaded

    // Most teams the stored squad keys can tell apart (team index and slot digits are joined).
    static constexpr int kMaxTeams = 10;
    static constexpr int kElevenSize = 11;
    static constexpr TeamDataLimits kLimits{};

    // Reads and validates a teams file. Every problem is an error line naming the file, the
    // team and the field; a rejected team is skipped, and the survivors are renumbered so that
    // TeamID stays equal to the index. If no team survives, the built-in pair is returned.
    static std::unique_ptr<TeamsData> Load(const std::filesystem::path& file);
    // Two complete built-in teams that keep the game playable without assets.
    static std::unique_ptr<TeamsData> Fallback();

    // The process-wide data, loaded from assets/teams.json on first use.
    static TeamsData& Shared();
    // Replaces the shared data (tests, or a tool pointing at another file). Pointers taken from
    // the old data become invalid.
    static void SetShared(std::unique_ptr<TeamsData> data);
    static void ResetShared();
};
