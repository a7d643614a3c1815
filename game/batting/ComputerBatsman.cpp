/*
 * Both functions work only from their arguments, turning a role into a skill and a skill plus one
 * delivery into a probability.
 */
#include "game/batting/ComputerBatsman.h"

#include <algorithm>
#include <cmath>

float ComputerBatsman::SkillOf(PlayerStats::playerRole role, const Settings& s) {
    switch (role) {
    case PlayerStats::playerRole::Batsman: return s.batsmanSkill;
    case PlayerStats::playerRole::WicketKeeper: return s.keeperSkill;
    case PlayerStats::playerRole::AllRounder: return s.allRounderSkill;
    case PlayerStats::playerRole::Bowler: return s.bowlerSkill;
    }
    return s.batsmanSkill;
}

float ComputerBatsman::BeatenChance(const Settings& s, float skill, float releaseForce, float swing) {
    const float tail = 1.0f + s.tailWeight * (1.0f - std::clamp(skill, 0.0f, 1.0f));
    const float pace = s.speedWeight * std::max(0.0f, (releaseForce - 20.0f) / 10.0f);
    const float movement = s.swingWeight * std::min(1.0f, std::fabs(swing));
    // With the default settings, skill 0.3, force 30 and swing -1 give 0.028 × 2.4 × 1.8, about
    // 0.121.
    return std::clamp(s.beatenChance * tail * (1.0f + pace + movement), 0.0f, s.maxChance);
}
