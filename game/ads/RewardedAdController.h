#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class FullScreenAd;
class GameObject;
} // namespace engine

// The rewarded ad of a scene: loads one, shows it when an offer asks, and reports whether the
// player earned the reward. OnReward fires once per showing that paid; listeners an offer adds
// at run time are the ones RemoveAllListeners drops, the scene's own stay.
class RewardedAdController : public engine::Component {
public:
    static inline engine::Ref<RewardedAdController> _instance;

    std::string _RewardedAdId = "sim-test-rewarded";
    engine::UiEvent<> OnReward;
    engine::UiEvent<> OnAdFailed;
    engine::Ref<engine::GameObject> AdSkippedPanel;
    engine::Ref<engine::GameObject> AdNotAvailablePanel;
    bool shouldWaitBeforeLoading = false;
    bool userEarned = false;
    std::shared_ptr<engine::FullScreenAd> _rewardedAd;

    // Real seconds after the close at which a showing without reward counts as skipped.
    float skipCheckSeconds = 1.0f;
    // Real seconds the skipped and not-available notices stay up (0 keeps them until closed).
    float noticeSeconds = 2.0f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadAd();
    void ShowAd();
    void DestroyAd();
    void LogResponseInfo();
    void CHECKSKIPPED();

    // True while a loaded ad is waiting to be shown.
    bool ready() const;

private:
    void ShowNotice(engine::GameObject* panel);
    std::string testRewardedId = "sim-test-rewarded";
};
