/*
 * Keeps the set of hold owners and derives the engine's global time scale from it; a pace set
 * during a hold takes effect at the last release.
 */
#include "game/scoring/GameClock.h"

#include "engine/core/Time.h"

void GameClock::Hold(const std::string& owner) {
    holds_.insert(owner);
    engine::Time::timeScale = 0;
}

void GameClock::Release(const std::string& owner) {
    holds_.erase(owner);
    if (holds_.empty()) engine::Time::timeScale = runningScale_;
}

void GameClock::FastForward(float scale) {
    runningScale_ = scale > 0 ? scale : 1;
    if (holds_.empty()) engine::Time::timeScale = runningScale_;
}

void GameClock::Reset() {
    holds_.clear();
    runningScale_ = 1;
    engine::Time::timeScale = 1;
}
