/*
 * Keeps integer balances in the persistent key-value store and holds them between 0 and INT_MAX.
 * An add or subtract call checks the amount, reads the stored balance through Read, writes the new
 * one and raises the shared event with the key. No balance is cached in the component, so a read
 * goes to the store. Awake and the two match-prize methods save; after the other changes saving is
 * left to the caller.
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
    // A second manager removes its whole game object and returns before it can replace the
    // instance or touch the store.
    if (instance && instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    if (!transform().parent()) engine::DontDestroyOnLoad(gameObject());
    KeyValueStore& store = KeyValueStore::Main();
    // A separate marker key records the starting grant, so a balance spent down to 0 is not topped
    // up at the next start.
    if (!store.HasKey("firstTimeUpdate")) {
        store.SetInt(_coinsPref, _CoinDefaultValue);
        store.SetInt("firstTimeUpdate", 1);
        store.Save();
    }
}

int CurrencyManager::StoredCoins(const std::string& pref, int defaultValue) {
    const int v = KeyValueStore::Main().GetInt(pref, defaultValue);
    return v < 0 ? 0 : v;
}

int CurrencyManager::Read(const std::string& pref) const {
    const int fallback = pref == _coinsPref ? _CoinDefaultValue : 0;
    const int v = KeyValueStore::Main().GetInt(pref, fallback);
    if (v < 0) {
        Log::Error(fmt::format("Stored '{}' is negative ({}); counting it as 0", pref, v));
        return 0;
    }
    return v;
}

int CurrencyManager::GetCoins() const { return Read(_coinsPref); }

bool CurrencyManager::AddCoins(int coins) { return AddCurrency(_coinsPref, coins); }
bool CurrencyManager::SubtractCoins(int coins) { return SubtractCurrency(_coinsPref, coins); }

bool CurrencyManager::AddCurrency(const std::string& pref, int value) {
    if (value < 0) {
        Log::Error(fmt::format("Refused to add a negative amount ({}) to '{}'", value, pref));
        return false;
    }
    // Adds in 64 bits so the sum cannot wrap: 2147483000 + 1000 gives 2147484000, which is stored
    // as 2147483647. A clamped add still raises the event and returns true.
    const long long sum = static_cast<long long>(Read(pref)) + value;
    if (sum > INT_MAX) Log::Error(fmt::format("'{}' would pass the largest amount; kept at {}", pref, INT_MAX));
    KeyValueStore::Main().SetInt(pref, static_cast<int>(std::min<long long>(sum, INT_MAX)));
    coinsChangedEvent.Raise(pref);
    return true;
}

bool CurrencyManager::SubtractCurrency(const std::string& pref, int value) {
    if (value < 0) {
        Log::Error(fmt::format("Refused to subtract a negative amount ({}) from '{}'", value, pref));
        return false;
    }
    const int current = Read(pref);
    // Both numbers are at least 0 here, so the difference cannot overflow. Spending 80 of 80
    // leaves 0 and passes; 80 of 50 gives -30 and is refused.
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
    // Written as a negated test so that NaN gives 0 too.
    if (!(amount > 0)) return 0;
    // Halves round up: 2.5 becomes 3 and 0.4 becomes 0. The limit is tested before the cast, which
    // could not hold a larger value.
    return amount >= INT_MAX ? INT_MAX : static_cast<int>(std::lround(amount));
}
} // namespace

void CurrencyManager::PayMatchPrize(double prize) {
    AddCoins(Whole(prize));
    KeyValueStore::Main().Save();
}

void CurrencyManager::MultiplyPrize(double prize, int factor) {
    const int p = Whole(prize);
    // With a prize of 300, factor 3 adds 600 to the 300 already paid.
    if (factor < 1 || p == 0) return;
    // One prize was paid at the end of the match; the extra ones come on top in one change.
    AddCoins(static_cast<int>(std::min<long long>(static_cast<long long>(p) * (factor - 1), INT_MAX)));
    KeyValueStore::Main().Save();
}
