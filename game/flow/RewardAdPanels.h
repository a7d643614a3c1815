#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The second-chance offer after the player's batsman is out. The ball, the bowler's appeal and
// the catch hand a dismissal over through GetAChanceOnOut(); the offer then ends the delivery
// either way. Until the rewarded offer exists this stand-in declines at once, which is what the
// callers do themselves when the scene has no offer at all.
class RewardAdPanels : public engine::Component {
public:
    static inline engine::Ref<RewardAdPanels> Instance;

    int offers = 0;

    void Awake() override { Instance = this; }
    // Offers the second chance for the ball in play. Declined: the ball is finished as it is.
    void GetAChanceOnOut();
};
