#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}

// The stake selector of a quick match. Every tier can be chosen, up to the highest the balance
// covers; the chosen stake and its prize (twice the stake) go into the match settings.
class BetManager : public engine::Component {
public:
    std::vector<int> betTiers{100, 250, 500, 1000};  // stakes in rising order
    int id = 0;                                      // the selected tier
    engine::Ref<engine::Text> _betamountText;
    engine::Ref<engine::Text> _matchPrizeText;
    // The raise control: usable only while the balance covers the next tier.
    engine::Ref<engine::Button> _increaseBtn;

    // The balance the stakes are measured against.
    static int Balance();
    // The smallest stake there is (0 without tiers).
    int LowestStake() const { return betTiers.empty() ? 0 : betTiers.front(); }

    void Start() override;
    void Increase();
    void Decrease();
    void UpdateUI();

    // For the menu's match start. The stake is the quick match's only: in every other mode it
    // is cleared and nothing is taken. In quick play it is taken only when the balance covers
    // it; otherwise nothing is taken and the answer is false, and the match must not start.
    // The payment is saved at once.
    static bool TryTakeStake();
};
