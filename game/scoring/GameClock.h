#pragma once
#include <set>
#include <string>

// Who holds the game clock stopped. A scorecard panel, the pause box and the second-chance offer
// each freeze play; play resumes only when none of them holds the clock any more, so closing one
// can neither run the game behind another nor leave it frozen with nothing on screen.
// The scorecard panels share one hold: either card's close lets play go on.
inline const std::string kScorecardClockOwner = "scorecard panel";

class GameClock {
public:
    // Freezes the game (time scale 0) on behalf of `owner`; holding twice is one hold.
    static void Hold(const std::string& owner);
    // Drops `owner`'s hold; the game runs again (at its running pace) when no hold is left.
    static void Release(const std::string& owner);
    static bool Held() { return !holds_.empty(); }
    // Runs the game `scale` times faster whenever nothing holds it (a tap skipping what is only
    // being shown); EndFastForward goes back to the normal pace.
    static void FastForward(float scale);
    static void EndFastForward() { FastForward(1); }
    static bool FastForwarding() { return runningScale_ != 1; }
    static bool HeldBy(const std::string& owner) { return holds_.count(owner) != 0; }
    // Someone besides `owner` holds the clock (a replay stops while the pause box is up).
    static bool HeldByOtherThan(const std::string& owner) { return holds_.size() > holds_.count(owner); }
    // Scene start: nothing holds the clock and the game runs at the normal pace.
    static void Reset();

private:
    static inline std::set<std::string> holds_;
    static inline float runningScale_ = 1;  // the time scale while nothing holds the clock
};
