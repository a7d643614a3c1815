/*
 * Lets the player pick a stake and takes it when the match starts. The buttons only move id;
 * UpdateUI then brings it into range and publishes stake and prize through AppController.
 * TryTakeStake is static and reads the stake from there, so it needs no selector object.
 */
#include "game/economy/BetManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyManager.h"
#include "game/data/AppController.h"

void BetManager::Start() { UpdateUI(); }

void BetManager::UpdateUI() {
    if (betTiers.empty()) {
        engine::Log::Error("The stake selector has no tiers; the quick match is played without a stake");
        AppController::betAmount = 0;
        AppController::matchPrize = 0;
        return;
    }
    // An index out of range falls back to the lowest tier. With a balance of 300, tier 3 (1000)
    // steps down to tier 1 (250). Tier 0 stays selected even when the balance is below it, and
    // TryTakeStake then refuses.
    if (id < 0 || id >= static_cast<int>(betTiers.size())) id = 0;
    // Never offer a stake the balance does not cover: step down to the highest one it does.
    const int balance = Balance();
    while (id > 0 && betTiers[static_cast<size_t>(id)] > balance) --id;
    if (engine::Button* up = _increaseBtn.Get())
        up->interactable = id + 1 < static_cast<int>(betTiers.size()) && betTiers[static_cast<size_t>(id + 1)] <= balance;
    const int stake = betTiers[static_cast<size_t>(id)];
    if (engine::Text* t = _betamountText.Get()) t->text = std::to_string(stake);
    if (engine::Text* t = _matchPrizeText.Get()) t->text = std::to_string(2 * stake);
    AppController::betAmount = stake;
    AppController::matchPrize = 2.0 * stake;
}

int BetManager::Balance() {
    // Without a live manager the balance is read straight from the store.
    return CurrencyManager::instance ? CurrencyManager::instance->GetCoins() : CurrencyManager::StoredCoins();
}

void BetManager::Increase() {
    const int balance = Balance();
    if (id + 1 < static_cast<int>(betTiers.size()) && balance >= betTiers[static_cast<size_t>(id + 1)]) ++id;
    UpdateUI();
}

void BetManager::Decrease() {
    if (id - 1 >= 0) --id;
    UpdateUI();
}

bool BetManager::TryTakeStake() {
    if (AppController::mode != AppController::kQuickPlay) {
        // A stake chosen for a quick match must not follow the player into other modes.
        AppController::betAmount = 0;
        // True means the match may start, not that something was paid.
        return true;
    }
    const double stake = AppController::betAmount;
    if (stake <= 0) return true;
    CurrencyManager* coins = CurrencyManager::instance.Get();
    if (!coins) {
        engine::Log::Error("No coin store: the staked match cannot start");
        return false;
    }
    // SubtractCoins checks the balance itself and changes nothing when it refuses.
    if (!coins->SubtractCoins(static_cast<int>(stake))) {
        engine::Log::Info(fmt::format("Stake of {} refused: the balance is {}", static_cast<int>(stake), coins->GetCoins()));
        return false;
    }
    // SubtractCoins sets the new balance but does not save it, hence the save here.
    engine::KeyValueStore::Main().Save();
    return true;
}
