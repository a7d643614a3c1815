/*
 * Draws a weighted prize, records it as pending, turns the wheel to it and then credits it. Awake
 * settles any leftover record and builds the draw list, without which Spin refuses. A spin ends
 * either in SpinRoutine or, if the wheel is disabled first, in OnDisable; both call GiveReward,
 * which pays from the pending record and not from the prize list. The spinning flag stops a second
 * spin from overwriting that record.
 */
#include "game/economy/SpinWheel.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyManager.h"

using engine::KeyValueStore;
using engine::Log;

namespace {
// The three keys form one record. Readers test only the first to see whether it exists, so they
// are written and deleted together.
const char* kPendingKey = "spinPendingKey";
const char* kPendingValue = "spinPendingValue";
const char* kPendingAdd = "spinPendingAdd";

std::string PrizeLabel(const CV_Reward& p) { return (p.addValue ? std::to_string(p.value) + " " : std::string(" ")) + p._name; }

// The fallback name lets coin prizes be recognised while there is no CurrencyManager.
std::string CoinKey() { return CurrencyManager::instance ? CurrencyManager::instance->_coinsPref : std::string("Coins"); }
} // namespace

void SpinWheel::Awake() {
    // Runs before any new spin can overwrite the pending keys.
    SettlePendingPrize();
    for (size_t k = 0; k < prize.size(); ++k) {
        if (k < _rewardSprites.size())
            if (engine::Image* i = _rewardSprites[k].Get()) i->sprite = prize[k]._sp;
        if (k < _rewardTexts.size())
            if (engine::Text* t = _rewardTexts[k].Get()) t->text = PrizeLabel(prize[k]);
    }
    spinning = false;
    // Slices are whole degrees: 8 prizes give 45 each.
    anglePerItem = prize.empty() ? 0.0f : static_cast<float>(360 / static_cast<int>(prize.size()));
    _probabilityList.clear();
    // Each index is repeated as often as its priority. Priorities 3, 0 and 1 give the list 0, 0,
    // 0, 2: prize 0 has three chances in four and prize 1 none. Later changes to prize or its
    // priorities need this list rebuilt.
    for (size_t k = 0; k < prize.size(); ++k)
        for (int n = 0; n < prize[k].priority; ++n) _probabilityList.push_back(static_cast<int>(k));
    if (_probabilityList.empty())
        Log::Error("The spin wheel has no prize that can be drawn; spins are refused");
}

int SpinWheel::GetRewardNumber() {
    if (_probabilityList.empty()) {
        Log::Error("The spin wheel has no prize that can be drawn");
        return -1;
    }
    const int k = _probabilityList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_probabilityList.size())))];
    Log::Info("Number: " + std::to_string(k));
    return k;
}

void SpinWheel::SetAngle(float degrees) {
    angle_ = degrees;
    transform().SetLocalEulerAngles({0, 0, degrees});
}

bool SpinWheel::Spin(int paid) {
    if (spinning) return false;
    if (_probabilityList.empty()) {
        Log::Error("The spin wheel has no prize that can be drawn; the spin is refused");
        return false;
    }
    KeyValueStore& store = KeyValueStore::Main();
    // Charging comes after the other refusals, so coins are taken only for a spin that goes ahead.
    if (paid == 1) {
        CurrencyManager* coins = CurrencyManager::instance.Get();
        if (!coins || !coins->SubtractCurrency(coins->_coinsPref, settings.price)) {
            Log::Info("A paid spin needs " + std::to_string(settings.price) + " coins; the wheel stays still");
            return false;
        }
    }
    randomTime = engine::Random::RangeInclusive(settings.minTurns, settings.maxTurns);
    itemNumber = GetRewardNumber();
    const CV_Reward& p = prize[static_cast<size_t>(itemNumber)];
    // The price (or the free spin the caller just used) and the prize it bought, in one save.
    store.SetString(kPendingKey, p.prefsValue);
    store.SetInt(kPendingValue, p.value);
    store.SetInt(kPendingAdd, p.addValue ? 1 : 0);
    store.Save();
    // With 45 degrees per item, item 3 and 5 turns this is 135 + 1800 = 1935, and at 1.5 seconds
    // per turn the spin lasts 7.5 seconds.
    const float target = anglePerItem * static_cast<float>(itemNumber) + static_cast<float>(randomTime) * 360.0f;
    spinning = true;
    // Kept in a member because OnDisable needs it to finish the spin when the routine is stopped.
    target_ = target;
    StartRoutine(SpinRoutine(target, static_cast<float>(randomTime) * settings.secondsPerTurn));
    return true;
}

engine::Routine SpinWheel::SpinRoutine(float target, float duration) {
    spinning = true;
    float t = 0;
    // The wheel's own angle, read back in [0, 360) as an engine reports it, so every spin turns
    // forwards whatever the last one ended on.
    const float start = std::fmod(std::fmod(angle_, 360.0f) + 360.0f, 360.0f);
    const float delta = target - start;
    int curve = -1;
    if (!animationCurves.empty()) {
        curve = engine::Random::Range(0, static_cast<int>(animationCurves.size()));
        Log::Info("Animation Curve No. : " + std::to_string(curve));
    }
    while (t < duration) {
        const float u = t / duration;
        // Without authored curves: a cubic ease-out, fast at first and settling on the prize.
        const float eased = curve >= 0 ? animationCurves[static_cast<size_t>(curve)].Evaluate(u)
                                       : 1.0f - (1.0f - u) * (1.0f - u) * (1.0f - u);
        SetAngle(start + delta * eased);
        co_await engine::NextFrame();
        t += engine::Time::deltaTime;
    }
    // The loop ends without drawing the final position, and an authored curve may not end on
    // exactly 1, so the target is set outright.
    SetAngle(target);
    // Cleared before paying, so that a disable during the payout finds no spin left to finish.
    spinning = false;
    GiveReward();
}

void SpinWheel::OnDisable() {
    if (!spinning) return;
    // The routine must not resume, or it would go on turning the wheel and call GiveReward a
    // second time.
    StopAllRoutines();
    SetAngle(target_);
    spinning = false;
    GiveReward();
}

// Coins are added whatever addValue says. For other keys it chooses between adding and replacing:
// with 2 stored and a value of 5, the result is 7 or 5. Saving is left to the callers, which
// delete the pending keys first.
void SpinWheel::Credit(const std::string& key, int value, bool addValue) {
    KeyValueStore& store = KeyValueStore::Main();
    const std::string coinKey = CoinKey();
    if (key == coinKey) {
        if (CurrencyManager* coins = CurrencyManager::instance.Get()) {
            coins->AddCurrency(key, value);
        } else {
            store.SetInt(key, CurrencyManager::StoredCoins(key) + std::max(value, 0));
        }
        return;
    }
    // A prize of its own key is credited at its own value (not through the coin default).
    const int old = addValue ? store.GetInt(key, 0) : 0;
    store.SetInt(key, old + value);
    Log::Info("Prize " + key + " : " + std::to_string(old + value));
}

void SpinWheel::GiveReward() {
    if (itemNumber < 0 || itemNumber >= static_cast<int>(prize.size())) return;
    const CV_Reward& p = prize[static_cast<size_t>(itemNumber)];
    if (engine::Image* i = rewardPanelsprite.Get()) i->sprite = p._sp;
    if (engine::Text* t = rewardPaneltext.Get()) t->text = (p.addValue ? std::to_string(p.value) + " " : std::string()) + p._name;
    if (engine::GameObject* box = rewardPanel.Get()) box->SetActive(true);
    if (engine::AudioSource* as = _As.Get()) as->Play();
    KeyValueStore& store = KeyValueStore::Main();
    // Once the record is gone, a repeated call shows the panel again but credits nothing.
    if (store.HasKey(kPendingKey)) {
        Credit(store.GetString(kPendingKey), store.GetInt(kPendingValue, 0), store.GetInt(kPendingAdd, 1) != 0);
        store.DeleteKey(kPendingKey);
        store.DeleteKey(kPendingValue);
        store.DeleteKey(kPendingAdd);
        store.Save();
    }
    // Credit logs prizes of other keys itself but returns early for coins, so their new balance is
    // logged here.
    if (p.prefsValue == CoinKey()) Log::Info("Prize " + p.prefsValue + " : " + std::to_string(store.GetInt(p.prefsValue, 0)));
}

void SpinWheel::SettlePendingPrize() {
    KeyValueStore& store = KeyValueStore::Main();
    if (!store.HasKey(kPendingKey)) return;
    const std::string key = store.GetString(kPendingKey);
    const int value = store.GetInt(kPendingValue, 0);
    // A value of 0 is accepted. The record is deleted below in either case, so a bad one is not
    // met again on the next start.
    if (key.empty() || value < 0) {
        Log::Error(fmt::format("A stored spin prize is unreadable ('{}', {}); it is dropped", key, value));
    } else {
        Log::Info(fmt::format("Paying the spin prize of an unfinished spin: {} {}", value, key));
        Credit(key, value, store.GetInt(kPendingAdd, 1) != 0);
    }
    store.DeleteKey(kPendingKey);
    store.DeleteKey(kPendingValue);
    store.DeleteKey(kPendingAdd);
    store.Save();
}
