#pragma once
#include <cstdint>
#include <string>

// A picture of one moment of a real headless match, the computer on both sides, with every figure
// on: the match plays without drawing until the moment comes, then the frame is rendered offscreen
// and written as a PNG.
//   six, four, out, wide, noball   the umpire's close-up on the first such call
//   ball                           a hit in the air, its shadow on the grass under it
//   intro, openers                 the team introduction: the bowling side, the opening batsmen
//   dance                          a milestone's dance (the striker is given his fiftieth run)
//   winners, cup                   the ceremony: the team celebrating, the captain with the cup
//   overstrip                      the score bar once an over has six chips or more on its strip
struct MatchMomentOptions {
    std::string moment;
    std::string path;
    int width = 1280, height = 720;
    uint64_t seed = 7;
    int overs = 3;
    bool broadcastCamera = true;  // false: the bowling view from behind the bowler
};

// 0 when the picture was written; 1 (with an error line) for an unknown moment, a match that ended
// without it, or no offscreen GL.
int RenderMatchMoment(const MatchMomentOptions& options);
