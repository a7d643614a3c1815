/*
 * Builds the full-screen panel for an ad and runs its countdown. Open lays out the backdrop, card,
 * labels and close button, then links the overlay to the ad through a weak pointer. From then on
 * Update adds up the time shown, tells the ad once when its show time is reached and has Refresh
 * rewrite the texts. Both the close button and the ad's script end in Close, which only passes the
 * request to the ad. The overlay decides nothing about rewards; it reads them back from the ad.
 */
#include "engine/ads/AdOverlay.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/ads/FullScreenAd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

AdOverlay::Settings AdOverlay::settings;

namespace {

// Both anchors are the same point, so size is the full size of the rectangle and pos is its offset
// from that point of the parent.
GameObject* Rect(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* o = GameObject::Create(name, &parent);
    RectTransform& rt = RectTransform::Of(*o);
    rt.SetAnchors(anchor, anchor);
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

Text* Label(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size, int fontSize,
            const std::string& text, Color color = Color::White()) {
    Text* t = Rect(name, parent, anchor, pos, size)->AddComponent<Text>();
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    t->text = text;
    t->color = color;
    // Labels let presses through; otherwise the headline would block taps on the card, and the X,
    // as large as its button, would block closing.
    t->raycastTarget = false;
    return t;
}

} // namespace

GameObject* AdOverlay::Open(const std::shared_ptr<FullScreenAd>& ad) {
    GameObject* root = GameObject::Create("AdOverlay");
    RectTransform::Of(*root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = settings.sortingOrder;
    // The backdrop catches every press, so nothing of the game underneath can be touched.
    auto* back = root->AddComponent<Image>();
    back->color = Color{0.03f, 0.03f, 0.06f, 0.97f};
    Transform& t = root->transform();

    const bool rewarded = ad->format() == AdFormat::Rewarded;
    Label("Title", t, {0, 1}, {230, -50}, {420, 60}, 34, "Advertisement", Color{0.85f, 0.85f, 0.85f, 1});

    // The creative: a card the player can tap (an ad click).
    GameObject* card = Rect("Creative", t, {0.5f, 0.5f}, {0, -20}, {1100, 560});
    auto* cardImage = card->AddComponent<Image>();
    cardImage->color = Color{0.16f, 0.36f, 0.52f, 1};
    auto* cardButton = card->AddComponent<Button>();
    // The listener holds the ad weakly, so the button does not keep it alive; a tap after the ad
    // is gone does nothing.
    std::weak_ptr<FullScreenAd> weak = ad;
    cardButton->onClick.AddPersistentListener([weak] {
        if (auto a = weak.lock()) a->OverlayClicked();
    });
    Text* headline = Label("Headline", card->transform(), {0.5f, 0.5f}, {0, 60}, {1040, 200}, 46, ad->creative());
    headline->horizontalOverflow = HorizontalWrapMode::Wrap;
    Label("Unit", card->transform(), {0.5f, 0}, {0, 50}, {1040, 50}, 24,
          ad->house() ? std::string("An ad for another game from the makers of this one")
                      : fmt::format("Sample {} ad from the simulated network", AdFormatName(ad->format())),
          Color{0.8f, 0.9f, 1, 1});

    auto* overlay = root->AddComponent<AdOverlay>();
    overlay->ad_ = ad;
    overlay->countdownText = Label("Countdown", t, {1, 1}, {-380, -60}, {380, 90}, 48, "");
    overlay->captionText = Label("Caption", t, {0.5f, 0}, {0, 90}, {1400, 60}, 32,
                                 rewarded ? "Watch to the end to earn your reward" : "You can close this ad at any time");

    GameObject* close = Rect("Close", t, {1, 1}, {-90, -60}, {100, 100});
    auto* closeImage = close->AddComponent<Image>();
    closeImage->color = Color{0.25f, 0.25f, 0.3f, 1};
    overlay->closeButton = close->AddComponent<Button>();
    Ref<AdOverlay> self(overlay);
    overlay->closeButton->onClick.AddPersistentListener([self] {
        if (AdOverlay* o = self.Get()) o->Close();
    });
    Label("X", close->transform(), {0.5f, 0.5f}, {0, 0}, {100, 100}, 56, "X");

    // Fills the countdown, created empty, before the first Update; ad_ must already be set, or
    // this returns at once.
    overlay->Refresh();
    DontDestroyOnLoad(root);
    return root;
}

void AdOverlay::Refresh() {
    auto ad = ad_.lock();
    if (!ad) return;
    const double left = std::max(0.0, ad->showSeconds() - elapsed_);
    // Rounds up, so 2.3 s left shows 3 and 0 appears only at the end. The tiny subtraction keeps a
    // rounding error such as 3.0000000001 from showing 4.
    const int seconds = static_cast<int>(std::ceil(left - 1e-9));
    if (countdownText) {
        // A rewarded ad counts down to its reward; the others just show how long they run.
        if (ad->format() != AdFormat::Rewarded) countdownText->text = fmt::format("{}", seconds);
        else if (ad->rewardEarned()) countdownText->text = "Reward earned";
        else countdownText->text = fmt::format("Reward in {} s", seconds);
    }
    if (captionText && ad->format() == AdFormat::Rewarded && ad->rewardEarned())
        captionText->text = "Reward earned: close the ad to continue";
}

void AdOverlay::Update() {
    auto ad = ad_.lock();
    if (!ad || closing_) return;
    // Unscaled time keeps the countdown running while the game clock is stopped.
    elapsed_ += Time::unscaledDeltaTime;
    if (!finished_ && elapsed_ >= ad->showSeconds()) {
        // Set before the call so the ad is notified once; Refresh comes afterwards so the texts
        // show the state the ad is left in.
        finished_ = true;
        ad->OverlayCountdownFinished();
    }
    Refresh();
    // Half the show time caps the delay: with a 5 s ad and a setting of 4, it closes at 2.5 s.
    if (ad->script() == ShowScript::CloseEarly && elapsed_ >= std::min(settings.closeEarlyAfter, ad->showSeconds() * 0.5))
        Close();
    else if (ad->script() == ShowScript::WatchToEnd && finished_)
        Close();
}

// Does not check finished_, so a rewarded ad can also be closed before its countdown ends. The
// flag is set first, so repeated or nested calls reach the ad once, and it stops Update too.
void AdOverlay::Close() {
    if (closing_) return;
    closing_ = true;
    if (auto ad = ad_.lock()) ad->OverlayCloseRequested();
}

} // namespace engine
