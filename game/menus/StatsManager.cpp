/*
 * Reads the career counters from the store and turns them into display text. Missing counters
 * count as 0, so a new player sees a complete panel.
 */
#include "game/menus/StatsManager.h"

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/Wording.h"

#include <fmt/format.h>

using namespace engine;

std::string StatsManager::OversText(int balls) {
    if (balls < 0) balls = 0;
    // Overs have six balls, so the digit after the point runs from 0 to 5: 6 balls give "1.0", not
    // "0.6".
    return fmt::format("{}.{}", balls / 6, balls % 6);
}

float StatsManager::WinRate(float won, float lost) {
    // Leaving early without a win also avoids 0 / 0 before the first match. Three wins and one
    // loss give 75.
    if (won < 1 || won + lost <= 0) return 0;
    return won / (won + lost) * 100.0f;
}

std::string StatsManager::Real(float v) { return fmt::format("{:.7g}", v); }

void StatsManager::OnEnable() {
    auto& s = KeyValueStore::Main();
    const float won = static_cast<float>(s.GetInt("mWon", 0)), lost = static_cast<float>(s.GetInt("mLost", 0));
    const int balls = s.GetInt("mBallsPlayed", 0);
    auto set = [](const Ref<Text>& t, std::string v) {
        if (t) t->SetText(std::move(v));
    };
    set(mWonText, Real(won));
    set(mLostText, Real(lost));
    set(mWinRateText, Wording::Percent(WinRate(won, lost)));
    set(mFoursText, std::to_string(s.GetInt("mFours", 0)));
    set(mSixesText, std::to_string(s.GetInt("mSixes", 0)));
    set(mWicketsText, std::to_string(s.GetInt("mWickets", 0)));
    set(mTotalScoreText, std::to_string(s.GetInt("mTotalScore", 0)));
    set(mHighestScoreText, std::to_string(s.GetInt("mHighest", 0)));
    set(mOversPlayedText, OversText(balls));
}
