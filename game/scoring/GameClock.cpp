#include "game/scoring/GameClock.h"

#include "engine/core/Time.h"

void GameClock::Hold(const std::string& owner) {
    holds_.insert(owner);
    engine::Time::timeScale = 0;
}

void GameClock::Release(const std::string& owner) {
    holds_.erase(owner);
    if (holds_.empty()) engine::Time::timeScale = 1;
}

void GameClock::Reset() {
    holds_.clear();
    engine::Time::timeScale = 1;
}
