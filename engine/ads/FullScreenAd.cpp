/*
 * Carries a full-screen ad from request to close. Load picks the outcome at once but queues the
 * answer; a filled ad then passes through StartShow, which opens the overlay and has the SDK
 * freeze the game. The overlay reports back through the Overlay methods, and events go out through
 * the SDK's queue, holding the ad weakly so that a released or destroyed one stays silent.
 */
#include "engine/ads/FullScreenAd.h"

#include <array>
#include <optional>
#include <fmt/format.h>

#include "engine/ads/AdOverlay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Network.h"

namespace engine {

namespace {

// Made-up advertisers of the simulated network: none of them exists.
constexpr std::array<const char*, 5> kCreatives = {
    "Brightwater Tea: brewed for long evenings",
    "Orbit Folding Bikes: ride, fold, repeat",
    "Pinecone Trail Maps: every path, offline",
    "Copperleaf Bakery: bread before sunrise",
    "Quillstone Notebooks: pages that lie flat",
};

uint64_t g_responseCounter = 0;

} // namespace

FullScreenAd::FullScreenAd(AdFormat format, std::string adUnitId, std::string creative, double showSeconds)
    : format_(format), adUnitId_(std::move(adUnitId)), creative_(std::move(creative)), showSeconds_(showSeconds),
      responseId_(++g_responseCounter) {}

void FullScreenAd::Load(AdFormat format, const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
    AdSdk& sdk = AdSdk::Get();
    sdk.CountLoad(format);
    const AdFormatSettings& fs = sdk.FormatSettings(format);
    // The error pointer refers to this call's own argument, so a callback must copy the error if
    // it wants to keep it.
    auto answer = [callback](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
        if (callback) callback(std::move(ad), error ? &*error : nullptr);
    };
    const std::vector<std::string>& house = sdk.settings.houseCreatives;
    const bool houseFill = !Network::IsReachable() && fs.houseFillOffline && !house.empty();
    if (!Network::IsReachable() && !houseFill) {
        sdk.Schedule(fs.loadSeconds, [answer] { answer(nullptr, AdError{AdError::kNoConnection, "Network error: no connection."}); });
        return;
    }
    // A house fill skips the fill rate, but a queued script still wins, so a scripted error fails
    // the load even then.
    const LoadScript script = sdk.NextLoad(format, houseFill);
    const double delay = script.seconds >= 0 ? script.seconds : fs.loadSeconds;
    switch (script.kind) {
        case LoadScript::Kind::Fill: {
            // The house list can't be empty here, because houseFill requires an entry; that keeps
            // the modulo valid.
            const std::string creative =
                houseFill ? house[sdk.NextRandom() % house.size()] : kCreatives[sdk.NextRandom() % kCreatives.size()];
            auto ad = std::make_shared<FullScreenAd>(format, adUnitId, creative, fs.showSeconds);
            ad->SetHouse(houseFill);
            // The queued answer owns the ad until it is delivered; after that it lives only if the
            // callback keeps it.
            sdk.Schedule(delay, [answer, ad] { answer(ad, std::nullopt); });
            break;
        }
        case LoadScript::Kind::Error:
            sdk.Schedule(delay, [answer, text = script.error] { answer(nullptr, AdError{3, text}); });
            break;
        case LoadScript::Kind::Neither:
            sdk.Schedule(delay, [answer] { answer(nullptr, std::nullopt); });
            break;
    }
}

// Asking can change the answer: with one CannotShow queued, the first call takes it and returns
// false, and the next can return true.
bool FullScreenAd::CanShowAd() {
    if (destroyed_ || shown_) return false;
    return AdSdk::Get().NextShow(format_, true) != ShowScript::CannotShow;
}

void FullScreenAd::Show() { StartShow(nullptr); }
void FullScreenAd::Show(RewardCallback onUserEarnedReward) { StartShow(std::move(onUserEarnedReward)); }

void FullScreenAd::StartShow(RewardCallback onReward) {
    AdSdk& sdk = AdSdk::Get();
    auto fail = [&](const char* text) {
        std::weak_ptr<FullScreenAd> weak = weak_from_this();
        sdk.Schedule(0, [weak, text = std::string(text)] {
            auto self = weak.lock();
            if (self && !self->destroyed_ && self->OnAdFullScreenContentFailed)
                self->OnAdFullScreenContentFailed(AdError{4, text});
        });
    };
    if (destroyed_) return;
    if (shown_) return fail("The ad has already been shown.");
    // Refused before shown_ is set, so this ad can still be shown once the other has closed.
    if (sdk.shownAd()) return fail("Another full-screen ad is already showing.");
    // Set before the script is read, so even a scripted failure uses up the ad.
    shown_ = true;
    sdk.CountShow(format_);
    script_ = sdk.NextShow(format_, false);
    if (script_ == ShowScript::FailToOpen || script_ == ShowScript::CannotShow)
        return fail("The ad failed to show full screen content.");
    onReward_ = std::move(onReward);
    showing_ = true;
    // Throws if no shared_ptr owns the ad. The SDK stores it weakly, so the caller has to keep it
    // alive while it shows.
    auto self = shared_from_this();
    overlay_ = AdOverlay::Open(self);
    sdk.OverlayOpened(self);
    // Equal due times run in queueing order, so opened comes before impression, and impression
    // before paid.
    Emit(&FullScreenAd::OnAdFullScreenContentOpened, "opened");
    Emit(&FullScreenAd::OnAdImpressionRecorded, "impression");
    if (sdk.FormatSettings(format_).reportsRevenue) {
        std::weak_ptr<FullScreenAd> weak = self;
        sdk.Schedule(0, [weak] {
            auto a = weak.lock();
            // 1500 micros is 0.0015 USD.
            if (a && !a->destroyed_ && a->OnAdPaid) a->OnAdPaid(AdValue{1500, "USD"});
        });
    }
}

// Takes a member pointer, so the handler is looked up at delivery: one assigned after Show but
// before the next update is still called.
void FullScreenAd::Emit(std::function<void()> FullScreenAd::*event, const char*) {
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    AdSdk::Get().Schedule(0, [weak, event] {
        auto a = weak.lock();
        if (a && !a->destroyed_ && (a.get()->*event)) (a.get()->*event)();
    });
}

void FullScreenAd::OverlayCountdownFinished() {
    if (format_ != AdFormat::Rewarded || rewardEarned_ || destroyed_ || !showing_) return;
    // Marked at once, while the callback waits in the queue, so a second report can't pay twice.
    // Closing the ad in between doesn't cancel the reward, but Destroy does.
    rewardEarned_ = true;
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    AdSdk::Get().Schedule(0, [weak] {
        auto a = weak.lock();
        if (a && !a->destroyed_ && a->onReward_) a->onReward_(AdReward{10, "Reward"});
    });
}

void FullScreenAd::OverlayClicked() { Emit(&FullScreenAd::OnAdClicked, "click"); }

void FullScreenAd::OverlayCloseRequested() {
    if (!showing_) return;
    // Cleared first so that a repeated close request does nothing.
    showing_ = false;
    if (GameObject* o = overlay_.Get()) engine::Destroy(o);
    overlay_ = nullptr;
    // Gives the time scale back now, before the queued closed event reaches the game.
    AdSdk::Get().OverlayClosed();
    Emit(&FullScreenAd::OnAdFullScreenContentClosed, "closed");
}

void FullScreenAd::Destroy() {
    if (destroyed_) return;
    // Destroying a showing ad also unfreezes the game, but raises no closed event.
    if (showing_) {
        showing_ = false;
        if (GameObject* o = overlay_.Get()) engine::Destroy(o);
        overlay_ = nullptr;
        AdSdk::Get().OverlayClosed();
    }
    destroyed_ = true;
    onReward_ = nullptr;
}

std::string FullScreenAd::GetResponseInfo() const {
    return fmt::format("{}, {} ad unit '{}', response {}", house_ ? "house ad, offline" : "simulated network",
                       AdFormatName(format_), adUnitId_,
                       responseId_);
}

} // namespace engine
