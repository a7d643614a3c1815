#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One player, as authored in the team data. The objects are shared and mutable: squad selection
// renames players and moves the captain flag in memory, and every later scene sees the change.
class PlayerStats {
public:
    // The value names are shown to the player as text, so keep them exactly as written.
    enum class playerRole : int32_t { Batsman = 0, Bowler = 1, AllRounder = 2, WicketKeeper = 3 };
    enum class SkinType : int32_t { VeryFair = 0, Fair = 1, LightBrown = 2, Brown = 3, DarkBrown = 4 };
    enum class BatsmanType : int32_t { Left = 0, Right = 1 };
    enum class BowlerType : int32_t { RF = 0, RMF = 1, LF = 2, LMF = 3, LOS = 4, ROS = 5, LLS = 6, RLS = 7 };

    std::string _playerName = "player";
    int32_t TeamID = 0;
    int32_t playerId = 0;  // index in the team's CompleteTeamSquad._players
    // Textures are asset names; empty means none.
    std::string _playerNumberTexture;
    std::string _faceTexture;
    std::string _faceMaskTexture;
    std::string _bodyTexture;
    int32_t _age = 20;
    playerRole _playerRole = playerRole::Batsman;
    SkinType _skinType = SkinType::LightBrown;
    int32_t hairNum = 0;  // negative: no hair model
    BatsmanType _batsmantype = BatsmanType::Right;
    bool isCaptain = false;
    BowlerType _mBolwertype = BowlerType::RF;
    int32_t bowlingForce = 300;
    float LeftSwing = 0;
    float RightSwing = 0;

    // Only bowlers and all-rounders are ever given an over.
    bool CanBowl() const { return _playerRole == playerRole::Bowler || _playerRole == playerRole::AllRounder; }
};

// Display names of the enumerations (the text the player sees) and their inverse for the loader.
std::string_view ToString(PlayerStats::playerRole v);
std::string_view ToString(PlayerStats::SkinType v);
std::string_view ToString(PlayerStats::BatsmanType v);
std::string_view ToString(PlayerStats::BowlerType v);
std::optional<PlayerStats::playerRole> ParsePlayerRole(std::string_view name);
std::optional<PlayerStats::SkinType> ParseSkinType(std::string_view name);
std::optional<PlayerStats::BatsmanType> ParseBatsmanType(std::string_view name);
std::optional<PlayerStats::BowlerType> ParseBowlerType(std::string_view name);
// Left-arm styles mirror the run-up.
bool IsLeftArm(PlayerStats::BowlerType v);
bool IsSpin(PlayerStats::BowlerType v);
