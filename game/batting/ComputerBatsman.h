#pragma once
#include "engine/core/Math.h"
#include "game/data/PlayerStats.h"

// How the computer batsman fails. His timing is always on the ball, so on his own he would meet
// every delivery on the stumps line and never be bowled. Now and then he reads a delivery wrong:
// his stroke goes over it, and the ball goes on to the stumps, the pads or the keeper. The chance
// grows down the order and with the delivery's pace and swing.
class ComputerBatsman {
public:
    struct Settings {
        // The chance a specialist batsman is beaten by a ball of release force 20 without swing.
        float beatenChance = 0.028f;
        // A batsman of skill s (1 a specialist, lower down the order) is beaten
        // 1 + tailWeight × (1 − s) times as often.
        float tailWeight = 2.0f;
        // Each 10 of release force above 20 adds this share of the chance; a full swing adds
        // swingWeight of it.
        float speedWeight = 0.3f;
        float swingWeight = 0.5f;
        float maxChance = 0.5f;
        // A beaten stroke: the bat's volume is moved this far (in its own units before the bat's
        // scale; y up) for the delivery, clear of the ball's path.
        engine::Vec3 beatenShift{0.0f, 1.6f, 0.0f};
        // Batting skill by role.
        float batsmanSkill = 1.0f, keeperSkill = 0.85f, allRounderSkill = 0.75f, bowlerSkill = 0.3f;
    };

    static float SkillOf(PlayerStats::playerRole role, const Settings& settings);
    // The chance of being beaten by this delivery (release force, signed swing -1..1).
    static float BeatenChance(const Settings& settings, float skill, float releaseForce, float swing);
};
