/*
 * Simulates a match from one seeded generator: Play draws who bats first, then runs Bat for each
 * innings in turn. All draws share that generator, so adding, removing or reordering one changes
 * the results for a given seed.
 */
#include "game/menus/HeadlessFixture.h"

#include <algorithm>
#include <random>

namespace {

// Uniform in [0, 1), from the generator's bits alone (the same on every standard library).
double Uniform(std::mt19937& rng) { return static_cast<double>(rng() >> 8) / 16777216.0; }

// One innings; `target` is the score to reach (0 when batting first).
InningsScore Bat(std::mt19937& rng, int balls, int target, double edge, const HeadlessFixture::Settings& k) {
    InningsScore in;
    // The clamps keep a wicket and a boundary possible however unequal the sides: 50 points of
    // strength give an edge of 0.05, and 0.055 - 0.05 is raised to 0.01.
    const double wicket = std::clamp(k.wicketChance - edge, 0.01, 0.2);
    const double boundary = std::clamp(k.boundaryChance + edge, 0.02, 0.4);
    while (in.balls < balls && in.wickets < TournamentScores::kAllOut && (target == 0 || in.runs < target)) {
        ++in.balls;
        // One draw is split into bands. With the default settings and equal sides, below 0.055 is
        // a wicket, below 0.225 a boundary, below 0.555 a dot ball, and the rest are runs.
        const double u = Uniform(rng);
        if (u < wicket) {
            ++in.wickets;
        } else if (u < wicket + boundary) {
            in.runs += Uniform(rng) < k.sixShare ? 6 : 4;
        } else if (u >= wicket + boundary + k.dotChance) {
            in.runs += Uniform(rng) < k.twoShare ? 2 : 1;
        }
    }
    return in;
}

} // namespace

HeadlessFixture::Outcome HeadlessFixture::Play(int strength1, int strength2, int overs, uint32_t seed,
                                               const Settings& k) {
    std::mt19937 rng(seed);
    Outcome o;
    o.battedFirst = Uniform(rng) < 0.5 ? 1 : 2;
    const int balls = std::max(1, overs) * 6;
    const double edge1 = (strength1 - strength2) * k.strengthEffect;
    const bool oneFirst = o.battedFirst == 1;
    InningsScore first = Bat(rng, balls, 0, oneFirst ? edge1 : -edge1, k);
    // One more than the first total is needed to win, which also keeps the target from being 0,
    // the value for no target.
    InningsScore second = Bat(rng, balls, first.runs + 1, oneFirst ? -edge1 : edge1, k);
    o.side1 = oneFirst ? first : second;
    o.side2 = oneFirst ? second : first;
    const bool chased = second.runs > first.runs;
    o.winner = chased ? (oneFirst ? 2 : 1) : o.battedFirst;
    return o;
}
