// The rewarded offers on the simulated SDK, and the second chance after the player's dismissal
// scored by the real scoring rig. The ball is a stand-in: a Ball component whose object hands
// its record to the scoring rig when it is destroyed, as the ball in play does.
#include "EconomyFixture.h"

#include "engine/ads/AdOverlay.h"
#include "game/ads/RewardedAdController.h"
#include "game/delivery/Ball.h"
#include "game/economy/RewardAdPanels.h"
#include "game/economy/TimerAnim.h"
#include "game/match/MatchManager.h"
#include "game/scoring/BallImg.h"
#include "game/scoring/BattingScorecard.h"
#include "game/scoring/BowlingScoreCard.h"
#include "game/scoring/ScoringFixture.h"
#include "tests/game/scoring/ScoringTestRig.h"
#include "game/events/MatchState.h"

namespace {

// Counts the ball's destruction, which is where the ball hands its record to the scoring.
class CountsTheBallsEnd : public engine::Component {
public:
    // Points at a counter the test owns, handed over by Dismiss. While it is null, a destroyed
    // object goes uncounted.
    int* scored = nullptr;
    void OnDestroy() override {
        if (scored) ++*scored;
    }
};

class Offers : public EconomyTest {
protected:
    // Leaves an ad loaded and the panels wired to the controller before any test body runs, so a
    // test can press an offer in its first line. The balance starts at 500, which the coin checks
    // below count from.
    Offers() {
        engine::Network::SetReachable(true);
        sdk().settings.rewarded.loadSeconds = 0.2;
        Coins(500);
        engine::Engine::Get().BeginConstruction();
        rac = engine::GameObject::Create("RewardedAdController")->AddComponent<RewardedAdController>();
        engine::Engine::Get().EndConstruction();
        panels = EconomyPanels::BuildRewardPanels(ui(), rac);
        // Half a second outlasts the 0.2-second load set above, so the first rewarded ad is ready
        // when the test begins.
        Run(0.5);
    }
    // Decides how the next rewarded ad ends, so call it before the offer that shows the ad.
    void Watch(engine::ShowScript how) { sdk().ScriptShow(engine::AdFormat::Rewarded, how); }
    // Finds a button by object name, hidden ones included. The name must exist under the panels,
    // because Child gives null for an unknown one and the result is used at once.
    engine::Button* Control(const char* name) { return Child(panels->gameObject(), name)->GetComponent<engine::Button>(); }

    RewardedAdController* rac = nullptr;
    RewardAdPanels* panels = nullptr;
};

TEST_F(Offers, FreeCoinsArePaidAndSavedWhenTheAdIsWatchedAndTheNoticeGoesInRealTime) {
    Watch(engine::ShowScript::WatchToEnd);
    panels->_FreeCoinsAD();
    // Six seconds must cover the ad and still end inside the 2 seconds of the notice, or the check
    // that the notice is up would fail.
    Run(6);
    // 500 at the start plus 1000 for the ad.
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), 1500);
    EXPECT_FALSE(store().HasPendingChanges());
    EXPECT_TRUE(panels->Reward->activeSelf());
    // Scaled game time stops here while the runner's real time goes on, so a notice timed by game
    // time would never hide.
    engine::Time::timeScale = 0;
    Run(2.1);
    EXPECT_FALSE(panels->Reward->activeSelf()) << "the notice's 2 seconds pass while the game is frozen";
}

// An offer closed without its reward must not leave its handler behind. If it did, the ad watched
// for the spin would also pay the 1000 coins of the first offer.
TEST_F(Offers, OnlyTheLatestOffersRewardIsGranted) {
    panels->_FreeCoinsAD();
    EXPECT_TRUE(engine::AdSdk::Get().shownAd());
    // The player closes the first ad at once; the controller reloads and a second offer comes.
    engine::AdOverlay* o = engine::GameObject::Find("AdOverlay")->GetComponent<engine::AdOverlay>();
    Tap(o->closeButton);
    // Time for the controller to load the next ad, which takes 0.2 seconds here.
    Run(0.5);
    Watch(engine::ShowScript::WatchToEnd);
    // Cleared first, so that the 1 read at the end can come from nothing but this reward.
    store().SetInt("hasFreeSpin", 0);
    panels->_SpinWheelsAd();
    Run(6);
    EXPECT_EQ(store().GetInt("hasFreeSpin", 0), 1);
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), 500);
    // A second offer replaces the listener of the first instead of adding to it.
    EXPECT_EQ(rac->OnReward.ListenerCount(), 1u);
}

TEST_F(Offers, ASkippedAdGrantsNothingAndSaysSoAtTimeScaleZero) {
    Watch(engine::ShowScript::CloseEarly);
    engine::Time::timeScale = 0;
    panels->_FreeCoinsAD();
    // The two waits bracket the notice: hidden at 1.5 seconds and up at 2.5. With its delay of one
    // second, the ad must close between 0.5 and 1.5 seconds after the offer.
    Run(1.5);
    EXPECT_FALSE(panels->Skipped->activeSelf());
    Run(1.0);
    EXPECT_TRUE(panels->Skipped->activeSelf()) << "one second after the close, in real time";
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), 500);
}

// Reward number 1 calls Reward2x and leaves the coins to that callback, while number 2 pays
// straight into the coin store. With a prize of 200, tripling adds 2 x 200 to the 500 held, giving
// 900.
TEST_F(Offers, DoubledAndTripledPrizesGoThroughTheMatchOrTheCoinStore) {
    AppController::matchPrize = 200;
    int doubled = 0;
    panels->Reward2x = [&] { ++doubled; };
    panels->SetRewardNum(1);
    panels->CheckAndGiveReward();
    EXPECT_EQ(doubled, 1);
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), 500) << "the match flow pays when it is there";
    panels->SetRewardNum(2);
    panels->CheckAndGiveReward();
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), 900) << "two more prizes on top of the one paid";
    // A number that stands for no reward pays nothing, and the balance stays at 900.
    panels->SetRewardNum(9);
    panels->CheckAndGiveReward();
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), 900);
}

// ---- second chance ------------------------------------------------------------------------------

class SecondChance : public Offers {
protected:
    // Runs after the Offers constructor, so the panels and a loaded ad exist before the scoring
    // rig joins the same engine. Match statics outlive a test, so they are reset before anything
    // reads them.
    SecondChance() {
        MatchState::ResetStatics();
        TeamsData::SetShared(MakeTeams());
        rig = std::make_unique<ScoringFixture>(engine);
        // The match is reached through the loading gate, long open by now.
        rig->ads->canStartGame = true;
        rig->StartInnings(1, 0, 1, 5);
        MatchState::_1stTeamBat = true;
    }
    // Resets the statics again so that the next test does not inherit this innings.
    ~SecondChance() override { MatchState::ResetStatics(); }

    // Puts a ball with a finished record in play and opens the offer on it. GetAChanceOnOut takes
    // no argument, so the record and the current ball must be set before the call. The returned
    // pointer dies with the ball once the offer is settled; hold a Ref to ask about it later.
    Ball* Dismiss(ScoringFixture::Delivery d) {
        engine::GameObject* g = engine::GameObject::Create("Ball");
        Ball* ball = g->AddComponent<Ball>();
        ball->_balldata = ScoringFixture::Record(d);
        g->AddComponent<CountsTheBallsEnd>()->scored = &scored;
        Ball::_ball = ball;
        RewardAdPanels::Instance->GetAChanceOnOut();
        return ball;
    }
    const BatsmanStats& striker() { return rig->batting(1)._batsmanstats[0]; }
    // Looks the bowler up by the card's current position at each call, so the answer follows a
    // change of bowler.
    const BowlerStats& bowler() {
        BowlingScoreCard& c = rig->bowling(1);
        return c._bowlerstats[c.CurrentBowlerPosition()];
    }
    // Reads the text of the newest chip, the last child of the over strip. An empty strip gives an
    // empty string, since there is no last child to read.
    std::string chip() {
        engine::Transform& strip = rig->scoring().ThisOverContainer->transform();
        if (strip.childCount() == 0) return {};
        return strip.GetChild(strip.childCount() - 1)->gameObject()->GetComponent<BallImg>()->CurrentBallTxt->text;
    }

    std::unique_ptr<ScoringFixture> rig;
    // Balls handed to the scoring so far: 0 while the offer is open, 1 once it is settled either
    // way.
    int scored = 0;
};

TEST_F(SecondChance, WatchingTheAdTurnsACatchIntoANoBallOnBothCardsAndTheChip) {
    Dismiss({.runsRun = 1, .dismissal = ScoringFixture::Delivery::Dismissal::Caught});
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_TRUE(panels->ExtraChancePanel->activeSelf());
    // With this script the ad stays up until the test taps its close button, which separates the
    // moment of the reward from the moment of closing.
    Watch(engine::ShowScript::Player);
    Tap(Control("WatchAd"));
    ASSERT_TRUE(engine::AdSdk::Get().shownAd());
    Run(12);  // the player watches; the offer's countdown waits while the ad is up
    EXPECT_EQ(scored, 1) << "the reward came at the end of the countdown";
    EXPECT_FALSE(panels->ExtraChancePanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 0) << "still under the ad";
    Tap(engine::GameObject::Find("AdOverlay")->GetComponent<engine::AdOverlay>()->closeButton);
    EXPECT_EQ(engine::Time::timeScale, 1);
    // The wicket is undone and the run kept: 1 to the striker and 1 to the extras, so the bowler
    // concedes 2.
    EXPECT_EQ(striker()._status, "NOT OUT");
    EXPECT_EQ(striker()._runs, 1);
    EXPECT_EQ(rig->batting(1).extras, 1);
    EXPECT_EQ(bowler()._runs, 2) << "the extra and the run";
    EXPECT_EQ(bowler()._wickets, 0);
    EXPECT_EQ(chip(), "1  NB");
}

TEST_F(SecondChance, DecliningKeepsTheDismissal) {
    Dismiss({.dismissal = ScoringFixture::Delivery::Dismissal::Bowled});
    Tap(Control("NoThanks"));
    EXPECT_EQ(scored, 1);
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_FALSE(panels->ExtraChancePanel->activeSelf());
    // Checks just that the striker is out, leaving the wording of the dismissal free.
    EXPECT_NE(striker()._status, "NOT OUT");
    EXPECT_EQ(bowler()._wickets, 1);
    EXPECT_EQ(rig->batting(1).extras, 0);
    EXPECT_EQ(chip(), "W");
}

TEST_F(SecondChance, WithNoFillTheOfferSaysNoAdAndTheDismissalStandsWhenItRunsOut) {
    // The loaded ad goes; the next load finds nothing.
    rac->DestroyAd();
    sdk().ScriptLoad(engine::AdFormat::Rewarded, {engine::LoadScript::Kind::Error, "No fill."});
    Dismiss({.offBat = false, .dismissal = ScoringFixture::Delivery::Dismissal::Lbw});
    // Drops what the setup logged, so the message checked below must come from the tap.
    log.Clear();
    Tap(Control("WatchAd"));
    EXPECT_TRUE(panels->Failed->activeSelf());
    EXPECT_TRUE(log.Contains("Rewarded ad is not ready yet."));
    EXPECT_FALSE(engine::AdSdk::Get().shownAd());
    Run(2.2);
    EXPECT_FALSE(panels->Failed->activeSelf()) << "the notice hides in real time while the game is frozen";
    // A failed ad does not settle the offer: the panel stays open and the ball is still unscored.
    EXPECT_TRUE(panels->ExtraChancePanel->activeSelf());
    EXPECT_EQ(scored, 0);
    // Waits the countdown's full length on top of the 2.2 seconds already gone, so it has run out
    // by the end.
    Run(panels->TimerAnim->seconds);
    EXPECT_EQ(scored, 1) << "the offer ran out: declined";
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_NE(striker()._status, "NOT OUT");
    EXPECT_EQ(chip(), "LBW");
}

TEST_F(SecondChance, ALateRewardWithNoOfferOpenTouchesNothing) {
    // The Ref turns false when the ball is destroyed, where a raw pointer would dangle.
    engine::Ref<Ball> ball(Dismiss({.dismissal = ScoringFixture::Delivery::Dismissal::Caught}));
    panels->NoThanks();
    // Lets the ball's destruction go through before the Ref is checked.
    runner.Step();
    EXPECT_FALSE(ball);
    panels->GiveChanceOnVideo();
    EXPECT_EQ(scored, 1);
}

TEST_F(SecondChance, AnInterstitialIsShownAtTheChangeOfOverAndPausesTheMatchUnderIt) {
    Run(2);  // the rig's ad placements have started and loaded
    // The count is read before each delivery, so a request made after any of the first five balls
    // would fail the test.
    for (int b = 0; b < 6; ++b) {
        EXPECT_EQ(rig->ads->interstitialRequests, 0) << b;
        BallData ball = ScoringFixture::Record({.runsRun = 1});
        rig->Deliver(ball);
        ASSERT_EQ(rig->RunUntilNextBall(), ScoringFixture::Outcome::NextBall) << b;
    }
    rig->runner().RunUntil([] { return engine::GameObject::Find("AdOverlay") != nullptr; }, 10);
    ASSERT_TRUE(engine::GameObject::Find("AdOverlay")) << "the change of over shows an interstitial";
    EXPECT_EQ(rig->ads->interstitialRequests, 1);
    EXPECT_EQ(engine::Time::timeScale, 0);
    // Game time is compared exactly after 20 real seconds, so even one frame of progress under the
    // ad would show.
    const double gameTime = engine::Time::time;
    rig->runner().RunFor(20);
    EXPECT_EQ(engine::Time::time, gameTime) << "the match stands still under the ad";
    Tap(engine::GameObject::Find("AdOverlay")->GetComponent<engine::AdOverlay>()->closeButton);
    EXPECT_EQ(engine::Time::timeScale, 1);
    // One more ball played to its end shows that the match really resumes after the ad.
    BallData next = ScoringFixture::Record({});
    rig->Deliver(next);
    EXPECT_EQ(rig->RunUntilNextBall(), ScoringFixture::Outcome::NextBall);
}

} // namespace
