/*
 * Turns a banner request into a strip on screen. A load is answered later through the SDK's queue,
 * either with a failure or with a fill that builds the strip and then raises the loaded event. The
 * queued answers hold the banner weakly and check its destroyed flag, so neither a released nor a
 * destroyed banner is called back.
 */
#include "engine/ads/BannerView.h"

#include "engine/ads/AdSdk.h"
#include "engine/core/GameObject.h"
#include "engine/device/Network.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

BannerView::~BannerView() {
    if (GameObject* o = strip_.Get()) engine::Destroy(o);
}

void BannerView::LoadAd(const AdRequest&) {
    if (destroyed_) return;
    AdSdk& sdk = AdSdk::Get();
    sdk.CountLoad(AdFormat::Banner);
    const double delay = sdk.settings.banner.loadSeconds;
    // The banner must be owned by a shared_ptr; otherwise this pointer is empty and the answer is
    // silently dropped.
    std::weak_ptr<BannerView> weak = weak_from_this();
    // Checked before NextLoad, so an offline request uses up no scripted answer and no random
    // draw.
    if (!Network::IsReachable()) {
        sdk.Schedule(delay, [weak] {
            auto b = weak.lock();
            if (b && !b->destroyed_ && b->OnBannerAdLoadFailed) b->OnBannerAdLoadFailed(AdError{AdError::kNoConnection, "Network error: no connection."});
        });
        return;
    }
    const LoadScript script = sdk.NextLoad(AdFormat::Banner);
    sdk.Schedule(script.seconds >= 0 ? script.seconds : delay, [weak, script] {
        auto b = weak.lock();
        if (!b || b->destroyed_) return;
        if (script.kind == LoadScript::Kind::Fill) {
            b->ShowStrip();
            if (b->OnBannerAdLoaded) b->OnBannerAdLoaded();
        } else if (b->OnBannerAdLoadFailed) {
            // A banner has no "neither" outcome, so that script is reported as an ordinary
            // no-fill.
            b->OnBannerAdLoadFailed(AdError{3, script.kind == LoadScript::Kind::Error ? script.error : "No fill."});
        }
    });
}

void BannerView::ShowStrip() {
    // A repeated fill keeps the existing strip, though the loaded event still fires.
    if (strip_) return;
    GameObject* root = GameObject::Create("BannerAd");
    RectTransform::Of(*root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    // The strip in reference units: 1920 wide, the adaptive height scaled to match.
    const float height = 1920.0f * static_cast<float>(size_.height) / static_cast<float>(std::max(size_.width, 1));
    Vec2 anchor{0.5f, 0};
    switch (position_) {
        case AdPosition::Top: anchor = {0.5f, 1}; break;
        case AdPosition::Bottom: anchor = {0.5f, 0}; break;
        case AdPosition::TopLeft: anchor = {0, 1}; break;
        case AdPosition::TopRight: anchor = {1, 1}; break;
        case AdPosition::BottomLeft: anchor = {0, 0}; break;
        case AdPosition::BottomRight: anchor = {1, 0}; break;
        case AdPosition::Center: anchor = {0.5f, 0.5f}; break;
    }
    GameObject* strip = GameObject::Create("Strip", &root->transform());
    RectTransform& rt = RectTransform::Of(*strip);
    rt.SetAnchors(anchor, anchor);
    // Matching the pivot to the anchor keeps the strip inside the screen: at TopRight both are (1,
    // 1), so it extends left and down from that corner.
    rt.pivot = anchor;
    rt.sizeDelta = {position_ == AdPosition::Top || position_ == AdPosition::Bottom || position_ == AdPosition::Center ? 1920.0f : 960.0f,
                    height};
    strip->AddComponent<Image>()->color = Color{0.95f, 0.95f, 0.9f, 1};
    GameObject* label = GameObject::Create("Label", &strip->transform());
    RectTransform::Of(*label).Stretch();
    auto* text = label->AddComponent<Text>();
    text->text = "Advertisement  |  Pinecone Trail Maps: every path, offline";
    // A 320 by 50 banner gets a height of 1920 * 50 / 320 = 300, hence a font size of 120.
    text->fontSize = static_cast<int>(height * 0.4f);
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color{0.15f, 0.15f, 0.2f, 1};
    text->raycastTarget = false;
    DontDestroyOnLoad(root);
    strip_ = root;
}

// Final: later loads return at once and answers still queued are ignored.
void BannerView::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (GameObject* o = strip_.Get()) engine::Destroy(o);
    strip_ = nullptr;
}

} // namespace engine
