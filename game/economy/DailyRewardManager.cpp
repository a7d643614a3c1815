/*
 * Runs the daily claim from two stored values, the last day index and the time of that claim.
 * isRewardAvailable derives the day on offer and the countdown from them, Refresh passes the
 * result to the tiles, and Claim pays and stores the new pair. Refresh runs on each Update, so the
 * check writes to the store only when a value has to be corrected.
 */
#include "game/economy/DailyRewardManager.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceClock.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/DailyReward.h"
#include "game/economy/RewardBox.h"

using engine::DateTime;
using engine::DeviceClock;
using engine::KeyValueStore;
using engine::Log;

std::string DailyRewardManager::FormatCountdown(double seconds) {
    // A negative input becomes 0 and fractions are dropped: 3725.9 gives 3725, shown as 01 H 02 m
    // 05 s.
    const long long r = std::max(0LL, static_cast<long long>(seconds));
    const long long h = r / 3600, m = (r - h * 3600) / 60, s = (r - h * 3600 - m * 60) % 60;
    return fmt::format("{:02} H {:02} m {:02} s ", h, m, s);
}

void DailyRewardManager::Start() {
    KeyValueStore& store = KeyValueStore::Main();
    if (!store.HasKey("lastReward")) {
        store.SetInt("lastReward", -1);
        store.Save();
    }
    Refresh();
}

void DailyRewardManager::Update() { Refresh(); }

void DailyRewardManager::Refresh() {
    // The check first: it decides which day is offered or comes next.
    const bool available = isRewardAvailable();
    for (auto& tile : _dailyRewards)
        if (DailyReward* d = tile.Get()) d->UpdateInfo(availableReward, available);
    if (engine::GameObject* b = ClaimBtn.Get()) b->SetActive(available);
    if (engine::GameObject* g = reaminigTime.Get()) g->SetActive(!available);
}

bool DailyRewardManager::isRewardAvailable() {
    availableReward = 0;
    KeyValueStore& store = KeyValueStore::Main();
    if (!store.HasKey("lastRewardTime")) return true;
    const std::string text = store.GetString("lastRewardTime");
    const auto parsed = DateTime::Parse(text);
    if (!parsed) {
        // The check repeats on each Update, so a bad text is logged once and again only if it
        // changes.
        if (reportedTime_ != text) {
            Log::Error("Stored \"lastRewardTime\" is not a date ('" + text + "'); counting it as no claim yet");
            reportedTime_ = text;
        }
        return true;
    }
    lastRewardTime = *parsed;
    double elapsed = DateTime::SecondsBetween(lastRewardTime, DeviceClock::Now());
    if (elapsed < 0) {
        // A claim stored in the future means the clock went back (or was far ahead at the claim):
        // the wait restarts from now, so it is never longer than one day.
        Log::Error("Stored \"lastRewardTime\" " + text + " is after the device clock; the daily wait restarts now");
        // Storing the new time makes the next check see a normal elapsed time, so neither the
        // error nor the save repeats.
        lastRewardTime = DeviceClock::Now();
        store.SetString("lastRewardTime", lastRewardTime.Format());
        store.Save();
        elapsed = 0;
    }
    const double days = elapsed / 3600.0 / 24.0;
    int stored = store.GetInt("lastReward", 0);
    // With seven tiles the highest valid index is 6; a shorter list still accepts 0 to 6.
    const int last = std::max(Days(), 7) - 1;
    if (stored < -1 || stored > last) {
        if (reportedIndex_ != stored) {
            Log::Error(fmt::format("Stored \"lastReward\" is out of range ({}); using 0", stored));
            reportedIndex_ = stored;
        }
        stored = 0;
    }
    lastReward = stored;
    // After day 7 the stored index is 6, so this is 7: during the wait every tile shows as
    // claimed, and once 24 hours have passed it wraps to 0.
    availableReward = lastReward + 1;
    if (days >= 1 && days < 2) {
        if (availableReward > 6) availableReward = 0;
        return true;
    }
    if (days < 1) {
        // Time until 24 hours after the claim.
        const double remaining = 24.0 * 3600.0 - elapsed;
        if (engine::Text* t = TimeRemainingText.Get()) t->text = FormatCountdown(std::floor(remaining));
        return false;
    }
    availableReward = 0;
    // The old claim time stays stored, so this branch is reached again on the next check; the test
    // keeps it from saving each time.
    if (store.GetInt("lastReward", 0) != -1) {
        store.SetInt("lastReward", -1);
        store.Save();
    }
    return true;
}

void DailyRewardManager::Claim() {
    if (!isRewardAvailable()) {
        Log::Info("No daily reward is due yet");
        return;
    }
    // The check above has just set availableReward, so the day paid does not depend on an earlier
    // Refresh.
    int day = availableReward;
    if (day < 0 || day >= Days()) {
        Log::Error(fmt::format("Daily reward {} has no tile; paying day 1", day));
        day = 0;
    }
    DailyReward* tile = Days() > 0 ? _dailyRewards[static_cast<size_t>(day)].Get() : nullptr;
    const int amount = tile ? tile->rewardCount : 0;
    KeyValueStore& store = KeyValueStore::Main();
    // The claim and its coins in one save.
    store.SetInt("lastReward", day);
    store.SetString("lastRewardTime", DeviceClock::Now().Format());
    if (CurrencyManager* c = CurrencyManager::instance.Get()) c->AddCoins(amount);
    else store.SetInt("Coins", CurrencyManager::StoredCoins() + amount);
    store.Save();
    // The coins are already stored, so the box is told the amount and marked prepaid.
    if (RewardBox* box = _Rewardbox.Get()) {
        box->gameObject()->SetActive(true);
        box->mRewardType = RewardBox::RewardType::coins;
        box->Cashtogive = amount;
        box->prepaid = true;
    }
    // The new claim time makes this show the countdown at once.
    Refresh();
}
