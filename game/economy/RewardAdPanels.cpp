/*
 * Each offer method hands a reward callback to Offer, which makes it the sole listener on the ad
 * controller and then asks for an ad; the callback later runs the matching reward method. The
 * second chance also has an open state: GetAChanceOnOut sets it and holds the game clock, and
 * either GiveChanceOnVideo or NoThanks clears it and releases the clock. Both of those destroy the
 * current ball, but only the first rewrites its delivery data beforehand. Notices go through
 * ShowFor, which hides them again after a delay in real time.
 */
#include "game/economy/RewardAdPanels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "game/ads/RewardedAdController.h"
#include "game/delivery/Ball.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/TimerAnim.h"
#include "game/events/SecondChance.h"
#include "game/data/AppController.h"
#include "game/scoring/GameClock.h"

using engine::Log;

namespace {
// The offer holds the game clock like the other boxes over play: the pause box's resume cannot run
// the game on behind it, and whatever waits under the boxes (the first match's tips) waits here too.
const std::string kChanceClockOwner = "second-chance offer";
}  // namespace

void RewardAdPanels::Awake() {
    RAC = RewardedAdController::_instance;
    // A duplicate removes only its own component and returns here, so the first instance keeps the
    // hook and the countdown callback set below.
    if (Instance && Instance.Get() != this) {
        engine::Destroy(static_cast<engine::Component*>(this));
        return;
    }
    Instance = this;
    // The ball, the bowler's appeal and the fielders ask for the second chance through this hook.
    SecondChance::handler = [] {
        // The instance is looked up on each call instead of being captured, since the static
        // handler can outlive this component. A false result tells the caller that no offer was
        // opened.
        RewardAdPanels* p = Instance.Get();
        if (!p) return false;
        p->GetAChanceOnOut();
        return true;
    };
    if (::TimerAnim* t = TimerAnim.Get()) {
        engine::Ref<RewardAdPanels> self(this);
        // When the offer runs out the player has declined.
        t->onFinished = [self] {
            // A countdown that finishes after the offer was settled must do nothing, because
            // NoThanks would destroy whichever ball is current by then.
            RewardAdPanels* p = self.Get();
            if (p && p->chanceOpen_) p->NoThanks();
        };
    }
}

void RewardAdPanels::Offer(std::function<void()> reward, const char* what) {
    // Awake may have run before the controller existed, so an empty reference is looked up again
    // at the time of the offer.
    if (!RAC) RAC = RewardedAdController::_instance;
    RewardedAdController* rac = RAC.Get();
    if (!rac) {
        Log::Error(std::string("No rewarded ad controller for the offer of ") + what);
        NoAdAvailable();
        return;
    }
    // Without this, an earlier offer whose ad never paid would still be listening: asking for free
    // coins and then for a free spin would give both on one reward.
    rac->OnReward.RemoveAllListeners();
    engine::Ref<RewardAdPanels> self(this);
    // The callbacks passed in hold a raw pointer to this component, so the reference is tested
    // first and a reward arriving after its destruction is dropped.
    rac->OnReward.AddListener([self, reward] {
        if (self) reward();
    });
    // The listener has to be in place before the ad is requested, or a reward raised during the
    // call would be missed.
    rac->ShowAd();
}

void RewardAdPanels::_FreeCoinsAD() {
    Offer([this] { FreeCoinsAdd(); }, "free coins");
}
void RewardAdPanels::_DoubleCoinsAD() {
    Offer([this] { DoubleReward(); }, "a doubled prize");
}
void RewardAdPanels::_TripleCoinsAD() {
    Offer([this] { TrippleReward(); }, "a tripled prize");
}
void RewardAdPanels::_ChanceonAD() {
    Offer([this] { GiveChanceOnVideo(); }, "a second chance");
}
void RewardAdPanels::_SpinWheelsAd() {
    Offer([this] { FreeSpin(); }, "a free spin");
}
void RewardAdPanels::_StadiumnAD() {
    Offer([this] { StadiumUnlock(); }, "a stadium");
}

void RewardAdPanels::ShowFor(const engine::Ref<engine::GameObject>& panel, float seconds) {
    engine::GameObject* p = panel.Get();
    if (!p) return;
    p->SetActive(true);
    // Real time: these notices come and go while an offer holds the game frozen.
    StartRoutine([](engine::Ref<engine::GameObject> o, float s) -> engine::Routine {
        // The object and the delay are parameters, not captures: the coroutine keeps its own
        // copies of parameters, while the lambda itself is gone by the time the wait ends.
        co_await engine::WaitForSecondsRealtime(s);
        if (engine::GameObject* g = o.Get()) g->SetActive(false);
    }(panel, seconds));
}

void RewardAdPanels::FreeCoinsAdd() {
    ShowFor(Reward, settings.coinPanelSeconds);
    CurrencyManager* coins = CurrencyManager::instance.Get();
    engine::KeyValueStore& store = engine::KeyValueStore::Main();
    // Without a currency manager the stored balance is raised directly: with the default setting,
    // 250 coins become 1250.
    if (coins) coins->AddCurrency(coins->_coinsPref, settings.freeCoins);
    else store.SetInt("Coins", CurrencyManager::StoredCoins() + settings.freeCoins);
    store.Save();
}

void RewardAdPanels::DoubleReward() {
    // The match's hook replaces the direct multiplication instead of adding to it, so the prize is
    // multiplied by one route only. TrippleReward follows the same rule.
    if (Reward2x) Reward2x();
    else if (CurrencyManager* c = CurrencyManager::instance.Get()) c->MultiplyPrize(AppController::matchPrize, 2);
    ShowFor(Reward, settings.prizePanelSeconds);
}

void RewardAdPanels::TrippleReward() {
    if (Reward3x) Reward3x();
    else if (CurrencyManager* c = CurrencyManager::instance.Get()) c->MultiplyPrize(AppController::matchPrize, 3);
    ShowFor(Reward, settings.prizePanelSeconds);
}

void RewardAdPanels::FreeSpin() {
    engine::KeyValueStore& store = engine::KeyValueStore::Main();
    // This is a flag, not a count, and SpinManager::HasFreeSpin tests it before its timer, so the
    // spin is due even in the middle of a wait.
    store.SetInt("hasFreeSpin", 1);
    store.Save();
}

void RewardAdPanels::StadiumUnlock() {
    if (StadiumUnlockStep) StadiumUnlockStep();
    else Log::Error("No stadium picker in this scene: the stadium unlock step is lost");
}

void RewardAdPanels::CheckAndGiveReward() {
    // The numbers follow the order of the cases here, and the initial -1 falls to the default and
    // gives nothing.
    switch (RewardNum) {
        case 0: FreeCoinsAdd(); break;
        case 1: DoubleReward(); break;
        case 2: TrippleReward(); break;
        case 3: GiveChanceOnVideo(); break;
        case 4: FreeSpin(); break;
        case 5: StadiumUnlock(); break;
        default: break;
    }
}

void RewardAdPanels::GetAChanceOnOut() {
    chanceOpen_ = true;
    GameClock::Hold(kChanceClockOwner);
    if (engine::GameObject* p = ExtraChancePanel.Get()) p->SetActive(true);
    if (::TimerAnim* t = TimerAnim.Get()) {
        // Re-enabling restarts the countdown for this dismissal.
        t->SetEnabled(false);
        t->SetEnabled(true);
    }
}

void RewardAdPanels::GiveChanceOnVideo() {
    // An ad can pay after the offer was declined or ran out. Going on would then rewrite and
    // destroy a ball that has nothing to do with that offer.
    if (!chanceOpen_) {
        Log::Info("A second-chance reward came with no offer open; ignored");
        return;
    }
    chanceOpen_ = false;
    if (engine::GameObject* p = ExtraChancePanel.Get()) p->SetActive(false);
    if (::TimerAnim* t = TimerAnim.Get()) t->SetEnabled(false);
    // The owner string must be the one used in Hold, since the clock is held in that name.
    GameClock::Release(kChanceClockOwner);
    if (Ball* ball = Ball::_ball.Get()) {
        BallData& d = ball->_balldata;
        d.hitByWicket = false;
        d.ballcaught = false;
        d.LegBeforeWicket = false;
        d.runOut = false;
        // The extra run goes with setting the mark: a score of 0 becomes 1, while a ball already
        // called a no-ball keeps the score it has.
        if (!d._noBall) {
            d._noBall = true;
            // The no-ball run, as a no-ball called at the release carries it: both cards and the
            // chip then agree on one extra.
            d._ScoreToAdd += 1;
        }
        engine::Destroy(ball->gameObject());
    }
}

// Closes the offer as GiveChanceOnVideo does but leaves the ball's dismissal flags as they are.
void RewardAdPanels::NoThanks() {
    chanceOpen_ = false;
    if (Ball* ball = Ball::_ball.Get()) engine::Destroy(ball->gameObject());
    if (engine::GameObject* p = ExtraChancePanel.Get()) p->SetActive(false);
    if (::TimerAnim* t = TimerAnim.Get()) t->SetEnabled(false);
    GameClock::Release(kChanceClockOwner);
}

void RewardAdPanels::NoAdAvailable() { ShowFor(Failed, settings.failedPanelSeconds); }

void NoThanks::NoThanksFun() {
    if (RewardAdPanels* p = RewardAdPanels::Instance.Get()) p->NoThanks();
}
