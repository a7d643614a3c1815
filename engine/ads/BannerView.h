#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdTypes.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// A banner: a strip of the screen at `position`, shown once a load fills and removed by
// Destroy. The strip is a canvas of its own above the game's and below full-screen ads; it
// survives scene changes like the SDK's views do on a phone.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();

    void LoadAd(const AdRequest& request);
    void Destroy();
    bool destroyed() const { return destroyed_; }
    // The strip on screen, or null before a fill and after Destroy.
    GameObject* strip() const { return strip_.Get(); }
    AdPosition position() const { return position_; }
    const std::string& adUnitId() const { return adUnitId_; }

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdError&)> OnBannerAdLoadFailed;

    static constexpr int kSortingOrder = 29000;

private:
    void ShowStrip();

    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    bool destroyed_ = false;
    Ref<GameObject> strip_;
};

} // namespace engine
