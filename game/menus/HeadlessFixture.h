#pragma once
#include <cstdint>

#include "game/scoring/TournamentScores.h"

// A fixture between two computer teams, settled ball by ball without a match scene, so the rest
// of a tournament moves on while the player plays his own matches. Seeded: the same seed gives
// the same match. The stronger side wins more often, never always.
class HeadlessFixture {
public:
    struct Settings {
        double wicketChance = 0.055;      // per ball, at equal strength
        double boundaryChance = 0.17;     // per ball, four or six
        double sixShare = 0.3;            // of the boundaries
        double dotChance = 0.33;
        double twoShare = 0.15;           // of the balls run, the rest are singles
        double strengthEffect = 0.001;    // per point of strength over the opponent's
    };
    struct Outcome {
        InningsScore side1, side2;
        int battedFirst = 1;  // 1 or 2
        int winner = 1;       // 1 or 2; level scores go to the side that batted first
    };
    static Outcome Play(int strength1, int strength2, int overs, uint32_t seed, const Settings& settings);
    static Outcome Play(int strength1, int strength2, int overs, uint32_t seed) {
        return Play(strength1, strength2, overs, seed, Settings{});
    }
};
