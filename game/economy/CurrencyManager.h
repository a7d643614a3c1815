#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

// The coin store. The balance lives only in the persistent store under "Coins"; a first run
// grants _CoinDefaultValue. Every successful change raises coinsChangedEvent with the key that
// changed, before the call returns. A subtraction that would go below zero is refused: nothing
// changes, no event, and the call returns false so the caller can refuse what it was paying for.
//
// Changes are not saved here: the caller saves once it has also written what the coins paid
// for, so the two land in one save (a kill between them can neither lose nor grant).
//
// A stored balance that cannot be trusted (the coin key gone after the first run, a value that
// is not a whole number, a negative one) never turns into coins the player did not have, nor
// takes away coins they had: the last good balance this coin store read or wrote stands in (0
// when there is none), with one error line. A lost "firstTimeUpdate" never replaces a stored
// balance with the starting grant.
class CurrencyManager : public engine::Component {
public:
    using OnCoinsChangeEvent = engine::Event<std::string>;

    static inline engine::Ref<CurrencyManager> instance;
    static inline OnCoinsChangeEvent coinsChangedEvent;

    std::string _coinsPref = "Coins";
    int _CoinDefaultValue = 500;

    void Awake() override;

    bool AddCoins(int coins);
    bool SubtractCoins(int coins);
    int GetCoins() const;
    // Any integer key; a key other than the coin key starts from 0, not from the coin default.
    bool AddCurrency(const std::string& pref, int value);
    bool SubtractCurrency(const std::string& pref, int value);

    // For the match: the won prize, rounded to whole coins. Not saved here: the match end saves
    // it together with the result and the records it pays for.
    void PayMatchPrize(double prize);
    // For the doubled and tripled rewards: the prize already paid becomes `factor` prizes in all,
    // saved at once.
    void MultiplyPrize(double prize, int factor);

    // The balance as stored, for code that runs without a coin store in the scene.
    static int StoredCoins(const std::string& pref = "Coins", int defaultValue = 500);

private:
    int Read(const std::string& pref) const;
    // The balance under `pref` when it can be trusted; else nullopt with the reason.
    static std::optional<int> Trusted(const std::string& pref, bool isCoinKey, int missingValue, std::string& why);

    mutable std::map<std::string, int, std::less<>> lastGood_;
    mutable std::map<std::string, std::string, std::less<>> reported_;  // the last bad state logged, by key
};
