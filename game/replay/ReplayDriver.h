#pragma once
#include <cstdint>
#include <functional>

#include "game/replay/CricsheetMatch.h"
#include "game/replay/ReplayPlan.h"
#include "game/replay/ReplayReport.h"

class ScoringFixture;

struct ReplayOptions {
    // Virtual clock of the headless scene. The waits between deliveries are seconds long, so a
    // coarse frame keeps a whole match cheap without skipping any of them.
    double frameSeconds = 0.25;
    float fixedDeltaTime = 0.25f;
    uint32_t seed = 1;
    // How long the file's last ball may take to reach the scoring engine's innings-end test, in
    // seconds: 3 s of waiting, a boundary show of up to 7 s, a milestone celebration of 8 s and the
    // 0.5 s steps between. After a dismissal (no boundary show) the test comes within 3.5 s, well
    // before the next batsman is sent in at about 11 s.
    double lastBallWait = 20.0;
    double lastBallWaitAfterWicket = 4.0;
    // Called with the live rig before each innings' first delivery (an export recorder, a test).
    std::function<void(ScoringFixture&)> onRig;
};

// Plays every delivery of a Cricsheet match through the real scorecards and scoring engine in a
// headless scene: the match flow's part is taken by the replay, which starts each innings, puts
// the file's batters at the crease and the file's bowler on, hands over the finished record and
// runs the virtual clock through the end-of-delivery sequence (boundary shows, milestones, the
// next batsman's walk) until the next ball is asked for. Super overs are played as innings pairs
// of their own. The figures are read back from the cards.
//
// It runs in an engine of its own, with the team registry set to the match's two elevens and an
// in-memory store (the replay never touches the player's progress). Afterwards the match settings
// and clock settings are put back, the shared team data is dropped (the next user loads the
// assets again) and the store is closed (the next use reopens the player's file). So it is for
// tools and tests: with a live Teams registry it refuses with an error line.
class ReplayDriver {
public:
    static ReplayReport Run(const CricsheetMatch& match, const ReplayOptions& options = {});
};
