#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdSdk.h"
#include "engine/ads/AdTypes.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// A loaded interstitial, app-open or rewarded ad. Loaded ads are handed out by Load's callback;
// each can be shown once. Showing opens a full-screen overlay in the window ("Advertisement", a
// countdown, a close button) that takes every press and runs on real time, so it works while
// the game is frozen. A rewarded ad pays (the reward callback) when its countdown runs out;
// closed earlier, it pays nothing. Every event arrives later on the game thread.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    // error is null on success; ad and error are both null when the network answered with
    // neither (the game must cope with that too).
    using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, const AdError* error)>;
    using RewardCallback = std::function<void(const AdReward& reward)>;

    static void Load(AdFormat format, const std::string& adUnitId, const AdRequest& request, LoadCallback callback);

    AdFormat format() const { return format_; }
    const std::string& adUnitId() const { return adUnitId_; }
    // Loaded, not shown yet, not destroyed, and the network still has it.
    bool CanShowAd();
    // Interstitial and app-open ads.
    void Show();
    // Rewarded ads: `onUserEarnedReward` fires at most once, when the countdown runs out.
    void Show(RewardCallback onUserEarnedReward);
    // Drops the ad; its pending events are not delivered. Closes its overlay if it is shown.
    void Destroy();
    bool destroyed() const { return destroyed_; }
    bool showing() const { return showing_; }
    // A line about which network answered, for the log.
    std::string GetResponseInfo() const;

    std::function<void(const AdValue&)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;

    // From the overlay.
    void OverlayCountdownFinished();
    void OverlayCloseRequested();
    void OverlayClicked();
    double showSeconds() const { return showSeconds_; }
    bool rewardEarned() const { return rewardEarned_; }
    ShowScript script() const { return script_; }
    const std::string& creative() const { return creative_; }
    // Filled from the app's own house creatives (no network was there).
    bool house() const { return house_; }
    void SetHouse(bool house) { house_ = house; }

    FullScreenAd(AdFormat format, std::string adUnitId, std::string creative, double showSeconds);

private:
    void Emit(std::function<void()> FullScreenAd::*event, const char* what);
    void StartShow(RewardCallback onReward);

    AdFormat format_;
    std::string adUnitId_;
    std::string creative_;
    double showSeconds_;
    bool shown_ = false;
    bool showing_ = false;
    bool destroyed_ = false;
    bool rewardEarned_ = false;
    ShowScript script_ = ShowScript::Player;
    RewardCallback onReward_;
    Ref<GameObject> overlay_;
    uint64_t responseId_ = 0;
    bool house_ = false;
};

} // namespace engine
