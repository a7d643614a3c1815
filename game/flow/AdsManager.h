#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The advertising front. The scoring engine only asks for an interstitial at each change of over;
// this counts those requests until the real placements grow in this class.
class AdsManager : public engine::Component {
public:
    static inline engine::Ref<AdsManager> instance;

    int interstitialRequests = 0;

    void Awake() override {
        if (!instance) instance = this;
    }
    void ShowInterstitialAd() { ++interstitialRequests; }
};
