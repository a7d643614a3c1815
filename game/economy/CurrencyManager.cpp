/*
 * Keeps coin and other balances in the key-value store and guards them against damaged entries.
 * Trusted judges a stored value, Read adds a fallback to the last good one, and the add and
 * subtract methods go through Read, write the result and raise coinsChangedEvent. They do not
 * save: apart from the first run and MultiplyPrize, that is left to the caller.
 */
#include "game/economy/CurrencyManager.h"

#include <climits>
#include <cmath>
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

using engine::KeyValueStore;
using engine::Log;

void CurrencyManager::Awake() {
    // A second manager removes itself, so the first one and its remembered balances stay in
    // charge.
    if (instance && instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    if (!transform().parent()) engine::DontDestroyOnLoad(gameObject());
    KeyValueStore& store = KeyValueStore::Main();
    if (!store.HasKey("firstTimeUpdate")) {
        // The first run grants the starting balance; a balance already stored is the player's.
        if (store.HasKey(_coinsPref))
            Log::Error(fmt::format("'firstTimeUpdate' is missing but '{}' is stored; keeping the stored balance",
                                   _coinsPref));
        else
            store.SetInt(_coinsPref, _CoinDefaultValue);
        store.SetInt("firstTimeUpdate", 1);
        store.Save();
    }
    Read(_coinsPref);  // the balance as it starts is the first good value to fall back on
}

// Returns the balance, or nothing with the reason in why. A missing key is an error only for a
// coin key after the first run; otherwise it yields missingValue.
std::optional<int> CurrencyManager::Trusted(const std::string& pref, bool isCoinKey, int missingValue,
                                            std::string& why) {
    const KeyValueStore& store = KeyValueStore::Main();
    if (!store.HasKey(pref)) {
        // Before the first run's grant the balance is the starting one; after it, a coin key
        // that has gone is a lost balance, not a new one.
        if (isCoinKey && store.HasKey("firstTimeUpdate")) {
            why = "is missing";
            return std::nullopt;
        }
        return missingValue;
    }
    // The type is checked first, so that a damaged entry is reported instead of passing for the
    // default of 0.
    if (!store.HoldsInt(pref)) {
        why = "is not a whole number";
        return std::nullopt;
    }
    const int v = store.GetInt(pref, 0);
    if (v < 0) {
        why = fmt::format("is negative ({})", v);
        return std::nullopt;
    }
    return v;
}

// Works without a manager and so has no last good value: a bad entry counts as 0 here, where Read
// would keep the earlier balance.
int CurrencyManager::StoredCoins(const std::string& pref, int defaultValue) {
    std::string why;
    const auto v = Trusted(pref, pref == "Coins", defaultValue, why);
    if (!v) Log::Error(fmt::format("Stored '{}' {}; counting 0", pref, why));
    return v.value_or(0);
}

// If 500 was read before and the store now holds -3, this still returns 500. A key with no good
// reading yet gives 0.
int CurrencyManager::Read(const std::string& pref) const {
    const bool coinKey = pref == _coinsPref;
    std::string why;
    if (const auto v = Trusted(pref, coinKey, coinKey ? _CoinDefaultValue : 0, why)) {
        lastGood_[pref] = *v;
        reported_.erase(pref);
        return *v;
    }
    const auto last = lastGood_.find(pref);
    const int fallback = last != lastGood_.end() ? last->second : 0;
    // Logs once per reason, so frequent reads do not flood the log. A good reading clears the
    // entry, and the same fault is then reported again if it returns.
    if (reported_[pref] != why) {
        reported_[pref] = why;
        Log::Error(fmt::format("Stored '{}' {}; keeping {}, the last good balance", pref, why, fallback));
    }
    return fallback;
}

int CurrencyManager::GetCoins() const { return Read(_coinsPref); }

bool CurrencyManager::AddCoins(int coins) { return AddCurrency(_coinsPref, coins); }
bool CurrencyManager::SubtractCoins(int coins) { return SubtractCurrency(_coinsPref, coins); }

bool CurrencyManager::AddCurrency(const std::string& pref, int value) {
    if (value < 0) {
        Log::Error(fmt::format("Refused to add a negative amount ({}) to '{}'", value, pref));
        return false;
    }
    // The sum is made in a wider type, as two large ints could overflow. Since it starts from
    // Read, adding 100 to a damaged entry last seen at 500 stores 600 and so repairs it.
    const long long sum = static_cast<long long>(Read(pref)) + value;
    if (sum > INT_MAX) Log::Error(fmt::format("'{}' would pass the largest amount; kept at {}", pref, INT_MAX));
    KeyValueStore::Main().SetInt(pref, static_cast<int>(std::min<long long>(sum, INT_MAX)));
    // Raised after the write, so listeners that read the balance get the new one.
    coinsChangedEvent.Raise(pref);
    return true;
}

bool CurrencyManager::SubtractCurrency(const std::string& pref, int value) {
    if (value < 0) {
        Log::Error(fmt::format("Refused to subtract a negative amount ({}) from '{}'", value, pref));
        return false;
    }
    const int current = Read(pref);
    // With a balance and a value that are both non-negative, this difference cannot overflow.
    if (current - value < 0) {
        Log::Info("'dont have enough coins");
        return false;
    }
    KeyValueStore::Main().SetInt(pref, current - value);
    coinsChangedEvent.Raise(pref);
    return true;
}

namespace {
int Whole(double amount) {
    // Written as a negation so that NaN also gives 0, as every comparison with NaN is false.
    if (!(amount > 0)) return 0;
    // The cap is tested before rounding, because a larger amount would not fit the int. Halves
    // round up, so 99.5 becomes 100.
    return amount >= INT_MAX ? INT_MAX : static_cast<int>(std::lround(amount));
}
} // namespace

void CurrencyManager::PayMatchPrize(double prize) { AddCoins(Whole(prize)); }

// The factor counts the prize already paid: a prize of 200 with factor 3 adds 400, making 600 in
// all. Factor 1 adds nothing, and a smaller factor or a zero prize returns at once.
void CurrencyManager::MultiplyPrize(double prize, int factor) {
    const int p = Whole(prize);
    if (factor < 1 || p == 0) return;
    // One prize was paid at the end of the match; the extra ones come on top in one change.
    AddCoins(static_cast<int>(std::min<long long>(static_cast<long long>(p) * (factor - 1), INT_MAX)));
    KeyValueStore::Main().Save();
}
